/*
 * Drives the dialogs that open around a level in a headless game and checks what their buttons
 * change in coins, lives, moves, boosters and stored stars. The fixture installs recording
 * analytics and fake ads, then starts a quiet level; a typical case sets the player's state
 * through GameManager, opens a dialog by its path, presses buttons by name and lets simulated time
 * pass. State goes in before the dialog opens, because the dialogs fill their texts while opening.
 * The analytics and the fake ads are fixture members that live through a whole test, so loops over
 * several cases clear them, reset them or compare with a count taken beforehand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdsController.h"
#include "ads/AnalyticsEventID.h"
#include "ads/GoogleMobileAdsController.h"
#include "board/LevelData.h"
#include "board/LevelLoader.h"
#include "meta/economy/AskForLifePopup.h"
#include "meta/economy/PopupPiggyBank.h"
#include "meta/level/LevelGoals.h"
#include "meta/level/LevelTargetPopup.h"
#include "meta/level/LosePopup.h"
#include "meta/level/OutOfMovePopup.h"
#include "meta/level/TargetMessagePopup.h"
#include "meta/level/UIPopupContinue.h"
#include "meta/level/WinPopup.h"
#include "meta/popups/PopupManager.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIImage.h"
#include "platform/render/UIText.h"
#include "platform/services/Ads.h"
#include "platform/services/Analytics.h"
#include "social/FacebookScoreCompare.h"
#include "social/Friend.h"
#include "social/LoadManager.h"
#include "state/GameConfig.h"
#include "state/GameManager.h"
#include "store/ShopPopup.h"
#include "tests/ads/FakeAds.h"
#include "tests/board/BoardFixture.h"
#include "tests/meta/popups/DialogButtons.h"
#include "tests/platform/render/ScreenRect.h"
#include "tests/social/FakeSocialNetwork.h"

namespace orchard {
namespace {

using boardtest::BoardFixture;
using dialogtest::press;

// The dialogs around a level, opened on a quiet board as the board opens
// them, their buttons pressed as a player presses them.
class LevelPopupsTest : public BoardFixture {
protected:
    LevelPopupsTest() {
        Analytics::Install(&analytics);
        Ads::Install(&ads);
    }
    // The body of a destructor runs before the members are destroyed, so the two services let go
    // of `analytics` and `ads` while both still exist. Without this they would keep pointers to
    // dead objects into the next test.
    ~LevelPopupsTest() override {
        Analytics::Install(nullptr);
        Ads::Install(nullptr);
    }

    // The first level is built by the same routine that separates the cases of a loop, so a first
    // case and a later one begin from the same board and star limits.
    void SetUp() override { restart(); }

    // A shown video plays and its answer reaches the dialog.
    void watchVideo() { runFor(GoogleMobileAdsController::kRewardGraceSeconds + 0.15); }
    // The next video has loaded.
    void awaitNextVideo() {
        // The extra second is slack on top of the reload delay. A failed ASSERT leaves this helper
        // only; the calling test goes on and will most likely fail at its next video.
        ASSERT_TRUE(runUntil([] { return AdsController::Instance()->HasVideoRewawrded(); },
                             GoogleMobileAdsController::kRewardReloadSeconds + 1));
    }

    // Tests steer it through `video` (how a video ends) and `ready` (whether one is loaded), and
    // read its counters. The counters run on through the test and restart sets nothing here.
    FakeAds ads;

    // Opens a dialog by its path and returns the component of type T on its root object. When no
    // root is made the result is null, so callers check it before they touch a field.
    template <typename T>
    T* open(const std::string& path) {
        GameObject* root = UIPopupManager::Instance()->CreatePopup(path);
        return root ? root->GetComponent<T>() : nullptr;
    }
    // Counts how often a dialog path stands in the fixture's list of requested popups. Loops that
    // expect 1 in two cases running, such as the 24 and 0 coin cases, depend on the list starting
    // afresh with the level.
    long asked(const std::string& popup) {
        return std::count(popups().begin(), popups().end(), popup);
    }
    // Copies the kinds in the order of the registry, so comparing the result checks the stacking
    // as well: a dialog opened over another comes after it, as in LosePopup, AskForLifePopup.
    static std::vector<PopupObjectType> registeredKinds() {
        std::vector<PopupObjectType> kinds;
        for (const PopupObject& entry : GameManager::Instance()->PopupObjects()) {
            kinds.push_back(entry.Type());
        }
        return kinds;
    }
    // The level afresh. A scene left while a dialog was up leaves its entry
    // behind, as the game never does: every way out unregisters first.
    void restart() {
        // A scene a dialog asked for (the map or the level again, through
        // the loading scene) comes first, with whatever dialog it opens as
        // it starts.
        for (int frame = 0; frame < 600 && (SceneManager::IsLoading() ||
                                            SceneManager::GetActiveScene() == "Loading Scene" ||
                                            runtime.engine().world().hasPendingStarts());
             ++frame) {
            // At most 600 steps of a sixtieth, ten simulated seconds. Reaching the limit is no
            // failure here; the loop simply ends and the start below has to succeed by itself.
            runtime.headless().stepFixed(1.0 / 60.0);
        }
        // This has to follow the loop above, since a scene that arrives there may open a dialog,
        // and that dialog's entry must go too.
        GameManager::Instance()->PopupObjects().clear();
        ASSERT_TRUE(start(boardtest::quietLevel()));
        // Round limits that the win cases are built on: a score of 400 earns no star, 1500 one,
        // 2500 two and 3200 three. They are written after the start because the loader they belong
        // to comes with the level.
        LevelLoader::Instance->score1Star = 1000;
        LevelLoader::Instance->score2Star = 2000;
        LevelLoader::Instance->score3Star = 3000;
    }
    // A button that left the scene went through the loading scene, which
    // then brings up `scene`.
    void expectLoadingSceneTowards(const std::string& scene) {
        // A step of zero length lets the requested scene change happen without moving the clock,
        // so the loading scene can be seen before it hands over to the target.
        runtime.headless().stepFixed(0);
        EXPECT_EQ(SceneManager::GetActiveScene(), "Loading Scene");
        EXPECT_EQ(game().TargetSceneName(), scene);
        EXPECT_TRUE(runUntil([&] { return SceneManager::GetActiveScene() == scene; }, 5));
    }
    // The board ran out of moves: it is locked, waiting for the offer.
    void runOutOfMoves() {
        // Sets the end state directly instead of playing moves. The lock matters as well: after a
        // purchase the test calls settle() to see that the board plays again.
        board().moves = 0;
        board().lockTouch();
    }

    GameManager& game() { return *GameManager::Instance(); }
    LocalAnalytics analytics;
};

// Shared by open() and asked(), so the path that opens the lose dialog is the same text that the
// tests look for when they check whether a loss was requested.
constexpr const char* kLose = "Popup/Lose Popup";

// The goals a dialog's row shows, in order.
std::vector<LevelGoals::Goal> shownGoals(const LevelGoals::Display& display) {
    // Unused slots of the row are switched off and skipped, so a row with spare places still
    // equals a short list. The test uses the slot's own flag, which makes the result independent
    // of whether the dialog has slid in yet.
    std::vector<LevelGoals::Goal> goals;
    for (const LevelGoals::Slot& slot : display.slots) {
        if (slot.root->activeSelf()) {
            goals.push_back({slot.picture->sprite.name, slot.amount->text});
        }
    }
    return goals;
}

// --- Five moves for coins ---

TEST_F(LevelPopupsTest, BuyingFiveMovesSpendsTwentyFiveCoinsOnlyWhenThePlayerHasThem) {
    // 25 and 24 lie on either side of the price. With 300 coins the purchase leaves 275.
    struct Case {
        int coins;
        bool bought;
    };
    const Case cases[] = {{25, true}, {300, true}, {24, false}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        game().setCoin(c.coins);
        runOutOfMoves();
        // Read before the purchase, so that a different value afterwards proves a new session id
        // was made by it.
        const std::string session = game().SessionID();
        auto* popup = open<OutOfMovePopup>("Popup/Out Of Move Popup");
        ASSERT_NE(popup, nullptr);
        runFor(PopupManager::kSlideSeconds + 0.1);
        EXPECT_EQ(popup->coinAmountText->text, std::to_string(c.coins));

        press(popup, "Buy Button");
        if (c.bought) {
            press(popup, "Buy Button");  // a second tap while it slides out buys nothing more
        }
        runFor(PopupManager::kSlideSeconds + 0.2);
        if (c.bought) {
            EXPECT_EQ(game().Coin(), c.coins - GameConfig::BuyFiveMovesCost);
            EXPECT_NE(game().SessionID(), session);  // saved for the cloud
            // Starting from 0, a second purchase would show here as 10 moves, as boughtMove 2 and,
            // for the player with 300 coins, as 250 coins left instead of 275.
            EXPECT_EQ(board().moves, 5);
            EXPECT_EQ(board().boughtMove, 1);
            EXPECT_TRUE(registeredKinds().empty());
            EXPECT_EQ(asked(kLose), 0);
            EXPECT_TRUE(settle());  // playing again
        } else {
            EXPECT_EQ(game().Coin(), c.coins);
            EXPECT_EQ(board().moves, 0);
            // The coin shop opens over the offer, which waits under it.
            EXPECT_EQ(asked("Popup/Shop Popup"), 1);
            // The order matters: the offer was registered first and stays below, the shop lies on
            // top. Closing the shop must therefore uncover the offer and must not count as turning
            // it down.
            EXPECT_EQ(registeredKinds(),
                      (std::vector{PopupObjectType::OutOfMovePopup, PopupObjectType::ShopPopup}));
            auto* coinShop = World::Current().FindObjectOfType<ShopPopup>();
            ASSERT_NE(coinShop, nullptr) << "the coin shop is not on screen";
            press(coinShop, "Close Button");
            runFor(PopupManager::kSlideSeconds + 0.2);
            EXPECT_EQ(registeredKinds(), std::vector{PopupObjectType::OutOfMovePopup});
            EXPECT_EQ(board().moves, 0);
            // Turning down the offer itself is what brings the lose dialog; the visit to the shop
            // before it changed neither the moves nor the coins.
            press(popup, "Close Button");
            runFor(PopupManager::kSlideSeconds + 0.2);
            EXPECT_EQ(asked(kLose), 1);
        }
        // Runs after both outcomes. After a purchase no lose dialog was requested, so there is
        // none to remove.
        UIPopupManager::Instance()->DestroyRegistered(PopupObjectType::LosePopup);
        restart();
    }
}

// --- A video to continue ---

// Both offers say what the moves would be bought for: what the goals on
// stage and in the queue still ask for.
TEST_F(LevelPopupsTest, TheOutOfMovesOffersShowWhatTheGoalsStillAskFor) {
    runOutOfMoves();
    // The quiet level's one order, 99 oranges, with 62 of them served.
    ASSERT_EQ(TargetManager::Instance->orderingList.size(), 1u);
    // `count` holds what the order still wants, not what it has received: 99 less the 62 served
    // leaves 37, and both offers have to show that number.
    TargetManager::Instance->orderingList[0]->count = 37;
    const std::vector<LevelGoals::Goal> missing{{"Items/Orange", "37"}};
    auto* buy = open<OutOfMovePopup>("Popup/Out Of Move Popup");
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(shownGoals(buy->missing), missing);
    // Opened while the first offer is still up. Both read the same order, so both rows must come
    // out equal.
    auto* video = open<UIPopupContinue>("Popup/Popup_Continue");
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(shownGoals(video->missing), missing);
}

// Runs the ring in fixed frames against a wait of five seconds. With the switch at 0 the dialog
// closes by itself and the loss follows; with 1 it stays, the ring stands full and the player has
// to close it.
TEST_F(LevelPopupsTest, TheContinueOfferClosesItselfWhenItsRingRunsOutUnlessTheSwitchSaysNot) {
    struct Case {
        int buttonCloseContinue;
        bool closesItself;
    };
    for (const Case c : {Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(c.buttonCloseContinue);
        // Both remote values are written before the dialog opens, since they decide which of its
        // close buttons is active and how long the ring takes.
        game().mutableRemoteConfigData().ButtonCloseContinue = c.buttonCloseContinue;
        game().mutableRemoteConfigData().ContinueTimeWait = 5;
        runOutOfMoves();
        auto* popup = open<UIPopupContinue>("Popup/Popup_Continue");
        ASSERT_NE(popup, nullptr);
        // Two different close buttons exist and one is active at a time. That is why the case with
        // the switch at 1 presses "Close Button 1" further down.
        EXPECT_EQ(popup->m_btnClose->activeSelf(), c.closesItself);
        EXPECT_EQ(popup->m_btnClose1->activeSelf(), !c.closesItself);
        runtime.headless().runFor(2.5, HeadlessBackend::Mode::Fixed(1.0 / 60));
        // Half of the five seconds gives a fill of 0.5. The tolerance of 0.02 corresponds to a
        // tenth of a second on the ring.
        EXPECT_NEAR(popup->CircleFill(), 0.5f, 0.02f);
        // 2.5 and 2.4 seconds make 4.9, just short of the end, so a loss requested here would have
        // come too early.
        runtime.headless().runFor(2.4, HeadlessBackend::Mode::Fixed(1.0 / 60));
        EXPECT_EQ(asked(kLose), 0);  // not before its five seconds
        // Takes the clock to 5.2 seconds plus the time of a slide, enough for the ring to end and
        // for the dialog to leave the screen.
        runtime.headless().runFor(0.3 + PopupManager::kSlideSeconds,
                                  HeadlessBackend::Mode::Fixed(1.0 / 60));
        EXPECT_EQ(asked(kLose), c.closesItself ? 1 : 0);
        if (!c.closesItself) {
            EXPECT_FLOAT_EQ(popup->CircleFill(), 1.0f);
            EXPECT_EQ(registeredKinds(), std::vector{PopupObjectType::ContinueGamePopup});
            press(popup, "Close Button 1");
            runFor(PopupManager::kSlideSeconds + 0.2);
            EXPECT_EQ(asked(kLose), 1);
        }
        UIPopupManager::Instance()->DestroyRegistered(PopupObjectType::LosePopup);
        restart();
    }
}

TEST_F(LevelPopupsTest, AWatchedVideoGivesFiveMovesAndABrokenOneGivesNothing) {
    runOutOfMoves();
    auto* popup = open<UIPopupContinue>("Popup/Popup_Continue");
    ASSERT_NE(popup, nullptr);
    // The fake plays the video through here, and the five moves arrive within the time of one
    // slide, so this part needs no longer wait.
    press(popup, "Revive Button");
    runFor(PopupManager::kSlideSeconds + 0.2);
    EXPECT_EQ(board().moves, 5);
    EXPECT_EQ(asked(kLose), 0);
    EXPECT_TRUE(registeredKinds().empty());
    // The event has to carry exactly one parameter, the number of the level being played, as a
    // 64-bit integer; another type or an additional parameter would make the comparison fail.
    const Analytics::Event* event = analytics.last("view_ads_to_continue");
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->parameters,
              (std::vector<Analytics::Parameter>{{"index", std::int64_t{kLevelNumber}}}));

    for (const bool ready : {true, false}) {
        SCOPED_TRACE(ready ? "the video stops early" : "no video is loaded");
        restart();
        ads.video = FakeAds::Video::ClosesEarly;
        ads.ready = ready;
        // The counter already includes the video watched in the first part, so only the difference
        // tells what this round showed.
        const int shownBefore = ads.videosShown;
        runOutOfMoves();
        popup = open<UIPopupContinue>("Popup/Popup_Continue");
        press(popup, "Revive Button");
        // A second press while the first is being handled must not start another video: the count
        // below may rise by one at most, and by none when no video is loaded.
        press(popup, "Revive Button");
        // Ten seconds cover the whole ring, the slide out and the second that the lose dialog
        // waits before it registers itself. The check on the registered kinds depends on that last
        // step.
        runtime.headless().runFor(10, HeadlessBackend::Mode::Fixed(1.0 / 60));
        EXPECT_EQ(ads.videosShown - shownBefore, ready ? 1 : 0);
        EXPECT_EQ(board().moves, 0);
        // A started video stops the ring; the player closes it.
        // Without a video the ring runs out and the loss follows.
        EXPECT_EQ(registeredKinds(), std::vector{ready ? PopupObjectType::ContinueGamePopup
                                                       : PopupObjectType::LosePopup});
        EXPECT_EQ(asked(kLose), ready ? 0 : 1);
        // restart() leaves these two settings alone, so they are put back by hand to a video that
        // is loaded and plays to its end.
        ads.video = FakeAds::Video::PlaysThrough;
        ads.ready = true;
        // Which of the two dialogs is up depends on the case, so both kinds are removed.
        UIPopupManager::Instance()->DestroyRegistered(PopupObjectType::LosePopup);
        UIPopupManager::Instance()->DestroyRegistered(PopupObjectType::ContinueGamePopup);
    }
}

// --- The win ---

TEST_F(LevelPopupsTest, AWinKeepsTheBetterStarsOpensTheNextLevelOnceAndFillsThePiggyBank) {
    struct Case {
        const char* name;
        int level;
        int openLevel;
        // 0 means the level was never won; then no entry is stored for it at all, rather than one
        // with zero stars.
        int storedStar;
        int storedScore;
        int bank;
        int score;
        int stars;        // stored afterwards
        // The better score stays: 2100 replaces 1200 but does not replace 2500. A finish below one
        // star still stores its score, 400 in that case.
        int storedAfter;  // score stored afterwards
        // The open level never goes back. Playing 30 raises 29 to 30, but leaves 31 as it is.
        int openAfter;
        // Only stars gained for the first time pay. Two new stars give 10 + 5 + 3 = 18; with one
        // star already held the second gives 10 + 3 = 13. The bank stops at 150, so 148 + 5 ends
        // there and the next two stars add nothing.
        int bankAfter;
        // One name for each star, with star k at index k - 1. Empty means that the star paid
        // nothing; a name without "_take" belongs to a newly won star that found the bank already
        // full, as stars 2 and 3 do when the bank starts at 148.
        const char* coinAnimations[3];
    };
    // Rewards 5, 3 and 4 coins for a first star 1, 2 and 3; the bank opens
    // at level 5.
    const Case cases[] = {
        {"first win, two stars",
         30,
         29,
         0,
         0,
         10,
         2500,
         2,
         2500,
         30,
         18,
         {"Animation_xu_1_take", "Animation_xu_2_take", ""}},
        {"one star before, two now",
         30,
         30,
         1,
         1200,
         10,
         2100,
         2,
         2100,
         30,
         13,
         {"", "Animation_xu_2_take", ""}},
        {"two stars again, lower score", 30, 31, 2, 2500, 10, 2100, 2, 2500, 31, 10, {"", "", ""}},
        {"below one star", 30, 29, 0, 0, 10, 400, 0, 400, 30, 10, {"", "", ""}},
        {"bank nearly full",
         30,
         29,
         0,
         0,
         148,
         3200,
         3,
         3200,
         30,
         150,
         {"Animation_xu_1_take", "Animation_xu_2", "Animation_xu_3"}},
        {"bank not open yet", 3, 2, 0, 0, 0, 3200, 3, 3200, 3, 0, {"", "", ""}},
        {"first win of the bank's level",
         5,
         4,
         0,
         0,
         0,
         1500,
         1,
         1500,
         5,
         5,
         {"Animation_xu_1_take", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game().setOpenLevel(c.openLevel);
        std::vector<LevelStats> stats;
        // The stored list runs from level 1 without a gap, so for level 30 it holds 29 entries
        // before the one that the case may add for the level itself.
        for (int level = 1; level < c.level; ++level) {
            stats.emplace_back(3, 5000, level);
        }
        if (c.storedStar > 0) {
            stats.emplace_back(c.storedStar, c.storedScore, c.level);
        }
        game().setLevelStats(stats);
        game().setPiggyBankCoin(c.bank);
        game().setPlayingLevel(c.level);
        game().setLifeCount(2);
        // The score is set before the dialog opens, because the dialog works out its stars and
        // fills its text from it.
        board().score = c.score;
        game().setCoin(40);

        auto* popup = open<WinPopup>("Popup/Win Popup");
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->PiggyEnabled(), c.level >= 5);
        // A second later it slides in, and the stars start counting up.
        runFor(1.1);
        // With no star there is nothing to count up, so the lock on the buttons is checked only
        // when at least one star was earned.
        if (c.stars > 0) {
            EXPECT_TRUE(popup->ButtonsLocked());
            press(popup, "Next Button");  // ignored while the stars count up
            EXPECT_FALSE(game().IsOpenNewNextLevel);
        }
        // Time enough for three stars to finish counting; only then do the buttons answer, and the
        // coins have reached the bank.
        runFor(4);
        EXPECT_FALSE(popup->ButtonsLocked());
        EXPECT_EQ(popup->Star(), c.stars);
        EXPECT_EQ(popup->scoreText->text, std::to_string(c.score));
        EXPECT_EQ(game().GetLevelStar(c.level), c.stars);
        EXPECT_EQ(game().GetLevelScore(c.level), c.storedAfter);
        EXPECT_EQ(game().OpenLevel(), c.openAfter);
        EXPECT_EQ(game().PiggyBankCoin(), c.bankAfter);
        EXPECT_EQ(game().LifeCount(), 3);  // the life the level took comes back
        EXPECT_EQ(game().Coin(), 40);      // coins of a win go to the bank only
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(popup->CoinAnimation(k), c.coinAnimations[k - 1]) << "star " << k;
        }
        EXPECT_EQ(popup->Star1->gameObject().activeSelf(), c.stars >= 1);
        EXPECT_EQ(popup->Star3->gameObject().activeSelf(), c.stars >= 3);

        press(popup, "Next Button");
        EXPECT_TRUE(game().IsOpenNewNextLevel);
        EXPECT_TRUE(registeredKinds().empty());
        expectLoadingSceneTowards("Map Scene");
        // Taken back so that the next case can again see the flag false while its stars count up.
        // Left true, it would make the check on the ignored press fail.
        game().IsOpenNewNextLevel = false;
        restart();
    }
}

// The piggy bar is a button whenever it is shown: full or not, it opens the
// bank over the win dialog, which is still there once the bank closes.
TEST_F(LevelPopupsTest, ThePiggyBarOfTheWinDialogOpensTheBankFullOrNot) {
    // One bank well short of full and one exactly at the limit, since a full bank must not change
    // what the bar does when pressed.
    for (const int bank : {40, WinPopup::kPiggyFull}) {
        SCOPED_TRACE(bank);
        game().setPiggyBankCoin(bank);
        game().setPlayingLevel(kLevelNumber);
        board().score = 2500;
        auto* win = open<WinPopup>("Popup/Win Popup");
        ASSERT_NE(win, nullptr);
        runFor(4);
        ASSERT_TRUE(win->piggyBank->activeInHierarchy());
        press(win, "Piggy Button");
        EXPECT_EQ(asked("Popup/Popup Piggy Bank"), 1);
        auto* piggy = World::Current().FindObjectOfType<PopupPiggyBank>();
        ASSERT_NE(piggy, nullptr);
        EXPECT_FALSE(piggy->IsUnlockedView());
        // The bank has to finish sliding in before its close button is pressed; the wait after the
        // press does the same for its way out.
        runFor(PopupManager::kSlideSeconds + 0.1);
        press(piggy, "Close Button");
        runFor(PopupManager::kSlideSeconds + 0.1);
        // The win dialog must be the sole entry left, which shows that closing the bank removed
        // the bank alone.
        EXPECT_EQ(registeredKinds(), std::vector{PopupObjectType::WinPopup});
        restart();
    }
}

// --- The loss ---

TEST_F(LevelPopupsTest, ALossKeepsTheLifeAndReplayNeedsOne) {
    struct Case {
        int lives;
        bool replays;
    };
    // The replay comes last: it leaves for a new play scene.
    for (const Case c : {Case{0, false}, Case{2, true}}) {
        SCOPED_TRACE(c.lives);
        game().setLifeCount(c.lives);
        game().setPlayingLevel(kLevelNumber);
        auto* popup = open<LosePopup>(kLose);
        ASSERT_NE(popup, nullptr);
        // Opening the dialog does not register it. Code that looks for a LosePopup entry has to
        // let the second of waiting pass first, as the next line does.
        EXPECT_TRUE(registeredKinds().empty());  // it comes a second later
        runFor(1.0 + PopupManager::kSlideSeconds + 0.1);
        EXPECT_EQ(registeredKinds(), std::vector{PopupObjectType::LosePopup});
        EXPECT_EQ(popup->levelText->text, "Level " + std::to_string(kLevelNumber));
        EXPECT_EQ(game().LifeCount(), c.lives);
        for (int i = 0; i < 5; ++i) {
            // The hearts light from the left: with 2 lives those at 0 and 1 are on and the other
            // three off.
            EXPECT_EQ(popup->Lives[static_cast<std::size_t>(i)]->activeSelf(), i < c.lives);
        }
        EXPECT_TRUE(popup->lostLifeText->activeSelf());
        EXPECT_FALSE(popup->unlimitedLifeText->activeSelf());

        press(popup, "Replay Button");
        if (c.replays) {
            EXPECT_TRUE(registeredKinds().empty());
            // The level starts again: a new board.
            const Ref<GameObject> before(&board().gameObject());
            expectLoadingSceneTowards("Gameplay");
            // The reference turns false when its object is destroyed, which proves that the old
            // board went. A look at Board::Instance alone could not tell a new board from the old
            // one.
            EXPECT_FALSE(before);
            EXPECT_NE(Board::Instance, nullptr);
        } else {
            EXPECT_EQ(asked("Popup/Ask For Life Popup"), 1);
            auto* ask = World::Current().FindObjectOfType<AskForLifePopup>();
            ASSERT_NE(ask, nullptr);
            // The ask dialog remembers which dialog sent the player. From the level target dialog
            // the same field reads "level_target".
            EXPECT_EQ(ask->location(), "popup_lose");
            EXPECT_EQ(registeredKinds(),
                      (std::vector{PopupObjectType::LosePopup, PopupObjectType::AskForLifePopup}));
            press(ask, "Close Button");
            runFor(PopupManager::kSlideSeconds + 0.1);
            EXPECT_EQ(registeredKinds(), std::vector{PopupObjectType::LosePopup});
            press(popup, "Close Button");
            runFor(PopupManager::kSlideSeconds + 0.1);
            EXPECT_TRUE(registeredKinds().empty());
        }
        // Neither the loss nor the replay changes the number of lives at this point; the replay
        // merely requires that there is one.
        EXPECT_EQ(game().LifeCount(), c.lives);
        if (!c.replays) {
            restart();
        }
    }
}

// --- What the end dialogs show first ---

// The dialog's panel and veil, as drawn.
bool drawn(const UIPopup& popup) {
    // Both parts must be visible through the whole chain of parents, so an inactive parent counts
    // as hidden. A dialog without a veil counts as not drawn.
    const PopupManager& panel = *popup.Popup.get();
    return panel.gameObject().activeInHierarchy() && panel.Background &&
           panel.Background->activeInHierarchy();
}

// The end dialogs wait a second before they slide in: the last board stays
// in view, and the panel never shows before its texts are filled.
// The end dialogs ask for an interstitial as they open; one shows only once
// the level is past the first ones and the run has played long enough, and
// never after a purchase.
TEST_F(LevelPopupsTest, TheEndDialogsShowAnInterstitialOnlyWhenTheRulesAllow) {
    // Each of the first three cases breaks one rule and must show nothing; the last one meets them
    // all.
    struct Case {
        const char* what;
        int level;
        double playedSeconds;
        bool purchased;
        bool shows;
    };
    const Case cases[] = {
        {"too early in the run", kLevelNumber, 0, false, false},
        {"one of the first levels", 2, 95, false, false},
        {"after a purchase", kLevelNumber, 95, true, false},
        {"past the first-ad delay", kLevelNumber, 95, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The level is not restarted between cases, so the time played adds up: 0, 95, 190 and 285
        // seconds. Only the first case is held back by time; the second and third have played long
        // enough and are stopped by the level and by the purchase.
        runFor(c.playedSeconds);
        game().setPlayingLevel(c.level);
        game().setShowAd(c.purchased ? 0 : 1);
        const int before = ads.interstitialsShown;
        open<LosePopup>(kLose);
        // Checked without a frame in between, so the interstitial has to be requested while the
        // dialog is being opened and not when it slides in.
        EXPECT_EQ(ads.interstitialsShown - before, c.shows ? 1 : 0);
        UIPopupManager::Instance()->DestroyRegistered(PopupObjectType::LosePopup);
        runFor(0.1);
    }
    game().setShowAd(1);
}

TEST_F(LevelPopupsTest, TheEndDialogsAreFilledBeforeTheirFirstFrameAndSlideInASecondLater) {
    struct Case {
        int lives;
        bool unlimited;
    };
    for (const Case c : {Case{3, false}, Case{5, true}}) {
        SCOPED_TRACE(c.lives);
        game().setLifeCount(c.lives);
        // 600 seconds of unlimited lives against none, which decides which of the dialog's two
        // life texts is active.
        game().setLifeUnlimitedTimeLeft(c.unlimited ? 600.0f : 0.0f);
        game().setPlayingLevel(kLevelNumber);
        auto* lose = open<LosePopup>(kLose);
        ASSERT_NE(lose, nullptr);
        EXPECT_EQ(lose->levelText->text, "Level " + std::to_string(kLevelNumber));
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(lose->Lives[static_cast<std::size_t>(i)]->activeSelf(), i < c.lives);
        }
        // Two flags that differ mean exactly one text is on. The next line then says which one.
        EXPECT_NE(lose->lostLifeText->activeSelf(), lose->unlimitedLifeText->activeSelf());
        EXPECT_EQ(lose->unlimitedLifeText->activeSelf(), c.unlimited);
        // The clock reads about 0.02 seconds here, 0.92 after the next wait and 1.12 after the
        // last, so the panel has to appear between the second and the third check.
        runtime.headless().stepFixed(1.0 / 60.0);
        EXPECT_FALSE(drawn(*lose));
        runFor(0.9);
        EXPECT_FALSE(drawn(*lose));
        runFor(0.2);
        EXPECT_TRUE(drawn(*lose));
        press(lose, "Close Button");
        runFor(PopupManager::kSlideSeconds + 0.1);
        restart();
    }
    // The last case left unlimited lives running; they are switched off before the win dialog is
    // tried.
    game().setLifeUnlimitedTimeLeft(0);

    game().setPlayingLevel(kLevelNumber);
    board().score = 2345;
    auto* win = open<WinPopup>("Popup/Win Popup");
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->levelText->text, "Level " + std::to_string(kLevelNumber));
    EXPECT_EQ(win->scoreText->text, "2345");
    runtime.headless().stepFixed(1.0 / 60.0);
    EXPECT_FALSE(drawn(*win));
    runFor(1.1);
    EXPECT_TRUE(drawn(*win));
    // The score was complete before the first frame and must still read the same once the panel is
    // visible.
    EXPECT_EQ(win->scoreText->text, "2345");
}

// --- The friends' band ---

// Logged out, each level dialog offers the login, which starts the social
// network's; logged in, it shows the player beside the friends who reached
// the level, each friend with a send-life button; a login finished while a
// dialog is up rebuilds its band once. The win dialog shares its stars.
TEST_F(LevelPopupsTest, TheFriendsBandOffersALoginOrShowsTheFriendsScores) {
    test::FakeSocialNetwork network;
    // The answer to the profile request is prepared before the login is pressed, because the login
    // sends that request.
    network.answerProfile("1000000000000001", "Ada");
    game().setPlayingLevel(kLevelNumber);
    auto* lose = open<LosePopup>(kLose);
    ASSERT_NE(lose, nullptr);
    runFor(1.1);
    ASSERT_TRUE(lose->social.loginButton && lose->social.friendsArea);
    EXPECT_TRUE(lose->social.loginButton->gameObject().activeInHierarchy());
    EXPECT_FALSE(lose->social.friendsArea->activeSelf());
    press(lose, "Login Button");
    runFor(0.1);
    EXPECT_TRUE(network.loggedIn);
    // The request for the player's own profile is proof that the button went past the network's
    // login and on into the game's own sequence.
    EXPECT_NE(
        std::find(network.requested.begin(), network.requested.end(), "GET /me?fields=id,name"),
        network.requested.end())
        << "the login sequence started";

    // The sequence completes while the dialog is up: the band follows.
    game().setFacebookId("1000000000000001");
    game().setFacebookName("Ada");
    Friend bo;
    bo.setFacebookId("1000000000000002");
    bo.setFacebookName("Bo");
    // An open level two beyond the one being played makes this friend someone who has reached it,
    // which the band requires.
    bo.setOpenLevel(kLevelNumber + 2);
    // The list holds as many entries as the level's number and they are all alike, so the entry
    // for this level reads 2 stars and 900 points.
    bo.mutableLevelStats().assign(static_cast<std::size_t>(kLevelNumber), LevelStats(2, 900, 0));
    game().MyFriends() = {bo};
    // Set last, after the names and the friends are in place: the dialog sees the finished status
    // in its next frame and builds the band from what it finds then.
    LoadManager::Instance()->Status = LoadStatus::Complete;
    runtime.headless().stepFixed(1.0 / 60.0);
    EXPECT_FALSE(lose->social.loginButton->gameObject().activeInHierarchy());
    ASSERT_TRUE(lose->social.friendsArea->activeSelf());
    const auto* scores = lose->social.friendsArea->GetComponentInChildren<FacebookScoreCompare>();
    ASSERT_NE(scores, nullptr);
    // The order counts here: the friend's entry comes first and the player's second, and the name
    // and score checked at index 0 belong to the friend.
    EXPECT_EQ(scores->mProfileIds,
              (std::vector<std::string>{"1000000000000002", "1000000000000001"}));
    EXPECT_EQ(scores->ProfileNames[0]->text, "Bo");
    EXPECT_EQ(scores->ProfileScores[0]->text, "900");

    // A dialog opened logged in shows the scores at once; Share posts the
    // stars of the level.
    board().score = 2345;
    auto* win = open<WinPopup>("Popup/Win Popup");
    ASSERT_NE(win, nullptr);
    runFor(1.1);
    ASSERT_TRUE(win->social.friendsArea->activeSelf());
    EXPECT_NE(win->social.friendsArea->GetComponentInChildren<FacebookScoreCompare>(), nullptr);
    press(win, "Share Button");
    ASSERT_EQ(network.shares.size(), 1u);
    // The expected text takes the stars from the dialog itself, so it checks that the shared
    // number agrees with the one on display.
    EXPECT_NE(network.shares[0].description.find("I earned " + std::to_string(win->Star()) +
                                                 " stars when completing level " +
                                                 std::to_string(kLevelNumber)),
              std::string::npos)
        << network.shares[0].description;
}

// --- The messages ---

TEST(LevelGoalsTest, ALevelFileGivesEachGoalItsPictureAndAmountInStageOrder) {
    using Goals = std::vector<LevelGoals::Goal>;
    struct Case {
        // The first number of an inner list is the kind of goal. Kind 1 goes on with a fruit and
        // an amount, so [1,1,15] asks for 15 of Items/Red; kinds 2, 5, 6 and 7 go straight on to
        // the amount, so [5,10] asks for 10 honey.
        const char* targets;
        // Counted from the cells of the level, not from the target list. Two of them turn into a
        // goal with the amount "2".
        int hiddenObjects;
        Goals goals;
    };
    const Case cases[] = {
        {"[[1,1,15]]", 0, {{"Items/Red", "15"}}},
        {"[[5,10],[1,0,15]]", 0, {{"Tiles/Honey", "10"}, {"Items/Blue", "15"}}},
        {"[[7,16],[6,14],[2,30]]",
         0,
         {{"Tiles/MilkBox", "16"}, {"Items/Biscuit4", "14"}, {"Tiles/Chocolate3", "30"}}},
        {"[[3,40,2,4]]", 0, {{"Characters/Boss", "100%"}}},
        // The hidden objects come on stage first, whatever the list says.
        {"[[1,5,20]]", 2, {{"Hidden/Picture1", "2"}, {"Items/Orange", "20"}}},
        // Kinds and fruits the game does not know make no goal.
        {"[[1,9,5],[4,3],[8,1],[2]]", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.targets);
        boardtest::Level level(4, 4);
        level.targets = c.targets;
        for (int k = 0; k < c.hiddenObjects; ++k) {
            // Objects are placed two cells apart, at 0 and 2. A third would land at 4, outside a 4
            // by 4 level whose last index is 3.
            level.set(boardtest::Level::HIDDEN, 0, 2 * k, 35);
        }
        const LevelData data = LevelData::Parse(level.json(), "test", 10, 10);
        EXPECT_EQ(LevelGoals::FromLevel(data), c.goals);
    }
    // A level the game has no file for shows no goals rather than failing.
    EXPECT_TRUE(LevelGoals::FromLevelFile(99999).empty());
}

TEST_F(LevelPopupsTest, TheStartMessageShowsTheLevelsGoalsForThreeSeconds) {
    const std::pair<LevelType, const char*> cases[] = {
        {LevelType::Order, "Fill the baskets of the orchard folk!"},
        {LevelType::Chocolate, "Clear away all the chocolate!"},
        {LevelType::IceCream, "Find the treasures hidden under the blockers!"},
        {LevelType::Fighting, "Knock out the greedy boss!"},
        {LevelType::None, ""}};
    // The line of text follows the level type while the row of goals stays the same in all five
    // cases. The type None is left without a line.
    for (const auto& [type, line] : cases) {
        SCOPED_TRACE(static_cast<int>(type));
        game().setPlayingLevelType(type);
        game().setPlayingLevel(12);
        auto* popup = open<TargetMessagePopup>("Popup/Target Message Popup");
        ASSERT_NE(popup, nullptr);
        // The number comes from the playing level set above, although the board on stage is still
        // the quiet level.
        EXPECT_EQ(popup->levelText->text, "Level 12");
        // The quiet level's one order: 99 oranges.
        EXPECT_EQ(shownGoals(popup->goals),
                  (std::vector<LevelGoals::Goal>{{"Items/Orange", "99"}}));
        EXPECT_EQ(popup->goals.text->text, line);
        // PAUSED is one bit of the state, so it is tested with a mask and other bits may be set
        // beside it. The board must be released once the message has left.
        EXPECT_TRUE(board().state & Board::PAUSED);
        // After the slide in, 2.9 of the three seconds have passed and the message must still be
        // up. The next wait goes to 3.1 seconds plus the slide out, after which it must be gone.
        runFor(PopupManager::kSlideSeconds + 2.9);
        EXPECT_EQ(registeredKinds(), std::vector{PopupObjectType::TargetMessagePopup});
        runFor(0.2 + PopupManager::kSlideSeconds);
        EXPECT_TRUE(registeredKinds().empty());
        EXPECT_FALSE(board().state & Board::PAUSED);
    }
}

// --- The level target dialog ---

class LevelTargetPopupTest : public LevelPopupsTest {
protected:
    // Writes the player's progress first and then makes the dialog, which reads it while opening.
    // This dialog comes from CreatePopupPool, with a name that lacks the "Popup/" prefix, and so
    // does not go through open().
    LevelTargetPopup* openTarget(int openLevel, int level = 9, int star = 2) {
        game().setOpenLevel(openLevel);
        game().SetPlayingLevelInfo(level, star, LevelType::Order);
        GameObject* root = UIPopupManager::Instance()->CreatePopupPool("Level Target Popup");
        return root ? root->GetComponent<LevelTargetPopup>() : nullptr;
    }
};

TEST_F(LevelTargetPopupTest, BoostersUnlockByTheOpenLevelAndAreChosenOnlyWhenOwned) {
    struct Case {
        // The four values show the steps: the bomb is locked at 7 and unlocked at 8, the stripped
        // booster unlocks after 8 and by 12, the wrapped one after 12 and by 20.
        int openLevel;
        bool bomb, stripped, wrapped;  // unlocked
    };
    const Case cases[] = {{7, false, false, false},
                          {8, true, false, false},
                          {12, true, true, false},
                          {20, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.openLevel);
        // Owning 2, 0 and 1 makes the three boosters behave differently once unlocked: the bomb
        // and the wrapped one can be chosen, the stripped one cannot.
        game().setBeginBoosterBomb(2);
        game().setBeginBoosterStripped(0);
        game().setBeginBoosterWrapped(1);
        auto* popup = openTarget(c.openLevel);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->levelText->text, "Level 9");
        // Two stars are held, so index 1, the second star, is on and index 2 is off.
        EXPECT_TRUE(popup->stars[1]->activeSelf());
        EXPECT_FALSE(popup->stars[2]->activeSelf());
        // Level 9 asks for 10 honey and 15 blueberries.
        EXPECT_EQ(shownGoals(popup->goals),
                  (std::vector<LevelGoals::Goal>{{"Tiles/Honey", "10"}, {"Items/Blue", "15"}}));
        EXPECT_EQ(popup->bomb.unlocked->activeSelf(), c.bomb);
        EXPECT_EQ(popup->bomb.locked->activeSelf(), !c.bomb);
        EXPECT_EQ(popup->stripped.unlocked->activeSelf(), c.stripped);
        EXPECT_EQ(popup->wrapped.unlocked->activeSelf(), c.wrapped);
        EXPECT_EQ(popup->bomb.count->text, "2");
        // The video offer shows from level 8.
        EXPECT_EQ(popup->adsButton->activeSelf(), c.openLevel >= 8);

        // At open level 7 all three are locked, and these presses must neither choose anything nor
        // open the shop.
        press(popup, "Bomb Button");
        press(popup, "Stripped Button");  // none owned: the shop, not a choice
        press(popup, "Wrapped Button");
        EXPECT_EQ(popup->IsChosen(BeginBoosterType::BOMB), c.bomb);
        EXPECT_FALSE(popup->IsChosen(BeginBoosterType::STRIPED));
        EXPECT_EQ(popup->IsChosen(BeginBoosterType::WRAPPED), c.wrapped);
        EXPECT_EQ(popup->bomb.used->activeSelf(), c.bomb);
        // A count shows on an unlocked booster not chosen; a locked one shows only its lock.
        EXPECT_EQ(popup->stripped.count->gameObject().activeSelf(), c.stripped);
        // Hidden in all four cases for two different reasons: at open level 7 the bomb is locked,
        // and in the others it has just been chosen.
        EXPECT_FALSE(popup->bomb.count->gameObject().activeSelf());
        EXPECT_EQ(asked("Popup/Popup BeginBooster Shop"), c.stripped ? 1 : 0);
        EXPECT_EQ(game().BeginBoosterBomb(), 2);  // choosing takes nothing yet
        // A second press takes the choice back. At open level 7 the bomb was never chosen and
        // stays that way.
        press(popup, "Bomb Button");
        EXPECT_FALSE(popup->IsChosen(BeginBoosterType::BOMB));
        restart();
    }
}

TEST_F(LevelTargetPopupTest, PlayTakesTheChosenBoostersAndNeedsALife) {
    game().setBeginBoosterBomb(2);
    game().setBeginBoosterWrapped(1);
    game().setLifeCount(0);
    auto* popup = openTarget(25);
    ASSERT_NE(popup, nullptr);
    press(popup, "Bomb Button");
    // Without a life, Play leads to the ask dialog and the chosen bomb is not taken: the stock
    // stays at 2. The level dialog and its choice survive the detour, as the second Play shows.
    press(popup, "Play Button");
    EXPECT_EQ(asked("Popup/Ask For Life Popup"), 1);
    auto* ask = World::Current().FindObjectOfType<AskForLifePopup>();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->location(), "level_target");
    EXPECT_EQ(game().BeginBoosterBomb(), 2);
    press(ask, "Close Button");
    runFor(PopupManager::kSlideSeconds + 0.1);

    game().setLifeCount(3);
    // Cleared so that the "level_play" event found below must come from the second press.
    analytics.clear();
    press(popup, "Play Button");
    // One bomb is taken when the level really starts, 2 to 1. The wrapped booster is owned but was
    // not chosen, so its stock and its flag remain untouched.
    EXPECT_EQ(game().BeginBoosterBomb(), 1);
    EXPECT_EQ(game().BeginBoosterWrapped(), 1);
    EXPECT_TRUE(game().IsBeginBoosterBombActive);
    EXPECT_FALSE(game().IsBeginBoosterWrappedActive);
    EXPECT_NE(analytics.last("level_play"), nullptr);
    EXPECT_TRUE(registeredKinds().empty());
    const Ref<GameObject> before(&board().gameObject());
    expectLoadingSceneTowards("Gameplay");
    EXPECT_FALSE(before);  // a new play scene
    EXPECT_NE(Board::Instance, nullptr);
}

// The video's prize card hides the goal's box under it, and its two lines
// sit on its cream face, clear of the wooden frame.
TEST_F(LevelTargetPopupTest, TheVideoPrizeCardCoversTheGoalAndKeepsItsTextOffTheFrame) {
    // The frame's wood and shadow, from the card's edge, in canvas units.
    constexpr float kFrame = 28;
    game().setBeginBoosterBomb(0);
    auto* popup = openTarget(25);
    ASSERT_NE(popup, nullptr);
    press(popup, "Ads Button");
    watchVideo();
    ASSERT_TRUE(popup->rewardPanel->activeSelf());
    // The card's rectangle drawn in by the width of the frame on all sides, which leaves the area
    // where the text may stand.
    const Rect face = test::ScreenRect(*popup->rewardPanel, kFrame);
    const Rect text = test::ScreenRect(popup->rewardText->gameObject(), 0);
    EXPECT_GE(text.x, face.x);
    EXPECT_GE(text.y, face.y);
    EXPECT_LE(text.x + text.width, face.x + face.width);
    EXPECT_LE(text.y + text.height, face.y + face.height);
    const Rect card = test::ScreenRect(*popup->rewardPanel, 0);
    int goalBoxes = 0;
    for (const UIImage* box : popup->gameObject().GetComponentsInChildren<UIImage>()) {
        // Other boxes in the dialog may bear the same name, so the goal's box is told apart by
        // having the same parent as the prize card.
        if (box->gameObject().name() == "Inset" &&
            box->transform().parent() == popup->rewardPanel->transform().parent()) {
            const Rect goal = test::ScreenRect(box->gameObject(), 0);
            ++goalBoxes;
            EXPECT_LE(card.x, goal.x);
            EXPECT_LE(card.y, goal.y);
            EXPECT_GE(card.x + card.width, goal.x + goal.width);
            EXPECT_GE(card.y + card.height, goal.y + goal.height);
        }
    }
    // Without this count the test would pass even if no box had been found and nothing compared.
    EXPECT_EQ(goalBoxes, 1);
}

TEST_F(LevelTargetPopupTest, AVideoGivesOneBoosterNotYetChosenOrAnyWhenAllAre) {
    game().setBeginBoosterBomb(1);
    game().setBeginBoosterStripped(1);
    game().setBeginBoosterWrapped(0);
    auto* popup = openTarget(25);
    ASSERT_NE(popup, nullptr);
    press(popup, "Bomb Button");
    press(popup, "Stripped Button");
    press(popup, "Ads Button");
    watchVideo();
    // Wrapped is the only one not chosen.
    EXPECT_TRUE(popup->IsChosen(BeginBoosterType::WRAPPED));
    // The prize is added to the stock and chosen in one go: the wrapped booster goes from 0 to 1
    // and counts as picked without a press.
    EXPECT_EQ(game().BeginBoosterWrapped(), 1);
    EXPECT_TRUE(popup->rewardPanel->activeSelf());
    EXPECT_EQ(popup->rewardText->text, "You will start level with Wrapped Fruit!");
    EXPECT_NE(analytics.last("view_ads_to_begin_booster"), nullptr);

    // One of each kind by now, so the total is 3. The second video raises it to 4 and the third,
    // closed early, must leave it at 4.
    const int total =
        game().BeginBoosterBomb() + game().BeginBoosterStripped() + game().BeginBoosterWrapped();
    awaitNextVideo();
    press(popup, "Ads Button");  // all three chosen: one more of any
    watchVideo();
    EXPECT_EQ(
        game().BeginBoosterBomb() + game().BeginBoosterStripped() + game().BeginBoosterWrapped(),
        total + 1);

    ads.video = FakeAds::Video::ClosesEarly;
    awaitNextVideo();
    press(popup, "Ads Button");
    watchVideo();
    // Three videos really ran, so the unchanged total below comes from the early close and not
    // from a press that found no video.
    EXPECT_EQ(ads.videosShown, 3);
    EXPECT_EQ(
        game().BeginBoosterBomb() + game().BeginBoosterStripped() + game().BeginBoosterWrapped(),
        total + 1);

    // The offer's picture turns every second.
    const int shown = popup->DisplayedAdsBooster();
    runtime.headless().runFor(1.05, HeadlessBackend::Mode::Fixed(1.0 / 60));
    // There are three pictures, numbered 0 to 2, so after the last the turn goes back to 0.
    EXPECT_EQ(popup->DisplayedAdsBooster(), (shown + 1) % 3);
}

// The videos of the level dialog and of the continue offer answer once
// their dialog is gone: no booster, no moves, nothing logged.
TEST_F(LevelTargetPopupTest, AVideoThatAnswersAfterItsDialogHasGoneGivesNothing) {
    // A held video stays open until the test itself calls earn() and close(), which makes room to
    // remove the dialog in between.
    ads.video = FakeAds::Video::Held;
    for (const bool continueOffer : {false, true}) {
        SCOPED_TRACE(continueOffer ? "the continue offer" : "the level dialog");
        awaitNextVideo();
        GameObject* dialog = nullptr;
        if (continueOffer) {
            runOutOfMoves();
            auto* revive = open<UIPopupContinue>("Popup/Popup_Continue");
            ASSERT_NE(revive, nullptr);
            press(revive, "Revive Button");
            dialog = &revive->gameObject();
        } else {
            auto* target = openTarget(25);
            ASSERT_NE(target, nullptr);
            press(target, "Ads Button");
            dialog = &target->gameObject();
        }
        // Taken after the press and before the dialog goes, so any later difference can only come
        // from the video's answer.
        const int boosters = game().BeginBoosterBomb() + game().BeginBoosterStripped() +
                             game().BeginBoosterWrapped();
        const int moves = board().moves;
        Destroy(dialog);
        // A few frames pass so that the dialog is gone before the answer arrives.
        runFor(0.05);

        // The reward is reported first and the close second, as for a video watched to its end.
        // The answer is therefore a valid one, and only the missing dialog keeps the prize from
        // being given.
        ads.earn();
        ads.close();
        watchVideo();
        EXPECT_EQ(game().BeginBoosterBomb() + game().BeginBoosterStripped() +
                      game().BeginBoosterWrapped(),
                  boosters);
        EXPECT_EQ(board().moves, moves);
        EXPECT_EQ(analytics.last("view_ads_to_begin_booster"), nullptr);
        EXPECT_EQ(analytics.last("view_ads_to_continue"), nullptr);
        // The video itself was watched through.
        EXPECT_NE(analytics.last(AnalyticsEventID::VIEW_ADS_REWARDED_VIDEO_SUCCESS), nullptr);
    }
}

// --- Lives for coins, for a video, or from friends ---

class AskForLifePopupTest : public LevelPopupsTest {
protected:
    // The lose dialog up with no life left, and the ask dialog over it.
    AskForLifePopup* askFromLosePopup() {
        // With no life left, Replay opens the ask dialog instead of starting the level. The waits
        // cover the second before the lose dialog appears and both slides; the result is null if
        // no ask dialog came up.
        game().setLifeCount(0);
        lose = open<LosePopup>(kLose);
        runFor(1.0 + PopupManager::kSlideSeconds + 0.1);
        press(lose, "Replay Button");
        runFor(PopupManager::kSlideSeconds + 0.1);
        return World::Current().FindObjectOfType<AskForLifePopup>();
    }
    // Kept so that tests can look at the hearts under the ask dialog. It points into the current
    // scene, so it holds only until restart() and is set again by the next askFromLosePopup().
    LosePopup* lose = nullptr;
};

TEST_F(AskForLifePopupTest, ARefillCostsTwentyFiveCoinsOnlyWhenThePlayerHasThem) {
    struct Case {
        int coins;
        bool bought;
    };
    for (const Case c : {Case{25, true}, Case{24, false}}) {
        SCOPED_TRACE(c.coins);
        game().setCoin(c.coins);
        // The log lives through both cases. Without clearing it, the "popup_life_bought" of the
        // first case would still be found in the second, which expects none.
        analytics.clear();
        AskForLifePopup* ask = askFromLosePopup();
        ASSERT_NE(ask, nullptr);
        EXPECT_EQ(ask->RefillTextMesh->text, "Refill\n+5 lives for\n25 coins");
        ASSERT_NE(analytics.last("popup_life_show"), nullptr);
        const std::string session = game().SessionID();

        press(ask, "Buy Button");
        if (c.bought) {
            press(ask, "Buy Button");  // a second tap while it slides out buys nothing more
        }
        runFor(PopupManager::kSlideSeconds + 0.1);
        if (c.bought) {
            EXPECT_EQ(game().Coin(), 0);
            // From 0 lives the refill gives the full five, and the coins go from 25 to 0. A second
            // charge for the second tap would not fit into 25 coins.
            EXPECT_EQ(game().LifeCount(), 5);
            EXPECT_NE(game().SessionID(), session);
            EXPECT_NE(analytics.last("popup_life_bought"), nullptr);
            EXPECT_EQ(registeredKinds(), std::vector{PopupObjectType::LosePopup});
            // The lose dialog was filled while the player had no life, so it has to update its
            // hearts when the refill happens above it.
            for (GameObject* life : lose->Lives) {
                EXPECT_TRUE(life->activeSelf());
            }
        } else {
            EXPECT_EQ(game().Coin(), 24);
            EXPECT_EQ(game().LifeCount(), 0);
            EXPECT_EQ(asked("Popup/Shop Popup"), 1);
            EXPECT_EQ(analytics.last("popup_life_bought"), nullptr);
            // The coin shop opens over it; it stays up until closed.
            EXPECT_EQ(registeredKinds(),
                      (std::vector{PopupObjectType::LosePopup, PopupObjectType::AskForLifePopup,
                                   PopupObjectType::ShopPopup}));
            auto* coinShop = World::Current().FindObjectOfType<ShopPopup>();
            ASSERT_NE(coinShop, nullptr) << "the coin shop is not on screen";
            press(coinShop, "Close Button");
            runFor(PopupManager::kSlideSeconds + 0.1);
            EXPECT_EQ(registeredKinds(),
                      (std::vector{PopupObjectType::LosePopup, PopupObjectType::AskForLifePopup}));
        }
        restart();
    }
}

TEST_F(AskForLifePopupTest, AWatchedVideoGivesTheRemoteNumberOfLivesUpToFive) {
    // With 0 lives and 1 per video the player ends at 1; with 3 lives and 4 per video the sum of 7
    // is held at 5.
    struct Case {
        int lives, adsForLife, after;
    };
    for (const Case c : {Case{0, 1, 1}, Case{3, 4, 5}}) {
        SCOPED_TRACE(c.adsForLife);
        game().mutableRemoteConfigData().AdsForLife = c.adsForLife;
        AskForLifePopup* ask = askFromLosePopup();
        ASSERT_NE(ask, nullptr);
        // Set only now, because the ask dialog opens from Replay at 0 lives. The reward has to be
        // added to the number held when the video ends.
        game().setLifeCount(c.lives);
        press(ask, "Ad Button");
        runFor(PopupManager::kSlideSeconds + 0.1);
        EXPECT_EQ(game().LifeCount(), c.after);
        EXPECT_NE(analytics.last("view_ads_to_reward_life"), nullptr);
        for (std::size_t i = 0; i < lose->Lives.size(); ++i) {
            EXPECT_EQ(lose->Lives[i]->activeSelf(), static_cast<int>(i) < c.after);
        }
        restart();
    }
}

TEST_F(AskForLifePopupTest, AVideoThatIsNotWatchedAndAskingOutsideTheMapGiveNothing) {
    ads.video = FakeAds::Video::ClosesEarly;
    AskForLifePopup* ask = askFromLosePopup();
    ASSERT_NE(ask, nullptr);
    press(ask, "Ad Button");
    watchVideo();
    // One video did run, so the missing life is due to its early close. The ask dialog stays up
    // and the player can choose another way.
    EXPECT_EQ(ads.videosShown, 1);
    EXPECT_EQ(registeredKinds(),
              (std::vector{PopupObjectType::LosePopup, PopupObjectType::AskForLifePopup}));

    press(ask, "Ask Button");  // friends are asked from the map only
    runFor(PopupManager::kSlideSeconds + 0.1);
    EXPECT_EQ(game().LifeCount(), 0);
    // Asking for help closes the ask dialog even though it gives nothing here, and the lose dialog
    // is left on its own.
    EXPECT_EQ(registeredKinds(), std::vector{PopupObjectType::LosePopup});
}

}  // namespace
}  // namespace orchard
