/*
 * Runs the map screen: it refreshes the level buttons, scrolls to the level being played, places
 * or moves the player's avatar, and handles the popups, life offers, notices and promo banner
 * around them. Start does the full setup through HandleLevelUi, while Update handles the back key,
 * a life request waiting for login, and the banner. Level buttons are found by their place under
 * Levels, counted from the end, and GameManager holds the progress and coins. Flags in GameManager
 * decide whether the avatar travels to a newly unlocked level and what opens on its arrival.
 */
#include "meta/map/MapSceneManager.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "meta/map/CoinsArriving.h"
#include "meta/map/HeaderBarGroup.h"
#include "meta/map/LevelUiManager.h"
#include "meta/popups/SaveNoticePopup.h"
#include "meta/popups/UIPopupManager.h"
#include "meta/sound/SoundManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Tweens.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Sprites.h"
#include "platform/render/UIImage.h"
#include "platform/render/UILayout.h"
#include "platform/render/UIScrollView.h"
#include "platform/services/SocialNetwork.h"
#include "platform/services/StorePage.h"
#include "social/FacebookWrapper.h"
#include "social/LoadManager.h"
#include "state/BuildSettings.h"
#include "state/GameConfig.h"
#include "state/GameManager.h"
#include "state/LifeManager.h"
#include "state/ResourcePrefab.h"

namespace orchard {

namespace {

constexpr double kSecondsPerHour = 3600;
// How far below the middle of the screen the scrolled-to level rests.
constexpr float kTargetBelowMiddle = 100;

// A round-trip date text ("2026-03-14T09:26:53.1234567", maybe with a zone
// suffix "Z" or "+01:00", which local times ignore).
std::optional<DateTime> parseRoundTrip(std::string_view text) {
    if (text.ends_with('Z')) {
        text.remove_suffix(1);
    } else if (text.size() > 6 && (text[text.size() - 6] == '+' || text[text.size() - 6] == '-') &&
               text[text.size() - 3] == ':') {
        // The colon check keeps a bare date whole: in "2026-03-14" the sixth character from the
        // end is a '-' too, but the third from the end is no ':'.
        text.remove_suffix(6);
    }
    return DateTime::Parse(text);
}

std::optional<std::int64_t> parseTicks(std::string_view text) {
    std::int64_t ticks = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // The whole text must be one number that fits 64 bits. Empty text, "12x" and an overflowing
    // value all give nullopt instead of a partial result.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return ticks;
}

}  // namespace

void MapSceneManager::Awake() {
    // Loaded ahead of Start, because HandleLevelUi makes each button look up its kind in this
    // list.
    GameManager::Instance()->LoadLevelType();
}

void MapSceneManager::Start() {
    GameManager& game = *GameManager::Instance();
    SoundManager::Instance()->playMapMusic();
    game.setActiveSceneName(SceneManager::GetActiveScene());
    // The map opened first (a script, `--scene`): the social client starts
    // here as the title would start it.
    if (!SocialNetwork::Current().IsInitialized()) {
        LoadManager::Instance()->Init();
    }
    HandleLevelUi();
    ScrollToTarget();
    ShowRateAutoPopup();
    SaveNoticePopup::ShowPending();
    ShowDailyRewardNoticeIcon(IsDailyRewardDue());
    ShowLuckySpinNoticeIcon(IsFreeTurnDue());
    // Read once into a field, since showTamblerAds runs on every Update.
    m_tamblerGone = Prefs::GetInt(PrefsInstalledTambler) == 1;
    showTamblerAds();
}

void MapSceneManager::Update() {
    if (Input::backPressed()) {
        Application::Quit();
    }
    // Sends the request that AskForLife put off for a login. The flag is cleared before sending,
    // so one tap gives one request and not one per frame.
    if (mAskForLifeButtonClick && LoadManager::Instance()->Status == LoadStatus::CompleteUiHandle &&
        FacebookWrapper::IsLoggedIn()) {
        mAskForLifeButtonClick = false;
        FacebookWrapper::AppRequest(RequestType::ASKFOR, std::nullopt);
    }
    showTamblerAds();
}

void MapSceneManager::showTamblerAds() {
    if (!tamblerAds) {
        return;
    }
    // The banner gives way to any open popup and returns when the last one closes. Update polls
    // this, so popups need not know about the banner.
    const bool shown = !m_tamblerGone && GameManager::Instance()->PopupObjects().empty();
    if (tamblerAds->activeSelf() != shown) {
        tamblerAds->SetActive(shown);
    }
}

// Can be run again to refresh the map: the list is rebuilt, and the avatar, friends and coin count
// are brought up to date with it.
void MapSceneManager::HandleLevelUi() {
    m_listLevel.clear();
    if (Levels) {
        const Transform& levels = Levels->transform();
        for (std::size_t index = 0; index < levels.childCount(); ++index) {
            GameObject& child = levels.GetChild(index)->gameObject();
            auto* button = child.GetComponent<LevelUiManager>();
            if (button && child.activeSelf()) {
                button->HandleUi(this);
                m_listLevel.emplace_back(button);
            }
        }
    }
    // Set before the two calls below, which both compare against it: the avatar has nowhere to
    // travel past the last level, and that level also takes the friends who have finished.
    GameConfig::MaxLevel = static_cast<int>(m_listLevel.size());
    SetupUserAvatar();
    showFriends();
    if (HeaderBar) {
        HeaderBar->UpdateCoinAmount();
    }
}

void MapSceneManager::ScrollToTarget() {
    LevelUiManager* target = LevelButton(GameManager::Instance()->CurrentPlayingLevel());
    if (!target || !Content || !Content->content || Screen::width() <= 0) {
        return;
    }
    const float y = target->transform().localPosition.y;
    // Half the screen in canvas units: the map's view covers it, and is as
    // tall as the screen's shape makes a canvas kCanvasWidth wide, unless a
    // squarer screen (a tablet) keeps the canvas's height instead.
    const auto view = UILayout::FrameOf(Content->gameObject());
    const float halfScreen = view ? view->size.y * 0.5f
                                  : static_cast<float>(Screen::height()) /
                                        static_cast<float>(Screen::width()) * kCanvasWidth * 0.5f;
    // The content slides down by a negative offset. In a view 1280 high, a button at y 1935 gives
    // a = 640 - 1935 = -1295 and position -1395, so it rests at 540, which is 100 below the
    // middle. A button lower than half the screen, say at 185, leaves the map at its bottom,
    // position 0.
    const float a = halfScreen - y;
    float position = a > 0 ? 0 : a - kTargetBelowMiddle;
    // Never past the top of the map: the last levels rest at the top of the
    // screen instead of springing back into place.
    if (view) {
        // With content 4015 high and a view of 1280 the lowest offset is -2735. The inner min
        // keeps the limit at 0 when the content is shorter than the view.
        position = std::max(position, std::min(0.0f, view->size.y - Content->content->size.y));
    }
    Content->StopMovement();
    Content->content->transform().localPosition = {0, position};
}

void MapSceneManager::ShowRateAutoPopup() {
    GameManager& game = *GameManager::Instance();
    // Asks only past RateLevel, when neither stored setting rules it out and the game's own flag
    // still allows it. It also holds back while the next level's dialog or the first piggy bank
    // popup is pending, so the popups do not pile up.
    if (game.OpenLevel() <= GameConfig::RateLevel ||
        Prefs::GetInt(ResourcePrefab::PrefsRateLocal) != 0 ||
        Prefs::GetInt(ResourcePrefab::PrefsRateAutoDisable) != 0 || !game.RateAutoPopup() ||
        game.IsOpenNewNextLevel || game.IsFirstTimeShowPiggyBankSystem) {
        return;
    }
    // Cleared before the popup is made, so returning to the map does not ask again unless the flag
    // is set anew.
    game.setRateAutoPopup(false);
    UIPopupManager::Instance()->CreatePopup(ResourcePrefab::ResourceRateAutoPopup);
}

void MapSceneManager::SetupUserAvatar() {
    GameManager& game = *GameManager::Instance();
    if (!m_userAvatar) {
        return;
    }
    const int openLevel = game.OpenLevel();
    // A fresh unlock makes the avatar travel: with OpenLevel 7 it goes from button 7 to button 8.
    // When the open level is the last one there is no button to go to, and the avatar is simply
    // placed below.
    if (game.IsUnlockNewLevel && openLevel != GameConfig::MaxLevel) {
        LevelUiManager* won = LevelButton(openLevel);
        LevelUiManager* next = LevelButton(openLevel + 1);
        if (!won || !next || !won->AvatarSlot || !next->AvatarSlot) {
            return;
        }
        // Level buttons ignore presses while this is set. arrivedAtNextLevel clears it.
        IsAnimatingMoveNextLevel = true;
        if (m_vfxCurrentLevel && next->MarkSlot) {
            m_vfxCurrentLevel->transform().SetParent(&next->MarkSlot->transform());
            m_vfxCurrentLevel->transform().localPosition = {0, 0};
        }
        Transform& avatar = m_userAvatar->transform();
        // A pulse still running would go on changing the scale during the move, so it is stopped
        // before the scale is reset.
        tween::Kill(avatar);
        avatar.localScale = {1, 1};
        // The avatar joins its new slot first and is then put back over the old one in world
        // space. That way the tween to local {0, 0} ends exactly on the new slot, wherever the two
        // buttons stand.
        avatar.SetParent(&next->AvatarSlot->transform());
        avatar.setPosition(won->AvatarSlot->transform().position());
        showProfilePicture();
        const int nextLevel = openLevel + 1;
        tween::LocalMove(avatar, {0, 0}, kMoveDuration)
            .SetDelay(kMoveDelay)
            .SetEase(Ease::InOutQuad)
            .OnComplete([this, nextLevel] { arrivedAtNextLevel(nextLevel); });
        return;
    }
    if (LevelUiManager* target = LevelButton(game.CurrentPlayingLevel())) {
        placeOn(*target);
    }
}

void MapSceneManager::arrivedAtNextLevel(int nextLevel) {
    GameManager& game = *GameManager::Instance();
    // Must be cleared before OnButtonClickLevel below, which does nothing while the move is on.
    // Clearing IsUnlockNewLevel keeps a later HandleLevelUi from playing the same move again.
    IsAnimatingMoveNextLevel = false;
    game.IsUnlockNewLevel = false;
    pulseAvatar();
    if (!game.IsOpenNewNextLevel) {
        return;
    }
    // The piggy bank's first showing takes the place of the level dialog. IsOpenNewNextLevel stays
    // set on this path.
    if (game.IsFirstTimeShowPiggyBankSystem) {
        UIPopupManager::Instance()->CreatePopup(ResourcePrefab::ResourcePopupPiggyBank);
        return;
    }
    if (LevelUiManager* next = LevelButton(nextLevel)) {
        next->OnButtonClickLevel();
    }
    game.IsOpenNewNextLevel = false;
}

// Needs m_userAvatar to be set, which SetupUserAvatar checks before calling. A missing slot leaves
// the mark or the avatar where it was.
void MapSceneManager::placeOn(LevelUiManager& button) {
    if (m_vfxCurrentLevel && button.MarkSlot) {
        m_vfxCurrentLevel->transform().SetParent(&button.MarkSlot->transform());
        m_vfxCurrentLevel->transform().localPosition = {0, 0};
    }
    if (button.AvatarSlot) {
        m_userAvatar->transform().SetParent(&button.AvatarSlot->transform());
        m_userAvatar->transform().localPosition = {0, 0};
    }
    pulseAvatar();
    showProfilePicture();
}

void MapSceneManager::pulseAvatar() {
    Transform& avatar = m_userAvatar->transform();
    // Stops whatever tween the avatar has and starts again from full size, so repeated calls
    // neither stack pulses nor drift in scale. The pulse then swings between 1 and 1.1 without
    // end.
    tween::Kill(avatar);
    avatar.localScale = {1, 1};
    tween::Scale(avatar, 1.1f, 1.0f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

void MapSceneManager::showProfilePicture() {
    // The picture is the avatar's second child, after the pin, as the map's builder makes it.
    // Changing that order would put the face on the wrong image.
    if (m_userAvatar->transform().childCount() < 2) {
        return;
    }
    auto* image = m_userAvatar->transform().GetChild(1)->gameObject().GetComponent<UIImage>();
    if (!image) {
        return;
    }
    // Logged out, the avatar wears the game's own face again.
    const auto& picture = GameManager::Instance()->FacebookProfilePicture();
    image->sprite =
        FacebookWrapper::IsLoggedIn() && picture ? *picture : Sprites::Get(kDefaultAvatarFace);
}

void MapSceneManager::showFriends() {
    GameManager& game = *GameManager::Instance();
    const bool loggedIn = FacebookWrapper::IsLoggedIn();
    for (const Ref<LevelUiManager>& button : m_listLevel) {
        if (!button || !button->FriendsSlot) {
            continue;
        }
        Transform& slot = button->FriendsSlot->transform();
        // Old pictures go first, even when logged out, so a logout empties the slots. Counting
        // down keeps the remaining indices valid if a child leaves the list as it is destroyed.
        for (std::size_t i = slot.childCount(); i-- > 0;) {
            Destroy(&slot.GetChild(i)->gameObject());
        }
        if (!loggedIn) {
            continue;
        }
        // A friend stands on the level to play next, as the player does: one
        // past the friend's open level, the last level once all are open.
        std::vector<std::pair<std::uint64_t, int>> friends = game.FriendToLevel(button->Level - 1);
        // With 50 levels, a friend whose open level is 6 stands at button 7, while friends at 49
        // and at 50 both stand at button 50.
        if (button->Level == GameConfig::MaxLevel) {
            const auto done = game.FriendToLevel(button->Level);
            friends.insert(friends.end(), done.begin(), done.end());
        }
        const int shown = std::min(static_cast<int>(friends.size()), kFriendsPerLevel);
        // Stacked a little overlapping, the first drawn last, on top.
        for (int i = shown - 1; i >= 0; --i) {
            const std::string id = std::to_string(friends[static_cast<std::size_t>(i)].first);
            // A small pin like the player's own, the friend's picture in its head.
            GameObject* picture = GameObject::Create("Friend " + id, &slot);
            auto* rect = picture->AddComponent<RectTransform>();
            rect->size = {kFriendPictureSide * 0.78f, kFriendPictureSide};
            rect->pivot = {0.5f, 0};
            // Picture 1 has its foot 10 units below the slot, picture 0 sits 0.55 of a side lower
            // and picture 2 as much higher. The step is shorter than a side, hence the overlap.
            picture->transform().localPosition = {
                0, (static_cast<float>(i) - 1.0f) * kFriendPictureSide * 0.55f - 10};
            auto* pin = picture->AddComponent<UIImage>();
            pin->sprite = Sprites::Get("Map/AvatarPin");
            pin->raycastTarget = false;
            GameObject* face = GameObject::Create("Picture", &picture->transform());
            const float side = kFriendPictureSide * 0.53f;
            face->AddComponent<RectTransform>()->size = {side, side};
            face->transform().localPosition = {0, kFriendPictureSide * 0.11f};
            auto* image = face->AddComponent<UIImage>();
            image->raycastTarget = false;
            const std::shared_ptr<Sprite> sprite = game.FriendProfilePicture(id);
            // A friend whose picture is not at hand gets the default face.
            image->sprite = sprite ? *sprite : Sprites::Get(kDefaultAvatarFace);
        }
    }
}

void MapSceneManager::PlayCurrentLevel() {
    if (LevelUiManager* button = LevelButton(GameManager::Instance()->CurrentPlayingLevel())) {
        // Goes through the button's own handler, so a locked level or a running avatar move stops
        // this just as it stops a tap.
        button->OnButtonClickLevel();
    }
}

void MapSceneManager::BuyLife() {
    StartRoutine(afterAskForLifePopup([this] {
        GameManager& game = *GameManager::Instance();
        // The price is taken before giveLives, whose last step refreshes the header and so shows
        // the lowered balance.
        game.setCoin(game.Coin() - GameConfig::LifeRecoveryCost);
        game.SetSessionID();
        giveLives(GameConfig::MaxLife);
    }));
}

void MapSceneManager::AdForLife() {
    StartRoutine(afterAskForLifePopup(
        [this] { giveLives(GameManager::Instance()->RemoteConfigData().AdsForLife); }));
}

void MapSceneManager::AskForLife() {
    StartRoutine(afterAskForLifePopup([this] {
        // Checked when the popup has gone, not at the tap, so a login made in between counts.
        if (FacebookWrapper::IsLoggedIn()) {
            FacebookWrapper::AppRequest(RequestType::ASKFOR, std::nullopt);
            return;
        }
        // The plea goes out once the login's whole sequence is through
        // (Update); a failed login tells the player itself.
        mAskForLifeButtonClick = true;
        FacebookWrapper::PromptForLogin();
    }));
}

// Adds lives through the LifeManager that sits on the header bar's own object, or straight to
// GameManager with a local save when there is none.
void MapSceneManager::giveLives(int count) {
    auto* lives = HeaderBar ? HeaderBar->gameObject().GetComponent<LifeManager>() : nullptr;
    if (lives) {
        lives->AddLife(count);
    } else {
        // No header to count them on: the lives paid for are kept all the same.
        GameManager& game = *GameManager::Instance();
        game.AddLife(count);
        game.SaveUserDataLocal();
    }
    if (HeaderBar) {
        HeaderBar->UpdateCoinAmount();
    }
}

Routine MapSceneManager::afterAskForLifePopup(std::function<void()> flow) {
    while (UIPopupManager::Instance()->IsRegistered(PopupObjectType::AskForLifePopup)) {
        co_await wait::seconds(0.1f);
    }
    flow();
}

void MapSceneManager::LuckySpinButtonOnClick() {
    SoundManager::Instance()->playButtonClick();
    UIPopupManager::Instance()->CreatePopup(ResourcePrefab::ResourceLuckySpinPopup);
}

void MapSceneManager::DailyRewardButtonOnClick() {
    SoundManager::Instance()->playButtonClick();
    UIPopupManager::Instance()->CreatePopup(ResourcePrefab::ResourceDailyRewardPopup);
}

// The icon is the small notice mark on the button, not the button itself, so hiding it leaves the
// daily reward popup within reach. The lucky spin's icon works the same way.
void MapSceneManager::ShowDailyRewardNoticeIcon(bool show) {
    if (DailyRewardIcon) {
        DailyRewardIcon->SetActive(show);
    }
}

void MapSceneManager::ShowLuckySpinNoticeIcon(bool show) {
    if (LuckySpinIcon) {
        LuckySpinIcon->SetActive(show);
    }
}

void MapSceneManager::CloseTamblerAds() {
    SoundManager::Instance()->playButtonClick();
    // Held in this object and not in the preferences, so a closed banner can come back when the
    // map is next started. Opening the game's page is what hides it for good.
    m_tamblerGone = true;
    showTamblerAds();
}

void MapSceneManager::OpenTamblerGame() {
    if (!tamblerAds) {
        return;
    }
    SoundManager::Instance()->playButtonClick();
    m_tamblerGone = true;
    showTamblerAds();
    // Once per install, however the banner came to be pressed again.
    const bool paid = Prefs::GetInt(PrefsInstalledTambler) == 1;
    // Written after reading the old value into paid; the other way round, the reward would never
    // be given.
    Prefs::SetInt(PrefsInstalledTambler, 1);
    StorePage::Current().OpenAppPage(BuildSettings::Current().CrossPromotionPackage);
    if (paid) {
        return;
    }
    GameManager& game = *GameManager::Instance();
    game.setCoin(game.Coin() + kTamblerCoinReward);
    game.SetSessionID();
    if (HeaderBar) {
        HeaderBar->UpdateCoinAmount();
        // The coins are already in the balance and the header by now. The flight is only for show,
        // so a missing icon or parent skips it without costing the player anything.
        if (HeaderBar->m_imgCoin && tamblerAds->transform().parent()) {
            CoinsArriving::Play(*tamblerAds->transform().parent(), *tamblerAds,
                                *HeaderBar->m_imgCoin, kTamblerCoinReward);
        }
    }
}

// A missing or unreadable time counts as due, so a damaged entry cannot lock the player out of the
// reward.
bool MapSceneManager::IsDailyRewardDue() {
    if (!Prefs::HasKey(PrefsLastRewardTime)) {
        return true;
    }
    const std::string text = Prefs::GetString(PrefsLastRewardTime);
    const std::optional<DateTime> last = parseRoundTrip(text);
    if (!last) {
        Log::Warning("[MapSceneManager] the last daily reward time \"" + text +
                     "\" is not a date; the reward is offered");
        return true;
    }
    // Reaching the limit exactly is enough. If the clock now stands before the stored time, the
    // difference is negative and the reward waits.
    return DeviceClock::Now().SecondsSince(*last) >= kDailyRewardHours * kSecondsPerHour;
}

bool MapSceneManager::IsFreeTurnDue() {
    if (!Prefs::HasKey(PrefsLastFreeTurnTimeTicks)) {
        return true;
    }
    const std::string text = Prefs::GetString(PrefsLastFreeTurnTimeTicks);
    const std::optional<std::int64_t> ticks = parseTicks(text);
    if (!ticks) {
        Log::Warning("[MapSceneManager] the last free turn \"" + text +
                     "\" is not a time; the free turn is offered");
        return true;
    }
    // The stored ticks are the time of the last free turn, and the next one falls kFreeTurnHours
    // later. With 0.5 seconds left it is due, with exactly 1 second it is not.
    const DateTime next = DateTime::FromTicks(*ticks).AddSeconds(kFreeTurnHours * kSecondsPerHour);
    // Due once less than a whole second is left.
    return next.SecondsSince(DeviceClock::Now()) < 1.0;
}

// The reverse of the count each button makes for itself: with 50 children, level 50 is index 0 and
// level 1 is index 49. Inactive children count on both sides, which keeps the two in step. A level
// out of range gives null, so callers must test the result.
LevelUiManager* MapSceneManager::LevelButton(int level) const {
    if (!Levels) {
        return nullptr;
    }
    const Transform& levels = Levels->transform();
    const int count = static_cast<int>(levels.childCount());
    if (level < 1 || level > count) {
        return nullptr;
    }
    const int index = count - level;
    return levels.GetChild(static_cast<std::size_t>(index))
        ->gameObject()
        .GetComponent<LevelUiManager>();
}

}  // namespace orchard
