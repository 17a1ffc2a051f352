/*
 * Checks how the board recognises lines, squares and crossings, which special piece each one
 * makes, and in which cell. Most checks paint a picture onto an idle 8 x 8 board, call findMatches
 * directly and read the marks it leaves on the board and its pieces before anything is crushed.
 * The last test instead drives a real swipe and lets time run, so it covers the step from marks to
 * changed pieces. Painting replaces pieces but not tile options, so a test that alters a tile has
 * to put it back.
 */
#include <string>
#include <vector>

#include "tests/board/BoardFixture.h"

namespace orchard::boardtest {
namespace {

using Special = Item::Special;
using Type = Item::Type;

class BoardMatchingTest : public BoardFixture {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests can rely on an idle
    // board of 8 x 8.
    void SetUp() override { ASSERT_TRUE(start(quietLevel())); }

    // Paints `picture`, where X is a blue piece at the cell the special is
    // expected in, and returns that cell (outSide when there is none).
    Vector2Board paintShape(std::vector<std::string> picture) {
        // Stays outSide for a picture without an X, which the caller compares with a NORMAL
        // special.
        Vector2Board expected = Vector2Board::outSide;
        for (std::size_t line = 0; line < picture.size(); ++line) {
            for (std::size_t c = 0; c < picture[line].size(); ++c) {
                if (picture[line][c] == 'X') {
                    // X is no picture character: pictureType would turn it into NONE and the cell
                    // would be emptied, so it has to become B before painting.
                    picture[line][c] = 'B';
                    expected = {board().rows - 1 - static_cast<int>(line), static_cast<int>(c)};
                }
            }
        }
        paint(picture);
        return expected;
    }
};

struct ShapeCase {
    const char* name;
    std::vector<std::string> picture;  // the pieces of the shape are B, X or e
    Special special;                   // NORMAL: no special piece
    // Both cells stay outSide for a match that no swipe made; otherwise they are the swipe's first
    // and last cell, and the picture shows the board after the swap.
    Vector2Board touchStart = Vector2Board::outSide;
    Vector2Board touchEnd = Vector2Board::outSide;
};

// The swipe's last cell does not always win. A four in columns 2 to 5 moved into at column 4 gets
// its stripe there, but moved into at column 5 it gets it at column 3, just as when it falls into
// place.
const std::vector<ShapeCase>& shapeCases() {
    static const std::vector<ShapeCase> cases = {
        {"five with a three through its middle",
         {"********", "********", "********", "***B****", "*BBXBB**", "***B****", "********",
          "********"},
         Special::COLORED_BOMB},
        {"L",
         {"********", "********", "***B****", "***B****", "***XBB**", "********", "********",
          "********"},
         Special::WRAPPED},
        {"T, crossing in the middle of the row",
         {"********", "********", "********", "********", "**BXB***", "***B****", "***B****",
          "********"},
         Special::CROSSWISE},
        {"T, crossing in the middle of the column",
         {"********", "********", "********", "***B****", "***XBB**", "***B****", "********",
          "********"},
         Special::CROSSWISE},
        {"four crossing a three",
         {"********", "********", "********", "**B*****", "*BXBB***", "**B*****", "********",
          "********"},
         Special::COLORED_BOMB},
        {"four, moved into its second cell from the right",
         {"********", "********", "********", "********", "**BBXB**", "********", "********",
          "********"},
         Special::STRIPED_V,
         {4, 4},
         {3, 4}},
        {"four, moved into its rightmost cell",
         {"********", "********", "********", "********", "**BXBB**", "********", "********",
          "********"},
         Special::STRIPED_V,
         {4, 5},
         {3, 5}},
        {"four made by a fall",
         {"********", "********", "********", "********", "**BXBB**", "********", "********",
          "********"},
         Special::STRIPED_V},
        {"vertical six",
         {"********", "**B*****", "**B*****", "**X*****", "**B*****", "**B*****", "**B*****",
          "********"},
         Special::COLORED_BOMB},
        {"vertical seven",
         {"********", "*****B**", "*****B**", "*****B**", "*****X**", "*****B**", "*****B**",
          "*****B**"},
         Special::COLORED_BOMB},
        {"horizontal six",
         {"********", "********", "********", "********", "********", "*BBXBBB*", "********",
          "********"},
         Special::COLORED_BOMB},
        {"horizontal five",
         {"********", "********", "********", "********", "********", "********", "**BBXBB*",
          "********"},
         Special::BOMB},
        {"vertical four made by a fall",
         {"********", "********", "******B*", "******B*", "******X*", "******B*", "********",
          "********"},
         Special::STRIPED_H},
        {"vertical four, moved into its third cell from the bottom",
         {"********", "********", "******B*", "******X*", "******B*", "******B*", "********",
          "********"},
         Special::STRIPED_H,
         {4, 7},
         {4, 6}},
        {"square with a third piece beside it",
         {"********", "********", "********", "********", "********", "*BB*****", "*XBB****",
          "********"},
         Special::SQUARED},
        {"square, moved into its upper right cell",
         {"********", "********", "********", "********", "********", "*BX*****", "*BBB****",
          "********"},
         Special::SQUARED,
         {3, 2},
         {2, 2}},
        {"four bees",
         {"********", "********", "********", "**eeee**", "********", "********", "********",
          "********"},
         Special::NORMAL},
        {"plain threes",
         {"********", "B*******", "B*******", "B*******", "********", "********", "***BBB**",
          "********"},
         Special::NORMAL},
    };
    return cases;
}

// Which special each shape makes and where: the scan order and tie-breaks
// decide what the player gets. Every cell of the shape ends marked for a
// direct crush, nothing else is marked, and no length is left behind.
TEST_F(BoardMatchingTest, EachShapeMakesItsSpecialInItsCell) {
    for (const ShapeCase& shape : shapeCases()) {
        SCOPED_TRACE(shape.name);
        const Vector2Board expected = paintShape(shape.picture);
        // Checks the table itself: a picture has an X exactly when its case names a special.
        ASSERT_EQ(expected == Vector2Board::outSide, shape.special == Special::NORMAL);
        // Set on each pass, outSide included, so that the previous case's swipe cannot influence
        // where this special goes.
        board().touchStart = shape.touchStart;
        board().touchEnd = shape.touchEnd;

        ASSERT_TRUE(board().findMatches());

        // Bees match but make no special, and their specialPos is left unchecked below.
        bool bees = false;
        for (const std::string& line : shape.picture) {
            bees = bees || line.find('e') != std::string::npos;
        }
        for (int r = 0; r < board().rows; ++r) {
            for (int c = 0; c < board().cols; ++c) {
                // paintShape changed its own copy, so the X is still in this picture.
                const char ch = shape.picture[static_cast<std::size_t>(board().rows - 1 - r)]
                                             [static_cast<std::size_t>(c)];
                const bool inShape = ch == 'B' || ch == 'X' || ch == 'e';
                const int mark = board().matches[r][c];
                EXPECT_EQ(mark < 0, inShape) << "(" << r << ", " << c << ") holds " << mark;
                // Together with the check above, this requires exactly 0 outside the shape; a
                // positive value would be a leftover length.
                EXPECT_LE(mark, 0) << "(" << r << ", " << c << ")";
                const Item& item = *at(r, c);
                // No cell equals outSide, so for a NORMAL case this requires that no piece is
                // becoming special.
                EXPECT_EQ(item.becomingSpecial, (Vector2Board{r, c} == expected))
                    << "(" << r << ", " << c << ")";
                if (inShape && !bees) {
                    EXPECT_EQ(item.specialPos, expected) << "(" << r << ", " << c << ")";
                }
            }
        }
        if (expected != Vector2Board::outSide) {
            const Item& made = *at(expected.r, expected.c);
            ASSERT_TRUE(made.nextItem.has_value());
            EXPECT_EQ(made.nextItem->special, shape.special);
            // A BOMB has a type of its own, as in the horizontal five; the other specials keep the
            // blue of their line.
            EXPECT_EQ(made.nextItem->type,
                      shape.special == Special::BOMB ? Type::BOMB : Type::BLUE);
        }
    }
}

// Frosting takes a piece out of every line; a lock or chocolate under it
// does not.
TEST_F(BoardMatchingTest, FrostedPiecesNeverMatchLockedOrIcedOnesDo) {
    struct Case {
        int option;
        bool matches;
    };
    const Case cases[] = {
        {Tile::FROSTING, false},
        {Tile::LOCK, true},
        {Tile::ICE, true},
    };
    for (const Case& blocker : cases) {
        SCOPED_TRACE(blocker.option);
        paint({"********", "********", "********", "********", "**BBB***", "********", "********",
               "********"});
        Tile& middle = *tile(3, 3);
        const int options = middle.options;
        // Added to the options already there. With the middle piece frosted, the blues in columns
        // 2 and 4 stand alone and no three is left.
        middle.options |= blocker.option;
        EXPECT_EQ(board().findMatches(), blocker.matches);
        EXPECT_EQ(board().matches[3][2] < 0, blocker.matches);
        // Without this the frosting would still be there for the lock and ice cases, since paint
        // leaves tiles alone.
        middle.options = options;
    }
}

// A four made by a swipe: the swapped piece turns into the stripe, the rest
// of the line goes.
TEST_F(BoardMatchingTest, SwipedFourTurnsTheSwappedPieceIntoTheStripe) {
    // The blue at (6, 4) drops into the gap at (5, 4) and completes columns 2 to 5 of row 5.
    paint({"********", "****B***", "**BB*B**", "********", "********", "********", "********",
           "********"});
    // Kept from before the swipe to show that the same object becomes the stripe, not a new piece
    // put in its place.
    Item* swapped = at(6, 4);
    ASSERT_TRUE(swipeMove({6, 4}, {5, 4}));
    // Long enough for the crush to empty the cells, short enough that no refill has reached them
    // yet.
    runFor(0.05);
    ASSERT_EQ(at(5, 4), swapped);
    EXPECT_EQ(swapped->getSpecial(), Special::STRIPED_V);
    EXPECT_EQ(swapped->getType(), Type::BLUE);
    // Column 4 is left out because the stripe stands there.
    for (const int c : {2, 3, 5}) {
        EXPECT_EQ(at(5, c), nullptr) << c;
    }
}

}  // namespace
}  // namespace orchard::boardtest
