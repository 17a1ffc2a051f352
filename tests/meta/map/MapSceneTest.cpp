/*
 * Runs the level map without a display and checks what a player would see on it: level buttons,
 * avatar, banner, header and the dialogs it asks for. A test first writes the player record,
 * preferences or screen size, then opens the map, because the map reads them as it starts. After
 * that it presses buttons or calls the map's handlers, steps simulated time, and reads widgets,
 * coins, lives or the list of requested popups. The game, popup manager, preferences and input are
 * reached through global access points, so tests that loop over cases start a new run for each
 * case that needs a clean record.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/TestAdOverlay.h"
#include "app/GameRuntime.h"
#include "meta/economy/AskForLifePopup.h"
#include "meta/economy/DailyRewardsInterface.h"
#include "meta/economy/LuckySpinPopup.h"
#include "meta/map/CoinsArriving.h"
#include "meta/map/HeaderBarGroup.h"
#include "meta/map/LevelUiManager.h"
#include "meta/map/MapScene.h"
#include "meta/map/MapSceneManager.h"
#include "meta/popups/PopupManager.h"
#include "meta/popups/UIPopupManager.h"
#include "meta/scenes/CanvasAutoScaler.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/render/Canvas.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Sprites.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIImage.h"
#include "platform/render/UIScrollView.h"
#include "platform/render/UIText.h"
#include "platform/services/SocialNetwork.h"
#include "platform/services/StorePage.h"
#include "social/Friend.h"
#include "social/LoadManager.h"
#include "state/BuildSettings.h"
#include "state/GameConfig.h"
#include "state/GameManager.h"
#include "state/LifeManager.h"
#include "state/ResourcePrefab.h"
#include "tests/platform/render/ScreenRect.h"

namespace orchard {
namespace {

// One frame at sixty a second. Stepping this much lets work due on the next update happen without
// moving an animation far.
constexpr double kFrame = 1.0 / 60;

using test::Middle;
using test::Overlap;
using test::ScreenRect;

// A social network whose login the test answers; it counts the pleas for
// lives its request dialog was asked to send, and answers no graph request.
class FakeSocial : public SocialNetwork {
public:
    // Both IsLoggedIn and CurrentAccessToken read this flag, so they cannot disagree. Logging in
    // does not set it: the test sets it before answering the login.
    bool loggedIn = false;
    // Counts only the pleas that name no receiver; requests keeps every dialog request, whatever
    // its content.
    int asks = 0;
    std::vector<AppRequestContent> requests;
    // Holds the login's callback until the test calls it. Setting it back to null lets a test
    // prove that a later action asked for a new login.
    std::function<void(const LoginResult&)> pendingLogin;

    bool IsInitialized() override { return true; }
    void Init(std::function<void()> onInitComplete) override { onInitComplete(); }
    void ActivateApp() override {}
    bool IsLoggedIn() override { return loggedIn; }
    void LogInWithReadPermissions(const std::vector<std::string>&,
                                  std::function<void(const LoginResult&)> done) override {
        // Kept instead of called, so a test can look at the map while the login is still open and
        // then choose its outcome.
        pendingLogin = std::move(done);
    }
    void LogOut() override { loggedIn = false; }
    // The callback is dropped, so nothing that waits for a graph answer moves on by itself. This
    // is why the refill test sets LoadManager's status by hand.
    void GraphRequest(const std::string&, GraphMethod,
                      std::function<void(const GraphResult&)>) override {}
    void AppRequestDialog(const AppRequestContent& content,
                          std::function<void(bool sent)>) override {
        // The condition adds 1 or 0: a request with other data, or one addressed to somebody, is
        // recorded below but not counted as a plea.
        asks += content.data == "ASKFOR" && !content.to;
        requests.push_back(content);
    }
    void ShareLinkDialog(const ShareLinkContent&, std::function<void(bool shared)>) override {}
    std::optional<AccessToken> CurrentAccessToken() override {
        return loggedIn ? std::optional<AccessToken>(AccessToken{"token", "1000000000000001"})
                        : std::nullopt;
    }
    void FetchPicture(const std::string&,
                      std::function<void(std::optional<std::string> png)>) override {}
};

// A map of a given number of level buttons over a player record set by the
// test, in a headless run whose device clock starts at noon.
class MapSceneTest : public testing::Test {
protected:
    // A fixed start lets tests work out exact ages for stored times. The result is dereferenced
    // unchecked because the date is a constant, valid one.
    static DateTime Noon() { return *DateTime::FromCivil(2026, 12, 24, 12, 0, 0); }

    // The run exists before a test body begins, so a test may set the record in its first line.
    MapSceneTest() { restart(); }
    ~MapSceneTest() override {
        // The store page and social network are locals of the test bodies, already gone when this
        // runs, so their installed pointers are replaced here. Members are destroyed after this
        // body, so the runtime is still alive during these calls.
        Log::SetConsoleEnabled(true);
        StorePage::Install(nullptr);
        SocialNetwork::Install(nullptr);
    }

    // A new run of the app, with a new save and preferences.
    void restart() {
        // The map belongs to the old run, so the pointer is dropped before that run is destroyed.
        m_map = nullptr;
        // Without this reset, make_unique would build the new runtime before the assignment
        // destroyed the old one, and two would be alive at once.
        m_runtime.reset();
        m_runtime = std::make_unique<GameRuntime>(GameRuntime::Options{.deviceClockStart = Noon()});
        Log::SetConsoleEnabled(false);
    }
    // Looked up on each call and not stored, because restart() replaces the run behind it.
    GameManager& game() { return *GameManager::Instance(); }
    // Wins levels 1..stars.size() with those stars; OpenLevel follows.
    void played(const std::vector<int>& stars) {
        // Levels count from 1 and the vector from 0, so {3, 1, 2} gives level 1 three stars, level
        // 2 one and level 3 two. An empty vector wins nothing but still clears the flag below.
        for (std::size_t i = 0; i < stars.size(); ++i) {
            game().SetLevel(static_cast<int>(i) + 1, stars[i], 1000);
        }
        // A first win leaves this flag set, which would make the avatar walk when the map opens.
        // Tests that want the walk make their last win with SetLevel directly.
        game().IsUnlockNewLevel = false;
    }
    // The map with `buttons` levels, its start run.
    MapSceneManager& open(int buttons) {
        // A second call builds another canvas and map in the same run, which tests use as a later
        // visit: record and preferences carry over, and m_map points to the newer map.
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasAutoScaler>();
        // Called for its effect alone, ahead of the map, since the map's buttons and automatic
        // dialogs send their requests to this manager.
        UIPopupManager::Instance();
        m_map = BuildMap(&canvas->transform(), buttons);
        // The map's start runs in this frame, so anything it should read must be set before open()
        // is called.
        step(kFrame);
        return *m_map;
    }
    void step(double seconds) { m_runtime->headless().runFor(seconds, HeadlessBackend::Mode{}); }
    // LevelButton returns null for a number without a button, so ask only for levels from 1 to the
    // count given to open().
    LevelUiManager& button(int level) { return *m_map->LevelButton(level); }
    // The list keeps requests in the order they were made, so it shows what was asked for, not
    // which dialogs are open now.
    std::vector<std::string> requested() { return UIPopupManager::Instance()->requestedPopups(); }
    long requestedCount(const std::string& popup) {
        // requested() returns a new vector on each call, so one copy is held for both iterators.
        const auto all = requested();
        return std::count(all.begin(), all.end(), popup);
    }
    // Picture k stands for k + 1 stars: with only StarImages[1] active the result is 2, and with
    // none active it is 0. A second active picture fails the test, because shown is no longer 0
    // when it is reached.
    static int shownStars(const LevelUiManager& level) {
        int shown = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            if (level.StarImages[k]->activeSelf()) {
                EXPECT_EQ(shown, 0) << "one star picture at most";
                shown = static_cast<int>(k) + 1;
            }
        }
        return shown;
    }

    // Owns the whole run; m_map is only a pointer into it and is valid until the next restart().
    std::unique_ptr<GameRuntime> m_runtime;
    MapSceneManager* m_map = nullptr;
};

TEST_F(MapSceneTest, ButtonsShowTheRecordAndOnlyOpenLevelsOpenTheirDialog) {
    const std::vector<int> stars = {3, 1, 2};
    // Three wins put the open level at 3, so buttons 1 to 3 are complete, 4 is the one to play and
    // 5 to 12 are locked.
    played(stars);
    MapSceneManager& map = open(12);
    // The map sets this itself from the number of its buttons.
    EXPECT_EQ(GameConfig::MaxLevel, 12);
    for (int level = 1; level <= 12; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const LevelUiManager& b = button(level);
        EXPECT_EQ(b.Level, level);
        EXPECT_EQ(b.LevelText->text, std::to_string(level));
        const LevelStatus expected = level <= 3   ? LevelStatus::Complete
                                     : level == 4 ? LevelStatus::Active
                                                  : LevelStatus::Lock;
        EXPECT_EQ(b.Status, expected);
        EXPECT_EQ(b.Button->interactable, expected != LevelStatus::Lock);
        EXPECT_EQ(shownStars(b), level <= 3 ? stars[static_cast<std::size_t>(level - 1)] : 0);
    }
    // A locked level opens nothing, even pressed from code.
    button(5).Button->onClick();
    // Calling onClick bypasses the interactable flag, so the empty list shows that the press
    // handler checks the lock on its own.
    EXPECT_TRUE(requested().empty());
    button(2).Button->onClick();
    EXPECT_EQ(requested(), std::vector<std::string>{ResourcePrefab::ResourceLevelTargetPopup});
    EXPECT_EQ(game().PlayingLevel(), 2);
    // Level 2 was won with one star, so this shows that the pressed level's own record is carried
    // into play.
    EXPECT_EQ(game().PlayingStar(), 1);
    // Refreshed again (as after a login): the same buttons, the same count.
    map.HandleLevelUi();
    // A refresh that appended its buttons would leave 36 in the list after the start and two more
    // passes.
    map.HandleLevelUi();
    EXPECT_EQ(GameConfig::MaxLevel, 12);
    EXPECT_EQ(map.m_listLevel.size(), 12u);
}

TEST_F(MapSceneTest, EachLevelKindHasItsPictureInEachState) {
    // Thirteen wins make 1 to 13 complete and 14 the active level, with the rest locked. The rows
    // below are picked so that the four kinds appear on both sides of that border.
    played(std::vector<int>(13, 2));
    open(20);
    // The shipped list: 1-11 orders, then chocolate, boss, ice cream,
    // order, chocolate, boss, ice cream; 19 and 20 are beyond it.
    const struct {
        int level;
        LevelType type;
        const char* sprite;
    } cases[] = {
        {1, LevelType::Order, "Map/LevelOrderComplete"},
        {12, LevelType::Chocolate, "Map/LevelChocolateComplete"},
        {13, LevelType::Fighting, "Map/LevelFightingComplete"},
        {14, LevelType::IceCream, "Map/LevelIceCreamActive"},
        {15, LevelType::Order, "Map/LevelOrderLocked"},
        {16, LevelType::Chocolate, "Map/LevelChocolateLocked"},
        {17, LevelType::Fighting, "Map/LevelFightingLocked"},
        {18, LevelType::IceCream, "Map/LevelIceCreamLocked"},
        {19, LevelType::None, "Map/LevelOrderLocked"},
    };
    // A level past the end of the list has type None, yet it still wears the locked order picture.
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        EXPECT_EQ(button(c.level).Type, c.type);
        EXPECT_EQ(button(c.level).Face->sprite.name, c.sprite);
        EXPECT_FALSE(button(c.level).Face->sprite.empty()) << "the atlas has the picture";
    }
}

TEST_F(MapSceneTest, AfterAFirstWinTheAvatarWalksOnAndThenOpensTheNextLevel) {
    // Nothing is won here, but the call clears the unlock flag, so the one win that follows is
    // what starts the walk.
    played({});
    game().SetLevel(1, 3, 5000);
    game().IsOpenNewNextLevel = true;
    MapSceneManager& map = open(12);
    ASSERT_TRUE(map.IsAnimatingMoveNextLevel);
    Transform& avatar = map.m_userAvatar->transform();
    // The avatar already hangs from level 2's slot while it still stands at level 1. The walk
    // therefore ends when its local offset reaches zero, which is checked further down.
    EXPECT_EQ(avatar.parent(), &button(2).AvatarSlot->transform());
    EXPECT_EQ(map.m_vfxCurrentLevel->transform().parent(), &button(2).MarkSlot->transform());
    const Vec2 won = button(1).AvatarSlot->transform().position();
    EXPECT_NEAR(avatar.position().x, won.x, 1e-3);
    EXPECT_NEAR(avatar.position().y, won.y, 1e-3);
    // Presses while it walks do nothing.
    button(1).Button->onClick();
    button(2).Button->onClick();
    step(0.4);
    EXPECT_NEAR(avatar.position().y, won.y, 1e-3) << "it waits half a second first";
    EXPECT_TRUE(requested().empty());
    // With the 0.4 seconds above this makes 1.35 seconds, so the half-second wait and the walk
    // together must fit in that time.
    step(0.95);
    EXPECT_FALSE(map.IsAnimatingMoveNextLevel);
    // Both flags are used up by the walk; left set, they would make the next visit to the map walk
    // again.
    EXPECT_FALSE(game().IsUnlockNewLevel);
    EXPECT_FALSE(game().IsOpenNewNextLevel);
    EXPECT_NEAR(avatar.localPosition.x, 0, 1e-3);
    EXPECT_NEAR(avatar.localPosition.y, 0, 1e-3);
    // Exactly one request: it comes from the end of the walk, and the two presses made during it
    // were not saved up for later.
    EXPECT_EQ(requested(), std::vector<std::string>{ResourcePrefab::ResourceLevelTargetPopup});
    EXPECT_EQ(game().PlayingLevel(), 2);
    step(0.5);
    EXPECT_GT(avatar.localScale.x, 1.0f) << "and pulses where it stands";
}

TEST_F(MapSceneTest, TheFirstFullPiggyBankOpensInsteadOfTheNextLevel) {
    game().SetLevel(1, 2, 5000);
    game().IsOpenNewNextLevel = true;
    // This one flag is the difference from the walk test above: the walk still runs, but a
    // different dialog follows it.
    game().IsFirstTimeShowPiggyBankSystem = true;
    open(12);
    // Longer than the 1.35 seconds in which the walk test sees the avatar arrive, so the dialog
    // after it has been requested.
    step(1.4);
    EXPECT_EQ(requested(), std::vector<std::string>{ResourcePrefab::ResourcePopupPiggyBank});
    EXPECT_TRUE(game().IsOpenNewNextLevel) << "the bank's closing opens the level later";
}

TEST_F(MapSceneTest, WithEveryLevelWonTheAvatarStandsOnTheLastWithoutAWalk) {
    // Only the first eleven wins go through played(), which clears the unlock flag; the twelfth is
    // made directly so that the flag stays set.
    played(std::vector<int>(11, 3));
    game().SetLevel(12, 3, 5000);
    game().IsOpenNewNextLevel = true;
    // Makes sure a walk is really due, so that its absence below comes from there being no
    // thirteenth button to walk to.
    ASSERT_TRUE(game().IsUnlockNewLevel);
    MapSceneManager& map = open(12);
    EXPECT_FALSE(map.IsAnimatingMoveNextLevel);
    EXPECT_EQ(map.m_userAvatar->transform().parent(), &button(12).AvatarSlot->transform());
    button(3).Button->onClick();
    // One press gives a count of one, so the map's start did not open a level dialog of its own.
    EXPECT_EQ(requestedCount(ResourcePrefab::ResourceLevelTargetPopup), 1) << "presses work";
}

// Wherever the path swings, the avatar's pin, even at the top of its pulse,
// leaves the next level's number readable, and its own.
TEST_F(MapSceneTest, TheAvatarsPinHidesNoLevelNumber) {
    MapSceneManager& map = open(20);
    // Stops at 19 because each round also reads the number of the level above, and button 20 is
    // the last.
    for (int level = 1; level < 20; ++level) {
        SCOPED_TRACE("on level " + std::to_string(level));
        // The open level is the last one won, so level - 1 puts the avatar on level.
        game().setOpenLevel(level - 1);
        // Places the avatar again on the same map, which saves building twenty maps.
        map.SetupUserAvatar();
        step(1.0);  // the pulse at its largest
        const Rect pin = ScreenRect(*map.m_userAvatar);
        for (const int other : {level, level + 1}) {
            EXPECT_FALSE(Overlap(pin, ScreenRect(button(other).LevelText->gameObject())))
                << "level " << other << "'s number";
        }
    }
}

// An open level at either end of the numbers (set from code, past the
// record's own bounds) still draws the map, and no level number finds a
// button that is not there.
TEST_F(MapSceneTest, OpenLevelsAtTheEndsOfTheNumbersStillDrawTheMap) {
    struct Case {
        int openLevel;
        LevelStatus status;
    };
    // With INT_MAX open, adding one to find the next level would overflow, and all five buttons
    // count as won. With INT_MIN none is won, and none is the next level either, so all are
    // locked.
    for (const Case& c : {Case{INT_MAX, LevelStatus::Complete}, Case{INT_MIN, LevelStatus::Lock}}) {
        SCOPED_TRACE(c.openLevel);
        restart();
        game().setOpenLevel(c.openLevel);
        MapSceneManager& map = open(5);
        for (int level = 1; level <= 5; ++level) {
            EXPECT_EQ(button(level).Status, c.status) << level;
        }
        // 0 and 6 lie just outside the five buttons. The two extremes catch a lookup that does
        // arithmetic on the level before checking its range.
        for (const int level : {INT_MIN, -1, 0, 6, INT_MAX}) {
            EXPECT_EQ(map.LevelButton(level), nullptr) << level;
        }
    }
}

TEST_F(MapSceneTest, TheRateDialogOpensByItselfOnlyWhenEverythingAllowsIt) {
    // The first row is the case where everything allows the dialog, and each other row changes one
    // condition from it. The pair 11 and 10 fixes the border: level 10 itself is not enough.
    const struct {
        const char* name;
        int openLevel;
        int rateLocal;
        int autoDisable;
        bool nextPressed;
        bool piggyFirst;
        bool opens;
    } cases[] = {
        {"past level 10", 11, 0, 0, false, false, true},
        {"at level 10", 10, 0, 0, false, false, false},
        {"already rated", 11, 1, 0, false, false, false},
        {"turned off", 11, 0, 1, false, false, false},
        {"after Next", 11, 0, 0, true, false, false},
        {"the piggy bank first", 11, 0, 0, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new run clears the preferences and the list of requests, so a dialog shown in one row
        // cannot affect the next.
        restart();
        game().setOpenLevel(c.openLevel);
        Prefs::SetInt(ResourcePrefab::PrefsRateLocal, c.rateLocal);
        Prefs::SetInt(ResourcePrefab::PrefsRateAutoDisable, c.autoDisable);
        game().IsOpenNewNextLevel = c.nextPressed;
        game().IsFirstTimeShowPiggyBankSystem = c.piggyFirst;
        // Opened on the map's start, and not again on the next visit.
        open(3).ShowRateAutoPopup();
        // The dialog has had three chances by now: the first start, the direct call and this
        // second start. The count must still be exactly one, or zero where it is not allowed.
        open(3);
        EXPECT_EQ(requestedCount(ResourcePrefab::ResourceRateAutoPopup), c.opens ? 1 : 0);
    }
}

TEST_F(MapSceneTest, TheOtherGamesBannerPaysThirtyCoinsOnceAndStaysAway) {
    LocalStorePage store;
    StorePage::Install(&store);
    const int coins = game().Coin();
    MapSceneManager& map = open(12);
    ASSERT_TRUE(map.tamblerAds->activeSelf());
    // Measured before the press, because the press hides the banner and the coins' starting place
    // is compared with it later.
    const Rect banner = ScreenRect(*map.tamblerAds);
    map.tamblerAds->GetComponent<UIButton>()->onClick();
    EXPECT_FALSE(map.tamblerAds->activeSelf());
    EXPECT_EQ(game().Coin(), coins + 30);
    // The header shows the new sum at once, before the flying coins have moved.
    EXPECT_EQ(map.HeaderBar->coinText->text, std::to_string(coins + 30));
    // The coins are seen arriving: from the banner to the header's coin.
    const auto flying = [] {
        // Gives an empty list both when no coins were ever sent and when the object that carried
        // them has gone.
        std::vector<GameObject*> coins;
        if (auto* arriving = GameObject::FindObjectOfType<CoinsArriving>()) {
            for (UIImage* image : arriving->gameObject().GetComponentsInChildren<UIImage>()) {
                if (image->gameObject().name() == "Flying Coin") {
                    coins.push_back(&image->gameObject());
                }
            }
        }
        return coins;
    };
    ASSERT_EQ(flying().size(), static_cast<std::size_t>(CoinsArriving::kCoins));
    // No time has passed since the press, so the first coin must still lie within one unit of the
    // banner's middle.
    EXPECT_LT(Vec2::Distance(Middle(ScreenRect(*flying().front())), Middle(banner)), 1.0f);
    const Vec2 header = Middle(ScreenRect(*map.HeaderBar->m_imgCoin));
    // Stops at nine tenths of the flight, while the first coin is still in the air but should have
    // covered more than half of the way.
    step(CoinsArriving::kBurstSeconds + CoinsArriving::kFlightSeconds * 0.9f);
    ASSERT_FALSE(flying().empty());
    EXPECT_LT(Vec2::Distance(Middle(ScreenRect(*flying().front())), header),
              Vec2::Distance(Middle(banner), header) * 0.5f);
    step(CoinsArriving::kTotalSeconds);
    EXPECT_TRUE(flying().empty());
    EXPECT_EQ(GameObject::FindObjectOfType<CoinsArriving>(), nullptr);
    EXPECT_EQ(store.opened(),
              std::vector<std::string>{BuildSettings::Current().CrossPromotionPackage});
    // The comparison above would also hold for a package name that was never set, so that is ruled
    // out here.
    EXPECT_FALSE(store.opened().front().empty());
    // Shown again by any means, it opens the page but pays nothing more.
    map.tamblerAds->SetActive(true);
    // Called directly, past the hidden banner, so what prevents a second payment must be the map's
    // own check and not the missing button.
    map.OpenTamblerGame();
    EXPECT_EQ(game().Coin(), coins + 30);
    EXPECT_EQ(GameObject::FindObjectOfType<CoinsArriving>(), nullptr) << "nothing paid, no coins";
    EXPECT_EQ(Prefs::GetInt(MapSceneManager::PrefsInstalledTambler), 1);
    // A later visit does not show it.
    MapSceneManager& later = open(12);
    EXPECT_FALSE(later.tamblerAds->activeSelf());
}

// The banner's corner is where dialogs keep their close button: it steps
// aside under any dialog and comes back after, unless it was closed.
TEST_F(MapSceneTest, TheOtherGamesBannerHidesUnderDialogs) {
    MapSceneManager& map = open(12);
    ASSERT_TRUE(map.tamblerAds->activeSelf());
    map.LuckySpinButtonOnClick();
    // The banner follows the dialogs from an update, so it needs a frame to notice the new one.
    step(kFrame);
    EXPECT_FALSE(map.tamblerAds->activeSelf());
    auto* spin = GameObject::FindObjectOfType<LuckySpinPopup>();
    ASSERT_NE(spin, nullptr);
    // The dialog is closed only after it has fully slid in; the extra tenth of a second keeps the
    // end of the slide from falling on the last frame.
    step(PopupManager::kSlideSeconds + 0.1);
    spin->CloseButtonOnClick();
    step(PopupManager::kSlideSeconds + 0.1);
    EXPECT_TRUE(map.tamblerAds->activeSelf());

    // A banner closed by the player must stay hidden when the next dialog goes, so being closed
    // has to be remembered apart from being hidden under a dialog.
    map.CloseTamblerAds();
    map.LuckySpinButtonOnClick();
    step(PopupManager::kSlideSeconds + 0.1);
    GameObject::FindObjectOfType<LuckySpinPopup>()->CloseButtonOnClick();
    step(PopupManager::kSlideSeconds + 0.1);
    EXPECT_FALSE(map.tamblerAds->activeSelf());
}

TEST_F(MapSceneTest, NoticeMarksFollowTheFreeTurnAndDailyRewardClocks) {
    // The device clock starts at this same moment and open() advances it by a single frame, so an
    // age worked out from here is exact to about 17 ms. Even the row one second short of a day
    // stays short of it.
    const DateTime now = Noon();
    const auto ticksAgo = [now](double seconds) {
        return std::to_string(now.AddSeconds(-seconds).ticks());
    };
    const struct {
        const char* name;
        // Null means nothing is stored, and then both marks are checked, since neither prize has
        // ever been taken.
        const char* key;
        // Text that cannot be read counts as never taken and shows the mark. The row with a zone
        // expects a hidden mark, which proves that its suffix was read: whether the hour's offset
        // is applied or not, the age stays far below 24 hours.
        std::string value;
        bool shown;
    } cases[] = {
        {"spin: never taken", nullptr, "", true},
        {"spin: 11:59 ago", MapSceneManager::PrefsLastFreeTurnTimeTicks,
         ticksAgo(11 * 3600 + 59 * 60), false},
        {"spin: 12:00 ago", MapSceneManager::PrefsLastFreeTurnTimeTicks, ticksAgo(12 * 3600), true},
        {"spin: not a number", MapSceneManager::PrefsLastFreeTurnTimeTicks, "soon", true},
        {"daily: 23:59:59 ago", MapSceneManager::PrefsLastRewardTime,
         now.AddSeconds(-(24 * 3600 - 1)).ToString() + ".0000000", false},
        {"daily: 24 h ago", MapSceneManager::PrefsLastRewardTime,
         now.AddSeconds(-24 * 3600).ToString() + ".0000000", true},
        {"daily: with a zone", MapSceneManager::PrefsLastRewardTime,
         now.AddSeconds(-3600).ToString() + ".0000000+01:00", false},
        {"daily: not a date", MapSceneManager::PrefsLastRewardTime, "yesterday", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        if (c.key) {
            Prefs::SetString(c.key, c.value);
        }
        MapSceneManager* map = &open(3);
        // The start of the row's name decides which mark is checked, so a new row must begin with
        // "spin" or "daily".
        const bool spin = std::string(c.name).starts_with("spin");
        if (spin || !c.key) {
            EXPECT_EQ(map->LuckySpinIcon->activeSelf(), c.shown);
        }
        if (!spin || !c.key) {
            EXPECT_EQ(map->DailyRewardIcon->activeSelf(), c.key ? c.shown : true);
        }
    }
}

// Taking the free turn or the day's prize clears its mark on the map.
TEST_F(MapSceneTest, TheFreeTurnAndTheDailyPrizeClearTheirMarks) {
    MapSceneManager& map = open(3);
    ASSERT_TRUE(map.LuckySpinIcon->activeSelf());
    ASSERT_TRUE(map.DailyRewardIcon->activeSelf());

    map.LuckySpinButtonOnClick();
    step(PopupManager::kSlideSeconds + 0.1);
    auto* spin = GameObject::FindObjectOfType<LuckySpinPopup>();
    ASSERT_NE(spin, nullptr);
    spin->TurnWheelButtonClick();
    // Checked without a step: the mark goes as soon as the turn is taken, not when the wheel
    // stops.
    EXPECT_FALSE(map.LuckySpinIcon->activeSelf());
    step(8.0);
    spin->CloseButtonOnClick();
    step(PopupManager::kSlideSeconds + 0.1);

    map.DailyRewardButtonOnClick();
    step(PopupManager::kSlideSeconds + 0.1);
    auto* daily = GameObject::FindObjectOfType<DailyRewardsInterface>();
    ASSERT_NE(daily, nullptr);
    // Opening the dialog is not enough to clear the mark; only the claim below does that.
    EXPECT_TRUE(map.DailyRewardIcon->activeSelf());
    daily->OnClaimClick();
    step(kFrame);
    EXPECT_FALSE(map.DailyRewardIcon->activeSelf());
}

TEST_F(MapSceneTest, TheLevelToPlayIsScrolledToJustBelowTheMiddle) {
    const struct {
        int openLevel;
        int width, height;
        float halfScreen;  // canvas units
        const char* why;
    } cases[] = {
        {0, 540, 1080, 720, "level 1 near the bottom: the map rests at its start"},
        {5, 540, 1080, 720, "level 6 in the middle of the map"},
        {11, 540, 1080, 720, "level 12 at the top: the map stops at its end"},
        // A tablet's canvas keeps its 1280-unit height.
        {5, 1536, 2048, 640, "level 6 on a tablet"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        restart();
        // Set before the map opens, since the canvas is scaled and the first scroll position
        // chosen as it starts. A 540 by 1080 screen becomes 720 by 1440 canvas units, which gives
        // the half height of 720.
        Screen::Current().setSize(c.width, c.height);
        game().setOpenLevel(c.openLevel);
        MapSceneManager* map = &open(12);
        const float y = map->LevelButton(c.openLevel + 1)->transform().localPosition.y;
        // The offset that would bring the button to the middle of the screen. With half a screen
        // of 720 and the button at 900 it is -180, and the map then goes 100 further, to -280, to
        // put the level a little lower.
        const float a = c.halfScreen - y;
        const float content = map->Content->content->size.y;
        // A positive offset would pull the map off its bottom edge, so it rests at 0. The other
        // limit is the screen height minus the content height: 3000 units of content on a 1440
        // screen cannot go below -1560.
        const float expected = a > 0 ? 0 : std::max(a - 100, 2 * c.halfScreen - content);
        EXPECT_NEAR(map->Content->content->transform().localPosition.y, expected, 0.5f);
        if (c.openLevel == 5) {
            EXPECT_LT(a, 0) << "the case tests the formula, not a clamp";
            EXPECT_GT(a - 100, 2 * c.halfScreen - content);
        }
    }
}

// On a desktop the wheel scrolls the map as a drag does, but not the map
// under a dialog.
TEST_F(MapSceneTest, TheMouseWheelScrollsTheMapButNotUnderADialog) {
    Screen::Current().setSize(720, 1280);
    // Level 6 lies in the middle of the map, which leaves room to scroll both ways; near an end
    // the limits would cut the steps short.
    game().setOpenLevel(5);
    MapSceneManager& map = open(12);
    Transform& content = map.Content->content->transform();
    const auto turn = [this](float notches) {
        // The pointer is put at the centre of the 720 by 1280 screen first, because the wheel acts
        // on what lies under it.
        Input::Current().feedMousePosition({360, 640});
        Input::Current().feedScroll({0, notches});
        step(0.5);
    };
    const float start = content.localPosition.y;
    turn(-1);
    const float down = content.localPosition.y;
    EXPECT_NEAR(down - start, map.Content->wheelStep, 0.5f) << "towards the player: lower levels";
    turn(2);
    // Two notches the other way pass the starting point and end one step on its far side.
    EXPECT_NEAR(content.localPosition.y, down - 2 * map.Content->wheelStep, 0.5f);

    map.LuckySpinButtonOnClick();
    step(PopupManager::kSlideSeconds + 0.1);
    // Read again after the dialog has slid in, and compared exactly below, since the map must not
    // move at all.
    const float under = content.localPosition.y;
    turn(-3);
    EXPECT_EQ(content.localPosition.y, under);
}

TEST_F(MapSceneTest, RefillFlowsGiveLivesAndAskingNeedsALogin) {
    game().setLifeCount(1);
    game().setCoin(100);
    MapSceneManager& map = open(3);
    map.BuyLife();
    step(kFrame);
    EXPECT_EQ(game().LifeCount(), 5);
    // The refill costs 25 coins and fills the lives to five.
    EXPECT_EQ(game().Coin(), 75);
    EXPECT_EQ(map.HeaderBar->coinText->text, "75");
    game().setLifeCount(2);
    map.AdForLife();
    step(kFrame);
    // The number of lives comes from the remote configuration, so the test follows that value and
    // names no number.
    EXPECT_EQ(game().LifeCount(), 2 + game().RemoteConfigData().AdsForLife);

    FakeSocial social;
    SocialNetwork::Install(&social);
    map.AskForLife();
    step(kFrame);
    ASSERT_TRUE(social.pendingLogin);
    // The plea is remembered while the login is open, and this flag is what carries it across the
    // frames until it can be sent.
    EXPECT_TRUE(map.mAskForLifeButtonClick);
    EXPECT_EQ(social.asks, 0);
    // The plea goes once the login and its whole sequence are through: not
    // while it is still loading.
    social.loggedIn = true;
    social.pendingLogin({});
    LoadManager::Instance()->Status = LoadStatus::Complete;
    step(kFrame * 2);
    // Complete alone does not release the plea; it waits for the later status, CompleteUiHandle,
    // set next.
    EXPECT_EQ(social.asks, 0);
    LoadManager::Instance()->Status = LoadStatus::CompleteUiHandle;
    step(kFrame * 2);
    EXPECT_EQ(social.asks, 1);
    EXPECT_FALSE(map.mAskForLifeButtonClick);
    // Logged in already: at once, to the friends the player picks.
    map.AskForLife();
    step(kFrame);
    EXPECT_EQ(social.asks, 2);
    ASSERT_EQ(social.requests.size(), 2u);
    EXPECT_EQ(social.requests.back().title, "Ask for life");
    EXPECT_FALSE(social.requests.back().to.has_value());
    // A player who closes the login sends nothing.
    social.loggedIn = false;
    // Cleared so that the check below proves that this press asked for a login of its own.
    social.pendingLogin = nullptr;
    map.AskForLife();
    step(kFrame);
    ASSERT_TRUE(social.pendingLogin);
    // The same empty result as before, but loggedIn is still false: the login state decides
    // whether the plea goes out, not the fact that the login answered.
    social.pendingLogin({});
    step(kFrame * 2);
    EXPECT_EQ(social.asks, 2);
}

// Logged in, the avatar wears the player's picture and each friend stands
// beside the level they play next, three at most; logged out, neither.
TEST_F(MapSceneTest, TheAvatarWearsThePlayersPictureAndFriendsStandBesideTheirLevels) {
    FakeSocial social;
    social.loggedIn = true;
    SocialNetwork::Install(&social);
    Sprite picture = Sprites::Get("Items/Red");
    game().setFacebookProfilePicture(std::make_shared<Sprite>(picture));
    std::vector<Friend> friends;
    // Each pair is an id and an open level, and a friend stands at the level after it. Four
    // friends share level 2, so "5", the last of them in the list, finds no place; "6" has opened
    // 3 and stands at 4.
    for (const auto& [id, open] : {std::pair{"2", 1}, {"3", 1}, {"4", 1}, {"5", 1}, {"6", 3}}) {
        Friend f;
        f.setFacebookId(id);
        f.setFacebookName(std::string("Friend ") + id);
        f.setOpenLevel(open);
        friends.push_back(f);
    }
    game().MyFriends() = friends;
    MapSceneManager& map = open(6);
    const auto face = [&] {
        // The face is the avatar's second child, so this lookup depends on the order in which the
        // avatar is built.
        return map.m_userAvatar->transform().GetChild(1)->gameObject().GetComponent<UIImage>();
    };
    const auto standing = [&](int level) {
        std::vector<std::string> names;
        const Transform& slot = button(level).FriendsSlot->transform();
        for (std::size_t i = 0; i < slot.childCount(); ++i) {
            // A destroyed friend may still hang in the slot, so it is skipped and only those
            // really standing there are counted.
            if (!slot.GetChild(i)->gameObject().isDestroyed()) {
                names.push_back(slot.GetChild(i)->gameObject().name());
            }
        }
        // Sorted because the test is about who stands there, not the order of the children.
        std::sort(names.begin(), names.end());
        return names;
    };
    EXPECT_EQ(face()->sprite.name, picture.name);
    EXPECT_EQ(standing(2), (std::vector<std::string>{"Friend 2", "Friend 3", "Friend 4"}));
    EXPECT_EQ(standing(4), (std::vector<std::string>{"Friend 6"}));
    EXPECT_EQ(standing(1), std::vector<std::string>{});

    social.loggedIn = false;
    map.HandleLevelUi();
    step(kFrame);
    EXPECT_EQ(face()->sprite.name, MapSceneManager::kDefaultAvatarFace);
    EXPECT_EQ(standing(2), std::vector<std::string>{});
}

// The header's "+" beside the lives opens the ask-for-life dialog; its
// refill and its video pay through the map once the dialog has gone, and
// its ask goes to friends.
TEST_F(MapSceneTest, TheHeadersAskButtonOpensTheDialogWhoseRefillsGoThroughTheMap) {
    game().setLifeCount(2);
    game().setCoin(30);
    // The lives and coins are written to the save as well, before the map and its LifeManager
    // start.
    game().SaveUserDataLocal();
    MapSceneManager& map = open(3);
    auto* life = map.HeaderBar->gameObject().GetComponent<LifeManager>();
    ASSERT_NE(life, nullptr);
    ASSERT_TRUE(life->AskForLifeButton);
    ASSERT_TRUE(life->AskForLifeButton->gameObject().activeInHierarchy());
    FakeSocial social;
    social.loggedIn = true;
    SocialNetwork::Install(&social);

    const auto ask = [&] {
        // Presses the "+" and waits for the dialog to slide in. The checks here are EXPECT ones
        // because ASSERT cannot be used in a lambda that returns a value.
        life->AskForLifeButton->onClick();
        step(PopupManager::kSlideSeconds + 0.1);
        auto* popup = GameObject::FindObjectOfType<AskForLifePopup>();
        EXPECT_NE(popup, nullptr);
        EXPECT_EQ(popup ? popup->location() : "", "map");
        return popup;
    };
    const auto press = [](const AskForLifePopup* popup, const std::string& name) {
        // Presses by object name; a name that matches no button presses nothing, and the checks
        // after the call then fail.
        for (UIButton* button : popup->gameObject().GetComponentsInChildren<UIButton>()) {
            if (button->gameObject().name() == name) {
                button->onClick();
            }
        }
    };

    AskForLifePopup* popup = ask();
    ASSERT_NE(popup, nullptr);
    // Two of five lives are left, so the refill offers the three missing ones.
    EXPECT_EQ(popup->RefillTextMesh->text, "Refill\n+3 lives for\n25 coins");
    // The price and its coin sit apart, centred on their button together.
    for (UIButton* button : popup->gameObject().GetComponentsInChildren<UIButton>()) {
        if (button->gameObject().name() != "Buy Button") {
            continue;
        }
        const Rect face = ScreenRect(button->gameObject());
        const Rect price =
            ScreenRect(button->gameObject().GetComponentInChildren<UIText>()->gameObject());
        // The coin is the last image under the button; the button's own face comes before it.
        const Rect coin = ScreenRect(
            button->gameObject().GetComponentsInChildren<UIImage>().back()->gameObject());
        EXPECT_FALSE(Overlap(price, coin));
        // Runs from the price's left edge to the coin's right edge, so it takes the coin to be on
        // the right. A price at 100 and a coin 20 wide at 160 have their middle at 140.
        const float pairMiddle = (price.x + coin.x + coin.width) / 2;
        EXPECT_NEAR(pairMiddle, face.x + face.width / 2, face.width * 0.05f);
    }
    press(popup, "Buy Button");
    EXPECT_EQ(game().Coin(), 30) << "paid once the dialog has gone";
    step(PopupManager::kSlideSeconds + 0.3);
    // The 30 coins minus the price of 25.
    EXPECT_EQ(game().Coin(), 5);
    EXPECT_EQ(game().LifeCount(), 5);
    EXPECT_EQ(map.HeaderBar->coinText->text, "5");
    EXPECT_FALSE(life->AskForLifeButton->gameObject().activeSelf()) << "full: nothing to ask";

    game().setLifeCount(1);
    press(ask(), "Ad Button");
    // The local network's test video plays to its end; the player closes it.
    step(0.1);
    auto* video = GameObject::FindObjectOfType<TestAdOverlay>();
    ASSERT_NE(video, nullptr) << "no test video on screen";
    step(TestAdOverlay::kVideoSeconds + 0.1);
    EXPECT_EQ(video->SecondsLeft(), 0);
    // The end of the video earns nothing by itself; closing it is what pays, so a payment on the
    // timer would fail here.
    EXPECT_EQ(game().LifeCount(), 1) << "no lives before the video is closed";
    video->Close();
    step(PopupManager::kSlideSeconds + 0.3);
    EXPECT_EQ(game().LifeCount(), 1 + game().RemoteConfigData().AdsForLife);

    press(ask(), "Ask Button");
    step(PopupManager::kSlideSeconds + 0.3);
    // The player is logged in already, so the plea goes straight out once the dialog has closed.
    EXPECT_EQ(social.asks, 1);
    EXPECT_EQ(GameObject::FindObjectOfType<AskForLifePopup>(), nullptr);
}

// The lives bar is never a dead button: full, a tap says so for a moment;
// with a life missing it opens the ask-for-life dialog, as its "+" does.
TEST_F(MapSceneTest, TappingTheLivesBarTellsTheyAreFullOrOffersMore) {
    const struct {
        int lives;
        bool asks;
    } cases[] = {{5, false}, {2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lives);
        restart();
        game().setLifeCount(c.lives);
        game().SaveUserDataLocal();
        MapSceneManager& map = open(3);
        HeaderBarGroup& header = *map.HeaderBar;
        const GameObject& bar = header.m_transformLife->gameObject();
        ASSERT_NE(bar.GetComponent<UIButton>(), nullptr);
        ASSERT_FALSE(header.m_objLifeNote->activeSelf());
        const Rect at = ScreenRect(bar);
        // A real click on the middle of the bar, not a call to onClick, so it also fails if
        // something lies over the bar and takes the click.
        m_runtime->headless().click({at.x + at.width / 2, at.y + at.height / 2});
        EXPECT_EQ(requestedCount(ResourcePrefab::ResourcesAskForLifePopup), c.asks ? 1 : 0);
        // Exactly one of the two answers appears: the note when the lives are full, the dialog
        // when one is missing.
        EXPECT_EQ(header.m_objLifeNote->activeSelf(), !c.asks);
        step(HeaderBarGroup::kLifeNoteSeconds + 0.1);
        EXPECT_FALSE(header.m_objLifeNote->activeSelf());
    }
}

TEST_F(MapSceneTest, TheHeaderShowsThePiggyBankOnceItIsEnabledAndFullAt150) {
    // Getting ready and being full are separate signs: at 149 only the ready effect shows, and at
    // 150 only the full mark does, with the word in place of the number. The first row has no text
    // because its piggy bank is hidden.
    const struct {
        int openLevel;
        int piggyCoins;
        bool piggyShown;
        const char* text;
        bool full;
        bool ready;
    } cases[] = {{2, 0, false, nullptr, false, false},
                 {5, 74, true, "74", false, false},
                 {5, 149, true, "149", false, true},
                 {5, 150, true, "Full", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.openLevel) + " / " + std::to_string(c.piggyCoins));
        restart();
        game().setOpenLevel(c.openLevel);
        game().setPiggyBankCoin(c.piggyCoins);
        HeaderBarGroup& header = *open(3).HeaderBar;
        EXPECT_EQ(header.m_objPiggy->activeSelf(), c.piggyShown);
        if (!c.piggyShown) {
            // Without the piggy bank between them, the lives and coins panels take places at equal
            // distances on either side of the centre.
            EXPECT_EQ(header.m_transformLife->transform().localPosition.x,
                      HeaderBarGroup::kPanelsApartX);
            EXPECT_EQ(header.m_transfromCoin->transform().localPosition.x,
                      -HeaderBarGroup::kPanelsApartX);
            continue;
        }
        EXPECT_EQ(header.m_txtPiggyBankCoin->text, c.text);
        EXPECT_EQ(header.m_objNotiPiggyFull->activeSelf(), c.full);
        EXPECT_EQ(header.m_vfxPiggyBankReady->activeSelf(), c.ready);
        header.m_objPiggy->GetComponent<UIButton>()->onClick();
        header.BuyCoinButtonOnClick();
        // Both buttons only send requests, so the two names are listed in the order of the
        // presses.
        EXPECT_EQ(requested(), (std::vector<std::string>{ResourcePrefab::ResourcePopupPiggyBank,
                                                         ResourcePrefab::ResourceShopPopup}));
    }
}

// The real scene, as the game loads it, with the piggy bank shown by itself
// after the walk: its closing opens the next level's dialog after all.
TEST_F(MapSceneTest, ClosingTheFirstPiggyBankOnTheMapOpensTheNextLevel) {
    game().SetLevel(1, 2, 5000);
    game().IsOpenNewNextLevel = true;
    game().IsFirstTimeShowPiggyBankSystem = true;
    // The scene builds its own map, so m_map stays null here and the helper that looks up buttons
    // through it cannot be used.
    SceneManager::LoadScene(ResourcePrefab::SceneMap);
    // Enough for the scene to load and the avatar to wait and walk, which the assertion on the
    // animation confirms.
    step(2.0);
    auto* map = GameObject::FindObjectOfType<MapSceneManager>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(static_cast<int>(map->m_listLevel.size()), GameConfig::MaxLevel);
    EXPECT_GE(GameConfig::MaxLevel, 18) << "a button for every shipped level";
    ASSERT_FALSE(map->IsAnimatingMoveNextLevel);
    // Still zero after the walk, so the single request counted at the end must come from closing
    // the bank.
    EXPECT_EQ(requestedCount(ResourcePrefab::ResourceLevelTargetPopup), 0);
    GameObject* bank = GameObject::Create("Piggy Bank");
    auto* panel = bank->AddComponent<PopupManager>();
    // The type must be set before OnHide, which uses it to tell that the panel being closed is the
    // piggy bank.
    panel->Type = PopupManager::PopupType::PopupPiggyBank;
    panel->OnHide();
    EXPECT_FALSE(game().IsFirstTimeShowPiggyBankSystem);
    EXPECT_EQ(requestedCount(ResourcePrefab::ResourceLevelTargetPopup), 1);
    EXPECT_EQ(game().PlayingLevel(), 2);
}

}  // namespace
}  // namespace orchard
