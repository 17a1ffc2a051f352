#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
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
    // The picture of the level, painted again once the scene stands (the
    // opening fill leaves the fixed pieces in place, but be sure).
    void startWith(const Level& level, const std::vector<std::string>& picture) {
        ASSERT_TRUE(start(level));
        paint(picture);
    }
    void put(Vector2Board cell, Piece piece) { place(cell.r, cell.c, piece.type, piece.special); }
    Vec2 world(Vector2Board cell) { return board().transformBoardWorld(cell.r, cell.c); }
    Grid marks() { return board().matches; }
    // The board as the swap's end sees it: exchanged, then judged.
    bool swapAndJudge(Vector2Board p1, Vector2Board p2) {
        board().swapItem(p1, p2);
        return board().isValidMove(p1, p2);
    }
    std::vector<GameObject*> activeChildren(const std::string& name) {
        std::vector<GameObject*> found;
        const Transform& parent = board().transform();
        for (std::size_t i = 0; i < parent.childCount(); ++i) {
            GameObject& object = parent.GetChild(i)->gameObject();
            if (object.name() == name && object.activeSelf()) {
                found.push_back(&object);
            }
        }
        return found;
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

struct PairCase {
    const char* name;
    Piece first;  // dragged from kFrom
    Piece second;
    bool down;  // the partner lies below kFrom, else to its right
    Op op;
    bool centreIsFirst;  // the centre (or first cell) the operation is called with
};

const Piece kCandyP{Type::PURPLE, Special::COLORED_BOMB};
const Piece kCandyB{Type::BLUE, Special::COLORED_BOMB};
const Piece kCandyR{Type::RED, Special::COLORED_BOMB};

const PairCase kPairs[] = {
    {"TwoCandies", kCandyP, kCandyB, false, Op::SpecialBombBomb, true},
    {"FruitThenCandy", {Type::BLUE}, kCandyR, false, Op::ColorBomb, false},
    {"CandyThenStriped", kCandyP, {Type::BLUE, Special::STRIPED_V}, true, Op::ColorBomb, true},
    {"SquareThenCandy", {Type::RED, Special::SQUARED}, kCandyP, false, Op::ColorBomb, false},
    {"TwoBombs", kBomb, kBomb, false, Op::BombBomb, true},
    {"FruitThenBomb", {Type::BLUE}, kBomb, true, Op::Bomb, false},
    {"BombThenCandy", kBomb, kCandyR, false, Op::Bomb, true},
    {"WrappedThenBomb", {Type::RED, Special::WRAPPED}, kBomb, false, Op::Bomb, false},
    {"BombThenLonelyColour", kBomb, {Type::PURPLE}, false, Op::Bomb, true},
    {"TwoSquares",
     {Type::BLUE, Special::SQUARED},
     {Type::RED, Special::SQUARED},
     false,
     Op::SquareSquare,
     false},
    {"SquareThenStripedH",
     {Type::BLUE, Special::SQUARED},
     {Type::RED, Special::STRIPED_H},
     false,
     Op::Square,
     true},
    {"StripedVThenSquare",
     {Type::RED, Special::STRIPED_V},
     {Type::BLUE, Special::SQUARED},
     true,
     Op::Square,
     false},
    {"WrappedThenSquare",
     {Type::RED, Special::WRAPPED},
     {Type::BLUE, Special::SQUARED},
     false,
     Op::Square,
     false},
    {"SquareThenCrosswise",
     {Type::BLUE, Special::SQUARED},
     {Type::RED, Special::CROSSWISE},
     true,
     Op::Square,
     true},
    {"TwoCrosswise",
     {Type::BLUE, Special::CROSSWISE},
     {Type::RED, Special::CROSSWISE},
     false,
     Op::CrosswiseBig,
     false},
    {"WrappedThenCrosswise",
     {Type::BLUE, Special::WRAPPED},
     {Type::RED, Special::CROSSWISE},
     false,
     Op::CrosswiseBig,
     false},
    {"CrosswiseThenWrapped",
     {Type::BLUE, Special::CROSSWISE},
     {Type::RED, Special::WRAPPED},
     true,
     Op::CrosswiseBig,
     false},
    {"CrosswiseThenStripedH",
     {Type::BLUE, Special::CROSSWISE},
     {Type::RED, Special::STRIPED_H},
     false,
     Op::Crosswise,
     false},
    {"StripedVThenCrosswise",
     {Type::BLUE, Special::STRIPED_V},
     {Type::RED, Special::CROSSWISE},
     true,
     Op::Crosswise,
     false},
    {"TwoWrapped",
     {Type::BLUE, Special::WRAPPED},
     {Type::RED, Special::WRAPPED},
     false,
     Op::WrappedBig,
     true},
    {"TwoWrappedDown",
     {Type::BLUE, Special::WRAPPED},
     {Type::RED, Special::WRAPPED},
     true,
     Op::WrappedBig,
     true},
    {"WrappedThenStripedH",
     {Type::BLUE, Special::WRAPPED},
     {Type::RED, Special::STRIPED_H},
     false,
     Op::WrappedCross,
     false},
    {"StripedVThenWrapped",
     {Type::BLUE, Special::STRIPED_V},
     {Type::RED, Special::WRAPPED},
     true,
     Op::WrappedCross,
     false},
    {"TwoStripedH",
     {Type::BLUE, Special::STRIPED_H},
     {Type::RED, Special::STRIPED_H},
     false,
     Op::Cross,
     false},
    {"StripedHThenStripedV",
     {Type::BLUE, Special::STRIPED_H},
     {Type::RED, Special::STRIPED_V},
     true,
     Op::Cross,
     false},
};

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
        p2 = pair.down ? Vector2Board{kFrom.r - 1, kFrom.c} : Vector2Board{kFrom.r, kFrom.c + 1};
        const Level level = pairLevel();
        ASSERT_TRUE(start(level));
        put(p1, pair.first);
        put(p2, pair.second);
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
        // After the swap the first piece lies in p2.
        centre = pair.centreIsFirst ? p2 : p1;
        other = pair.centreIsFirst ? p1 : p2;
        if (pair.op == Op::SquareSquare || pair.op == Op::CrosswiseBig ||
            pair.op == Op::Crosswise || pair.op == Op::WrappedCross || pair.op == Op::Cross) {
            centre = p2;
            other = p1;
        }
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
        return piece && static_cast<int>(piece->type) <= static_cast<int>(Type::ORANGE) &&
               piece->type != Type::NONE;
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
                    if (hit && partner.special != Special::NORMAL) {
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
            // Where the 5 x 5 blocks overlap, the partner's block was
            // written last and its delay stays.
            EXPECT_EQ(got, shape([&](int r, int c) -> std::optional<int> {
                          for (const Vector2Board block : {other, centre}) {
                              const int dr = std::abs(r - block.r);
                              const int dc = std::abs(c - block.c);
                              if (dr <= 2 && dc <= 2) {
                                  return 30 * (dr + dc);
                              }
                          }
                          return std::nullopt;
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
// would reach further. (A colour bomb turning pieces special sets off
// their blasts too, so there only the marks are checked to be reached.)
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

// Only the pairs go off without a line; everything else needs one and,
// without it, plays back at no cost. A bee is not a fruit, a biscuit even
// less.
TEST_F(CombinationTest, OnlyPairsAreMovesWithoutALine) {
    struct Case {
        const char* name;
        Piece first;
        Piece second;
        bool move;
    };
    const Case cases[] = {
        {"striped + wrapped",
         {Type::BLUE, Special::STRIPED_H},
         {Type::RED, Special::WRAPPED},
         true},
        {"candy + plain fruit", kCandyB, {Type::RED}, true},
        {"plain fruit + bomb", {Type::RED}, kBomb, true},
        {"candy + bee", kCandyB, {Type::BEE}, false},
        {"bee + bomb", {Type::BEE}, kBomb, false},
        {"bomb + biscuit", kBomb, {Type::BISCUIT1}, false},
        {"striped + plain fruit", {Type::BLUE, Special::STRIPED_V}, {Type::RED}, false},
    };
    ASSERT_TRUE(start(pairLevel()));
    const Vector2Board to{kFrom.r, kFrom.c + 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put(kFrom, c.first);
        put(to, c.second);
        Item* first = at(kFrom.r, kFrom.c);
        Item* second = at(to.r, to.c);
        const int moves = board().moves;
        swipe(kFrom, to);
        ASSERT_TRUE(settle());
        EXPECT_EQ(board().moves, c.move ? moves - 1 : moves);
        if (!c.move) {
            EXPECT_EQ(at(kFrom.r, kFrom.c), first);
            EXPECT_EQ(at(to.r, to.c), second);
            EXPECT_EQ(board().comboCounter, 1);
        }
        paint(pairLevel().rows == 8 ? std::vector<std::string>(8, "********")
                                    : std::vector<std::string>{});
    }
}

// A striped partner hands its kind to each piece of its colour with a
// direction drawn for that piece; pieces that are special already keep
// their own kind.
TEST_F(CombinationTest, StripedPartnerDrawsADirectionPerPiece) {
    struct Case {
        const char* name;
        Piece first;
        Piece second;
    };
    const Case cases[] = {
        {"candy + striped", kCandyP, {Type::BLUE, Special::STRIPED_H}},
        {"bomb + striped", kBomb, {Type::BLUE, Special::STRIPED_V}},
    };
    const std::vector<std::string> picture = {
        "B*B*B*B*", "*B*B*B*B", "B*B*B*B*", "********",
        "B*B***B*", "*B*B*B*B", "B*B*B*B*", "********",
    };
    ASSERT_TRUE(start(pairLevel()));
    const Vector2Board wrapped{0, 0};
    const Vector2Board to{kFrom.r, kFrom.c + 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        paint(picture);
        put(wrapped, {Type::BLUE, Special::WRAPPED});
        put(kFrom, c.first);
        put(to, c.second);
        Random::InitState(11);
        ASSERT_TRUE(swapAndJudge(kFrom, to));
        int horizontal = 0;
        int vertical = 0;
        for (int r = 0; r < board().rows; ++r) {
            for (int col = 0; col < board().cols; ++col) {
                const Item* item = at(r, col);
                if (item && item->getType() != Type::BLUE && item->getType() != Type::PURPLE) {
                    continue;
                }
                if (!item || Vector2Board{r, col} == kFrom || Vector2Board{r, col} == to ||
                    Vector2Board{r, col} == wrapped) {
                    continue;
                }
                horizontal += item->getSpecial() == Special::STRIPED_H;
                vertical += item->getSpecial() == Special::STRIPED_V;
            }
        }
        EXPECT_EQ(horizontal + vertical, 22) << "every other blue piece turned striped";
        EXPECT_GT(horizontal, 0);
        EXPECT_GT(vertical, 0);
        EXPECT_EQ(at(wrapped.r, wrapped.c)->getSpecial(), Special::WRAPPED);
    }
}

// Two wrapped pieces side by side: each cell of the overlap keeps the delay
// of the second block, later or earlier than the first block's.
TEST_F(CombinationTest, OverlapOfTwoWrappedBlocksKeepsTheSecondWrite) {
    ASSERT_TRUE(start(pairLevel()));
    const Vector2Board to{kFrom.r, kFrom.c + 1};
    put(kFrom, {Type::BLUE, Special::WRAPPED});
    put(to, {Type::RED, Special::WRAPPED});
    ASSERT_TRUE(swapAndJudge(kFrom, to));
    const Grid& m = board().matches;
    // First block around (4, 3), second around (4, 4).
    EXPECT_EQ(m[4][2], mark(60));  // first 30, second 60
    EXPECT_EQ(m[4][5], mark(30));  // first 60, second 30
    EXPECT_EQ(m[6][2], mark(120));
    EXPECT_EQ(m[2][1], mark(120));  // first block only
    EXPECT_EQ(m[2][6], mark(90));   // second block only
    EXPECT_EQ(m[4][3], -1);
    EXPECT_EQ(m[4][4], -1);
}

// On a board of two cells no crushable cell is left for a rocket once the
// pair is marked: no rocket flies and only the pair is crushed.
TEST_F(CombinationTest, SquareWithNoCellToAimAtFiresNoRocket) {
    struct Case {
        const char* name;
        int partnerValue;  // item-layer value of the red partner
    };
    const Case cases[] = {
        {"square + striped", 53 + 7 * 1 + 1},
        {"square + square", 53 + 7 * 1 + 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRuntime local{GameRuntime::Options{}};
        Level level(1, 2);
        level.set(Level::ITEM, 0, 0, 53 + 5);  // a blue square
        level.set(Level::ITEM, 0, 1, c.partnerValue);
        ASSERT_TRUE(start(level));
        ASSERT_TRUE(swapAndJudge({0, 0}, {0, 1}));
        EXPECT_EQ(marks(), (Grid{{-1, -1}}));
        runFor(0.5);
        EXPECT_TRUE(activeChildren("Rocket").empty());
    }
}

}  // namespace
}  // namespace orchard
