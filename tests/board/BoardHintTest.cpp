/*
 * Checks the move search and what the board does with its result: the weight of a swap, the swap
 * remembered as the hint, the list of legal moves, the mixing of a board without moves and the
 * wiggle shown after idle time. Most tests paint a known picture over the started quiet level, run
 * the search and compare it with weights asked for swap by swap through calcWeightOfMove. Pictures
 * are written top row first, while cells are addressed from row 0 at the bottom. Painting comes
 * first, then specials and tile changes, then the search.
 */
#include <algorithm>
#include <functional>
#include <random>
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

    // Lists the pieces row by row from the bottom as pointers, so comparing two lists tells
    // whether the very same pieces sit in the same cells. Two blue pieces that changed places
    // would count as a difference.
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

// The cells p1 and p2 are swapped only in the calculation. The specials are placed on top of the
// painted rows, and the first of the four rows is row 4, so a swap of (3, 2) and (4, 2) moves a
// piece between the second and the first string.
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
    // Weights of both cells add up. In "four and three", swapping columns 3 and 4 of BBBRBRR*
    // gives BBBBRRR*: four blues are worth 100 and three reds 3, so 103. In "five", the blue from
    // row 4 fills the gap in row 3 for 300, and the filler that goes up adds nothing.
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
        // Three filler rows above and one below bring the four given rows to a full board of
        // eight, in rows 4 to 1.
        std::vector<std::string> picture = {"********", "********", "********"};
        picture.insert(picture.end(), swap.rows4to1.begin(), swap.rows4to1.end());
        picture.push_back("********");
        paint(picture);
        for (const Placed& special : swap.specials) {
            place(special.cell.r, special.cell.c, special.type, special.special);
        }
        // The grid is taken after the specials are placed, because it must hold the pieces the
        // calculation works on.
        const std::vector<Item*> before = grid();
        EXPECT_EQ(board().hintController->calcWeightOfMove(swap.p1, swap.p2), swap.weight);
        EXPECT_EQ(grid(), before) << "the search leaves the pieces where they are";
    }
}

TEST_F(BoardHintTest, ColouringCandyIsAlwaysTheSwapRemembered) {
    paint({"********", "********", "********", "**B*****", "BB*BB***", "********", "********",
           "********"});
    // The blue pieces offer a line of five worth 300, and the candy's swaps with a fruit are worth
    // 500. The candy has four neighbours of equal weight, so the check asks only that one of the
    // two cells is the candy, whichever neighbour is picked. The search is repeated ten times in
    // case that pick varies.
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

// The search takes a swap of the highest weight there is, as calcWeightOfMove
// tells it, and lists every swap worth something, on boards of every kind of cell: fruits of six
// colours, specials, bees, biscuits, empty cells, locked tiles and frosting, where nothing matches
// or moves.
TEST_F(BoardHintTest, SearchTakesASwapOfTheHighestWeight) {
    // The fixed seed gives the same sequence of picks on every run, so a failing round can be
    // reproduced by its number.
    std::mt19937 pick(2024);
    // Each colour appears three times among 21 characters, so a cell gets a given colour with a
    // chance of one in seven, and each of the last three characters with one in 21.
    const std::string cells = "BRPYGOBRPYGOBRPYGOek ";
    const Special specials[] = {Special::STRIPED_H, Special::STRIPED_V, Special::WRAPPED,
                                Special::SQUARED, Special::COLORED_BOMB};
    Hint& hint = *board().hintController;
    // The options of the untouched tiles, stored row by row, so that cell (r, c) is found at r *
    // cols + c. They must be read before the first round adds locks and frosting.
    std::vector<int> plainTiles;
    for (int r = 0; r < board().rows; ++r) {
        for (int c = 0; c < board().cols; ++c) {
            plainTiles.push_back(tile(r, c)->options);
        }
    }
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<std::string> picture(static_cast<std::size_t>(board().rows));
        for (std::string& line : picture) {
            for (int c = 0; c < board().cols; ++c) {
                line += cells[pick() % cells.size()];
            }
        }
        paint(picture);
        for (int r = 0; r < board().rows; ++r) {
            for (int c = 0; c < board().cols; ++c) {
                Tile& t = *tile(r, c);
                // Painting is not relied on to clear the tiles: without this reset, locks and
                // frosting would pile up from round to round until little could move.
                t.options = plainTiles[static_cast<std::size_t>(r * board().cols + c)];
                // Out of 40 rolls, one locks the tile, one frosts it and three (2, 3 and 4) turn
                // the piece into a special, if the cell holds a fruit. The special keeps the
                // fruit's type.
                const unsigned roll = pick() % 40;
                if (roll == 0) {
                    t.options |= Tile::LOCK;
                } else if (roll == 1) {
                    t.options |= Tile::FROSTING;
                } else if (roll < 5 && at(r, c) && at(r, c)->isFruit()) {
                    place(r, c, at(r, c)->getType(), specials[pick() % std::size(specials)]);
                }
            }
        }
        int best = 0;
        std::vector<std::pair<Vector2Board, Vector2Board>> worthSomething;
        for (int r = 0; r < board().rows; ++r) {
            for (int c = 0; c < board().cols; ++c) {
                // Looking only right and up meets each pair of neighbours once. The order matters
                // too, because the list is compared element by element with legalMoves. At the
                // last column or row the other cell lies off the board, and the loop leaves it to
                // canMoveItem to refuse it.
                for (const Vector2Board other : {Vector2Board{r, c + 1}, Vector2Board{r + 1, c}}) {
                    if (board().canMoveItem(r, c) && board().canMoveItem(other.r, other.c)) {
                        const int weight = hint.calcWeightOfMove({r, c}, other);
                        best = std::max(best, weight);
                        if (weight > Hint::NO_MATCH) {
                            worthSomething.emplace_back(Vector2Board{r, c}, other);
                        }
                    }
                }
            }
        }
        const std::vector<Item*> before = grid();
        EXPECT_EQ(hint.legalMoves(), worthSomething)
            << "the moves listed are those worth something";
        // The search must succeed exactly when some swap is worth more than NO_MATCH. Several
        // swaps may share the highest weight, so the remembered one is judged by its weight and
        // not by its cells, and is looked at only when there is one.
        ASSERT_EQ(hint.findMoves(), best > Hint::NO_MATCH);
        EXPECT_EQ(grid(), before) << "the search leaves the pieces where they are";
        if (best > Hint::NO_MATCH) {
            EXPECT_EQ(hint.calcWeightOfMove(hint.hint1, hint.hint2), best);
        }
    }
}

// The list of swaps worth something follows every change to the cells since
// the last search: a piece changed in place, swapped or taken away, and a
// tile that no longer lets its piece match or move.
TEST_F(BoardHintTest, MovesListedFollowEveryChangeSinceTheSearch) {
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    Board& b = board();
    // The first two changes add a move: a blue at (6, 4) can go up beside the two in row 7, and a
    // stripe next to a wrapped piece is a special pair. The other four take away the swap of (6,
    // 7) with (7, 7), by removing its blue piece or by blocking one of its tiles.
    const Change changes[] = {
        {"a piece takes another colour", [&] { place(6, 4, Type::BLUE); }},
        {"two pieces become specials",
         [&] {
             place(3, 3, at(3, 3)->getType(), Special::STRIPED_H);
             place(3, 4, at(3, 4)->getType(), Special::WRAPPED);
         }},
        {"two pieces change places",
         [&] {
             b.swapItem({6, 7}, {5, 7});
         }},
        {"a piece is taken away", [&] { place(6, 7, Type::NONE); }},
        {"a tile is locked", [&] { tile(6, 7)->options |= Tile::LOCK; }},
        {"a tile is frosted", [&] { tile(7, 7)->options |= Tile::FROSTING; }},
    };
    Hint& hint = *b.hintController;
    // Works the list out afresh from the cells as they are now, in the same order as legalMoves,
    // and so serves as the reference both before and after a change.
    const auto worthSomething = [&] {
        std::vector<std::pair<Vector2Board, Vector2Board>> moves;
        for (int r = 0; r < b.rows; ++r) {
            for (int c = 0; c < b.cols; ++c) {
                for (const Vector2Board other : {Vector2Board{r, c + 1}, Vector2Board{r + 1, c}}) {
                    if (b.canMoveItem(r, c) && b.canMoveItem(other.r, other.c) &&
                        hint.calcWeightOfMove({r, c}, other) > Hint::NO_MATCH) {
                        moves.emplace_back(Vector2Board{r, c}, other);
                    }
                }
            }
        }
        return moves;
    };
    const std::vector<std::string> quiet = {"*****BB*", "*******B", "********", "********",
                                            "********", "********", "********", "********"};
    const int plainTile = tile(0, 0)->options;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        paint(quiet);
        // The last two changes alter the options of these two tiles, so both are put back before
        // each search; otherwise the result would depend on the order of the cases.
        tile(6, 7)->options = plainTile;
        tile(7, 7)->options = plainTile;
        ASSERT_TRUE(hint.findMoves());
        const auto searched = hint.legalMoves();
        EXPECT_EQ(searched, worthSomething());
        change.apply();
        const auto now = worthSomething();
        // Without a real difference, a list left over from the search would pass the next check as
        // well.
        ASSERT_NE(now, searched) << "the change makes or takes a move";
        // No new findMoves runs after the change, so legalMoves has to notice it by itself.
        EXPECT_EQ(hint.legalMoves(), now);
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
    // The board already holds the new arrangement here, 2.5 s after the notice, while the pieces
    // are still travelling on screen. The bee and the locked piece must have kept their cells.
    std::vector<Item*> mixed = grid();
    EXPECT_NE(mixed, before);
    EXPECT_EQ(at(4, 3), bee);
    EXPECT_EQ(at(5, 5), lockedPiece);
    int halfway = 0;
    for (int r = 0; r < board().rows; ++r) {
        for (int c = 0; c < board().cols; ++c) {
            const Vec2 centre = board().transformBoardPoint(r, c);
            // Counts the pieces whose position is not yet the centre of the cell they now belong
            // to.
            halfway += at(r, c)->transform().localPosition != centre ? 1 : 0;
        }
    }
    EXPECT_GT(halfway, 0) << "pieces are still on their way half a second into the mix";
    // Sorting both lists of pointers removes the order, so equality means that no piece was lost,
    // added or replaced by the mix.
    std::vector<Item*> sortedBefore = before;
    std::sort(sortedBefore.begin(), sortedBefore.end());
    std::sort(mixed.begin(), mixed.end());
    EXPECT_EQ(mixed, sortedBefore) << "the same pieces, mixed";

    // The runs add up to 2.98 s here and to 3.02 s after the next one, either side of the settle
    // due 3 s after the notice.
    runFor(0.48);
    EXPECT_EQ(board().comboCounter, 1) << "the settle starts 1 s after the mix";
    runFor(0.04);
    EXPECT_GE(board().comboCounter, 2);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(anyMatch(board()));
    EXPECT_TRUE(anyMove(board()));
}

// The idle timer runs only while the board is open: after five seconds
// without a touch the remembered swap wiggles; any touch, even on a locked
// board, stops it at once and starts the five seconds again.
TEST_F(BoardHintTest, FiveIdleSecondsShowTheHintAndATouchStopsIt) {
    // At 60 frames a second, the 0.05 s left on either side of the five second limit is three
    // frames.
    const auto play = [this](double seconds) {
        runtime.headless().runFor(seconds, HeadlessBackend::Mode::Fixed(1.0 / 60.0));
    };
    Board& b = board();
    const Hint& hint = *b.hintController;
    const Vector2Board first{6, 7};
    const Vector2Board second{7, 7};
    ASSERT_TRUE((hint.hint1 == first && hint.hint2 == second)) << "the board's only move";
    const auto tap = [this, &b] {
        touch(b.transformBoardWorld(2, 2), TouchPhase::Began);
        touch(b.transformBoardWorld(2, 2), TouchPhase::Ended);
    };
    // The comparison is exact, so a piece must be put back on its cell's centre at full size, not
    // merely near it.
    const auto atHome = [this, &b](Vector2Board cell) {
        const Transform& t = at(cell.r, cell.c)->transform();
        return t.localPosition == b.transformBoardPoint(cell.r, cell.c) && t.localScale.x == 1.0f;
    };

    // The tap clears whatever idle time has passed since the level started.
    tap();
    play(4.95);
    EXPECT_FALSE(hint.showing);
    EXPECT_TRUE(atHome(first));
    play(0.1);
    ASSERT_TRUE(hint.showing);
    // A wiggle passes through home only at the start of each loop of about 1.17 s, so 0.3 s after
    // the hint was seen both pieces must be away from their cells.
    play(0.3);
    EXPECT_FALSE(atHome(first));
    EXPECT_FALSE(atHome(second));

    tap();
    EXPECT_FALSE(hint.showing);
    EXPECT_TRUE(atHome(first)) << "back in its cell at once";
    EXPECT_TRUE(atHome(second));
    play(4.95);
    EXPECT_FALSE(hint.showing) << "the touch restarted the five seconds";
    play(0.1);
    EXPECT_TRUE(hint.showing);

    b.lockTouch();
    tap();
    EXPECT_FALSE(hint.showing) << "a touch on a locked board still stops the hint";
    play(6.0);
    EXPECT_FALSE(hint.showing) << "no idle time while locked";
    b.unlockTouch();
    b.pause();
    play(6.0);
    EXPECT_FALSE(hint.showing) << "nor while paused";
    // No idle time has counted since the last tap, so the full five seconds still have to pass.
    b.resume();
    play(5.1);
    EXPECT_TRUE(hint.showing);
}

// The wiggle of one piece towards a point: out by 0.12 of the way while it
// grows to 1.1, four small shivers of 0.035, then back home at full size,
// for ever.
TEST_F(BoardHintTest, WiggleNudgesThePieceTowardsItsPartnerAndLoops) {
    constexpr double third = 1.0 / 3.0;
    struct Sample {
        double time;    // since the wiggle started
        float towards;  // fraction of the way to the point
        float scale;
    };
    // One loop lasts 1/3 + 0.5 + 1/3 s, about 1.17 s. The shivers take 0.125 s each and swing
    // between 0.12 and 0.12 + 0.035 = 0.155. The last sample, at 1.5 s, lies 1/3 s into the second
    // loop and so repeats the third one.
    const Sample samples[] = {
        {0.0, 0.0f, 1.0f},
        {third / 2, 0.06f, 1.05f},
        {third, 0.12f, 1.1f},
        {third + 0.125, 0.155f, 1.1f},
        {third + 0.25, 0.12f, 1.1f},
        {third + 0.375, 0.155f, 1.1f},
        {third + 0.5, 0.12f, 1.1f},
        {third + 0.5 + third, 0.0f, 1.0f},
        {2 * third + 0.5 + third, 0.12f, 1.1f},
    };
    Item& piece = *at(3, 3);
    const Vec2 home = piece.transform().localPosition;
    const Vec2 point = board().transformBoardPoint(3, 4);
    const double start = now();
    piece.showHint(point);
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.time);
        // Runs up to a time counted from the start rather than for a fixed interval, so small
        // errors do not add up over the samples.
        runFor(start + sample.time - now());
        const Vec2 expected = home + (point - home) * sample.towards;
        EXPECT_NEAR(piece.transform().localPosition.x, expected.x, 1e-4f);
        EXPECT_NEAR(piece.transform().localPosition.y, expected.y, 1e-4f);
        EXPECT_NEAR(piece.transform().localScale.x, sample.scale, 1e-4f);
    }

    // The first wiggle goes sideways towards (3, 4), while this point lies straight below. A
    // restart would therefore show up as a change in y.
    piece.showHint(board().transformBoardPoint(2, 3));
    runFor(0.1);
    EXPECT_EQ(piece.transform().localPosition.y, home.y) << "a running wiggle is not restarted";
    piece.hideHint();
    EXPECT_EQ(piece.transform().localPosition, home);
    EXPECT_EQ(piece.transform().localScale.x, 1.0f);
    // A wiggle still running would be 2.6 s old by now, about 0.27 s into its third loop and
    // clearly away from home.
    runFor(1.0);
    EXPECT_EQ(piece.transform().localPosition, home) << "the wiggle is gone";
}

}  // namespace
}  // namespace orchard::boardtest
