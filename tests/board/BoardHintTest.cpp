#include <algorithm>
#include <string>
#include <vector>

#include "tests/board/BoardFixture.h"

namespace orchard::boardtest {
namespace {

using Special = Item::Special;
using Type = Item::Type;

class BoardHintTest : public BoardFixture {
protected:
    void SetUp() override { ASSERT_TRUE(start(quietLevel())); }

    std::vector<Item*> grid() {
        std::vector<Item*> pieces;
        for (int r = 0; r < board().rows; ++r) {
            for (int c = 0; c < board().cols; ++c) {
                pieces.push_back(at(r, c));
            }
        }
        return pieces;
    }
};

struct Placed {
    Vector2Board cell;
    Type type;
    Special special;
};

struct WeightCase {
    const char* name;
    std::vector<std::string> rows4to1;  // the other rows are filler
    Vector2Board p1, p2;
    int weight;
    std::vector<Placed> specials = {};
};

// What a swap is worth to the move search: special pairs first, then the
// longest line, then shapes that make a special, then plain threes, summed
// over the two cells.
TEST_F(BoardHintTest, SwapWeightsFollowWhatTheSwapWouldMake) {
    const std::vector<std::string> filler = {"********", "********", "********", "********"};
    const WeightCase cases[] = {
        {"colouring candy with a fruit",
         filler,
         {3, 3},
         {3, 4},
         500,
         {{{3, 3}, Type::BLUE, Special::COLORED_BOMB}}},
        {"fruit with a colour bomb",
         filler,
         {3, 2},
         {3, 3},
         500,
         {{{3, 3}, Type::BOMB, Special::BOMB}}},
        {"stripe with a wrapped piece",
         filler,
         {3, 3},
         {4, 3},
         500,
         {{{3, 3}, Type::BLUE, Special::STRIPED_H}, {{4, 3}, Type::RED, Special::WRAPPED}}},
        {"five", {"**B*****", "BB*BB***", "********", "********"}, {3, 2}, {4, 2}, 300},
        {"four", {"**B*****", "BB*B****", "********", "********"}, {3, 2}, {4, 2}, 100},
        {"three each way", {"**B*****", "BB******", "**B*****", "**B*****"}, {3, 2}, {4, 2}, 100},
        {"square", {"**B*****", "*B******", "*BB*****", "********"}, {3, 2}, {4, 2}, 100},
        {"three", {"**B*****", "BB******", "********", "********"}, {3, 2}, {4, 2}, 3},
        {"two threes", {"********", "BBRBRR**", "********", "********"}, {3, 2}, {3, 3}, 6},
        {"four and three", {"********", "BBBRBRR*", "********", "********"}, {3, 3}, {3, 4}, 103},
        {"nothing", filler, {3, 2}, {4, 2}, 0},
    };
    for (const WeightCase& swap : cases) {
        SCOPED_TRACE(swap.name);
        std::vector<std::string> picture = {"********", "********", "********"};
        picture.insert(picture.end(), swap.rows4to1.begin(), swap.rows4to1.end());
        picture.push_back("********");
        paint(picture);
        for (const Placed& special : swap.specials) {
            place(special.cell.r, special.cell.c, special.type, special.special);
        }
        const std::vector<Item*> before = grid();
        EXPECT_EQ(board().hintController->calcWeightOfMove(swap.p1, swap.p2), swap.weight);
        EXPECT_EQ(grid(), before) << "the search leaves the pieces where they are";
    }
}

TEST_F(BoardHintTest, ColouringCandyIsAlwaysTheSwapRemembered) {
    paint({"********", "********", "********", "**B*****", "BB*BB***", "********", "********",
           "********"});
    place(6, 6, Type::RED, Special::COLORED_BOMB);
    for (int search = 0; search < 10; ++search) {
        ASSERT_TRUE(board().hintController->findMoves());
        const Hint& hint = *board().hintController;
        const Vector2Board candy{6, 6};
        EXPECT_TRUE(hint.hint1 == candy || hint.hint2 == candy)
            << "(" << hint.hint1.r << ", " << hint.hint1.c << ") - (" << hint.hint2.r << ", "
            << hint.hint2.c << ")";
    }
}

// A settled board without a move says so, waits 2 s, mixes its free fruits
// in 1 s tweens, waits 1 s more and settles again with a move.
TEST_F(BoardHintTest, BoardWithoutMovesIsMixedAfterTheNotice) {
    paint({"********", "********", "********", "***e****", "********", "********", "********",
           "********"});
    Tile& locked = *tile(5, 5);
    locked.options |= Tile::LOCK;
    ASSERT_FALSE(anyMove(board()));
    Item* bee = at(4, 3);
    Item* lockedPiece = at(5, 5);
    const std::vector<Item*> before = grid();
    const std::size_t popupsBefore = popups().size();

    board().lockTouch();
    board().findMoves();
    ASSERT_EQ(popups().size(), popupsBefore + 1);
    EXPECT_EQ(popups().back(), "No Matches Popup");
    EXPECT_EQ(board().comboCounter, 1);

    runFor(1.99);
    EXPECT_EQ(grid(), before) << "nothing moves during the notice";
    runFor(0.51);
    std::vector<Item*> mixed = grid();
    EXPECT_NE(mixed, before);
    EXPECT_EQ(at(4, 3), bee);
    EXPECT_EQ(at(5, 5), lockedPiece);
    int halfway = 0;
    for (int r = 0; r < board().rows; ++r) {
        for (int c = 0; c < board().cols; ++c) {
            const Vec2 centre = board().transformBoardPoint(r, c);
            halfway += at(r, c)->transform().localPosition != centre ? 1 : 0;
        }
    }
    EXPECT_GT(halfway, 0) << "pieces are still on their way half a second into the mix";
    std::vector<Item*> sortedBefore = before;
    std::sort(sortedBefore.begin(), sortedBefore.end());
    std::sort(mixed.begin(), mixed.end());
    EXPECT_EQ(mixed, sortedBefore) << "the same pieces, mixed";

    runFor(0.48);
    EXPECT_EQ(board().comboCounter, 1) << "the settle starts 1 s after the mix";
    runFor(0.04);
    EXPECT_GE(board().comboCounter, 2);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(anyMatch(board()));
    EXPECT_TRUE(anyMove(board()));
}

}  // namespace
}  // namespace orchard::boardtest
