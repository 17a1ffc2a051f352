/*
 * Checks the honey, milk and biscuit customers against one table of their differences, kKinds,
 * which the tests walk in order. A customer is built from its prefab and queued, admitted by the
 * manager, and then fed through report, which picks the manager call for its kind. Two counts must
 * be kept apart: count drops as soon as a unit is reported, while currentCounter, the label and
 * the drink level follow when the flight lands. Several tests rely on orderingList having the same
 * order as kKinds, which holds because the customers are added in that order and all three fit on
 * stage.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/Tile.h"
#include "goals/BiscuitTarget.h"
#include "goals/HoneyTarget.h"
#include "goals/MilkTarget.h"
#include "platform/render/Animator.h"
#include "platform/render/TextRenderer.h"
#include "specials/FruitFly.h"
#include "specials/ItemFly.h"
#include "tests/goals/GoalsFixture.h"

namespace orchard::goaltest {
namespace {

using Type = Targeter::Type;
using Status = Targeter::Status;

// How the honey, milk and biscuit customers differ from the fruit one.
struct Kind {
    const char* name;
    Type type;
    // Added to the usual entry height of 5.75, so honey enters at y = 5.25 and the other two at
    // 4.75.
    float entryOffset;
    // Scale of the drink before anything has landed. Milk starts at full width and grows in height
    // alone; the other two start at nothing.
    Vec2 initialLevel;
    float cupScale;
    // True if a reported unit raises the manager's orderingCounter until it lands, which makes the
    // board wait for it.
    bool countsFlights;
    // The drink level once a quarter of the order has landed.
    Vec2 levelAtQuarter;
};

// With a quarter landed, honey is 0.65 + 0.35 * 0.25 = 0.7375 wide and 0.25 high, so its width
// does not grow in step with its height.
const Kind kKinds[] = {
    {"Honey", Type::HONEY, -0.5f, {0, 0}, 0.8235294f, true, {0.65f + 0.35f * 0.25f, 0.25f}},
    {"Milk", Type::MILK, -1.0f, {1, 0}, 0.8235294f, false, {1.0f, 0.25f}},
    {"Biscuit", Type::BISCUIT, -1.0f, {0, 0}, 0.85f, false, {0.625f, 0.625f}},
};

class OrderKindsTest : public GoalsFixture {
protected:
    OrderTarget* customer(const std::string& name, int count) {
        GameObject* object = Resources::Instantiate("Target/" + name + " Target");
        // A non-fatal check, because ASSERT_NE works just in functions returning void. On failure
        // the helper goes on and returns null.
        EXPECT_NE(object, nullptr) << name;
        auto* target = object ? object->GetComponent<OrderTarget>() : nullptr;
        if (target) {
            target->initWithCount(count);
            manager->addTarget(target);
        }
        return target;
    }

    // One unit of `target`'s kind reported to the manager from `from`.
    int report(const OrderTarget& target, Vec2 from, int delay = 0) {
        switch (target.targetType) {
            case Type::HONEY:
                return manager->doHoneyTarget(from);
            case Type::MILK:
                return manager->doMilkTarget(from);
            default:
                return manager->doItemTarget(piece(Item::Type::BISCUIT2, from), delay);
        }
    }

    Tile* tile(int iceCounter, int frostingCounter) {
        auto* t = GameObject::Create("Tile")->AddComponent<Tile>();
        // A zero counter leaves its option bit clear, so tile(n, 0) is purely an ice cell and
        // tile(0, n) purely a frosting cell.
        t->options = (iceCounter ? Tile::ICE : 0) | (frostingCounter ? Tile::FROSTING : 0);
        t->iceCounter = iceCounter;
        t->frostingCounter = frostingCounter;
        return t;
    }
};

TEST_F(OrderKindsTest, EachKindIsAMultipleCustomerWithItsOwnEntryCupAndDrink) {
    for (const Kind& kind : kKinds) {
        // An order of 4 makes a single unit exactly the quarter that levelAtQuarter describes.
        OrderTarget* target = customer(kind.name, 4);
        ASSERT_NE(target, nullptr);
        EXPECT_TRUE(target->multiple) << kind.name;
        EXPECT_EQ(target->targetType, kind.type) << kind.name;
        EXPECT_EQ(target->characterName, "Character2");
        // Read before admission, while the customer is still at its entry point off to the right.
        EXPECT_EQ(target->transform().localPosition, (Vec2{8.25f, 5.75f + kind.entryOffset}))
            << kind.name;
        EXPECT_EQ(target->fruitLevel->localScale, kind.initialLevel) << kind.name;
    }
    admitAndSettle();
    for (std::size_t i = 0; i < std::size(kKinds); ++i) {
        const Kind& kind = kKinds[i];
        // The list holds customers by their base type, so the cast is needed to reach the cup and
        // drink members.
        auto* target = dynamic_cast<OrderTarget*>(manager->orderingList[i].get());
        ASSERT_NE(target, nullptr);
        EXPECT_TRUE(target->ready);
        EXPECT_FLOAT_EQ(target->cupTransform->localScale.x, kind.cupScale) << kind.name;
        EXPECT_EQ(target->transform().localPosition, target->orderPositions[i]) << kind.name;

        const int landing = report(*target, {0, 0});
        // The order is reduced at the report, before any time passes, so a unit in flight cannot
        // be claimed twice.
        EXPECT_EQ(target->count, 3);
        // The landing time is converted from milliseconds to seconds, and the extra 0.2 s lets the
        // drink level finish rising before it is compared.
        runTo(now() + landing * 0.001 + 0.2);
        EXPECT_EQ(target->currentCounter, 3) << kind.name;
        EXPECT_EQ(target->textCounter->text, "3");
        EXPECT_NEAR(target->fruitLevel->localScale.x, kind.levelAtQuarter.x, 1e-4) << kind.name;
        EXPECT_NEAR(target->fruitLevel->localScale.y, kind.levelAtQuarter.y, 1e-4) << kind.name;
    }
}

TEST_F(OrderKindsTest, HoneyAndMilkGoToTheFirstOfTheirKindWhereverItStandsEvenWalkingIn) {
    FruitTarget* fruit = fruitTarget("Red", 5);
    OrderTarget* honey = customer("Honey", 2);
    OrderTarget* milk = customer("Milk", 5);
    OrderTarget* secondHoney = customer("Honey", 2);
    // Four customers compete for three spots, so the second honey customer is left in the queue.
    manager->processTargets(20, 0);
    ASSERT_EQ(manager->orderingList.size(), 3u);
    EXPECT_EQ(honey->status, Status::QUEUE) << "still walking in";

    EXPECT_NE(manager->doMilkTarget({1, 1}), TargetManager::NOT_TARGET);
    EXPECT_NE(manager->doHoneyTarget({1, 1}), TargetManager::NOT_TARGET);
    EXPECT_EQ(milk->count, 4);
    EXPECT_EQ(honey->count, 1);
    EXPECT_EQ(fruit->count, 5);

    // The first honey customer takes its last unit and leaves the stage; the
    // second one is admitted into the freed spot at once and, though it only
    // walks in after the drink, takes the next honey already.
    manager->doHoneyTarget({1, 1});
    EXPECT_EQ(honey->count, 0);
    ASSERT_EQ(manager->orderingList.size(), 3u);
    // A newly admitted customer is appended to the list, yet it takes the freed spot. List
    // position and orderPosition therefore differ here: last in the list, but on spot 1.
    EXPECT_EQ(manager->orderingList.back().get(), secondHoney);
    EXPECT_EQ(secondHoney->orderPosition, 1);
    EXPECT_EQ(secondHoney->status, Status::QUEUE);
    EXPECT_EQ(secondHoney->count, 2);
    manager->doHoneyTarget({1, 1});
    EXPECT_EQ(secondHoney->count, 1);
    EXPECT_EQ(milk->count, 4);

    // Needed cells: the honey customer marks honey, the milk one milk boxes,
    // neither marks chocolate, sugar or frosting.
    EXPECT_TRUE(manager->isOrdering(tile(Tile::HONEY_MAX_ID, 0)));
    EXPECT_TRUE(manager->isOrdering(tile(0, Tile::COW_MAX_ID)));
    EXPECT_FALSE(manager->isOrdering(tile(2, 0)));
    EXPECT_FALSE(manager->isOrdering(tile(5, 0)));
    EXPECT_FALSE(manager->isOrdering(tile(0, 3)));
}

TEST_F(OrderKindsTest, LandingTimesAndWhichFlightsTheBoardWaitsFor) {
    for (const Kind& kind : kKinds) {
        // With three units ordered and one reported, no customer finishes and leaves orderingList,
        // so index i keeps matching kKinds through the loop below.
        customer(kind.name, 3);
    }
    admitAndSettle();
    const Vec2 from{-2.0f, -3.0f};
    int expectedCounter = 0;
    for (std::size_t i = 0; i < std::size(kKinds); ++i) {
        auto* target = dynamic_cast<OrderTarget*>(manager->orderingList[i].get());
        ASSERT_NE(target, nullptr);
        const Vec2 cup = target->cupPoint();
        const bool piece = kKinds[i].type == Type::BISCUIT;
        const int crushDelay = piece ? 40 : 0;
        // The estimate is in seconds and is cut to whole milliseconds by the cast. A piece flies
        // as an ItemFly and starts after its crush delay, while honey and milk use FruitFly and
        // start at once.
        const int expected =
            piece ? crushDelay + static_cast<int>(ItemFly::getEstimateTime(from, cup) * 1000.0f)
                  : static_cast<int>(FruitFly::getEstimateTime(from, cup) * 1000.0f);
        const int arrival = report(*target, from, crushDelay);
        EXPECT_EQ(target->delayToCompleted, expected) << kKinds[i].name;
        // The manager adds a piece's crush delay to what the customer returns.
        EXPECT_EQ(arrival, piece ? crushDelay + expected : expected) << kKinds[i].name;
        // Honey comes first and raises the total to 1; milk and biscuit leave it there.
        expectedCounter += kKinds[i].countsFlights ? 1 : 0;
        EXPECT_EQ(manager->orderingCounter, expectedCounter) << kKinds[i].name;
    }
    runTo(now() + 3.0);
    EXPECT_EQ(manager->orderingCounter, 0);
}

TEST_F(OrderKindsTest, BiscuitCustomerWaitsForItsHopAndCountsEveryLayer) {
    OrderTarget* biscuits = customer("Biscuit", 4);
    Item* biscuit = piece(Item::Type::BISCUIT4, {0, 0});
    manager->processTargets(20, 0);
    // Unlike honey and milk, a biscuit customer that is still walking in takes nothing, so the
    // piece is refused and its order stays at 4.
    EXPECT_FALSE(manager->isOrdering(biscuit)) << "walking in";
    EXPECT_EQ(manager->doItemTarget(biscuit, 0), TargetManager::NOT_TARGET);
    runTo(now() + 8.0);
    EXPECT_FALSE(manager->isOrdering(piece(Item::Type::RED, {0, 0})));
    EXPECT_FALSE(manager->isOrdering(piece(Item::Type::BEE, {0, 0})));

    // One piece of four layers, hit four times: each layer counts.
    for (const Item::Type layer :
         {Item::Type::BISCUIT4, Item::Type::BISCUIT3, Item::Type::BISCUIT2, Item::Type::BISCUIT1}) {
        // The same piece is reused with its type lowered, as one biscuit losing layers. The
        // customer must still want it before each hit, including the fourth, which brings the
        // order to 0.
        biscuit->type = layer;
        ASSERT_TRUE(manager->isOrdering(biscuit));
        manager->doItemTarget(biscuit, 0);
    }
    EXPECT_EQ(biscuits->count, 0);
    // The customer leaves the list at the last report, although its status turns to COMPLETED
    // later, once the flights have landed.
    EXPECT_TRUE(manager->orderingList.empty());
    EXPECT_EQ(manager->orderingCounter, 0) << "biscuit flights are not waited for";
    runTo(now() + 2.0);
    EXPECT_EQ(biscuits->status, Status::COMPLETED);
    EXPECT_EQ(biscuits->avatar2->currentStateName(), "Character2_anim2_drinking");
}

}  // namespace
}  // namespace orchard::goaltest
