/*
 * Drives the movement routines frame by frame and checks the scene lookups and the stored ad time.
 * The routines run on a separate Runner object, so they can outlive the object they move, and
 * run() steps fixed frames until one ends. The moved object sits under a shifted parent, which
 * makes world and local positions differ.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Transform.h"
#include "platform/headless/HeadlessBackend.h"
#include "state/ResourcePrefab.h"
#include "state/Utility.h"

namespace orchard {
namespace {

// Runs routines on a scene object of its own.
class Mover : public Component {};

class UtilityTest : public ::testing::Test {
protected:
    UtilityTest() : m_backend(m_engine, *DateTime::FromCivil(2026, 5, 1, 12, 0, 0)) {
        m_runner = GameObject::Create("Runner")->AddComponent<Mover>();
        m_parent = GameObject::Create("Parent");
        // With the parent at x = 10, a routine that mixed up world and local coordinates would end
        // 10 units off.
        m_parent->transform().localPosition = {10, 0};
        m_object = GameObject::Create("Object", &m_parent->transform());
    }
    // Frames of 0.1 s until the routine ends; the frames it took.
    int run(Routine routine) {
        const RoutineHandle handle = m_runner->StartRoutine(std::move(routine));
        int frames = 0;
        // The cap of 1000 frames, 100 s of game time, turns a routine that never ends into a wrong
        // count instead of a hang. A routine that finishes while being started gives 0.
        while (handle.isRunning() && frames < 1000) {
            m_backend.stepFixed(0.1);
            ++frames;
        }
        return frames;
    }

    Engine m_engine;
    HeadlessBackend m_backend;
    Mover* m_runner = nullptr;
    GameObject* m_parent = nullptr;
    GameObject* m_object = nullptr;
};

TEST_F(UtilityTest, MovesArriveExactlyAndNeverOvershoot) {
    EXPECT_EQ(run(Utility::MoveOverSeconds(m_object, {14, 3}, 0)), 0) << "0 s: there at once";
    EXPECT_EQ(m_object->transform().position(), (Vec2{14, 3}));

    EXPECT_EQ(run(Utility::MoveOverSpeed(m_object, {14, 3}, 5)), 0) << "already there";

    // From (14, 3) to (14, 8) is 5 units; at speed 10 and 0.1 s a frame that makes 1 unit per
    // frame.
    const int frames = run(Utility::MoveOverSpeed(m_object, {14, 8}, 10));
    EXPECT_NEAR(frames, 5, 1) << "5 units at 1 unit a frame (the start may take a frame)";
    EXPECT_EQ(m_object->transform().position(), (Vec2{14, 8}));

    // The UI variant takes its target as a local position: (0, −2) under the parent at (10, 0) is
    // (10, −2) in the world.
    run(Utility::MoveOverSecondsForUi(m_object, {0, -2}, 1));
    EXPECT_EQ(m_object->transform().localPosition, (Vec2{0, -2}));
    EXPECT_EQ(m_object->transform().position(), (Vec2{10, -2}));

    // Three frames cover 0.3 s of a one-second move, so x has to lie strictly between start and
    // target.
    m_runner->StartRoutine(Utility::MoveOverSeconds(m_object, {20, -2}, 1));
    m_backend.stepFixed(0.1);
    m_backend.stepFixed(0.1);
    m_backend.stepFixed(0.1);
    const float x = m_object->transform().position().x;
    EXPECT_GT(x, 10);
    EXPECT_LT(x, 20) << "halfway along, not there yet";
}

TEST_F(UtilityTest, AMoveEndsWhenItsObjectIsGone) {
    const RoutineHandle handle =
        m_runner->StartRoutine(Utility::MoveOverSpeedForUi(m_object, {100, 0}, 1));
    m_backend.stepFixed(0.1);
    Destroy(m_object);
    m_backend.stepFixed(0.1);
    m_backend.stepFixed(0.1);
    EXPECT_FALSE(handle.isRunning());
}

TEST_F(UtilityTest, FindersAnswerTheTaggedOrNamedObjectOrNothing) {
    EXPECT_EQ(Utility::FindBoard(), nullptr);
    EXPECT_EQ(Utility::FindCanvas(), nullptr);
    GameObject* board = GameObject::Create("Board Root");
    // The board is found by this tag, as its name plays no part; the canvas and the booster get no
    // tag and are found by name.
    board->setTag(ResourcePrefab::TagBoard);
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* hammer = GameObject::Create("Hammer Booster", &canvas->transform());
    EXPECT_EQ(Utility::FindBoard(), board);
    EXPECT_EQ(Utility::FindCanvas(), canvas);
    EXPECT_EQ(Utility::FindSingleBoosterUI(), hammer);
    EXPECT_EQ(Utility::FindVerticalBoosterUI(), nullptr);
}

TEST_F(UtilityTest, TheLastAdTimeIsTheLocalTimeAsText) {
    Utility::SaveLastAdTime();
    // No frame has run, so the clock still shows the fixture's start time to the second.
    EXPECT_EQ(Prefs::GetString(ResourcePrefab::PrefsLastAdTime), "2026-05-01T12:00:00");
    EXPECT_EQ(Utility::LifeRecoveryTime(), 1800);
    EXPECT_TRUE(Utility::CanShowAd());
}

}  // namespace
}  // namespace orchard
