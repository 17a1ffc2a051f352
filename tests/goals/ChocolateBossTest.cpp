/*
 * Tests the three targets that take the stage alone: the chocolate maker, the boss and the
 * hidden-object seeker. Targets are initialised and queued on the shared manager, admitted to
 * orderingList, and then fed claims through the manager's do...Target calls. A claim changes count
 * at once, while labels, animations and orderingCounter follow when the flight lands, so the tests
 * check state right after a claim and again after runTo moves the clock. Delays returned by the
 * manager are in milliseconds and the clock is in seconds, hence the factor 0.001.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/Tile.h"
#include "goals/BossTarget.h"
#include "goals/ChocolateTarget.h"
#include "goals/HealthBar.h"
#include "goals/HiddenTarget.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "specials/EffectManager.h"
#include "specials/FruitFly.h"
#include "specials/ItemFly.h"
#include "tests/goals/GoalsFixture.h"

namespace orchard::goaltest {
namespace {

using Type = Targeter::Type;
using Status = Targeter::Status;

class ChocolateBossTest : public GoalsFixture {
protected:
    // Uses EXPECT_NE because the ASSERT macros need a function that returns void; a missing prefab
    // is reported and gives nullptr.
    template <class T>
    T* instantiate(const std::string& name) {
        GameObject* object = Resources::Instantiate("Target/" + name);
        EXPECT_NE(object, nullptr) << name;
        return object ? object->GetComponent<T>() : nullptr;
    }
    // The count is set before the target joins the queue. Targets enter in the order they were
    // added, so where a test calls this helper decides who is ahead of whom.
    ChocolateTarget* chocolate(int n) {
        auto* target = instantiate<ChocolateTarget>("Chocolate Target");
        target->initWithCount(n);
        manager->addTarget(target);
        return target;
    }
    BossTarget* boss(int health, const std::vector<Item::Type>& bullets) {
        auto* target = instantiate<BossTarget>("Boss Target");
        target->initWithCount(health, bullets);
        manager->addTarget(target);
        return target;
    }
    // Items are numbered from 1, so hidden(1) holds exactly the item that doHiddenTarget(1)
    // claims. initTarget runs last, once the item list is full.
    HiddenTarget* hidden(int objects) {
        auto* target = instantiate<HiddenTarget>("Hidden Target");
        target->reset();
        manager->addTarget(target);
        for (int k = 1; k <= objects; ++k) {
            target->addHiddenItem(k, 1);
        }
        target->initTarget();
        return target;
    }
};

// Each case queues a customer, the single-stage target and another customer, in that order. The
// target must wait for the first customer to be served and then keep the second one off the stage.
TEST_F(ChocolateBossTest, SingleStageTargetsLockTheStageAndStandAtTheirSpot) {
    struct Case {
        const char* name;
        Type type;
        Vec2 stand;  // where it ends up: the centre spot, or the first for the seeker
    };
    const Case cases[] = {{"Chocolate", Type::CHOCOLATE, {0.0f, 5.75f}},
                          {"Boss", Type::BOSS, {0.0f, 5.75f}},
                          {"Hidden", Type::HIDDEN, {-3.0f, 5.75f}}};
    for (const Case& c : cases) {
        FruitTarget* before = fruitTarget("Red", 1);
        Targeter* single = nullptr;
        if (c.type == Type::CHOCOLATE) {
            single = chocolate(5);
        } else if (c.type == Type::BOSS) {
            single = boss(5, {Item::Type::BLUE});
        } else {
            single = hidden(2);
        }
        FruitTarget* after = fruitTarget("Blue", 1);
        ASSERT_NE(single, nullptr);
        EXPECT_FALSE(single->multiple) << c.name;
        EXPECT_EQ(single->targetType, c.type) << c.name;

        admitAndSettle();
        ASSERT_EQ(manager->orderingList.size(), 1u) << c.name << ": waits for an empty stage";
        // This one red piece completes the first customer. No time passes before the next checks,
        // so the handover to the single-stage target has to happen inside this call.
        manager->doItemTarget(piece(Item::Type::RED, {0, 0}), 0);
        EXPECT_EQ(before->count, 0);
        ASSERT_EQ(manager->orderingList.size(), 1u);
        EXPECT_EQ(manager->orderingList.front().get(), single) << c.name;
        EXPECT_TRUE(manager->lockSubPosition);
        // Time runs on from case to case, so waits are counted from now() and not from zero.
        runTo(now() + 8.0);
        EXPECT_EQ(single->transform().localPosition, c.stand) << c.name;
        EXPECT_FALSE(after->gameObject().activeSelf()) << c.name << " keeps the others out";

        // Clear the stage for the next case.
        manager->removeTarget(single);
        manager->removeTarget(after);
        manager->waitingList.clear();
        manager->orderingList.clear();
        manager->clear();
        runTo(now() + 10.0);
    }
}

// Claims go by the front of orderingList alone: a report that does not suit the target there is
// refused, even if a suitable one is queued behind it.
TEST_F(ChocolateBossTest, ChocolateAndHiddenReportsReachOnlyTheFirstTargetOnStage) {
    FruitTarget* first = fruitTarget("Red", 1);
    ChocolateTarget* cocoa = chocolate(3);
    admitAndSettle();
    EXPECT_EQ(manager->doChocolateTarget({0, 0}), TargetManager::NOT_TARGET);
    EXPECT_EQ(cocoa->count, 3) << "queued behind a customer: nothing";
    manager->doItemTarget(piece(Item::Type::RED, {0, 0}), 0);
    ASSERT_EQ(manager->orderingList.front().get(), cocoa);
    EXPECT_NE(manager->doChocolateTarget({0, 0}), TargetManager::NOT_TARGET);
    EXPECT_EQ(cocoa->count, 2) << "taken on entering, before it has risen";
    EXPECT_EQ(manager->doHiddenTarget(1), TargetManager::NOT_TARGET);
    EXPECT_EQ(first->count, 0);

    // The seeker queued behind the chocolate maker gets nothing until it is
    // first on stage.
    HiddenTarget* seeker = hidden(1);
    EXPECT_EQ(manager->doHiddenTarget(1), TargetManager::NOT_TARGET);
    EXPECT_EQ(seeker->itemList.size(), 1u);
    // With the claim made above, these two bring the count from 3 to 0, which takes the chocolate
    // maker off orderingList and lets the seeker in without any time passing.
    manager->doChocolateTarget({0, 0});
    manager->doChocolateTarget({0, 0});
    ASSERT_EQ(manager->orderingList.size(), 1u) << "the chocolate maker is served";
    ASSERT_EQ(manager->orderingList.front().get(), seeker);
    EXPECT_EQ(manager->doChocolateTarget({0, 0}), TargetManager::NOT_TARGET);
    EXPECT_EQ(cocoa->count, 0);
    manager->doHiddenTarget(1);
    // The item leaves itemList at the claim, and waitingNumber already stands at 1 although the
    // clock has not moved.
    EXPECT_TRUE(seeker->itemList.empty());
    EXPECT_EQ(seeker->waitingNumber, 1);
}

TEST_F(ChocolateBossTest, ChocolateCountsAtTheClaimShowsAtTheLandingAndStaysWhenServed) {
    ChocolateTarget* cocoa = chocolate(3);
    StageTarget* next = stageTarget(true);
    manager->processTargets(20, 0);
    EXPECT_EQ(cocoa->status, Status::WAITING) << "at once";
    EXPECT_EQ(cocoa->avatar1->currentStateName(), "Character1_9_anim_waiting");
    // It starts 3.5 below its spot, at y = 2.25, and rises from there; the check at 1.2 s compares
    // with that start.
    EXPECT_EQ(cocoa->transform().localPosition, (Vec2{0.0f, 5.75f - 3.5f}));
    runTo(1.2);
    EXPECT_GT(cocoa->transform().localPosition.y, 2.25f) << "rising";

    // The return value is the flight time in milliseconds. The label is checked 10 ms after that
    // landing, and orderingCounter is 1 only while the flight is under way.
    const int flight = manager->doChocolateTarget({-2, -2});
    EXPECT_EQ(cocoa->count, 2);
    EXPECT_EQ(cocoa->currentCounter, 2) << "owed no more from the claim";
    EXPECT_EQ(cocoa->textCounter->text, "3") << "the label waits for the landing";
    EXPECT_EQ(manager->orderingCounter, 1);
    runTo(1.2 + flight * 0.001 + 0.01);
    EXPECT_EQ(cocoa->textCounter->text, "2");
    EXPECT_EQ(cocoa->avatar1->currentStateName(), "Character1_9_anim_happy");
    EXPECT_EQ(manager->orderingCounter, 0);

    const double lastClaim = now();
    manager->doChocolateTarget({2, -2});
    manager->doChocolateTarget({2, -2});
    EXPECT_EQ(cocoa->currentCounter, 0);
    // Completion is timed from the last claim and not from its landing, so the delay is 0 and the
    // status changes 150 ms later. The checks at 149 and 151 ms bracket that moment.
    EXPECT_EQ(cocoa->delayToCompleted, 0);
    EXPECT_EQ(next->admittedDelay, 1500) << "the next target enters 1500 ms after the last claim";
    EXPECT_EQ(manager->orderingCounter, 2);
    runTo(lastClaim + 0.149);
    EXPECT_NE(cocoa->status, Status::COMPLETED);
    runTo(lastClaim + 0.151);
    EXPECT_EQ(cocoa->status, Status::COMPLETED);
    EXPECT_EQ(cocoa->avatar1->currentStateName(), "Character1_9_anim_win");
    runTo(lastClaim + 3.0);
    // Flights may still land after the status is COMPLETED; by now both have, which brings the
    // label to 0.
    EXPECT_EQ(manager->orderingCounter, 0);
    EXPECT_EQ(cocoa->textCounter->text, "0");
    runTo(lastClaim + 20.0);
    EXPECT_FALSE(cocoa->gameObject().isDestroyed()) << "stays on stage for the rest of the level";
    EXPECT_EQ(cocoa->transform().localPosition, (Vec2{0.0f, 5.75f}));
    EXPECT_EQ(cocoa->avatar1->currentStateName(), "Character1_9_anim_win");
}

// The boss has 10 health and gets 14 red pieces, so the last four must be refused. They must not
// pass to the next customer either, although it wants red too.
TEST_F(ChocolateBossTest, BossTakesOnlyItsHealthInBulletsAndShowsItByPercent) {
    BossTarget* enemy = boss(10, {Item::Type::RED, Item::Type::BLUE});
    FruitTarget* after = fruitTarget("Red", 20);
    EXPECT_EQ(enemy->spriteList.size(), 4u);
    EXPECT_EQ(enemy->spriteList[1]->sprite.name, "");
    manager->processTargets(20, 0);
    EXPECT_EQ(enemy->avatar1->currentStateName(), "Character2_anim_walking");
    EXPECT_FALSE(enemy->healthBar->gameObject().activeSelf());

    // A colour bomb of 14 red pieces while the boss walks in: ten hits.
    std::vector<int> taken;
    for (int i = 0; i < 14; ++i) {
        taken.push_back(manager->doItemTarget(piece(Item::Type::RED, {0, -3}), 30));
    }
    EXPECT_EQ(enemy->count, 0);
    EXPECT_EQ(std::count(taken.begin(), taken.end(), TargetManager::NOT_TARGET), 4);
    EXPECT_EQ(after->count, 20) << "the next customer is still walking in";
    // Ten accepted bullets are in the air at once; the refused ones add nothing.
    EXPECT_EQ(manager->orderingCounter, 10);
    ASSERT_EQ(manager->orderingList.size(), 1u);
    // The maximum also runs over the four NOT_TARGET answers, so it relies on that value being
    // lower than a real landing time.
    EXPECT_EQ(manager->orderingList.front().get(), after);
    // The manager's answer adds the crush delay to the landing the boss gives.
    const int lastLanding = *std::max_element(taken.begin(), taken.end()) - 30;
    // Unlike the chocolate maker, the boss falls 150 ms after the last bullet lands: a landing at
    // 1000 ms would give 1.15 s. The clock has not been moved in this test, so this serves as an
    // absolute time.
    const double completed = lastLanding * 0.001 + 0.15;
    EXPECT_EQ(enemy->delayToCompleted, lastLanding);
    runTo(completed - 0.01);
    EXPECT_EQ(enemy->healthText->text, "0%");
    EXPECT_EQ(enemy->currentCounter, 0);
    EXPECT_EQ(manager->orderingCounter, 0);
    EXPECT_NE(enemy->status, Status::COMPLETED);
    runTo(completed + 0.01);
    EXPECT_EQ(enemy->status, Status::COMPLETED);
    EXPECT_EQ(enemy->avatar1->currentStateName(), "Character2_anim_lose");
    // The Ref turns false once the object is destroyed, so it can still be tested afterwards, when
    // the enemy pointer may no longer be used.
    const Ref<GameObject> object = &enemy->gameObject();
    runTo(completed + 2.3);
    EXPECT_TRUE(object);
    runTo(completed + 2.4);
    EXPECT_FALSE(object) << "gone 2.35 s after its defeat";
}

// Three bullets are claimed before any lands. The percentage shows the health left after all three
// as soon as the first arrives, while currentCounter goes down one landing at a time.
TEST_F(ChocolateBossTest, BossHealthJumpsToTheBurstsEndAtTheFirstLanding) {
    BossTarget* enemy = boss(9, {Item::Type::GREEN});
    admitAndSettle();
    ASSERT_TRUE(enemy->healthBar->gameObject().activeSelf());
    EXPECT_EQ(enemy->healthText->text, "100%");
    EXPECT_GT(enemy->healthBarPos.y, 1.0f) << "rests above the boss, as built";
    EXPECT_GT(enemy->orderBoardPos.x, 1.0f) << "rests beside the boss, as built";
    EXPECT_FLOAT_EQ(enemy->health->value(), 1.0f);
    EXPECT_EQ(enemy->transform().localPosition, (Vec2{0.0f, 5.75f}));
    // healthBarPos and orderBoardPos keep the resting places; once the entrance has settled, both
    // parts must be back there, within a small tolerance for the animation.
    EXPECT_LT(Vec2::Distance(enemy->healthBar->localPosition, enemy->healthBarPos), 1e-4f);
    EXPECT_LT(Vec2::Distance(enemy->orderBoard->localPosition, enemy->orderBoardPos), 1e-4f);

    std::vector<int> landings;
    for (const int delay : {0, 100, 200}) {
        landings.push_back(manager->doItemTarget(piece(Item::Type::GREEN, {0, -3}), delay));
    }
    EXPECT_EQ(enemy->count, 6);
    const double start = now();
    const int first = *std::min_element(landings.begin(), landings.end());
    runTo(start + first * 0.001 + 0.001);
    // 6 of 9 is 66.67 percent, and the label drops the fraction instead of rounding to 67. The bar
    // itself is checked later, after it has had time to reach 6/9.
    EXPECT_EQ(enemy->healthText->text, "66%");
    // Here currentCounter falls on landing, 9 - 1 = 8, whereas the chocolate maker's falls at the
    // claim.
    EXPECT_EQ(enemy->currentCounter, 8) << "one hit has landed";
    EXPECT_EQ(enemy->avatar1->currentStateName(), "Character2_anim_eating");
    runTo(start + 3.0);
    EXPECT_NEAR(enemy->health->value(), 6.0f / 9.0f, 1e-5);
    // The delay stays 0 because three hits out of nine do not defeat the boss.
    EXPECT_EQ(enemy->delayToCompleted, 0);
    EXPECT_EQ(enemy->lastMove, 0);

    // Base moods: statuses only, and SHAKING rather than sad.
    manager->processTargets(5, 0);
    EXPECT_EQ(enemy->status, Status::SHAKING);
    manager->processLose();
    EXPECT_EQ(enemy->status, Status::LOSE);
}

TEST_F(ChocolateBossTest, BossBulletsFlyByTheirGroupAndBigCombosShockIt) {
    GameObject::Create("Effect Manager")->AddComponent<EffectManager>();
    // A health of 20 outlasts the three hits below, so the lose animation cannot hide the one
    // under test.
    BossTarget* enemy = boss(20, {Item::Type::BEE, Item::Type::PURPLE});
    admitAndSettle();
    struct Case {
        Item::Type type;
        int combo;
        bool itemFlight;
        const char* animation;
    };
    // Combos 4 and 5 sit on either side of the change from eating to shocking, with the same
    // bullet type in both.
    const Case cases[] = {
        {Item::Type::BEE, 1, true, "Character2_anim_eating"},
        {Item::Type::PURPLE, 4, false, "Character2_anim_eating"},
        {Item::Type::PURPLE, 5, false, "Character2_anim_shocking"},
    };
    for (const Case& c : cases) {
        board->comboCounter = c.combo;
        Item* bullet = piece(c.type, {0, -3});
        // The group is set by hand to match the type, since it decides whether an ItemFly or a
        // FruitFly carries the bullet.
        bullet->group = Item::groupOf(c.type);
        const int landing = manager->doItemTarget(bullet, 0);
        EXPECT_EQ(GameObject::FindObjectOfType<ItemFly>() != nullptr, c.itemFlight)
            << static_cast<int>(c.type);
        EXPECT_EQ(GameObject::FindObjectOfType<FruitFly>() != nullptr, !c.itemFlight);
        runTo(now() + landing * 0.001 + 0.01);
        EXPECT_EQ(enemy->avatar1->currentStateName(), c.animation) << c.combo;
        // The wait lets the flying object disappear; an ItemFly left over from the bee would fail
        // the next case, which expects none.
        runTo(now() + 3.0);
    }
}

}  // namespace
}  // namespace orchard::goaltest
