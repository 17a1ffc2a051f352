/*
 * Follows fruit customers on a simulated clock from template to walk-out: admitted by the manager,
 * served, and gone from the stage. Tests claim pieces through doItemTarget, then advance time with
 * runTo to see the effects arrive. Two countdowns run apart: a claim lowers count at once, while
 * currentCounter and the label fall only when the piece lands. Many checks bracket a moment with a
 * look just before and just after it, so a changed duration in the goal code shifts the numbers
 * here too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "goals/CharacterAnimations.h"
#include "goals/MainCharacter.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectPool.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "specials/FruitFly.h"
#include "tests/goals/GoalsFixture.h"

namespace orchard::goaltest {
namespace {

using Status = Targeter::Status;

// The order must follow Item::Type, because the first test casts the index to that enum. The
// strings also complete sprite names, as in "Items/Blue".
const std::array<std::string, 6> kColours = {"Blue", "Red", "Purple", "Yellow", "Green", "Orange"};

class FruitTargetTest : public GoalsFixture {
protected:
    // ms from a claim to its landing in `target`'s cup.
    static int flightMs(const FruitTarget& target, Vec2 from) {
        // The cast drops the fraction, so 0.7239 s becomes 723 ms. Tests compare this for exact
        // equality with the manager's delays, which must therefore be truncated the same way.
        return static_cast<int>(FruitFly::getEstimateTime(from, target.cupPoint()) * 1000.0f);
    }
    static std::string label(const FruitTarget& target) { return target.textCounter->text; }
};

TEST_F(FruitTargetTest, EachColourTemplateBuildsAWiredMultipleCustomer) {
    for (std::size_t i = 0; i < kColours.size(); ++i) {
        FruitTarget* target = fruitTarget(kColours[i], 7);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->fruitType, static_cast<Item::Type>(i)) << kColours[i];
        EXPECT_TRUE(target->multiple);
        EXPECT_EQ(target->targetType, Targeter::Type::FRUIT);
        EXPECT_EQ(target->characterName, "Character2");
        ASSERT_TRUE(target->avatar1 && target->avatar2 && target->cupTransform &&
                    target->fruitLevel && target->targetGroup && target->textCounter);
        const Transform* icon = target->targetGroup->Find("Icon");
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->gameObject().GetComponent<SpriteRenderer>()->sprite.name,
                  "Items/" + kColours[i]);

        // Queued and hidden, ready to walk in from the right.
        EXPECT_FALSE(target->gameObject().activeSelf());
        EXPECT_EQ(&target->transform().parent()->gameObject(), &manager->gameObject());
        EXPECT_EQ(target->transform().localPosition, (Vec2{8.25f, 4.75f}));
        EXPECT_EQ(target->postOrderPosition, (Vec2{-8.25f, 5.75f}));
        EXPECT_EQ(target->count, 7);
        EXPECT_EQ(target->currentCounter, 7);
        EXPECT_EQ(target->targetCounter, 7);
        EXPECT_EQ(label(*target), "7");
        EXPECT_EQ(target->cupTransform->localScale, (Vec2{0, 0}));
        EXPECT_EQ(target->fruitLevel->localScale, (Vec2{1, 0}));
        EXPECT_EQ(target->targetGroup->localScale, (Vec2{0, 0}));
    }
}

TEST_F(FruitTargetTest, WalksInHopsUpAndOnlyThenClaimsPieces) {
    FruitTarget* target = fruitTarget("Red", 3);
    Item* red = piece(Item::Type::RED, {0, 0});
    manager->processTargets(20, 0);
    const Vec2 spot{-3.0f, 5.75f};
    // Both points have y 5.75, so only the horizontal way counts: 11.25 units at 0.25 s each make
    // 2.8125 s. runTo takes absolute times, so the first check falls near 2.80 s.
    const double walk = 0.25 * Vec2::Distance(spot, {8.25f, 5.75f});

    runTo(walk - 0.01);
    EXPECT_EQ(target->status, Status::QUEUE);
    EXPECT_TRUE(target->avatar1->gameObject().activeSelf());
    EXPECT_EQ(target->avatar1->currentStateName(), "Character2_anim1_walking");
    EXPECT_FALSE(manager->isOrdering(red));

    runTo(walk + 0.01);
    EXPECT_EQ(target->status, Status::WAITING);
    EXPECT_FALSE(target->avatar1->gameObject().activeSelf());
    EXPECT_TRUE(target->avatar2->gameObject().activeSelf());
    EXPECT_EQ(target->avatar2->currentStateName(), "Character2_anim2_waiting");

    runTo(walk + 0.49);
    // The status is already WAITING here, yet the claim is refused until ready is set half a
    // second after the walk. Status alone does not tell whether a customer can be served.
    EXPECT_EQ(manager->doItemTarget(red, 0), TargetManager::NOT_TARGET) << "still hopping";

    runTo(walk + 0.51);
    EXPECT_TRUE(target->ready);
    EXPECT_EQ(target->transform().localPosition, spot);
    EXPECT_FLOAT_EQ(target->cupTransform->localScale.x, 0.8235294f);
    EXPECT_FLOAT_EQ(target->targetGroup->localScale.x, 1.0f);
    EXPECT_TRUE(manager->isOrdering(red));
    EXPECT_FALSE(manager->isOrdering(piece(Item::Type::BLUE, {0, 0})));
}

TEST_F(FruitTargetTest, EachPieceGoesToTheEarliestAdmittedCustomerThatStillWantsIt) {
    FruitTarget* first = fruitTarget("Red", 2);
    FruitTarget* second = fruitTarget("Red", 2);
    admitAndSettle();
    ASSERT_TRUE(first->ready && second->ready);

    EXPECT_EQ(manager->doItemTarget(piece(Item::Type::BLUE, {0, 0}), 0), TargetManager::NOT_TARGET);
    // A colour-bomb blast of five red pieces for orders of 2 and 2.
    std::vector<int> taken;
    // All five claims fall in the same instant, with nothing landed in between. Since count drops
    // on the claim, the third call already finds the first order full and goes to the second, and
    // the fifth finds nobody.
    for (int i = 0; i < 5; ++i) {
        taken.push_back(manager->doItemTarget(piece(Item::Type::RED, {0, 0}), 30));
    }
    EXPECT_EQ(first->count, 0);
    EXPECT_EQ(second->count, 0);
    EXPECT_EQ(taken[4], TargetManager::NOT_TARGET);
    for (int i = 0; i < 4; ++i) {
        const FruitTarget& by = i < 2 ? *first : *second;
        // The result is the passed delay of 30, a further 30, and the flight to the cup of the
        // customer that took the piece. That is 30 ms more than the landing times in the next
        // test, which add only crush delay and flight.
        EXPECT_EQ(taken[i], 30 + 30 + flightMs(by, {0, 0})) << i;
    }
    EXPECT_TRUE(manager->orderingList.empty()) << "served customers leave the stage at once";
    EXPECT_EQ(manager->orderingCounter, 4);
    EXPECT_FALSE(manager->isCompleted() && manager->orderingCounter == 0);
}

TEST_F(FruitTargetTest, LabelCountsLandingsAndTheNextTargetWaitsForTheDrink) {
    FruitTarget* customer = fruitTarget("Green", 3);
    StageTarget* next = stageTarget(false);
    admitAndSettle();
    ASSERT_TRUE(customer->ready);
    // A Ref turns false once its object is destroyed, so it can be tested after the walk-out, when
    // the raw customer pointer must not be used.
    const Ref<GameObject> object = &customer->gameObject();

    const std::array<Vec2, 3> from = {Vec2{-4.0f, 0.0f}, Vec2{3.0f, -2.0f}, Vec2{0.0f, 4.0f}};
    const std::array<int, 3> crushDelay = {0, 30, 60};
    const double start = now();
    std::vector<int> landing;
    for (int i = 0; i < 3; ++i) {
        manager->doItemTarget(piece(Item::Type::GREEN, from[i]), crushDelay[i]);
        landing.push_back(crushDelay[i] + flightMs(*customer, from[i]));
    }
    // The piece claimed last need not land last, since the distances differ. The customer has to
    // keep the maximum, not the latest value.
    const int last = *std::max_element(landing.begin(), landing.end());
    EXPECT_EQ(customer->delayToCompleted, last);
    EXPECT_EQ(customer->count, 0);
    EXPECT_EQ(label(*customer), "3");
    EXPECT_EQ(manager->orderingCounter, 3);
    EXPECT_EQ(next->admittedDelay, last + 2500) << "admitted at once, entering after the drink";

    std::vector<int> order = landing;
    // Sorted by time, because the label counts landings, not claims. The 2 ms margins below need
    // landings further apart than that; two closer together would both be counted at the first
    // look after the earlier one.
    std::sort(order.begin(), order.end());
    for (int i = 0; i < 3; ++i) {
        runTo(start + order[i] * 0.001 - 0.002);
        EXPECT_EQ(label(*customer), std::to_string(3 - i)) << "before landing " << i;
        runTo(start + order[i] * 0.001 + 0.002);
        EXPECT_EQ(label(*customer), std::to_string(2 - i)) << "after landing " << i;
        EXPECT_EQ(customer->currentCounter, 2 - i);
        // The fill aims at 1/3, 2/3 and then 1. The tolerance is just over one step of 1/3, so the
        // check passes whether the level still has its previous height or has already risen.
        EXPECT_NEAR(customer->fruitLevel->localScale.y, 1.0f - (2 - i) / 3.0f, 0.34f);
    }
    EXPECT_EQ(customer->delayToCompleted, 0);
    // Three claims were counted, so a 1 here also means that the two earlier landings came about
    // 0.2 s or more before the last one.
    EXPECT_EQ(manager->orderingCounter, 1) << "the last landing is counted 0.2 s later";
    const double landed = start + last * 0.001;
    runTo(landed + 0.149);
    EXPECT_EQ(customer->status, Status::WAITING);

    runTo(landed + 0.151);
    EXPECT_EQ(customer->status, Status::COMPLETED);
    EXPECT_FLOAT_EQ(customer->fruitLevel->localScale.y, 1.0f);
    EXPECT_EQ(manager->orderingCounter, 1);
    runTo(landed + 0.201);
    EXPECT_EQ(manager->orderingCounter, 0);
    EXPECT_EQ(customer->avatar2->currentStateName(), "Character2_anim2_drinking");
    EXPECT_FALSE(customer->cupTransform->gameObject().activeSelf());
    runTo(landed + 2.2);
    EXPECT_EQ(customer->avatar2->currentStateName(), "Character2_anim2_drinking_over");
    runTo(landed + 3.2);
    EXPECT_TRUE(customer->avatar1->gameObject().activeSelf());

    // Walks out to the left and is gone 3.5 s plus the walk after drinking.
    const double walkOut = 0.25 * Vec2::Distance({-3.0f, 5.75f}, {-8.25f, 5.75f});
    // The walk is 5.25 units, or 1.3125 s. With the 0.15 s and 3.5 s before it, the object goes
    // about 4.96 s after the last landing.
    runTo(landed + 0.15 + 3.5 + walkOut - 0.05);
    EXPECT_TRUE(object);
    runTo(landed + 0.15 + 3.5 + walkOut + 0.05);
    EXPECT_FALSE(object);
}

TEST_F(FruitTargetTest, CustomerDestroyedMidDrinkIsNotReachedByItsExitSequence) {
    FruitTarget* customer = fruitTarget("Orange", 1);
    admitAndSettle();
    manager->doItemTarget(piece(Item::Type::ORANGE, {0, 0}), 0);
    // Two seconds cover the flight and the 0.15 s to COMPLETED, but end well before the exit,
    // which takes almost 5 s from the landing.
    runTo(now() + 2.0);
    ASSERT_EQ(customer->status, Status::COMPLETED);
    Destroy(&customer->gameObject());
    runTo(now() + 10.0);
    EXPECT_EQ(engine.tweens().runningCount(), 0u);
    EXPECT_TRUE(manager->isCompleted());
}

TEST_F(FruitTargetTest, MoodsFollowMovesLeftAndALandingWakesASleeper) {
    FruitTarget* customer = fruitTarget("Blue", 5);
    admitAndSettle();
    const auto mood = [&] { return customer->avatar2->currentStateName(); };

    struct Step {
        int moves;
        Status status;
        const char* animation;
    };
    // Rows run in order, each starting from the mood the previous one left. Counted from 20 moves
    // left, 16 is four moves without a delivery and still WAITING, while 15 is the fifth and
    // brings sleep.
    const Step awake[] = {
        {20, Status::WAITING, "Character2_anim2_waiting"},
        {16, Status::WAITING, "Character2_anim2_waiting"},
        {15, Status::SLEEPING, "Character2_anim2_sleeping"},  // five moves without a delivery
        {14, Status::SLEEPING, "Character2_anim2_sleeping"},
    };
    for (const Step& s : awake) {
        manager->processTargets(s.moves, 0);
        EXPECT_EQ(customer->status, s.status) << s.moves;
        EXPECT_EQ(mood(), s.animation) << s.moves;
    }

    manager->doItemTarget(piece(Item::Type::BLUE, {0, 0}), 0);
    runTo(now() + 2.0);
    EXPECT_EQ(customer->status, Status::WAITING) << "woken by the landing";
    EXPECT_EQ(mood(), "Character2_anim2_waiting");
    // The landing clears lastMove, and the next processTargets call sets it afresh. That is why it
    // still reads 12 after the second table, although 5 and 4 were processed later.
    EXPECT_EQ(customer->lastMove, 0);

    const Step late[] = {
        {12, Status::WAITING, "Character2_anim2_waiting"},
        {5, Status::SAD, "Character2_anim2_sad"},
        {4, Status::SAD, "Character2_anim2_sad"},
    };
    // At 5 moves left, seven have passed since 12 without a delivery, enough for sleep by the
    // first table. The result is SAD, so running low on moves outranks the long wait.
    for (const Step& s : late) {
        manager->processTargets(s.moves, 0);
        EXPECT_EQ(customer->status, s.status) << s.moves;
        EXPECT_EQ(mood(), s.animation) << s.moves;
    }
    EXPECT_EQ(customer->lastMove, 12);

    manager->doItemTarget(piece(Item::Type::BLUE, {0, 0}), 0);
    runTo(now() + 2.0);
    EXPECT_EQ(customer->status, Status::SAD) << "only a sleeper wakes on a landing";

    manager->processLose();
    EXPECT_EQ(customer->status, Status::LOSE);
    EXPECT_EQ(mood(), "Character2_anim2_after_lose");
}

TEST_F(FruitTargetTest, EveryCustomerStatePlaysOnTheFigureAndLooksDifferent) {
    FruitTarget* customer = fruitTarget("Purple", 3);
    customer->gameObject().SetActive(true);
    customer->avatar1->gameObject().SetActive(true);
    customer->avatar2->gameObject().SetActive(true);
    const char* states[] = {"_anim1_walking",      "_anim2_waiting",    "_anim2_sleeping",
                            "_anim2_sad",          "_anim2_after_lose", "_anim2_drinking",
                            "_anim2_drinking_over"};
    LogCapture log;
    using Pose = std::tuple<std::string, std::string, float, float, float, float, float>;
    // A set merges equal tuples, so its size matches the number of states only if no two poses are
    // the same.
    std::set<Pose> poses;
    for (const char* suffix : states) {
        Animator& avatar =
            std::string(suffix).starts_with("_anim1") ? *customer->avatar1 : *customer->avatar2;
        avatar.Play(customer->characterName + suffix, 0.0f);
        ASSERT_EQ(avatar.currentStateName(), customer->characterName + suffix);
        // Each clip is sampled at 30 % of its own length, such as 0.6 s into a clip of 2 s, and
        // not at its first frame.
        avatar.advance(avatar.controller()->state(avatar.currentStateName())->clip.length() * 0.3f);
        const Transform& body = *avatar.transform().Find(CharacterAnimations::kBody);
        const auto sprite = [&](const char* path) {
            return avatar.transform().Find(path)->gameObject().GetComponent<SpriteRenderer>();
        };
        poses.insert({sprite(CharacterAnimations::kEyes)->sprite.name,
                      sprite(CharacterAnimations::kMouth)->sprite.name, body.localPosition.y,
                      body.localRotation, body.localScale.x, body.localScale.y,
                      sprite(CharacterAnimations::kZzz)->color.a});
    }
    EXPECT_EQ(poses.size(), std::size(states)) << "two states show the same pose";
    for (const Log::Entry& entry : log.entries()) {
        EXPECT_EQ(entry.message.find("[ANIMATOR]"), std::string::npos) << entry.message;
    }
}

TEST_F(FruitTargetTest, MainCharacterPopsInAboveTheStageEachTimeItIsSpawned) {
    // The second round follows a Despawn, so Spawn may hand back the object left at full scale.
    // appear() must bring the body to zero by itself, before any advance.
    for (int round = 0; round < 2; ++round) {
        GameObject* object =
            ObjectPool::Current().Spawn("Main Character", {0, 0}, 0.0f, &manager->transform());
        ASSERT_NE(object, nullptr);
        auto* character = object->GetComponent<MainCharacter>();
        ASSERT_NE(character, nullptr);
        character->appear();
        EXPECT_EQ(object->transform().localPosition, (Vec2{0.0f, 5.5f}));
        EXPECT_EQ(character->animator->currentStateName(), "Character1_anim1_appear");
        const Transform& body = *character->animator->transform().Find(CharacterAnimations::kBody);
        EXPECT_EQ(body.localScale, (Vec2{0, 0})) << "round " << round;
        character->animator->advance(0.28f);
        EXPECT_GT(body.localScale.x, 1.0f) << "overshoots";
        character->animator->advance(1.0f);
        EXPECT_EQ(body.localScale, (Vec2{1, 1}));
        ObjectPool::Current().Despawn(object);
    }
}

}  // namespace
}  // namespace orchard::goaltest
