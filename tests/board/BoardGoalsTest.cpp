/*
 * Loads levels whose targets are customers and checks when they start walking and how crushed
 * pieces are shared out among them. Both tests copy the customers out of TargetManager's ordering
 * list once that list is filled, then follow the same pointers while the game runs. The order of
 * the list is the order in which the tests expect customers to be served.
 */
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "goals/FruitTarget.h"
#include "tests/board/BoardFixture.h"

namespace orchard::boardtest {
namespace {

class BoardGoalsTest : public BoardFixture {
protected:
    // An entry that is not a FruitTarget comes back as null instead of being skipped, so an index
    // here matches the index in the ordering list.
    std::vector<FruitTarget*> customers() {
        std::vector<FruitTarget*> found;
        for (const Ref<Targeter>& target : TargetManager::Instance->orderingList) {
            found.push_back(dynamic_cast<FruitTarget*>(target.get()));
        }
        return found;
    }
};

// The level's customers walk in together at the start, each 900 ms after
// the one before.
TEST_F(BoardGoalsTest, ThreeCustomersEnter900MsApart) {
    Level level = quietLevel();
    level.targets = "[[1,3,5],[1,4,5],[1,5,5]]";
    load(level);
    ASSERT_TRUE(runUntil([] { return TargetManager::Instance->orderingList.size() == 3; }, 1));
    const std::vector<FruitTarget*> entering = customers();
    std::array<Vec2, 3> waiting;
    // A value of -1 means the customer has not moved yet; only the first change of position is
    // recorded.
    std::array<double, 3> walked = {-1, -1, -1};
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_NE(entering[i], nullptr);
        waiting[i] = entering[i]->transform().localPosition;
    }
    const double admitted = now();
    constexpr double kFrame = 0.005;
    while (now() < admitted + 2.5) {
        runtime.headless().stepFixed(kFrame);
        for (std::size_t i = 0; i < 3; ++i) {
            if (walked[i] < 0 && entering[i]->transform().localPosition != waiting[i]) {
                walked[i] = now();
            }
        }
    }
    // A start is noticed only at the end of a 5 ms step, so the times may be off by one step and a
    // half, 7.5 ms.
    EXPECT_NEAR(walked[0] - admitted, 0.0, kFrame * 1.5);
    EXPECT_NEAR(walked[1] - walked[0], 0.9, kFrame * 1.5);
    EXPECT_NEAR(walked[2] - walked[1], 0.9, kFrame * 1.5);
}

// A crushed piece counts for the earliest customer on stage that still
// wants it, also the piece that turns into the special of its own match.
TEST_F(BoardGoalsTest, PiecesGoToTheEarliestCustomerThatStillWantsThem) {
    Level level(8, 8);
    level.pieces({"*****BB*", "*******B", "********", "********", "****R***", "**RR*R**",
                  "********", "********"});
    level.targets = "[[1,1,2],[1,1,5],[1,0,9]]";
    ASSERT_TRUE(start(level));
    const std::vector<FruitTarget*> stage = customers();
    ASSERT_EQ(stage.size(), 3u);
    ASSERT_TRUE(runUntil([&stage] { return stage[0]->ready && stage[1]->ready; }, 10));

    // The red piece drops from row 3 into the gap in row 2 and makes four in columns 2 to 5. The
    // first customer takes two (2 to 0), the second the other two (5 to 3).
    ASSERT_TRUE(swipeMove({3, 4}, {2, 4}));
    EXPECT_EQ(stage[0]->count, 0) << "served first, with two of the four";
    EXPECT_EQ(stage[1]->count, 3) << "the other two, the new stripe among them";
    EXPECT_EQ(stage[2]->count, 9);
    const std::vector<FruitTarget*> left = customers();
    EXPECT_EQ(std::find(left.begin(), left.end(), stage[0]), left.end());
}

}  // namespace
}  // namespace orchard::boardtest
