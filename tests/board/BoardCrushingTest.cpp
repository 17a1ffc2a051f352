#include <string>
#include <vector>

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
    Level level(8, 8);
    level.pieces({"*****RR*", "*******R", "********", "********", "***.****", "********",
                  "********", "********"});
    level.set(Level::TILE, 3, 3, 29);  // three layers
    ASSERT_TRUE(start(level));

    paint({"*****RR*", "***R***R", "***R****", "***R****", "BBB.****", "***P****", "***P****",
           "***P****"});
    crushMatches();
    runFor(0.1);
    EXPECT_EQ(tile(3, 3)->frostingCounter, 2);
    EXPECT_TRUE(tile(3, 3)->options & Tile::FROSTING);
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

}  // namespace
}  // namespace orchard::boardtest
