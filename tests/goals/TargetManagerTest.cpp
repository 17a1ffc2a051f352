/*
 * Tests the manager's stage rules with plain StageTargets, which record the delay and spot they
 * were given. addTarget queues them, processTargets admits those that fit, and removeTarget frees
 * a spot and admits the next in line within the same call, so most checks need no game time to
 * pass. The remaining tests cover what else the manager decides: when the board may start filling,
 * how long to wait for effects, how the stage scales with the screen, and which manager instance
 * survives.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/Screen.h"
#include "platform/render/UIText.h"
#include "tests/goals/GoalsFixture.h"

namespace orchard::goaltest {
namespace {

using Status = Targeter::Status;

class TargetManagerTest : public GoalsFixture {};

TEST_F(TargetManagerTest, MultipleTargetsEnter900MsApartOntoAtMostThreeSpots) {
    std::vector<StageTarget*> queue;
    for (int i = 0; i < 4; ++i) {
        queue.push_back(stageTarget(true));
    }
    GameObject* group = GameObject::Create("Orders Left");
    // The group and label are handed over before processTargets, since that call is what fills in
    // the text and shows the group.
    manager->orderLeftGroup = group;
    auto* label = GameObject::Create("Orders Left Text")->AddComponent<UIText>();
    manager->orderLeftText = label;

    manager->processTargets(20, 100);

    ASSERT_EQ(manager->orderingList.size(), 3u);
    ASSERT_EQ(manager->waitingList.size(), 1u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(queue[i]->orderPosition, i);
        // The first argument delay is the base: the three enter at 100, 1000 and 1900 ms.
        EXPECT_EQ(queue[i]->admittedDelay, 100 + 900 * i);
        EXPECT_EQ(queue[i]->admittedAt, manager->orderPosition[i]);
        EXPECT_TRUE(queue[i]->gameObject().activeSelf());
        EXPECT_TRUE(manager->markPosition[i]);
    }
    EXPECT_FALSE(queue[3]->gameObject().activeSelf());
    EXPECT_EQ(manager->getFreeOrderNumber(), -1);
    // The label counts everyone not yet served, so the three on stage and the one waiting make 4.
    EXPECT_EQ(label->text, "4");
    EXPECT_TRUE(group->activeSelf());

    // The middle one is served: the waiting one takes the freed spot, at
    // once (the base target needs no time to leave).
    manager->removeTarget(queue[1]);
    ASSERT_EQ(manager->orderingList.size(), 3u);
    EXPECT_EQ(queue[3]->orderPosition, 1);
    EXPECT_EQ(queue[3]->admittedDelay, 0);
    EXPECT_EQ(label->text, "3");
    EXPECT_FALSE(manager->isCompleted());
}

TEST_F(TargetManagerTest, SingleStageTargetWaitsForAnEmptyStageAndKeepsOthersOut) {
    StageTarget* first = stageTarget(true);
    StageTarget* single = stageTarget(false);
    StageTarget* last = stageTarget(true);
    GameObject* group = GameObject::Create("Orders Left");
    manager->orderLeftGroup = group;

    // One customer is admitted although three spots exist. The single one needs an empty stage,
    // and the last may not overtake it, so admission stops at the head of the queue.
    manager->processTargets(20, 0);
    EXPECT_EQ(manager->orderingList.size(), 1u);
    EXPECT_FALSE(single->gameObject().activeSelf());
    EXPECT_FALSE(manager->lockSubPosition);

    manager->removeTarget(first);
    ASSERT_EQ(manager->orderingList.size(), 1u);
    EXPECT_EQ(manager->orderingList.front().get(), single);
    EXPECT_EQ(single->orderPosition, 0);
    // The lock is what marks the other spots as closed while a single target is on stage.
    EXPECT_TRUE(manager->lockSubPosition);
    EXPECT_FALSE(group->activeSelf());
    EXPECT_FALSE(last->gameObject().activeSelf());

    // Spots are free, but the single target keeps the stage to itself.
    manager->processTargets(20, 0);
    EXPECT_EQ(manager->orderingList.size(), 1u);

    // Removing the single target releases the lock first, which is why the last customer can be
    // admitted in the same call.
    manager->removeTarget(single);
    EXPECT_FALSE(manager->lockSubPosition);
    ASSERT_EQ(manager->orderingList.size(), 1u);
    EXPECT_EQ(manager->orderingList.front().get(), last);
    EXPECT_FALSE(group->activeSelf()) << "the group stays hidden for the rest of the level";

    manager->removeTarget(last);
    EXPECT_TRUE(manager->isCompleted());
}

TEST_F(TargetManagerTest, LastRemovalStartsTheFillRoutineOnlyWhenTheBoardIsIdle) {
    // The fill routine locks touches first thing; deactivating the board
    // afterwards stops it before it reaches the grid these tests lack.
    for (const bool idle : {false, true}) {
        StageTarget* target = stageTarget(true);
        manager->processTargets(20, 0);
        // The fixture leaves the board in TOUCH_LOCK, so the state must be replaced before the
        // removal. Otherwise the lock bit checked below would be set already and prove nothing. It
        // is set after admission, so the removal is what meets it.
        board->state = idle ? Board::NONE : Board::PAUSED;
        manager->removeTarget(target);
        EXPECT_TRUE(manager->isCompleted());
        // The lock bit shows whether the routine ran: it is expected with NONE and must stay clear
        // with PAUSED.
        EXPECT_EQ((board->state & Board::TOUCH_LOCK) != 0, idle) << "idle " << idle;
    }
    board->gameObject().SetActive(false);
}

TEST_F(TargetManagerTest, ReportsNoTargetTakesAreDropped) {
    StageTarget* target = stageTarget(true);
    manager->processTargets(20, 0);
    Item* red = piece(Item::Type::RED, {0, 0});
    EXPECT_EQ(manager->doItemTarget(red, 40), TargetManager::NOT_TARGET);
    EXPECT_EQ(manager->doChocolateTarget({0, 0}), TargetManager::NOT_TARGET);
    EXPECT_EQ(manager->doHoneyTarget({0, 0}), TargetManager::NOT_TARGET);
    EXPECT_EQ(manager->doMilkTarget({0, 0}), TargetManager::NOT_TARGET);
    EXPECT_EQ(manager->doHiddenTarget(1), TargetManager::NOT_TARGET);
    EXPECT_FALSE(manager->isOrdering(red));
    // Nothing here sets a count, so 8 is the base target's starting value; a report wrongly
    // accepted would have lowered it.
    EXPECT_EQ(target->count, 8);
}

// Ends after waitToFinishEffect, remembering when.
class EffectWaiter : public Component {
public:
    // Stays at -1 until the wait ends, so a negative value means the routine is still suspended.
    double doneAt = -1;
    Routine run(TargetManager& manager) {
        co_await manager.waitToFinishEffect();
        doneAt = Time::time();
    }
};

TEST_F(TargetManagerTest, WaitToFinishEffectWaitsForFlightsThenTwoSecondsMore) {
    auto* idle = GameObject::Create("Idle")->AddComponent<EffectWaiter>();
    // StartRoutine runs the body at once up to its first real suspension. With nothing in flight
    // there is none, so doneAt is already set to the current time, 0.
    idle->StartRoutine(idle->run(*manager));
    EXPECT_DOUBLE_EQ(idle->doneAt, 0.0) << "nothing in flight: no wait at all";

    // Two flights land at 0.5 s and 1.0 s. The two extra seconds count from the second landing, so
    // the wait ends at 3.0 s; counting from the first would end it at 2.5 s.
    manager->updateOrderingCounter(+2);
    auto* waiter = GameObject::Create("Waiter")->AddComponent<EffectWaiter>();
    waiter->StartRoutine(waiter->run(*manager));
    waiter->Invoke([this] { manager->updateOrderingCounter(-1); }, 0.5f);
    waiter->Invoke([this] { manager->updateOrderingCounter(-1); }, 1.0f);
    runTo(2.99);
    EXPECT_LT(waiter->doneAt, 0.0);
    runTo(3.2);
    EXPECT_GE(waiter->doneAt, 3.0);
    // The wait is noticed on a frame, so up to two frames of 1/60 s are allowed after 3.0 s.
    EXPECT_LT(waiter->doneAt, 3.0 + 2.0 / 60.0);
}

TEST_F(TargetManagerTest, StageScaleFollowsTheScreensWholeHeightToWidthRatio) {
    struct Case {
        int width, height;
        float scale;
    };
    // The ratio is height over width cut to a whole number: 2340 / 1080 is 2.17 and counts as 2,
    // giving a scale of 1.7777778 / 2, about 0.889.
    const Case cases[] = {
        {720, 1280, 1.0f},             // 9:16, ratio 1: unchanged
        {1080, 1920, 1.0f},            // ratio 1
        {1080, 2340, 1.7777778f / 2},  // ratio 2
        {1000, 3000, 1.7777778f / 3},  // ratio 3
    };
    for (const Case& c : cases) {
        Destroy(&manager->gameObject());
        // The step lets the old manager go before its replacement is created, since a manager that
        // finds another in place destroys itself. The fixture's pointer is then renewed because
        // its helpers use it.
        engine.step(0.0);
        manager = GameObject::Create("Target Manager")->AddComponent<TargetManager>();
        engine.step(0.0);

        engine.screen().setSize(c.width, c.height);
        manager->ChangeScaleByScreen();
        EXPECT_FLOAT_EQ(manager->newScale(), c.scale) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(manager->transform().localScale.x, c.scale);
        EXPECT_FLOAT_EQ(manager->transform().localScale.y, c.scale);

        // The target is added after the scale change, as its positions are worked out from the
        // manager's scale.
        StageTarget* target = stageTarget(true);
        manager->processTargets(20, 0);
        EXPECT_FLOAT_EQ(target->preOrderPosition.x, 8.25f * c.scale);
        EXPECT_FLOAT_EQ(target->preOrderPosition.y, 5.75f * c.scale);
        EXPECT_FLOAT_EQ(target->orderPositions[0].x, -3.0f * c.scale);
        // Heights on stage shrink half as much as widths. At a scale of 0.889 the factor is (0.889
        // + 1) / 2 = 0.944, so y is about 5.43, while the entry point uses the full scale on both
        // axes.
        EXPECT_FLOAT_EQ(target->orderPositions[0].y, 5.75f * (c.scale + 1.0f) / 2.0f);
        EXPECT_FLOAT_EQ(target->orderPositions[2].x, 3.0f * c.scale);
    }
}

TEST_F(TargetManagerTest, SecondManagerDestroysItsOwnObject) {
    GameObject* second = GameObject::Create("Second Target Manager");
    second->AddComponent<TargetManager>();
    // The second manager gives way while it is being added, before any engine step.
    EXPECT_TRUE(second->isDestroyed());
    EXPECT_EQ(TargetManager::Instance, manager);
    engine.step(0.0);
    // Checked again after a step, because tearing down the second manager must not clear the
    // Instance that belongs to the first.
    EXPECT_EQ(TargetManager::Instance, manager);
}

}  // namespace
}  // namespace orchard::goaltest
