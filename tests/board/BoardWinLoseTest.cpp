#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "meta/level/OutOfMovePopup.h"
#include "platform/engine/Prefs.h"
#include "platform/render/UIText.h"
#include "platform/services/Analytics.h"
#include "state/GameConfig.h"
#include "tests/board/BoardFixture.h"

namespace orchard::boardtest {
namespace {

constexpr const char* kWinMessage = "Popup/Win Message Popup";
constexpr const char* kWin = "Popup/Win Popup";
constexpr const char* kOutOfMoves = "Popup/Out Of Move Popup";
constexpr const char* kLose = "Popup/Lose Popup";

class BoardWinLoseTest : public BoardFixture {
protected:
    BoardWinLoseTest() { Analytics::Install(&analytics); }
    ~BoardWinLoseTest() override { Analytics::Install(nullptr); }

    // The quiet board with its move making three blues, for a customer who
    // wants `blues`, with `moves` moves.
    bool startOrder(int blues, int moves) {
        Level level = quietLevel();
        level.moves = moves;
        level.targets = "[[1,0," + std::to_string(blues) + "]]";
        return start(level);
    }
    // Plays the one move of the quiet board.
    bool playTheMove() { return swipeMove({6, 7}, {7, 7}); }

    long count(const std::string& popup) {
        return std::count(popups().begin(), popups().end(), popup);
    }
    bool requested(const std::string& popup) { return count(popup) > 0; }

    LocalAnalytics analytics;
};

// The goals are tested before the moves: a level is won exactly when its
// last goal is met, on the last move too; otherwise it is lost only once
// the moves are gone.
TEST_F(BoardWinLoseTest, LevelIsWonExactlyWhenItsLastGoalIsMet) {
    struct Case {
        const char* name;
        int blues, moves;
        bool won, lost;
    };
    const Case cases[] = {
        {"goal met on the last move", 3, 1, true, false},
        {"goal missed on the last move", 4, 1, false, true},
        {"goal missed, moves left", 4, 2, false, false},
    };
    for (const Case& play : cases) {
        SCOPED_TRACE(play.name);
        ASSERT_TRUE(startOrder(play.blues, play.moves));
        ASSERT_TRUE(playTheMove());
        const bool ended =
            runUntil([this] { return requested(kWin) || requested(kOutOfMoves); }, 60);
        EXPECT_EQ(ended, play.won || play.lost);
        EXPECT_EQ(requested(kWinMessage), play.won);
        EXPECT_EQ(requested(kWin), play.won);
        EXPECT_EQ(requested(kOutOfMoves), play.lost);
        if (play.won) {
            const auto message = std::find(popups().begin(), popups().end(), kWinMessage);
            const auto win = std::find(popups().begin(), popups().end(), kWin);
            EXPECT_LT(message, win) << "the win message comes first";
        }
        if (!ended) {
            EXPECT_FALSE(board().isLock()) << "play goes on";
        }
    }
}

// Each move left at the win becomes a striped fruit worth 500 and is
// crushed; the win popup opens once nothing special and no move is left.
TEST_F(BoardWinLoseTest, MovesLeftAtTheWinBecomeStripesWorth500Each) {
    ASSERT_TRUE(startOrder(3, 3));
    ASSERT_TRUE(playTheMove());
    ASSERT_EQ(board().moves, 2);

    int before = 0;
    ASSERT_TRUE(runUntil(
        [this, &before] {
            if (board().moves > 0) {
                before = board().score;
            }
            return board().moves == 0;
        },
        60));
    EXPECT_EQ(board().moveText->text, "0");
    EXPECT_TRUE(board().state & Board::WINNING);
    // Everything the stripes reach is crushed indirectly: 20 for the piece
    // and 20 for its tile.
    int crushed = 0;
    for (int r = 0; r < board().rows; ++r) {
        for (int c = 0; c < board().cols; ++c) {
            crushed += board().matches[r][c] == Board::INDIRECT_CRUSH ? 1 : 0;
        }
    }
    EXPECT_GE(crushed, 2);
    EXPECT_EQ(board().score - before, 2 * 500 + crushed * 40);

    ASSERT_TRUE(runUntil([this] { return requested(kWin); }, 60));
    EXPECT_EQ(count(kWinMessage), 1);
    EXPECT_FALSE(requested(kOutOfMoves));
}

// With no fruit left to turn into a stripe, the moves left cannot become
// bonus pieces; the level still ends with the win popup.
TEST_F(BoardWinLoseTest, WinWithMovesLeftAndNoFruitStillEnds) {
    Level level(4, 4);
    level.pieces({"kBBk", "kkkB", "kkkk", "kkkk"});
    level.moves = 3;
    level.targets = "[[1,0,3]]";
    ASSERT_TRUE(start(level));
    ASSERT_TRUE(swipeMove({2, 3}, {3, 3}));
    EXPECT_TRUE(runUntil([this] { return requested(kWin); }, 60));
}

// A striped piece under a milk box can never be crushed: the bonus gives up
// on it instead of marking it for ever, and the level ends with the win.
TEST_F(BoardWinLoseTest, BonusEndsWhenAPassCrushesNoSpecial) {
    Level level = quietLevel();
    level.moves = 3;
    level.targets = "[[1,0,3]]";
    level.set(Level::TILE, 0, 0, 24);
    level.set(Level::ITEM, 0, 0, 53 + 7 * static_cast<int>(Item::Type::YELLOW) + 1);
    ASSERT_TRUE(start(level));
    ASSERT_TRUE(at(0, 0)->isSpecial());
    ASSERT_TRUE(playTheMove());
    EXPECT_TRUE(runUntil([this] { return requested(kWin); }, 120));
    EXPECT_EQ(board().moves, 0) << "the moves left still became stripes";
    EXPECT_TRUE(at(0, 0) && at(0, 0)->isSpecial());
}

// After the move only biscuits and ice creams are left: no order of them
// can ever hold a move, so the level ends as lost at once, without a
// reshuffle and without offering moves that could not be played.
TEST_F(BoardWinLoseTest, BoardThatCanNeverHaveAMoveEndsAsLost) {
    Level level(4, 4);
    level.pieces({"kBBk", "kkkB", "kkkk", "kkkk"});
    level.moves = 5;
    level.targets = "[[1,0,4]]";
    ASSERT_TRUE(start(level));
    ASSERT_TRUE(swipeMove({2, 3}, {3, 3}));
    ASSERT_TRUE(runUntil([this] { return requested(kLose); }, 300));
    EXPECT_EQ(count("No Matches Popup"), 0);
    EXPECT_FALSE(requested(kOutOfMoves));
    EXPECT_FALSE(requested("Popup/Popup_Continue"));
    EXPECT_TRUE(runUntil([this] { return !board().hasRunningRoutines(); }, 10));
    EXPECT_TRUE(board().isLock());
    EXPECT_EQ(count(kLose), 1);
}

using Parameter = Analytics::Parameter;

// The end of a play is reported with the level, whether its goals were met,
// the score, the moves left, the boosters used, the moves bought and the
// lives the player has.
TEST_F(BoardWinLoseTest, GameOverReportsHowThePlayEnded) {
    struct Case {
        const char* name;
        int blues, moves;
        const char* endsWith;  // the popup to wait for; nullptr: leave mid-play
        bool buyMoves;         // five more moves once out of moves
        const char* isSuccess;
        std::int64_t moveLeft, boughtMove;
    };
    const Case cases[] = {
        {"won with two moves left", 3, 3, kWin, false, "True", 2, 0},
        {"lost", 4, 1, kOutOfMoves, false, "False", 0, 0},
        {"left from the settings with two moves left", 4, 3, nullptr, false, "False", 2, 0},
        {"left after buying five moves", 4, 1, kOutOfMoves, true, "False", 5, 1},
    };
    for (const Case& play : cases) {
        SCOPED_TRACE(play.name);
        ASSERT_TRUE(startOrder(play.blues, play.moves));
        ASSERT_TRUE(playTheMove());
        if (play.endsWith) {
            const std::string popup = play.endsWith;
            ASSERT_TRUE(runUntil([this, popup] { return requested(popup); }, 60));
        } else {
            ASSERT_TRUE(settle());
        }
        if (play.buyMoves) {
            board().addMoreMove(5);
            ASSERT_TRUE(settle());
        }
        board().usedBooster = "HAMMER|VERTICAL";
        GameManager::Instance()->setLifeCount(3);
        analytics.clear();
        board().gameOver();

        ASSERT_EQ(analytics.events().size(), 1u);
        const Analytics::Event& event = analytics.events().front();
        EXPECT_EQ(event.name, "level_gameover_" + std::to_string(kLevelNumber));
        const std::vector<Parameter> expected = {
            {"isSuccess", std::string(play.isSuccess)},
            {"score", std::int64_t{board().score}},
            {"moveLeft", play.moveLeft},
            {"usedBooster", std::string("HAMMER|VERTICAL")},
            {"boughtMove", play.boughtMove},
            {"lifeCount", std::int64_t{3}},
        };
        EXPECT_EQ(event.parameters, expected) << Describe(event);
        EXPECT_GT(board().score, 0);
    }
}

// Five more moves after running out: the board takes them, counts the
// purchase and opens for play again.
TEST_F(BoardWinLoseTest, BoughtMovesReopenTheBoardOfALostLevel) {
    ASSERT_TRUE(startOrder(4, 1));
    ASSERT_TRUE(playTheMove());
    ASSERT_TRUE(runUntil([this] { return requested(kOutOfMoves); }, 60));
    EXPECT_TRUE(board().isLock());
    EXPECT_EQ(board().moves, 0);

    GameManager::Instance()->setCoin(GameConfig::BuyFiveMovesCost);
    auto* offer = UIPopupManager::Instance()
                      ->TransParent->gameObject()
                      .GetComponentInChildren<OutOfMovePopup>();
    ASSERT_NE(offer, nullptr);
    offer->BuyMoveButtonOnClick();
    EXPECT_EQ(board().boughtMove, 1);
    EXPECT_EQ(board().moves, 5);
    EXPECT_EQ(board().moveText->text, "5");
    ASSERT_TRUE(settle());
    EXPECT_FALSE(board().isLock());
    EXPECT_TRUE(anyMove(board()));
    EXPECT_EQ(count(kOutOfMoves), 1);
    EXPECT_FALSE(requested(kWin));
}

// Every start of a level counts once, per level, and the count is kept on
// the device: a store opened afresh, as after a restart, reads it back.
TEST_F(BoardWinLoseTest, PlayCounterCountsTheStartsOfEachLevelAcrossRestarts) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "orchard-play-counter-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    Prefs::SetDirectory(pattern);
    const std::string key = "QV.PlayCounter.Level." + std::to_string(kLevelNumber);
    const std::string otherKey = "QV.PlayCounter.Level." + std::to_string(kLevelNumber + 1);

    for (const int expected : {1, 2}) {
        ASSERT_TRUE(start(quietLevel()));
        EXPECT_EQ(board().playCounter, expected);
    }
    ASSERT_TRUE(start(quietLevel(), kLevelNumber + 1));
    EXPECT_EQ(board().playCounter, 1) << "another level has its own count";
    {
        Prefs reopened;
        EXPECT_EQ(Prefs::GetInt(key), 2);
        EXPECT_EQ(Prefs::GetInt(otherKey), 1);
    }
    ASSERT_TRUE(start(quietLevel()));
    EXPECT_EQ(board().playCounter, 3);

    Prefs::SetDirectory({});
    std::filesystem::remove_all(pattern);
}

}  // namespace
}  // namespace orchard::boardtest
