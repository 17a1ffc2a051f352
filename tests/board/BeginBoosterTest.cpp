/*
 * Checks the boosters a player picks before a level: where FillBeginBooster puts them and that
 * they are on the board when the level opens. The first test repeats the expected random draws
 * itself from the same seed and compares whole boards; the second compares an opening board with
 * boosters to one without. The choice is held in the shared GameManager, so it has to be set
 * before the board is filled and is cleared after each test.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Random.h"
#include "tests/board/BoardFixture.h"

namespace orchard::boardtest {
namespace {

using Special = Item::Special;
using Type = Item::Type;

// The tests fill this by position, so the field order matters: {true, true, false} means bomb and
// striped without wrapped.
struct Flags {
    bool bomb = false;
    bool striped = false;
    bool wrapped = false;
};

class BeginBoosterTest : public BoardFixture {
protected:
    // Clearing in the destructor also covers a test that stopped at a failed ASSERT, so no booster
    // leaks into the next test's level.
    ~BeginBoosterTest() override { choose({}); }

    static void choose(Flags flags) {
        GameManager& game = *GameManager::Instance();
        game.IsBeginBoosterBombActive = flags.bomb;
        game.IsBeginBoosterStrippedActive = flags.striped;
        game.IsBeginBoosterWrappedActive = flags.wrapped;
    }
    struct Piece {
        Type type;
        Special special;
        bool operator==(const Piece&) const = default;
    };
    std::vector<std::vector<Piece>> pieces() {
        std::vector<std::vector<Piece>> out;
        for (int r = 0; r < board().rows; ++r) {
            out.emplace_back();
            for (int c = 0; c < board().cols; ++c) {
                // A cell without an item becomes a NONE piece, which keeps every row full length
                // and lets two boards be compared cell by cell.
                const Item* item = at(r, c);
                out.back().push_back(item ? Piece{item->getType(), item->getSpecial()}
                                          : Piece{Type::NONE, Special::NORMAL});
            }
        }
        return out;
    }
};

// Bees, a striped piece and ice creams are no candidates; the three plain
// fruits are, found row 0 upward, column 0 rightward.
const std::vector<std::string> kThreeFruits = {
    "eeeeeeee", "eeeReeee", "eeeeeeee", "eeeeeeee", "eeeeeBee", "eeeeeeee", "ePeeeeee", "eeeeeeee",
};
// Cells are row, column with row 0 at the bottom, while the strings above run from the top: the P
// in the seventh string is row 1, column 1, and the R in the second is row 6, column 3.
const std::vector<Vector2Board> kCandidates = {{1, 1}, {3, 5}, {6, 3}};

// Each chosen booster takes its own candidate, drawn from the level's
// generator in the order bomb, striped (then its direction), wrapped; a
// booster finding no candidate left places nothing.
TEST_F(BeginBoosterTest, EachBoosterTakesItsOwnRandomPlainFruit) {
    struct Case {
        Flags flags;
        int candidates;  // the first n of kCandidates stay fruits
        int seed;
    };
    const Case cases[] = {
        {{true, true, true}, 3, 11},  {{true, true, true}, 3, 12}, {{true, true, true}, 3, 13},
        {{true, true, false}, 3, 5},  {{false, true, true}, 3, 6}, {{false, false, true}, 3, 7},
        {{true, true, true}, 2, 8},   {{true, true, true}, 1, 9},  {{true, true, true}, 0, 10},
        {{false, true, false}, 1, 4},
    };
    ASSERT_TRUE(start(quietLevel()));
    for (const Case& t : cases) {
        SCOPED_TRACE(testing::Message()
                     << "seed " << t.seed << ", " << t.candidates << " candidates");
        paint(kThreeFruits);
        place(6, 1, Type::PURPLE, Special::STRIPED_H);
        // The unwanted candidates turn into ice cream: with one candidate, (3, 5) and (6, 3) are
        // covered and only (1, 1) is left.
        for (std::size_t i = static_cast<std::size_t>(t.candidates); i < kCandidates.size(); ++i) {
            place(kCandidates[i].r, kCandidates[i].c, Type::ICE_CREAM1);
        }
        auto expected = pieces();
        // What the draws must give.
        Random::InitState(t.seed);
        std::vector<Vector2Board> left(kCandidates.begin(), kCandidates.begin() + t.candidates);
        const auto draw = [&left](auto change) {
            // Returning before Random::Range matters: a booster without a candidate must use up no
            // draw, not even the one for a stripe's direction.
            if (left.empty()) {
                return;
            }
            const int i = Random::Range(0, static_cast<int>(left.size()));
            change(left[static_cast<std::size_t>(i)]);
            // Erasing keeps the others in order, so the next index means the same cell here as on
            // the board. If index 0 of three is taken, index 0 then stands for (3, 5).
            left.erase(left.begin() + i);
        };
        if (t.flags.bomb) {
            draw([&](Vector2Board cell) {
                expected[cell.r][cell.c] = {Type::BOMB, Special::BOMB};
            });
        }
        if (t.flags.striped) {
            draw([&](Vector2Board cell) {
                // Only the special changes, so the fruit keeps its type. The direction is a second
                // draw, taken after the cell and before the wrapped booster's.
                expected[cell.r][cell.c].special =
                    Random::Range(0, 2) == 0 ? Special::STRIPED_V : Special::STRIPED_H;
            });
        }
        if (t.flags.wrapped) {
            draw([&](Vector2Board cell) { expected[cell.r][cell.c].special = Special::WRAPPED; });
        }

        choose(t.flags);
        // Seeding again rewinds the generator that the expected draws have just advanced, so the
        // board sees the same numbers.
        Random::InitState(t.seed);
        board().FillBeginBooster();
        EXPECT_EQ(pieces(), expected);
        for (const Vector2Board cell : kCandidates) {
            const Item* item = at(cell.r, cell.c);
            if (item->getType() == Type::BOMB) {
                EXPECT_FALSE(item->isFruit()) << "a colour bomb matches with nothing";
                EXPECT_FALSE(item->canMatch());
            }
        }
        const int chosen = t.flags.bomb + t.flags.striped + t.flags.wrapped;
        int specials = 0;
        for (const auto& row : pieces()) {
            specials += static_cast<int>(std::count_if(
                row.begin(), row.end(), [](Piece p) { return p.special != Special::NORMAL; }));
        }
        // The 1 is the striped piece placed at (6, 1). Three boosters on two candidates give 1 + 2
        // = 3 specials; on none, just 1.
        EXPECT_EQ(specials, 1 + std::min(t.candidates, chosen))
            << "the painted striped piece and ours";
    }
}

// Placed as the level is built, before it is shown: the rest of the opening
// board is the one the level always opens with.
TEST_F(BeginBoosterTest, TheChosenBoostersAreOnTheOpeningBoard) {
    ASSERT_TRUE(start(quietLevel()));
    // Taken before any booster is chosen; the comparison works because both starts deal the same
    // board.
    const auto plain = pieces();
    choose({true, true, true});
    ASSERT_TRUE(start(quietLevel()));
    const auto boosted = pieces();
    std::vector<Piece> changed;
    for (int r = 0; r < board().rows; ++r) {
        for (int c = 0; c < board().cols; ++c) {
            if (boosted[r][c] == plain[r][c]) {
                continue;
            }
            changed.push_back(boosted[r][c]);
            if (boosted[r][c].type != Type::BOMB) {
                EXPECT_EQ(boosted[r][c].type, plain[r][c].type) << "a stripe keeps its colour";
            }
        }
    }
    // Three changed cells for three boosters means that none shared a cell and nothing else moved.
    ASSERT_EQ(changed.size(), 3u);
    const auto has = [&changed](auto test) {
        // Exactly one match is required, so a booster placed twice fails just as a missing one
        // does.
        return std::count_if(changed.begin(), changed.end(), test) == 1;
    };
    EXPECT_TRUE(has([](Piece p) { return p.type == Type::BOMB && p.special == Special::BOMB; }));
    EXPECT_TRUE(has([](Piece p) {
        return p.special == Special::STRIPED_H || p.special == Special::STRIPED_V;
    }));
    EXPECT_TRUE(has([](Piece p) { return p.special == Special::WRAPPED; }));
    EXPECT_EQ(board().moves, 20);
}

}  // namespace
}  // namespace orchard::boardtest
