#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/ObjectPool.h"
#include "platform/engine/Random.h"
#include "platform/render/UIImage.h"
#include "platform/render/UISlider.h"
#include "platform/render/UIText.h"
#include "specials/LightningBolt.h"
#include "specials/Rocket.h"
#include "specials/SpecialColor.h"
#include "tests/board/BoardFixture.h"

namespace orchard::boardtest {
namespace {

// Counts the tile reports the goal manager hands to a goal of its kind.
class ReportProbe : public Targeter {
public:
    using Targeter::makeOrder;
    std::vector<Vec2> positions;
    std::vector<int> hiddenIds;

    int makeOrder(Vec2 position) override {
        positions.push_back(position);
        return 0;
    }
    int makeOrder(int hiddenId) override {
        hiddenIds.push_back(hiddenId);
        return 0;
    }
    bool isCompleted() override { return false; }
};

// Every board here keeps, at its top right, an R pair with an R below it:
// a move no test crush reaches, so the boards settle without a reshuffle.
class BoardCrushingTest : public BoardFixture {
protected:
    // A goal of `kind` at the head of the stage, where the chocolate and
    // hidden reports look for theirs.
    ReportProbe& probe(Targeter::Type kind) {
        auto* target = GameObject::Create("Probe")->AddComponent<ReportProbe>();
        target->targetType = kind;
        target->multiple = true;
        auto& stage = TargetManager::Instance->orderingList;
        stage.insert(stage.begin(), Ref<Targeter>(target));
        return *target;
    }

    // Filler with one move in its top rows and three layers of frosting,
    // no piece on them, at (3, 3).
    static Level frostedLevel() {
        Level level(8, 8);
        level.pieces({"*****RR*", "*******R", "********", "********", "***.****", "********",
                      "********", "********"});
        level.set(Level::TILE, 3, 3, 29);
        return level;
    }

    // Paints the board, crushes what lines up and lets it settle.
    void pass(const std::vector<std::string>& picture) {
        paint(picture);
        crushMatches();
        ASSERT_TRUE(settle());
    }
};

struct PassCase {
    const char* name;
    std::vector<std::string> picture;
    Vector2Board from, to;
    std::vector<int> passPoints;
};

// Points of a pass: 20 × the cascade step per piece of a match, 20 per tile
// hit, whether it has a layer or not.
TEST_F(BoardCrushingTest, APassScoresItsPiecesByCascadeStepAndEachTileItTouches) {
    const PassCase cases[] = {
        {"three in the middle of an open board",
         {"*****RR*", "*******R", "********", "****B***", "**BB****", "********", "********",
          "********"},
         {4, 4},
         {3, 4},
         {280}},
        {"the same three with a biscuit above it: 20 for the biscuit, 20 for its splashed tile",
         {"*****RR*", "*******R", "********", "***kB***", "**BB****", "********", "********",
          "********"},
         {4, 4},
         {3, 4},
         {300}},
        {"the same three made by the fall after a first match",
         {"*****RR*", "***B***R", "********", "***P****", "**BRB***", "***R****", "**R*****",
          "********"},
         {1, 2},
         {1, 3},
         {280, 340}},
    };
    for (const PassCase& move : cases) {
        SCOPED_TRACE(move.name);
        Level level(8, 8);
        level.pieces(move.picture);
        ASSERT_TRUE(start(level));
        int score = board().score;
        ASSERT_TRUE(swipeMove(move.from, move.to));
        for (std::size_t i = 0; i < move.passPoints.size(); ++i) {
            if (i > 0) {
                const int step = static_cast<int>(i) + 2;
                ASSERT_TRUE(runUntil([this, step] { return board().comboCounter == step; }, 5));
            }
            EXPECT_EQ(board().score - score, move.passPoints[i]) << "pass " << i + 1;
            score = board().score;
        }
    }
}

TEST_F(BoardCrushingTest, LockedPieceInAMatchStaysAndOnlyItsLockBreaks) {
    Level level(8, 8);
    level.pieces({"*****RR*", "*******R", "********", "****B***", "**BB****", "********",
                  "********", "********"});
    level.set(Level::LOCK, 3, 2, 1);
    ASSERT_TRUE(start(level));
    Item* locked = at(3, 2);
    const int score = board().score;

    ASSERT_TRUE(swipeMove({4, 4}, {3, 4}));
    EXPECT_EQ(board().score - score, 2 * 20 + 11 * 20) << "no points for the locked piece";
    runFor(0.1);
    EXPECT_EQ(at(3, 2), locked);
    EXPECT_FALSE(tile(3, 2)->options & Tile::LOCK);
    EXPECT_EQ(at(3, 3), nullptr);
    EXPECT_EQ(at(3, 4), nullptr);
}

// A line of four picks its second cell for the stripe; when that cell is
// locked only the lock breaks, and the piece must not turn striped at some
// later crush that has nothing to do with the line.
TEST_F(BoardCrushingTest, LockedCellChosenForASpecialForgetsItWhenItSurvives) {
    Level level = quietLevel();
    level.set(Level::LOCK, 0, 1, 1);
    ASSERT_TRUE(start(level));

    pass({"*****BB*", "*******B", "********", "********", "********", "********", "********",
          "RRRR****"});
    EXPECT_FALSE(tile(0, 1)->options & Tile::LOCK);
    ASSERT_NE(at(0, 1), nullptr);
    EXPECT_FALSE(at(0, 1)->becomingSpecial);
    EXPECT_TRUE(at(0, 1)->isNormal());

    pass({"*****BB*", "*******B", "********", "********", "********", "*P******", "*P******",
          "*P******"});
    for (int r = 0; r < board().rows; ++r) {
        for (int c = 0; c < board().cols; ++c) {
            EXPECT_FALSE(at(r, c) && at(r, c)->isSpecial()) << "special at " << r << "," << c;
        }
    }
}

TEST_F(BoardCrushingTest, FrostingNextToThreeMatchesLosesOneLayerInThePass) {
    ASSERT_TRUE(start(frostedLevel()));

    paint({"*****RR*", "***R***R", "***R****", "***R****", "BBB.****", "***P****", "***P****",
           "***P****"});
    crushMatches();
    runFor(0.1);
    EXPECT_EQ(tile(3, 3)->frostingCounter, 2);
    EXPECT_TRUE(tile(3, 3)->options & Tile::FROSTING);
}

// A layer breaks when its crush's delay has passed. A tile switched off in
// the meantime forgets the crush, also once it is back on.
TEST_F(BoardCrushingTest, FrostingBreaksAfterItsDelayUnlessTheTileWentOffFirst) {
    ASSERT_TRUE(start(frostedLevel()));
    Tile* frosted = tile(3, 3);
    frosted->prepareCrush(100, true);
    EXPECT_EQ(frosted->scheduleCrush(), 300);
    runFor(0.09);
    EXPECT_EQ(frosted->frostingCounter, 3) << "not yet";
    runFor(0.02);
    EXPECT_EQ(frosted->frostingCounter, 2);
    EXPECT_EQ(frosted->delayDirect, Tile::INFINITE_TIME);

    frosted->prepareCrush(100, true);
    frosted->scheduleCrush();
    frosted->gameObject().SetActive(false);
    runFor(0.05);
    frosted->gameObject().SetActive(true);
    runFor(0.1);
    EXPECT_EQ(frosted->frostingCounter, 2) << "the crush was dropped with the tile";

    frosted->delayDirect = Tile::INFINITE_TIME;
    frosted->prepareCrush(0, true);
    frosted->scheduleCrush();
    EXPECT_EQ(frosted->frostingCounter, 1) << "no delay: at once";
}

// A crushed piece leaves the board when its delay has passed; one given new
// data or switched off in the meantime stays.
TEST_F(BoardCrushingTest, ACrushedPieceGoesAfterItsDelayUnlessReusedOrSwitchedOffFirst) {
    ASSERT_TRUE(start(quietLevel()));
    ObjectPool& pool = ObjectPool::Current();
    Item* gone = at(3, 3);
    Item* reused = at(3, 4);
    Item* switchedOff = at(3, 5);
    for (Item* item : {gone, reused, switchedOff}) {
        EXPECT_EQ(item->prepareCrush(100), 350);
    }
    runFor(0.05);
    reused->initWithData(ItemData(Item::Type::RED, Item::Special::NORMAL));
    switchedOff->gameObject().SetActive(false);
    switchedOff->gameObject().SetActive(true);
    EXPECT_TRUE(pool.IsSpawned(&gone->gameObject())) << "not yet";
    runFor(0.1);
    EXPECT_FALSE(pool.IsSpawned(&gone->gameObject()));
    EXPECT_TRUE(pool.IsSpawned(&reused->gameObject()));
    EXPECT_TRUE(pool.IsSpawned(&switchedOff->gameObject()));
}

TEST_F(BoardCrushingTest, ChocolateReportsEveryDirectHitAndIgnoresSplashes) {
    Level level(8, 8);
    level.pieces({"*****RR*", "*******R", "********", "********", "********", "********",
                  "********", "********"});
    level.set(Level::ICE, 3, 3, 5);  // two layers
    ASSERT_TRUE(start(level));
    ReportProbe& chocolate = probe(Targeter::Type::CHOCOLATE);
    const std::vector<std::string> onIt = {"*****RR*", "*******R", "********", "********",
                                           "**BBB***", "********", "********", "********"};

    pass({"*****RR*", "*******R", "********", "********", "********", "**BBB***", "********",
          "********"});
    EXPECT_TRUE(chocolate.positions.empty()) << "a splash from below";
    EXPECT_EQ(tile(3, 3)->iceCounter, 2);

    pass(onIt);
    ASSERT_EQ(chocolate.positions.size(), 1u);
    EXPECT_EQ(chocolate.positions[0], tile(3, 3)->transform().position());
    EXPECT_TRUE(tile(3, 3)->options & Tile::ICE);

    pass(onIt);
    EXPECT_EQ(chocolate.positions.size(), 2u);
    EXPECT_FALSE(tile(3, 3)->options & Tile::ICE);

    pass(onIt);
    EXPECT_EQ(chocolate.positions.size(), 2u) << "nothing left to report";
}

TEST_F(BoardCrushingTest, SugarNeedsThreeDirectHitsAndTheLastFindsTheHiddenCell) {
    Level level(8, 8);
    level.pieces({"*****RR*", "*******R", "********", "********", "********", "********",
                  "********", "********"});
    level.set(Level::ICE, 3, 3, 9);      // six: three sugar layers
    level.set(Level::HIDDEN, 3, 3, 35);  // a one-cell hidden object
    ASSERT_TRUE(start(level));
    ReportProbe& hidden = probe(Targeter::Type::HIDDEN);
    const std::vector<std::string> onIt = {"*****RR*", "*******R", "********", "********",
                                           "***B****", "***B****", "***B****", "********"};

    for (const int left : {5, 4}) {
        pass(onIt);
        EXPECT_EQ(tile(3, 3)->iceCounter, left);
        EXPECT_TRUE(tile(3, 3)->options & Tile::ICE);
        EXPECT_TRUE(hidden.hiddenIds.empty());
    }
    pass(onIt);
    EXPECT_EQ(tile(3, 3)->iceCounter, 0);
    EXPECT_FALSE(tile(3, 3)->options & Tile::ICE);
    EXPECT_FALSE(tile(3, 3)->options & Tile::HIDDEN);
    EXPECT_EQ(hidden.hiddenIds, std::vector<int>{1});
}

TEST_F(BoardCrushingTest, MilkBoxReportsOncePerSplashingPassAndNeverBreaks) {
    Level level(8, 8);
    level.pieces({"*****RR*", "*******R", "********", "********", "***.****", "********",
                  "********", "********"});
    level.set(Level::TILE, 3, 3, 24);
    ASSERT_TRUE(start(level));
    ReportProbe& milk = probe(Targeter::Type::MILK);

    // An L whose corner is off the box: two of its cells touch the box.
    pass({"*****RR*", "*******R", "********", "****B***", "***.B***", "**BBB***", "********",
          "********"});
    EXPECT_EQ(milk.positions.size(), 1u);
    pass({"*****RR*", "*******R", "********", "********", "***.****", "**BBB***", "********",
          "********"});
    EXPECT_EQ(milk.positions.size(), 2u);
    EXPECT_TRUE(tile(3, 3)->options & Tile::FROSTING);
    EXPECT_EQ(tile(3, 3)->frostingCounter, 7);
}

// Honey comes 250 ms after the bee's crush, and only where nothing is left
// under the piece; it breaks on the next direct hit.
TEST_F(BoardCrushingTest, CrushedBeesLayHoneyOnlyOnBareCells) {
    Level level(8, 8);
    level.pieces({"*****RR*", "*******R", "********", "********", "********", "********",
                  "********", "********"});
    level.set(Level::ICE, 3, 3, 5);  // two chocolate layers
    level.set(Level::ICE, 3, 4, 4);  // one
    ASSERT_TRUE(start(level));
    ReportProbe& honey = probe(Targeter::Type::HONEY);

    paint({"*****RR*", "*******R", "********", "********", "**eee***", "********", "********",
           "********"});
    crushMatches();
    runFor(0.2);
    EXPECT_FALSE(tile(3, 2)->options & Tile::ICE);
    runFor(0.1);
    EXPECT_TRUE(tile(3, 2)->isCrushHoney());
    EXPECT_EQ(tile(3, 3)->iceCounter, 1) << "one chocolate layer left, no honey";
    EXPECT_TRUE(tile(3, 4)->isCrushHoney()) << "its last chocolate layer broke in the same hit";
    ASSERT_TRUE(settle());

    pass({"*****RR*", "*******R", "********", "********", "**BBB***", "********", "********",
          "********"});
    EXPECT_EQ(honey.positions.size(), 2u);
    EXPECT_FALSE(tile(3, 2)->options & Tile::ICE);
    EXPECT_FALSE(tile(3, 4)->options & Tile::ICE);
}

using Special = Item::Special;
using Type = Item::Type;
using CellDelays = std::map<std::pair<int, int>, int>;

constexpr int kBlastDelay = 100;

// A special piece crushed on a board of ice creams (which nothing matches
// and no colour effect picks) with a single red fruit at (6, 1), the one cell
// the level's goal wants.
struct ExplosionCase {
    const char* name;
    Vector2Board at;
    Type type;
    Special special;
    // The cells crushed, with the delay each one's crush waits.
    std::function<CellDelays(Board&)> crushed;
    Type redCell = Type::RED;   // what (6, 1) holds
    bool othersTaken = false;   // every other cell already crushed this pass
    Type redAfter = Type::RED;  // the type found at (6, 1) afterwards
    // A second special on the board, set off by the first.
    Vector2Board chained = Vector2Board::outSide;
    Special chainedSpecial = Special::NORMAL;
};

CellDelays line(int r0, int c0, int dr, int dc, int rows, int cols) {
    CellDelays cells;
    for (int k = -10; k <= 10; ++k) {
        const int r = r0 + k * dr;
        const int c = c0 + k * dc;
        if (r >= 0 && r < rows && c >= 0 && c < cols) {
            cells[{r, c}] = kBlastDelay + 30 * std::abs(k);
        }
    }
    return cells;
}

CellDelays onlyItself(Vector2Board at) {
    return {{{at.r, at.c}, kBlastDelay}};
}

int millis(float seconds) {
    return static_cast<int>(seconds * 1000.0f);
}

// Each case starts the level afresh: a board of ice creams has no move, so
// it is never left to settle.
class BoardExplosionTest : public BoardFixture {
protected:
    bool startWith(Type redCell) {
        // A red piece in the level, so that its red order can be met.
        Level level = quietLevel();
        level.pieces({"*****BB*", "*******B", "********", "********", "********", "********",
                      "********", "R*******"});
        level.targets = "[[1,1,99]]";
        if (!start(level)) {
            return false;
        }
        for (int r = 0; r < board().rows; ++r) {
            for (int c = 0; c < board().cols; ++c) {
                place(r, c, Type::ICE_CREAM1);
            }
        }
        place(6, 1, redCell);
        return true;
    }
};

// Each special piece, crushed alone: which cells it crushes and after how
// long, on a fixed board.
TEST_F(BoardExplosionTest, EachSpecialCrushesItsCellsWithTheirDelays) {
    const Vector2Board red{6, 1};
    const auto flightTo = [red](Board& b, Vector2Board from, float (*estimate)(Vec2, Vec2)) {
        return millis(
            estimate(b.transformBoardWorld(from.r, from.c), b.transformBoardWorld(red.r, red.c)));
    };
    const ExplosionCase cases[] = {
        {"horizontal stripe: its row, 30 ms a cell further out",
         {3, 3},
         Type::BLUE,
         Special::STRIPED_H,
         [](Board& b) { return line(3, 3, 0, 1, b.rows, b.cols); }},
        {"vertical stripe: its column",
         {3, 3},
         Type::BLUE,
         Special::STRIPED_V,
         [](Board& b) { return line(3, 3, 1, 0, b.rows, b.cols); }},
        {"wrapped: the 3 x 3 block 30 ms later",
         {3, 3},
         Type::BLUE,
         Special::WRAPPED,
         [](Board&) {
             CellDelays cells;
             for (int r = 2; r <= 4; ++r) {
                 for (int c = 2; c <= 4; ++c) {
                     cells[{r, c}] = kBlastDelay + 30;
                 }
             }
             cells[{3, 3}] = kBlastDelay;
             return cells;
         }},
        {"wrapped in a corner: only the cells of its block that exist",
         {0, 0},
         Type::BLUE,
         Special::WRAPPED,
         [](Board&) {
             return CellDelays{{{0, 0}, kBlastDelay},
                               {{0, 1}, kBlastDelay + 30},
                               {{1, 0}, kBlastDelay + 30},
                               {{1, 1}, kBlastDelay + 30}};
         }},
        {"crosswise: both diagonals",
         {3, 3},
         Type::BLUE,
         Special::CROSSWISE,
         [](Board& b) {
             CellDelays cells = line(3, 3, 1, 1, b.rows, b.cols);
             cells.merge(line(3, 3, 1, -1, b.rows, b.cols));
             return cells;
         }},
        {"square: a rocket to the cell the goal wants, 100 ms before it lands",
         {3, 3},
         Type::BLUE,
         Special::SQUARED,
         [flightTo, red](Board& b) {
             return CellDelays{{{3, 3}, kBlastDelay},
                               {{red.r, red.c},
                                kBlastDelay + flightTo(b, {3, 3}, Rocket::getEstimateTime) - 100}};
         }},
        {"square with no free cell left: no rocket",
         {3, 3},
         Type::BLUE,
         Special::SQUARED,
         [](Board&) {
             return onlyItself({3, 3});
         },
         Type::RED,
         true},
        {"colouring candy: repaints the other colour, crushes nothing",
         {3, 3},
         Type::BLUE,
         Special::COLORED_BOMB,
         [](Board&) {
             return onlyItself({3, 3});
         },
         Type::RED,
         false,
         Type::BLUE},
        {"colouring candy on a board of its own colour: nothing",
         {3, 3},
         Type::BLUE,
         Special::COLORED_BOMB,
         [](Board&) {
             return onlyItself({3, 3});
         },
         Type::BLUE,
         false,
         Type::BLUE},
        {"colour bomb: every fruit of one colour, after the bolt and its wait",
         {3, 3},
         Type::BOMB,
         Special::BOMB,
         [flightTo, red](Board& b) {
             const int bolt = flightTo(b, {3, 3}, LightningBolt::getEstimateTime);
             return CellDelays{
                 {{3, 3}, kBlastDelay},
                 {{red.r, red.c}, kBlastDelay + bolt + LightningBolt::TIME_WAIT_VFX + 350}};
         }},
        {"a stripe setting off another: the second goes off when the first reaches it",
         {3, 3},
         Type::BLUE,
         Special::STRIPED_H,
         [](Board& b) {
             CellDelays cells = line(3, 3, 0, 1, b.rows, b.cols);
             for (int r = 0; r < b.rows; ++r) {
                 if (r != 3) {
                     cells[{r, 6}] = kBlastDelay + 90 + 30 * std::abs(r - 3);
                 }
             }
             return cells;
         },
         Type::RED,
         false,
         Type::RED,
         {3, 6},
         Special::STRIPED_V},
        {"colour bomb with no fruit on the board: nothing",
         {3, 3},
         Type::BOMB,
         Special::BOMB,
         [](Board&) {
             return onlyItself({3, 3});
         },
         Type::ICE_CREAM1,
         false,
         Type::ICE_CREAM1},
    };
    ASSERT_EQ(LightningBolt::TIME_WAIT_VFX, 750);
    for (const ExplosionCase& blast : cases) {
        SCOPED_TRACE(blast.name);
        ASSERT_TRUE(startWith(blast.redCell));
        place(blast.at.r, blast.at.c, blast.type, blast.special);
        if (blast.chained != Vector2Board::outSide) {
            place(blast.chained.r, blast.chained.c, Type::BLUE, blast.chainedSpecial);
        }
        Board& b = board();
        b.resetMatches();
        if (blast.othersTaken) {
            for (int r = 0; r < b.rows; ++r) {
                for (int c = 0; c < b.cols; ++c) {
                    b.matches[r][c] = Board::INDIRECT_CRUSH;
                }
            }
        }
        b.matches[blast.at.r][blast.at.c] = Board::MAX_MATCHES + kBlastDelay;
        b.maxCrushingTime = 0;
        b.crush(blast.at.r, blast.at.c, kBlastDelay);

        const CellDelays expected = blast.crushed(b);
        for (int r = 0; r < b.rows; ++r) {
            for (int c = 0; c < b.cols; ++c) {
                SCOPED_TRACE(testing::Message() << "(" << r << ", " << c << ")");
                const auto it = expected.find({r, c});
                // A crushed cell's own tile is hit with the cell's delay.
                EXPECT_EQ(tile(r, c)->delayDirect, it == expected.end() ? -1 : it->second);
                if (it != expected.end()) {
                    EXPECT_EQ(b.matches[r][c], Board::INDIRECT_CRUSH);
                    EXPECT_EQ(at(r, c), nullptr);
                }
            }
        }
        if (!expected.contains({red.r, red.c})) {
            ASSERT_NE(at(red.r, red.c), nullptr);
            EXPECT_EQ(at(red.r, red.c)->getType(), blast.redAfter);
        }
        if (blast.special == Special::COLORED_BOMB && blast.redCell == Type::RED) {
            const int paint = kBlastDelay + flightTo(b, blast.at, SpecialColor::getEstimateTime);
            EXPECT_EQ(b.maxCrushingTime, std::max(paint, kBlastDelay + 250))
                << "the settle waits for the paint to land";
        }
    }
}

// A rocket's target: a cell the goal wants while one is unmarked, else any
// unmarked cell, else none; a new pass chooses among every cell again.
TEST_F(BoardExplosionTest, RocketTargetsAnUnmarkedCellTheGoalWantsFirst) {
    ASSERT_TRUE(startWith(Type::RED));
    place(2, 2, Type::RED);
    Board& b = board();
    b.resetMatches();
    const std::vector<Vector2Board> reds = {{6, 1}, {2, 2}};
    const auto isRed = [&reds](Vector2Board p) { return std::ranges::find(reds, p) != reds.end(); };
    for (int draw = 0; draw < 6; ++draw) {
        EXPECT_TRUE(isRed(b.getNeedCrush()));
    }
    b.matches[6][1] = Board::INDIRECT_CRUSH;
    EXPECT_EQ(b.getNeedCrush(), (Vector2Board{2, 2})) << "the marked red has left the choice";
    b.matches[2][2] = Board::DIRECT_CRUSH;
    for (int draw = 0; draw < 6; ++draw) {
        const Vector2Board p = b.getNeedCrush();
        ASSERT_TRUE(b.isInBoard(p.r, p.c));
        EXPECT_EQ(b.matches[p.r][p.c], 0);
        EXPECT_FALSE(isRed(p));
    }
    for (int r = 0; r < b.rows; ++r) {
        for (int c = 0; c < b.cols; ++c) {
            b.matches[r][c] = r == 0 && c == 0 ? 0 : Board::INDIRECT_CRUSH;
        }
    }
    EXPECT_EQ(b.getNeedCrush(), (Vector2Board{0, 0}));
    b.matches[0][0] = Board::INDIRECT_CRUSH;
    EXPECT_EQ(b.getNeedCrush(), Vector2Board::outSide);
    b.resetMatches();
    EXPECT_TRUE(isRed(b.getNeedCrush()));
}

// The colour bomb's bolts leave one after another, 50 ms apart, in a random
// order of the cells; each cell is crushed when its bolt has landed and
// waited.
TEST_F(BoardExplosionTest, ColourBombBoltsLeaveFiftyMillisecondsApart) {
    const std::vector<Vector2Board> reds = {{6, 1}, {1, 6}, {0, 0}};
    std::set<std::vector<int>> orders;
    for (int round = 0; round < 8 && orders.size() < 2; ++round) {
        ASSERT_TRUE(startWith(Type::RED));
        for (const Vector2Board& red : reds) {
            place(red.r, red.c, Type::RED);
        }
        place(3, 3, Type::BOMB, Special::BOMB);
        Board& b = board();
        // Every round loads the same seed; spent draws move the shuffle on.
        for (int skip = 0; skip < round; ++skip) {
            Random::Range(0, 2);
        }
        b.resetMatches();
        b.matches[3][3] = Board::MAX_MATCHES + kBlastDelay;
        b.crush(3, 3, kBlastDelay);
        std::vector<int> starts;
        for (const Vector2Board& red : reds) {
            const int bolt = millis(LightningBolt::getEstimateTime(
                b.transformBoardWorld(3, 3), b.transformBoardWorld(red.r, red.c)));
            starts.push_back(tile(red.r, red.c)->delayDirect - bolt - LightningBolt::TIME_WAIT_VFX -
                             350 - kBlastDelay);
        }
        std::vector<int> sorted = starts;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{0, 50, 100}));
        orders.insert(starts);
    }
    EXPECT_EQ(orders.size(), 2u) << "the order of the cells is drawn at random";
}

// A biscuit loses one level per pass when a cell next to it is matched,
// however many of its neighbours are; a biscuit inside an explosion loses
// one level too, and splashes nothing around it.
TEST_F(BoardCrushingTest, BiscuitsLoseOneLevelPerPassFromAMatchNextToThem) {
    Level level(8, 8);
    level.pieces({"*****RR*", "*******R", "********", "********", "********", "********",
                  "********", "********"});
    ASSERT_TRUE(start(level));
    paint({"*****RR*", "*******R", "********", "***.****", "**BBB.**", "***.****", "**RRR***",
           "********"});
    place(4, 3, Type::BISCUIT2);  // above the blue three
    place(2, 3, Type::BISCUIT3);  // between the two threes
    place(3, 5, Type::BISCUIT1);  // at the end of the blue three
    Item* above = at(4, 3);
    Item* between = at(2, 3);
    crushMatches();
    ASSERT_TRUE(settle());
    EXPECT_EQ(above->getType(), Type::BISCUIT1);
    EXPECT_EQ(between->getType(), Type::BISCUIT2) << "two matched neighbours, one level";
    int biscuits = 0;
    for (int r = 0; r < board().rows; ++r) {
        for (int c = 0; c < board().cols; ++c) {
            biscuits += at(r, c) && at(r, c)->canMatchNeighbour() ? 1 : 0;
        }
    }
    EXPECT_EQ(biscuits, 2) << "the one-level biscuit is gone";

    Level frosted(8, 8);
    frosted.pieces({"*****RR*", "*******R", "********", "********", "********", "****.***",
                    "********", "********"});
    frosted.set(Level::TILE, 2, 4, 28);  // two frosting layers below (3, 4)
    ASSERT_TRUE(start(frosted));
    place(3, 4, Type::BISCUIT2);
    place(3, 0, Type::BLUE, Special::STRIPED_H);
    Item* biscuit = at(3, 4);
    const int frosting = tile(2, 4)->frostingCounter;
    board().resetMatches();
    board().markMatched(3, 0, Board::MAX_MATCHES);
    board().removeMatched();
    ASSERT_TRUE(settle());
    EXPECT_EQ(biscuit->getType(), Type::BISCUIT1);
    EXPECT_EQ(tile(2, 4)->frostingCounter, frosting) << "no splash from an explosion";
}

// A pass crushes many pieces at one moment, each adding points: the bar
// slides from where it stood to where the pass's whole score puts it, and
// the next pass slides on from there.
TEST_F(BoardCrushingTest, StarBarSlidesToTheScoreOfTheWholePass) {
    ASSERT_TRUE(start(quietLevel()));
    Board& b = board();
    const float oneStar = static_cast<float>(LevelLoader::Instance->score1Star);
    float before = b.starBar->value();
    for (const auto& picture :
         {std::vector<std::string>{"*****BB*", "*******B", "********", "********", "********",
                                   "********", "********", "RRRRR***"},
          std::vector<std::string>{"*****BB*", "*******B", "********", "********", "********",
                                   "P*******", "P*******", "P*******"}}) {
        const int scoreBefore = b.score;
        paint(picture);
        crushMatches();
        ASSERT_GT(b.score, scoreBefore);
        runFor(0.25);
        const float target = static_cast<float>(b.score) / oneStar * 0.3f;
        EXPECT_GT(b.starBar->value(), before) << "the bar is on its way";
        EXPECT_LT(b.starBar->value(), target) << "the bar is on its way";
        ASSERT_TRUE(settle());
        runFor(0.6);
        EXPECT_NEAR(b.starBar->value(), static_cast<float>(b.score) / oneStar * 0.3f, 1e-4f);
        before = b.starBar->value();
    }
}

// The bar fills a third of its length per star threshold and runs on past
// the last one; each star lights once its threshold is reached.
TEST_F(BoardCrushingTest, StarBarFollowsTheScoreAndStarsLightAtTheirThresholds) {
    struct Step {
        int points;  // added to the score
        float bar;
        int lit;  // stars lit
    };
    const Step steps[] = {
        {0, 0.0f, 0},   {500, 0.15f, 0},   {499, 0.2997f, 0}, {1, 0.3f, 1},    {500, 0.45f, 1},
        {500, 0.6f, 2}, {999, 0.8997f, 2}, {1, 0.9f, 3},      {1500, 1.0f, 3},  // 1.4, shown full
    };
    ASSERT_TRUE(start(quietLevel()));
    Board& b = board();
    ASSERT_EQ(b.score, 0);
    UIImage* stars[] = {b.star1, b.star2, b.star3};
    const std::string unlit = b.star1->sprite.name;
    ASSERT_NE(unlit, b.activeStar.name);
    int score = 0;
    for (const Step& step : steps) {
        score += step.points;
        SCOPED_TRACE(score);
        b.updateScore(step.points);
        EXPECT_EQ(b.score, score);
        EXPECT_EQ(b.scoreText->text, std::to_string(score));
        runFor(0.25);
        if (step.points > 0 && step.bar < 1.0f) {
            EXPECT_LT(b.starBar->value(), step.bar) << "the bar is still on its way";
        }
        runFor(0.3);
        EXPECT_NEAR(b.starBar->value(), step.bar, 1e-4f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(stars[i]->sprite.name, i < step.lit ? b.activeStar.name : unlit)
                << "star " << i + 1;
        }
        EXPECT_EQ(b.currentStar, step.lit > 0 ? 1 : 0);
    }
}

}  // namespace
}  // namespace orchard::boardtest
