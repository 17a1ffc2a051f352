#include <algorithm>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Random.h"
#include "specials/LightningBolt.h"
#include "specials/Rocket.h"
#include "specials/SpecialColor.h"
#include "specials/SpecialCombinations.h"
#include "tests/board/BoardFixture.h"

namespace orchard {
namespace {

using boardtest::BoardFixture;
using boardtest::Level;
using Special = Item::Special;
using Type = Item::Type;
using Grid = std::vector<std::vector<int>>;

struct Piece {
    Type type;
    Special special = Special::NORMAL;
};

constexpr Piece kBomb{Type::BOMB, Special::BOMB};

// The cell every test drags from; the partner lies to its right or below.
constexpr Vector2Board kFrom{4, 3};

int ms(float seconds) {
    return static_cast<int>(seconds * 1000.0f);
}
int mark(int delay) {
    return delay + SpecialCombinations::MAX_MATCHES;
}

// An 8 x 8 board of filler (yellow, green, orange) with blue and red pieces
// about and no purple one, a bee, a biscuit, an ice cream (the '.' cell is
// filled from the spawn table) and a blue piece under frosting. The pair
// goes into the filler cells at (4, 3) and (4, 4) or (3, 3); the blue pair
// at the top is the move that lets the opening board stand.
Level pairLevel() {
    Level level(8, 8);
    level.pieces({
        "B*R**BB*",
        "*B.*R**B",
        "R**B***k",
        "*B*****R",
        "B****R**",
        "**R***B*",
        "**B*R*B*",
        "R****B*e",
    });
    level.set(Level::TILE, 1, 6, 27);  // one frosting layer over the blue piece
    return level;
}

class CombinationFixture : public BoardFixture {
protected:
    void put(Vector2Board cell, Piece piece) { place(cell.r, cell.c, piece.type, piece.special); }
    Vec2 world(Vector2Board cell) { return board().transformBoardWorld(cell.r, cell.c); }
    // The match grid over the board's own cells.
    Grid marks() {
        Grid grid(board().matches.begin(), board().matches.begin() + board().rows);
        for (std::vector<int>& row : grid) {
            row.resize(board().cols);
        }
        return grid;
    }
    // The board as the swap's end sees it: exchanged, then judged.
    bool swapAndJudge(Vector2Board p1, Vector2Board p2) {
        board().swapItem(p1, p2);
        return board().isValidMove(p1, p2);
    }
};

// ---------------------------------------------------------------------------
// The decision table: every kind of pair, both orders and both directions of
// the swap where they matter, with the operation and centre it must pick.

enum class Op {
    SpecialBombBomb,
    ColorBomb,
    BombBomb,
    Bomb,
    SquareSquare,
    Square,
    CrosswiseBig,
    Crosswise,
    WrappedBig,
    WrappedCross,
    Cross,
};

// p1 is the cell the drag starts in, p2 its neighbour. After the exchange
// the dragged piece (`first`) lies in p2 and `second` in p1.
enum class At { P1, P2 };

struct PairCase {
    const char* name;
    Piece first;
    Piece second;
    bool below;  // p2 lies below p1, else to its right
    Op op;
    At centre;  // the cell the operation is laid around (the first of two cells)
};

Piece blue(Special special = Special::NORMAL) {
    return {Type::BLUE, special};
}
Piece red(Special special = Special::NORMAL) {
    return {Type::RED, special};
}
Piece purple(Special special = Special::NORMAL) {
    return {Type::PURPLE, special};
}
constexpr Special kH = Special::STRIPED_H;
constexpr Special kV = Special::STRIPED_V;
constexpr Special kWrapped = Special::WRAPPED;
constexpr Special kCross = Special::CROSSWISE;
constexpr Special kSquare = Special::SQUARED;
constexpr Special kCandy = Special::COLORED_BOMB;

const PairCase kPairs[] = {
    // A tie leads from p1, where the neighbour's piece now lies.
    {"TwoCandies", purple(kCandy), blue(kCandy), false, Op::SpecialBombBomb, At::P1},
    {"FruitThenCandy", blue(), red(kCandy), false, Op::ColorBomb, At::P1},
    {"CandyThenStriped", purple(kCandy), blue(kV), true, Op::ColorBomb, At::P2},
    {"SquareThenCandy", red(kSquare), purple(kCandy), false, Op::ColorBomb, At::P1},
    {"TwoBombs", kBomb, kBomb, false, Op::BombBomb, At::P1},
    {"FruitThenBomb", blue(), kBomb, true, Op::Bomb, At::P1},
    {"BombThenCandy", kBomb, red(kCandy), false, Op::Bomb, At::P2},
    {"WrappedThenBomb", red(kWrapped), kBomb, false, Op::Bomb, At::P1},
    {"BombThenLonelyColour", kBomb, purple(), false, Op::Bomb, At::P2},
    {"TwoSquares", blue(kSquare), red(kSquare), false, Op::SquareSquare, At::P2},
    {"SquareThenStripedH", blue(kSquare), red(kH), false, Op::Square, At::P2},
    {"StripedVThenSquare", red(kV), blue(kSquare), true, Op::Square, At::P1},
    {"WrappedThenSquare", red(kWrapped), blue(kSquare), false, Op::Square, At::P1},
    {"SquareThenCrosswise", blue(kSquare), red(kCross), true, Op::Square, At::P2},
    {"TwoCrosswise", blue(kCross), red(kCross), false, Op::CrosswiseBig, At::P2},
    {"WrappedThenCrosswise", blue(kWrapped), red(kCross), false, Op::CrosswiseBig, At::P2},
    {"CrosswiseThenWrapped", blue(kCross), red(kWrapped), true, Op::CrosswiseBig, At::P2},
    {"CrosswiseThenStripedH", blue(kCross), red(kH), false, Op::Crosswise, At::P2},
    {"StripedVThenCrosswise", blue(kV), red(kCross), true, Op::Crosswise, At::P2},
    {"TwoWrapped", blue(kWrapped), red(kWrapped), false, Op::WrappedBig, At::P1},
    {"TwoWrappedDown", blue(kWrapped), red(kWrapped), true, Op::WrappedBig, At::P1},
    {"WrappedThenStripedH", blue(kWrapped), red(kH), false, Op::WrappedCross, At::P2},
    {"StripedVThenWrapped", blue(kV), red(kWrapped), true, Op::WrappedCross, At::P2},
    {"TwoStripedH", blue(kH), red(kH), false, Op::Cross, At::P2},
    // Their own blasts would clear row 4 as well.
    {"TwoStripedHBelow", blue(kH), red(kH), true, Op::Cross, At::P2},
    {"StripedHThenStripedV", blue(kH), red(kV), true, Op::Cross, At::P2},
};

void PrintTo(const PairCase& pair, std::ostream* os) {
    *os << pair.name;
}

// The board before the swap, piece by piece.
struct Before {
    std::vector<std::vector<std::optional<Piece>>> pieces;
    std::vector<std::vector<bool>> matchable;  // tile can match
};

class CombinationPairTest : public CombinationFixture,
                            public ::testing::WithParamInterface<PairCase> {
protected:
    void SetUp() override {
        const PairCase& pair = GetParam();
        p1 = kFrom;
        p2 = pair.below ? Vector2Board{kFrom.r - 1, kFrom.c} : Vector2Board{kFrom.r, kFrom.c + 1};
        ASSERT_TRUE(start(pairLevel()));
        put(p1, pair.first);
        put(p2, pair.second);
        // A hole: it stays empty until the next pass refills it.
        board().removeItem(2, 4);
        Board& b = board();
        before.pieces.assign(b.rows, std::vector<std::optional<Piece>>(b.cols));
        before.matchable.assign(b.rows, std::vector<bool>(b.cols));
        for (int r = 0; r < b.rows; ++r) {
            for (int c = 0; c < b.cols; ++c) {
                if (const Item* item = at(r, c)) {
                    before.pieces[r][c] = Piece{item->getType(), item->getSpecial()};
                }
                before.matchable[r][c] = tile(r, c)->canMatch();
            }
        }
        centre = pair.centre == At::P1 ? p1 : p2;
        other = pair.centre == At::P1 ? p2 : p1;
    }

    bool isPair(int r, int c) const { return Vector2Board{r, c} == p1 || Vector2Board{r, c} == p2; }
    // The piece now lying in `cell` as it was before the swap.
    std::optional<Piece> was(Vector2Board cell) const {
        if (cell == p1) {
            return before.pieces[p2.r][p2.c];
        }
        if (cell == p2) {
            return before.pieces[p1.r][p1.c];
        }
        return before.pieces[cell.r][cell.c];
    }
    bool wasFruit(int r, int c) const {
        const std::optional<Piece> piece = was({r, c});
        return piece && piece->type >= Type::BLUE && piece->type <= Type::ORANGE;
    }

    // A grid of `delay(r, c)` marks (nullopt: unmarked), the pair direct.
    template <class F>
    Grid shape(F delay) const {
        const Board& b = *Board::Instance;
        Grid grid(b.rows, std::vector<int>(b.cols, 0));
        for (int r = 0; r < b.rows; ++r) {
            for (int c = 0; c < b.cols; ++c) {
                const std::optional<int> d = delay(r, c);
                grid[r][c] = isPair(r, c) ? -1 : d ? mark(*d) : 0;
            }
        }
        return grid;
    }
    // Only the two swapped cells marked.
    Grid pairOnly() const {
        return shape([](int, int) { return std::optional<int>(); });
    }

    // The marks of the blast a partner of kind `kind` sets off at `g`, h ms in.
    Grid blastAt(Special kind, Vector2Board g, int h) const {
        return shape([&](int r, int c) -> std::optional<int> {
            const int dr = std::abs(r - g.r);
            const int dc = std::abs(c - g.c);
            switch (kind) {
                case Special::STRIPED_H:
                    return r == g.r ? std::optional(h + 30 * dc) : std::nullopt;
                case Special::STRIPED_V:
                    return c == g.c ? std::optional(h + 30 * dr) : std::nullopt;
                case Special::WRAPPED:
                    return dr <= 1 && dc <= 1 ? std::optional(h + 30) : std::nullopt;
                case Special::CROSSWISE:
                    return dr == dc ? std::optional(h + 30 * dr) : std::nullopt;
                default:
                    return std::nullopt;
            }
        });
    }

    Vector2Board p1, p2, centre, other;
    Before before;
};

// The cells of `grid` other than the pair that hold a mark.
std::vector<Vector2Board> markedOthers(const Grid& grid, Vector2Board p1, Vector2Board p2) {
    std::vector<Vector2Board> cells;
    for (int r = 0; r < static_cast<int>(grid.size()); ++r) {
        for (int c = 0; c < static_cast<int>(grid[r].size()); ++c) {
            const Vector2Board cell{r, c};
            if (grid[r][c] != 0 && !(cell == p1) && !(cell == p2)) {
                cells.push_back(cell);
            }
        }
    }
    return cells;
}

bool isStriped(Special s) {
    return s == Special::STRIPED_H || s == Special::STRIPED_V;
}

TEST_P(CombinationPairTest, LaysOutItsOperationAroundItsCentre) {
    const PairCase& pair = GetParam();
    Board& b = board();
    Item* first = at(p1.r, p1.c);
    Item* second = at(p2.r, p2.c);
    const int moves = b.moves;
    b.maxCrushingTime = 0;
    ASSERT_TRUE(swapAndJudge(p1, p2));
    EXPECT_EQ(b.moves, moves - 1);
    const Grid got = marks();

    const Piece centrePiece = *was(centre);
    const Piece partner = *was(other);
    const Vec2 from = world(centre);
    switch (pair.op) {
        case Op::SpecialBombBomb: {
            EXPECT_EQ(got, pairOnly());
            // Every other fruit on a tile that can match takes the centre's
            // colour, in the order rows top down, columns left to right.
            int stagger = 0;
            int last = 0;
            for (int r = b.rows - 1; r >= 0; --r) {
                for (int c = 0; c < b.cols; ++c) {
                    const std::optional<Piece> piece = was({r, c});
                    if (!piece) {
                        continue;
                    }
                    const bool repainted =
                        !(Vector2Board{r, c} == centre) && before.matchable[r][c] && wasFruit(r, c);
                    EXPECT_EQ(at(r, c)->getType(), repainted ? centrePiece.type : piece->type)
                        << r << "," << c;
                    if (repainted) {
                        last = std::max(
                            last, stagger + ms(SpecialColor::getEstimateTime(from, world({r, c}))));
                        stagger += 50;
                    }
                }
            }
            EXPECT_EQ(b.maxCrushingTime, last);
            break;
        }
        case Op::ColorBomb: {
            EXPECT_EQ(got, pairOnly());
            int count = 0;
            int longest = 0;
            for (int r = 0; r < b.rows; ++r) {
                for (int c = 0; c < b.cols; ++c) {
                    const std::optional<Piece> piece = was({r, c});
                    if (!piece || isPair(r, c)) {
                        continue;
                    }
                    const bool hit = before.matchable[r][c] && piece->type == partner.type;
                    const Item* item = at(r, c);
                    EXPECT_EQ(item->getType(), hit ? centrePiece.type : piece->type)
                        << r << "," << c;
                    if (hit && partner.special != Special::NORMAL &&
                        piece->special == Special::NORMAL) {
                        EXPECT_TRUE(isStriped(partner.special)
                                        ? isStriped(item->getSpecial())
                                        : item->getSpecial() == partner.special)
                            << r << "," << c;
                    } else {
                        EXPECT_EQ(item->getSpecial(), piece->special) << r << "," << c;
                    }
                    if (hit) {
                        ++count;
                        longest = std::max(longest,
                                           ms(SpecialColor::getEstimateTime(from, world({r, c}))));
                    }
                }
            }
            ASSERT_GT(count, 2) << "the partner's colour is on the board";
            EXPECT_GE(b.maxCrushingTime, longest);
            EXPECT_LE(b.maxCrushingTime, longest + 50 * (count - 1));
            break;
        }
        case Op::BombBomb: {
            // Every fruit on a tile that can match, columns left to right,
            // rows top down, 50 ms apart.
            Grid want = pairOnly();
            int stagger = 0;
            for (int c = 0; c < b.cols; ++c) {
                for (int r = b.rows - 1; r >= 0; --r) {
                    if (Vector2Board{r, c} == centre || !before.matchable[r][c] ||
                        !wasFruit(r, c)) {
                        continue;
                    }
                    const int bolt = ms(LightningBolt::getEstimateTime(from, world({r, c})));
                    want[r][c] = mark(750 + bolt + stagger + 350);
                    stagger += 50;
                }
            }
            EXPECT_EQ(got, want);
            break;
        }
        case Op::Bomb: {
            // The partner's colour only, each 50·k ms late for a distinct k.
            std::multiset<int> staggers;
            for (int r = 0; r < b.rows; ++r) {
                for (int c = 0; c < b.cols; ++c) {
                    const std::optional<Piece> piece = was({r, c});
                    if (isPair(r, c)) {
                        continue;
                    }
                    const bool hit = piece && before.matchable[r][c] && piece->type == partner.type;
                    if (!hit) {
                        EXPECT_EQ(got[r][c], 0) << r << "," << c;
                        continue;
                    }
                    const int bolt = ms(LightningBolt::getEstimateTime(from, world({r, c})));
                    staggers.insert(got[r][c] - mark(750 + bolt + 250));
                    const Special kind = at(r, c)->getSpecial();
                    if (partner.special == Special::NORMAL || piece->special != Special::NORMAL) {
                        EXPECT_EQ(kind, piece->special) << r << "," << c;
                    } else if (isStriped(partner.special)) {
                        EXPECT_TRUE(isStriped(kind)) << r << "," << c;
                    } else {
                        EXPECT_EQ(kind, partner.special) << r << "," << c;
                    }
                    EXPECT_EQ(at(r, c)->getType(), piece->type);
                }
            }
            std::multiset<int> want;
            for (int k = 0; k < static_cast<int>(staggers.size()); ++k) {
                want.insert(50 * k);
            }
            EXPECT_EQ(staggers, want);
            EXPECT_EQ(got[p1.r][p1.c], -1);
            EXPECT_EQ(got[p2.r][p2.c], -1);
            break;
        }
        case Op::SquareSquare: {
            // Three rockets from the centre, 150 ms apart, three cells.
            std::multiset<int> launches;
            for (const Vector2Board cell : markedOthers(got, p1, p2)) {
                launches.insert(got[cell.r][cell.c] -
                                mark(ms(Rocket::getEstimateTime(from, world(cell)))));
            }
            EXPECT_EQ(launches, (std::multiset<int>{0, 150, 300}));
            break;
        }
        case Op::Square: {
            // Exactly one target cell explains the marks: the partner's blast
            // there, as late as the rocket from the square's cell.
            int explained = 0;
            for (int r = 0; r < b.rows; ++r) {
                for (int c = 0; c < b.cols; ++c) {
                    const int h = ms(Rocket::getEstimateTime(from, world({r, c})));
                    explained += !isPair(r, c) && blastAt(partner.special, {r, c}, h) == got;
                }
            }
            EXPECT_EQ(explained, 1);
            break;
        }
        case Op::CrosswiseBig:
            EXPECT_EQ(got, shape([&](int r, int c) -> std::optional<int> {
                          const int dr = r - centre.r;
                          const int off = std::min(std::abs(c - (centre.c + dr)),
                                                   std::abs(c - (centre.c - dr)));
                          return off <= 1 ? std::optional(30 * std::abs(dr)) : std::nullopt;
                      }));
            break;
        case Op::Crosswise:
            EXPECT_EQ(got, shape([&](int r, int c) -> std::optional<int> {
                          const int dr = std::abs(r - centre.r);
                          const int dc = std::abs(c - centre.c);
                          if (r == centre.r) {
                              return 30 * dc;
                          }
                          return c == centre.c || dr == dc ? std::optional(30 * dr) : std::nullopt;
                      }));
            break;
        case Op::WrappedBig:
            // Both blocks are written offset by offset, rows outer, the
            // centre's block then the partner's: where they overlap, the
            // block whose offset to the cell comes later keeps its delay.
            EXPECT_EQ(got, shape([&](int r, int c) -> std::optional<int> {
                          std::optional<std::pair<int, int>> last;
                          std::optional<int> delay;
                          for (const Vector2Board block : {centre, other}) {
                              const std::pair<int, int> offset{r - block.r, c - block.c};
                              if (std::abs(offset.first) <= 2 && std::abs(offset.second) <= 2 &&
                                  (!last || offset >= *last)) {
                                  last = offset;
                                  delay = 30 * (std::abs(offset.first) + std::abs(offset.second));
                              }
                          }
                          return delay;
                      }));
            break;
        case Op::WrappedCross: {
            const Special stripe =
                isStriped(centrePiece.special) ? centrePiece.special : partner.special;
            EXPECT_EQ(got, shape([&](int r, int c) -> std::optional<int> {
                          const int dr = std::abs(r - centre.r);
                          const int dc = std::abs(c - centre.c);
                          if (stripe == Special::STRIPED_H) {
                              return dr <= 1 ? std::optional(30 * dc) : std::nullopt;
                          }
                          return dc <= 1 ? std::optional(30 * dr) : std::nullopt;
                      }));
            break;
        }
        case Op::Cross:
            EXPECT_EQ(got, shape([&](int r, int c) -> std::optional<int> {
                          if (c == centre.c) {
                              return 30 * std::abs(r - centre.r);
                          }
                          return r == centre.r ? std::optional(30 * std::abs(c - centre.c))
                                               : std::nullopt;
                      }));
            break;
    }

    // Neither swapped piece keeps a blast of its own.
    EXPECT_EQ(first->getSpecial(), Special::NORMAL);
    EXPECT_EQ(second->getSpecial(), Special::NORMAL);
}

// The crushing pass that follows crushes both pieces directly after 1 ms
// and nothing the combination did not mark: a piece firing its own blast
// would reach further. A colour bomb that turns pieces special sets their
// blasts off in the same pass, so there only the marks are checked to be
// reached; the swapped pieces still go after 1 ms, even when such a blast
// scanned before them reaches them first.
TEST_P(CombinationPairTest, CrushesBothPiecesDirectlyAfterOneMillisecond) {
    const PairCase& pair = GetParam();
    Board& b = board();
    GameObject& first = at(p1.r, p1.c)->gameObject();
    GameObject& second = at(p2.r, p2.c)->gameObject();
    ASSERT_TRUE(swapAndJudge(p1, p2));
    const Grid marked = marks();
    b.removeMatched();

    const bool chains = pair.op == Op::Bomb && pair.first.special != Special::NORMAL &&
                        pair.second.special != Special::NORMAL;
    for (int r = 0; r < b.rows; ++r) {
        for (int c = 0; c < b.cols; ++c) {
            const int now = b.matches[r][c];
            const bool crushed = now == Board::DIRECT_CRUSH || now == Board::INDIRECT_CRUSH;
            if (isPair(r, c)) {
                EXPECT_EQ(now, Board::DIRECT_CRUSH) << r << "," << c;
            } else if (marked[r][c] != 0) {
                EXPECT_EQ(now, Board::INDIRECT_CRUSH) << r << "," << c;
            } else if (!chains) {
                EXPECT_FALSE(crushed) << r << "," << c;
            }
        }
    }
    EXPECT_EQ(at(p1.r, p1.c), nullptr);
    EXPECT_EQ(at(p2.r, p2.c), nullptr);
    runFor(0.0005);
    EXPECT_TRUE(first.activeSelf());
    EXPECT_TRUE(second.activeSelf());
    runFor(0.0006);
    EXPECT_FALSE(first.activeSelf());
    EXPECT_FALSE(second.activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Combination, CombinationPairTest, ::testing::ValuesIn(kPairs),
                         [](const ::testing::TestParamInfo<PairCase>& info) {
                             return std::string(info.param.name);
                         });

// ---------------------------------------------------------------------------

class CombinationTest : public CombinationFixture {};

// Only the pairs go off without a line; any other swap needs one and,
// without it, plays back at no cost. A bee is not a fruit, nor a biscuit.
TEST_F(CombinationTest, OnlyPairsAreMovesWithoutALine) {
    struct Case {
        const char* name;
        Piece first;
        Piece second;
        bool move;
    };
    const Case cases[] = {
        {"striped + wrapped", blue(kH), red(kWrapped), true},
        {"candy + plain fruit", blue(kCandy), red(), true},
        {"plain fruit + bomb", red(), kBomb, true},
        {"candy + bee", blue(kCandy), {Type::BEE}, false},
        {"bee + bomb", {Type::BEE}, kBomb, false},
        {"bomb + biscuit", kBomb, {Type::BISCUIT1}, false},
        {"striped + plain fruit", blue(kV), red(), false},
    };
    const Vector2Board to{kFrom.r, kFrom.c + 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(start(pairLevel()));
        put(kFrom, c.first);
        put(to, c.second);
        Item* first = at(kFrom.r, kFrom.c);
        Item* second = at(to.r, to.c);
        const int moves = board().moves;
        swipe(kFrom, to);
        ASSERT_TRUE(board().isLock()) << "the swap started";
        if (c.move) {
            EXPECT_TRUE(runUntil([&] { return board().moves == moves - 1; }, 5));
            EXPECT_EQ(board().matches[kFrom.r][kFrom.c], Board::DIRECT_CRUSH);
            continue;
        }
        ASSERT_TRUE(runUntil([&] { return !board().isLock(); }, 5));
        EXPECT_EQ(board().moves, moves);
        EXPECT_EQ(at(kFrom.r, kFrom.c), first);
        EXPECT_EQ(at(to.r, to.c), second);
        EXPECT_EQ(board().comboCounter, 1);
    }
}

// A striped partner hands its kind to each plain piece of its colour with a
// direction drawn for that piece; pieces already special keep their kind.
TEST_F(CombinationTest, StripedPartnerDrawsADirectionPerPiece) {
    struct Case {
        const char* name;
        Piece first;
        Piece second;
    };
    const Case cases[] = {
        {"candy + striped", purple(kCandy), blue(kH)},
        {"bomb + striped", kBomb, blue(kV)},
    };
    const std::vector<std::string> picture = {
        "B*B*B*B*", "*B*B*B*B", "B*B*B*B*", "********",
        "B*B***B*", "*B*B*B*B", "B*B*B*B*", "********",
    };
    const Vector2Board to{kFrom.r, kFrom.c + 1};
    const Vector2Board wrapped{0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(start(pairLevel()));
        paint(picture);
        put(wrapped, blue(kWrapped));
        put(kFrom, c.first);
        put(to, c.second);
        Board& b = board();
        std::vector<Vector2Board> plainBlue;
        for (int r = 0; r < b.rows; ++r) {
            for (int col = 0; col < b.cols; ++col) {
                const Item* item = at(r, col);
                if (b.itemCanMatch(r, col) && item->getType() == Type::BLUE && item->isNormal() &&
                    !(Vector2Board{r, col} == to)) {
                    plainBlue.push_back({r, col});
                }
            }
        }
        ASSERT_GE(plainBlue.size(), 20u);
        Random::InitState(11);
        ASSERT_TRUE(swapAndJudge(kFrom, to));
        int horizontal = 0;
        int vertical = 0;
        for (const Vector2Board cell : plainBlue) {
            const Special kind = at(cell.r, cell.c)->getSpecial();
            EXPECT_TRUE(isStriped(kind)) << cell.r << "," << cell.c;
            horizontal += kind == Special::STRIPED_H;
            vertical += kind == Special::STRIPED_V;
        }
        EXPECT_GT(horizontal, 0);
        EXPECT_GT(vertical, 0);
        EXPECT_EQ(at(wrapped.r, wrapped.c)->getSpecial(), Special::WRAPPED);
        EXPECT_FALSE(b.itemCanMatch(1, 6)) << "the frosted blue piece is left out";
        EXPECT_EQ(at(1, 6)->getSpecial(), Special::NORMAL);
    }
}

// Two wrapped pieces next to each other: a cell of the overlap keeps the
// delay written last, whether it is the longer or the shorter one. With the
// partner to the right the first block's writes come last everywhere in
// the overlap; with the partner below, the partner's do.
TEST_F(CombinationTest, OverlapOfTwoWrappedBlocksKeepsTheLastWrite) {
    struct Spot {
        Vector2Board cell;
        int delay;
    };
    struct Case {
        const char* name;
        Vector2Board to;
        std::vector<Spot> spots;
    };
    const Case cases[] = {
        {"partner to the right",
         {4, 4},
         {
             {{4, 2}, 30},   // first block 30, partner's 60
             {{4, 5}, 60},   // first block 60, partner's 30
             {{6, 1}, 120},  // the first block only
             {{3, 6}, 90},   // the partner's only
         }},
        {"partner below",
         {3, 3},
         {
             {{5, 3}, 60},  // first block 30, partner's 60
             {{2, 3}, 30},  // first block 60, partner's 30
             {{6, 5}, 120},
             {{1, 2}, 90},
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(start(pairLevel()));
        put(kFrom, blue(kWrapped));
        put(c.to, red(kWrapped));
        ASSERT_TRUE(swapAndJudge(kFrom, c.to));
        const Grid m = marks();
        for (const Spot& spot : c.spots) {
            EXPECT_EQ(m[spot.cell.r][spot.cell.c], mark(spot.delay))
                << spot.cell.r << "," << spot.cell.c;
        }
        EXPECT_EQ(m[kFrom.r][kFrom.c], -1);
        EXPECT_EQ(m[c.to.r][c.to.c], -1);
    }
}

// A square aims at a crushable cell nobody marked. On a board of two cells
// none is left once the pair is marked: no rocket flies and only the pair
// is crushed. A third cell gets the rocket.
TEST_F(CombinationTest, SquareWithNoCellToAimAtFiresNoRocket) {
    struct Case {
        const char* name;
        int partner;  // item-layer value of the red partner
        bool thirdCell;
    };
    constexpr int kRedStripedH = 53 + 7 * 1 + 1;
    constexpr int kRedSquare = 53 + 7 * 1 + 5;
    const Case cases[] = {
        {"square + striped", kRedStripedH, false},
        {"square + square", kRedSquare, false},
        {"square + striped, a third cell", kRedStripedH, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level level(1, c.thirdCell ? 3 : 2);
        level.targets = "[[1,0,99]]";          // blue: an order the pieces can serve
        level.set(Level::ITEM, 0, 0, 53 + 5);  // a blue square
        level.set(Level::ITEM, 0, 1, c.partner);
        if (c.thirdCell) {
            level.set(Level::ITEM, 0, 2, 53);  // a plain blue piece
        }
        ASSERT_TRUE(start(level));
        Grid want{{-1, -1}};
        if (c.thirdCell) {
            // The square lands in (0, 1) and blasts its partner's row there.
            want[0].push_back(mark(ms(Rocket::getEstimateTime(world({0, 1}), world({0, 2})))));
        }
        ASSERT_TRUE(swapAndJudge({0, 0}, {0, 1}));
        EXPECT_EQ(marks(), want);
        runFor(0.35);
        EXPECT_EQ(activeOnBoard("Rocket").size(), c.thirdCell ? 1u : 0u);
    }
}

}  // namespace
}  // namespace orchard
