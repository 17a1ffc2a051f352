/*
 * Checks the cup's scale effects, punch and shake, by playing them on a bare transform. Most tests
 * advance the clock in 5 ms steps and sample the scale on the way, while the shake's curve is read
 * directly through offsetAt.
 */
#include <gtest/gtest.h>

#include "goals/ScaleJolt.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/headless/HeadlessBackend.h"

namespace orchard {
namespace {

class ScaleJoltTest : public ::testing::Test {
protected:
    void runTo(double t) {
        backend.runFor(t - engine.clock().now(), HeadlessBackend::Mode::Fixed(0.005));
    }
    // Members are built in this order, which matters: the backend binds to the engine, and the cup
    // is created after both.
    Engine engine;
    HeadlessBackend backend{engine};
    Transform& target = GameObject::Create("Cup")->transform();
};

TEST_F(ScaleJoltTest, PunchSwellsByThePunchAndSettlesBackWithoutSwingingPast) {
    target.localScale = {0.8f, 0.8f};
    ScaleJolt punch = ScaleJolt::Punch({0.15f, 0.15f}, 0.15f, 3, 0.0f);
    punch.play(target);
    float peak = 0;
    float lowest = 1;
    // Runs to 0.2 s, past the 0.15 s effect, so the samples cover the swell to 0.8 + 0.15 = 0.95
    // as well as the return.
    while (engine.clock().now() < 0.2) {
        backend.stepFixed(0.005);
        peak = std::max(peak, target.localScale.x);
        lowest = std::min(lowest, target.localScale.x);
    }
    EXPECT_NEAR(peak, 0.95f, 0.01f);
    EXPECT_GE(lowest, 0.8f - 1e-5f) << "elasticity 0: never below the start";
    EXPECT_EQ(target.localScale, (Vec2{0.8f, 0.8f}));
    EXPECT_FALSE(punch.isPlaying());
}

TEST_F(ScaleJoltTest, PlayingAgainMidwayRestartsFromTheStartScaleSoRepeatsNeverDrift) {
    for (const bool shake : {false, true}) {
        target.localScale = {1.0f, 1.0f};
        ScaleJolt jolt = shake ? ScaleJolt::Shake(0.15f, 0.35f, 3, 90.0f, true)
                               : ScaleJolt::Punch({0.15f, 0.15f}, 0.15f, 3, 0.0f);
        const double begin = engine.clock().now();
        // Plays start 0.04 s apart but last 0.15 s, so each one interrupts the last. Were the
        // current scale taken as the new start, the leftover offset would add up.
        for (int i = 0; i < 5; ++i) {
            jolt.play(target);
            runTo(begin + 0.04 * (i + 1));
            EXPECT_TRUE(jolt.isPlaying());
            EXPECT_NE(target.localScale, (Vec2{1.0f, 1.0f})) << "shake " << shake << " " << i;
        }
        runTo(engine.clock().now() + 0.2);
        EXPECT_EQ(target.localScale, (Vec2{1.0f, 1.0f})) << "shake " << shake;
    }
}

TEST_F(ScaleJoltTest, ShakeKicksStayWithinTheStrengthAndFadeOut) {
    Random::InitState(7);
    ScaleJolt shake = ScaleJolt::Shake(0.15f, 0.35f, 3, 90.0f, true);
    target.localScale = {1.0f, 1.0f};
    shake.play(target);
    float largest = 0;
    // Adding 0.01 repeatedly may not hit 1.0 exactly, so both ends are checked separately below.
    for (float f = 0; f <= 1.0f; f += 0.01f) {
        largest = std::max(largest, shake.offsetAt(f).length());
    }
    EXPECT_GT(largest, 0.3f);
    EXPECT_LE(largest, 0.35f + 1e-5f);
    EXPECT_EQ(shake.offsetAt(1.0f), (Vec2{0, 0}));
    EXPECT_EQ(shake.offsetAt(0.0f), (Vec2{0, 0}));
}

TEST_F(ScaleJoltTest, AShakeLeavesTheLevelsRandomDrawsAlone) {
    // A shake plays whenever a goal is hit; if it drew from the level's
    // generator, the pieces that fall next would depend on the effects.
    Random::InitState(77);
    const int expected = Random::Range(0, 1000000);
    Random::InitState(77);
    ScaleJolt::Shake(0.3f, 0.2f, 10, 90.0f, true).play(target);
    // With the same seed, this is the first draw again. Had the shake drawn a number, this would
    // be a later one in the sequence.
    EXPECT_EQ(Random::Range(0, 1000000), expected);
}

}  // namespace
}  // namespace orchard
