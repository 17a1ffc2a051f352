/*
 * Plays found-object reports into a HiddenTarget through the target manager and checks when its
 * runners are called, sent off and relieved, and when the target counts as completed. A test first
 * puts a seeker on stage, then passes object ids to doHiddenTarget and steps game time to look at
 * runners, counters and status. Finding and delivering are separate moments, 1.7 s apart, so many
 * checks come in pairs just before and just after a deadline. The manager, the board's hiddenItems
 * and the target's own lists are shared state that the tests read between steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "goals/HiddenTarget.h"
#include "goals/SmallHidden.h"
#include "platform/engine/ObjectPool.h"
#include "platform/render/Animator.h"
#include "platform/render/TextRenderer.h"
#include "tests/goals/GoalsFixture.h"

namespace orchard::goaltest {
namespace {

using Status = Targeter::Status;

class HiddenTargetTest : public GoalsFixture {
protected:
    // A seeker for objects of `cells` cells each, admitted and settled on
    // stage with its first runners called.
    HiddenTarget* seeker(const std::vector<int>& cells) {
        // The order matters: the items are registered before initTarget, and admission comes last,
        // so the seeker walks in with its full list of objects already known.
        GameObject* object = Resources::Instantiate("Target/Hidden Target");
        auto* target = object->GetComponent<HiddenTarget>();
        target->reset();
        manager->addTarget(target);
        for (std::size_t k = 0; k < cells.size(); ++k) {
            // Ids start at 1 and follow the vector's order: {6, 1} gives object 1 six cells and
            // object 2 one cell.
            target->addHiddenItem(static_cast<int>(k) + 1, cells[k]);
        }
        target->initTarget();
        admitAndSettle();
        return target;
    }

    // Runners standing on stage, in their slots' order.
    std::vector<SmallHidden*> runners() {
        std::vector<SmallHidden*> out;
        const Transform& stage = manager->transform();
        // Runners are children of the manager's transform, not of the target. Children that are
        // switched off are left out, so a runner object no longer in play is not counted as
        // standing.
        for (std::size_t i = 0; i < stage.childCount(); ++i) {
            GameObject& child = stage.GetChild(i)->gameObject();
            auto* runner = child.GetComponent<SmallHidden>();
            if (runner && child.activeSelf()) {
                out.push_back(runner);
            }
        }
        return out;
    }

    // Finds object `id` of one cell and plays until its delivery is over.
    void findAndDeliver(int id) {
        // A delivery ends 1.7 s after the find, so 3.5 s also leaves 1.8 s for the served runner
        // to go and a relief to come in.
        manager->doHiddenTarget(id);
        runTo(now() + 3.5);
    }
};

TEST_F(HiddenTargetTest, RunnersAreCalledForTheObjectsLeftTwoAtMost) {
    HiddenTarget* one = seeker({1});
    EXPECT_EQ(one->status, Status::WAITING);
    EXPECT_TRUE(one->ready);
    EXPECT_EQ(one->transform().localPosition, (Vec2{-3.0f, 5.75f}));
    EXPECT_EQ(runners().size(), 1u);
    EXPECT_EQ(one->orderingNumbers, (std::vector<int>{1}));
    // The first seeker is taken apart by hand before the second is admitted. Its runners hang
    // under the manager and need their own despawn; otherwise they would be counted among the next
    // seeker's two. runners() returns a separate vector, so the loop is not disturbed by the
    // despawning.
    Destroy(&one->gameObject());
    for (SmallHidden* runner : runners()) {
        ObjectPool::Current().Despawn(&runner->gameObject());
    }
    manager->orderingList.clear();
    manager->clear();

    HiddenTarget* five = seeker({1, 1, 1, 1, 1});
    ASSERT_EQ(runners().size(), 2u);
    EXPECT_EQ(runners()[0]->transform().localPosition, five->orderPositions[1]);
    EXPECT_EQ(runners()[1]->transform().localPosition, five->orderPositions[2]);
    EXPECT_EQ(five->txtCounter->text, "5");
    // Each of the first three deliveries calls a replacement; then the
    // runners run out with the objects.
    const std::size_t standing[] = {2, 2, 2, 1, 0};
    // Ids count from 1 and the table from 0. Finding object 3 leaves two objects, so a relief
    // comes and two runners stand; finding object 4 leaves one, so none comes and one runner
    // stands.
    for (int id = 1; id <= 5; ++id) {
        findAndDeliver(id);
        EXPECT_EQ(runners().size(), standing[id - 1]) << "after object " << id;
        EXPECT_EQ(five->txtCounter->text, std::to_string(5 - id));
    }
    EXPECT_TRUE(manager->isCompleted());
    EXPECT_EQ(five->status, Status::COMPLETED);
    EXPECT_EQ(five->avatar2->currentStateName(), "Character10_anim2_win");
}

TEST_F(HiddenTargetTest, ObjectsFoundTogetherGoToDifferentRunnersAndAThirdWaitsForARelief) {
    HiddenTarget* target = seeker({1, 1, 1, 1});
    ASSERT_EQ(runners().size(), 2u);
    // Kept from before the finds, because later calls of runners() also return the reliefs.
    const std::vector<SmallHidden*> first = runners();
    const Vec2 firstSpot = first[0]->transform().position();
    const Vec2 secondSpot = first[1]->transform().position();
    // A waiting runner says what it waits for.
    for (const SmallHidden* runner : first) {
        EXPECT_TRUE(runner->bubble->activeInHierarchy());
    }
    std::vector<Vec2> flownTo;
    board->hiddenItems.clear();
    for (int id = 1; id <= 3; ++id) {
        // A stand-in picture per object, to see where it flies.
        GameObject* picture = GameObject::Create("Picture");
        // An id disappears from hiddenItems when a runner takes the object, so count(id) tells a
        // taken object from a waiting one.
        board->hiddenItems[id] = picture;
    }
    const double found = now();
    for (int id = 1; id <= 3; ++id) {
        manager->doHiddenTarget(id);
    }
    EXPECT_EQ(manager->orderingCounter, 3);
    // waitingNumber covers objects found but not yet delivered, whether or not a runner has them:
    // 3 here, and 1 once the first two arrive.
    EXPECT_EQ(target->waitingNumber, 3);
    EXPECT_TRUE(target->orderingList.empty()) << "both runners took an object at once";
    EXPECT_EQ(board->hiddenItems.count(1), 0u);
    EXPECT_EQ(board->hiddenItems.count(2), 0u);
    EXPECT_EQ(board->hiddenItems.count(3), 1u) << "the third waits";

    // The first two deliveries end 1.7 s later and each calls a relief
    // runner (two objects or more were left when they were found); the third
    // object goes to one of them 0.5 s after it appears.
    runTo(found + 1.0);
    for (const SmallHidden* runner : first) {
        EXPECT_FALSE(runner->bubble->activeSelf()) << "it runs off with its object";
    }
    // The checks at 1.69 s and 1.71 s enclose the 1.7 s delivery from both sides.
    runTo(found + 1.69);
    EXPECT_EQ(board->hiddenItems.count(3), 1u);
    runTo(found + 1.71);
    EXPECT_EQ(target->waitingNumber, 1);
    EXPECT_EQ(runners().size(), 4u) << "two running off, two reliefs";
    EXPECT_EQ(target->orderingList.size(), 1u) << "one relief already waits with the third";
    // The relief's pick-up is due at 1.7 + 0.5 = 2.2 s, enclosed here by 2.19 s and 2.21 s.
    runTo(found + 1.7 + 0.49);
    EXPECT_EQ(board->hiddenItems.count(3), 1u);
    runTo(found + 1.7 + 0.51);
    EXPECT_EQ(board->hiddenItems.count(3), 0u);
    EXPECT_NE(firstSpot, secondSpot);
    EXPECT_FALSE(target->isCompleted());
    runTo(found + 10.0);
    EXPECT_EQ(manager->orderingCounter, 0);
    EXPECT_FALSE(target->isCompleted()) << "one object is still under the sugar";
}

TEST_F(HiddenTargetTest, AnObjectIsFoundOnlyWithItsLastCellAndCountsWhenDelivered) {
    HiddenTarget* target = seeker({6, 1});
    const int sixCells = 1;
    // Object 1 was added first, so it is the front of itemList. Five of its six cells bring count
    // from 6 down to 1 without starting a delivery.
    for (int cell = 1; cell <= 5; ++cell) {
        manager->doHiddenTarget(sixCells);
        EXPECT_EQ(target->itemList.front().count, 6 - cell);
        EXPECT_EQ(manager->orderingCounter, 0);
    }
    EXPECT_EQ(target->txtCounter->text, "2");
    manager->doHiddenTarget(sixCells);
    EXPECT_EQ(target->itemList.size(), 1u) << "found with the sixth";
    EXPECT_EQ(manager->orderingCounter, 1);
    manager->doHiddenTarget(sixCells);
    EXPECT_EQ(target->waitingNumber, 1) << "a found object's id is ignored";

    manager->doHiddenTarget(2);
    EXPECT_TRUE(target->itemList.empty());
    EXPECT_FALSE(target->isCompleted()) << "both are still being delivered";
    EXPECT_FALSE(manager->orderingList.empty());
    // Both objects were found at the same game time, so a single wait covers both deliveries: 1.69
    // s is just too early, and 0.02 s more is just enough.
    runTo(now() + 1.69);
    EXPECT_FALSE(target->isCompleted());
    runTo(now() + 0.02);
    EXPECT_TRUE(target->isCompleted());
    EXPECT_TRUE(manager->isCompleted());
    EXPECT_EQ(manager->orderingCounter, 0);
    EXPECT_EQ(target->txtCounter->text, "0");
}

TEST_F(HiddenTargetTest, MoodsNeverWakeTheSeekerAndItLeavesWhenServed) {
    HiddenTarget* target = seeker({1, 1});
    const auto mood = [&] { return target->avatar2->currentStateName(); };
    // The first argument is the moves left, as admitAndSettle passes it. Falling from 20 to 15
    // puts the seeker to sleep, and 5 later makes it sad.
    manager->processTargets(20, 0);
    manager->processTargets(15, 0);
    EXPECT_EQ(target->status, Status::SLEEPING);
    EXPECT_EQ(mood(), "Character10_anim2_angry");
    findAndDeliver(1);
    EXPECT_EQ(target->status, Status::SLEEPING) << "finding an object does not wake it";
    manager->processTargets(5, 0);
    EXPECT_EQ(target->status, Status::SAD);
    EXPECT_EQ(mood(), "Character10_anim2_shaking");

    // The Ref turns false when the object is destroyed, which the raw target pointer cannot show.
    const Ref<GameObject> object = &target->gameObject();
    manager->doHiddenTarget(2);
    runTo(now() + 1.71);
    EXPECT_EQ(target->status, Status::COMPLETED);
    // Walking out takes 0.25 s per unit of distance. It is worked out while the target still
    // exists, since postOrderPosition is read from it.
    const double walkOut = 0.25 * Vec2::Distance({-3.0f, 5.75f}, target->postOrderPosition);
    // The clock stands 0.01 s past the delivery, so this looks 0.04 s before the expected removal,
    // and the next step looks 0.06 s after it.
    runTo(now() + 1.5 + walkOut - 0.05);
    EXPECT_TRUE(object);
    runTo(now() + 0.1);
    EXPECT_FALSE(object);
}

}  // namespace
}  // namespace orchard::goaltest
