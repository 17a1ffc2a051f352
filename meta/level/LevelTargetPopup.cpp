/*
 * Runs the dialog shown before a level, with its stars, its goals, the begin boosters to take
 * along and a video offer that gives one. Three flags hold what is chosen: Show clears them, a
 * press on a slot or a watched video changes them, and Play hands them to GameManager before the
 * play scene loads. A change to flags or stock has to be followed by RefreshBoosterStatus, which
 * redraws the slots. The builder at the bottom sets the widget pointers, so it must have run
 * before Show.
 */
#include "meta/level/LevelTargetPopup.h"

#include <string>
#include <vector>

#include "ads/AnalyticsEventID.h"
#include "ads/GameAnalyser.h"
#include "meta/popups/DialogKit.h"
#include "meta/popups/PopupManager.h"
#include "meta/popups/UIPopupManager.h"
#include "meta/scenes/Transition.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/TemplateRegistration.h"
#include "platform/render/Sprites.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIImage.h"
#include "platform/render/UIText.h"
#include "platform/services/Ads.h"
#include "state/GameManager.h"
#include "state/ResourcePrefab.h"

namespace orchard {

namespace {

// Levels from which each begin booster can be taken along.
constexpr int kBombAfterLevel = 7;
constexpr int kStrippedAfterLevel = 11;
// Compared with >=, while the two limits above are compared with >. So the bomb opens at level 8,
// striped at 12 and wrapped at 20 itself.
constexpr int kWrappedFromLevel = 20;

// The video offer's pictures and texts, by index: striped, wrapped, bomb.
int offerIndex(BeginBoosterType type) {
    // NONE would also land on the bomb's index, but HandleRandomBeginBooster returns before it
    // could ask for that.
    switch (type) {
        case BeginBoosterType::STRIPED:
            return 0;
        case BeginBoosterType::WRAPPED:
            return 1;
        default:
            return 2;
    }
}

// The lock comes first: with unlocked false neither the number nor the tick shows, whatever chosen
// says. Once unlocked, the tick takes the number's place, since both sit in the same corner of the
// button.
void showSlot(const LevelTargetPopup::BoosterSlot& slot, bool unlocked, bool chosen, int owned) {
    slot.unlocked->SetActive(unlocked);
    slot.locked->SetActive(!unlocked);
    slot.count->text = std::to_string(owned);
    slot.count->gameObject().SetActive(unlocked && !chosen);
    slot.countBack->SetActive(unlocked && !chosen);
    slot.used->SetActive(unlocked && chosen);
}

}  // namespace

void LevelTargetPopup::Show() {
    GameManager& game = *GameManager::Instance();
    mPlayingLevel = game.PlayingLevel();
    // A pooled dialog comes back for another level: nothing is chosen yet.
    m_isBeginBomb = m_isBeginStripped = m_isBeginWrapped = false;
    rewardPanel->SetActive(false);
    Popup->Show();
    // Has to come before the Play button is placed, which reads this state back: x is -60 beside
    // the offer and 0 without it.
    adsButton->SetActive(game.OpenLevel() >=
                         game.RemoteConfigData().LevelShowButtonAdsBeginBooster);
    // Play stands beside the video offer, or alone in the middle.
    playButton->transform().localPosition.x = adsButton->activeSelf() ? -60.0f : 0.0f;
    SetupBooster();
    levelText->text = DialogKit::LevelTitle(mPlayingLevel);
    // With 2 stars, k = 1 and 2 turn on and k = 3 turns off. Stars must be turned off too, as the
    // last level shown may have had more.
    for (int k = 1; k <= 3; ++k) {
        stars[static_cast<std::size_t>(k - 1)]->SetActive(game.PlayingStar() >= k);
    }
    LevelGoals::Show(goals, LevelGoals::FromLevelFile(mPlayingLevel), game.PlayingLevelType());
    social.Show();
}

void LevelTargetPopup::ShowProfile() {
    social.ShowProfile();
}

void LevelTargetPopup::FacebookLoginButtonOnClick() {
    SocialArea::FacebookLoginButtonOnClick();
}

void LevelTargetPopup::Update() {
    social.Update();
    m_timeCount += Time::deltaTime();
    if (m_timeCount >= 1.0f) {
        RandomBoosterDisplay();
    }
}

// Steps through the pictures in order in spite of its name; after the last index the remainder
// brings it back to 0. The picture on show has no bearing on what the video gives. Resetting the
// time makes Update wait a full second again.
void LevelTargetPopup::RandomBoosterDisplay() {
    m_currentIndexBoosterDisplay =
        (m_currentIndexBoosterDisplay + 1) % static_cast<int>(m_sprAdsBooster.size());
    adsImage->sprite =
        Sprites::Get(m_sprAdsBooster[static_cast<std::size_t>(m_currentIndexBoosterDisplay)]);
    m_timeCount = 0;
}

void LevelTargetPopup::SetupBooster() {
    RefreshBoosterStatus();
}

void LevelTargetPopup::RefreshBoosterStatus() {
    GameManager& game = *GameManager::Instance();
    const int open = game.OpenLevel();
    showSlot(bomb, open > kBombAfterLevel, m_isBeginBomb, game.BeginBoosterBomb());
    showSlot(stripped, open > kStrippedAfterLevel, m_isBeginStripped, game.BeginBoosterStripped());
    showSlot(wrapped, open >= kWrappedFromLevel, m_isBeginWrapped, game.BeginBoosterWrapped());
}

bool LevelTargetPopup::IsChosen(BeginBoosterType type) const {
    switch (type) {
        case BeginBoosterType::BOMB:
            return m_isBeginBomb;
        case BeginBoosterType::STRIPED:
            return m_isBeginStripped;
        case BeginBoosterType::WRAPPED:
            return m_isBeginWrapped;
        case BeginBoosterType::NONE:
            break;
    }
    return false;
}

// One path for the three slot buttons: the switch gathers the flag, the stock and the slot of the
// type, so the rules below are written once. NONE returns before the pointers are used, as it sets
// none of them.
void LevelTargetPopup::pressBooster(BeginBoosterType type) {
    PlayButtonClick();
    GameManager& game = *GameManager::Instance();
    bool* chosen = nullptr;
    int owned = 0;
    const BoosterSlot* slot = nullptr;
    switch (type) {
        case BeginBoosterType::BOMB:
            chosen = &m_isBeginBomb, owned = game.BeginBoosterBomb(), slot = &bomb;
            break;
        case BeginBoosterType::STRIPED:
            chosen = &m_isBeginStripped, owned = game.BeginBoosterStripped(), slot = &stripped;
            break;
        case BeginBoosterType::WRAPPED:
            chosen = &m_isBeginWrapped, owned = game.BeginBoosterWrapped(), slot = &wrapped;
            break;
        case BeginBoosterType::NONE:
            return;
    }
    // A locked booster shows its lock and cannot be taken along yet.
    if (!slot->unlocked->activeSelf()) {
        return;
    }
    // Taking a choice back needs no stock, while choosing with none opens the shop and leaves the
    // flag off. The stock is not reduced here; just the flag changes, and it counts when Play
    // passes it on.
    if (*chosen) {
        *chosen = false;
    } else if (owned <= 0) {
        CreatePopupBeginBoosterShop(type);
    } else {
        *chosen = true;
    }
    RefreshBoosterStatus();
}

void LevelTargetPopup::OnButtonBeginBoosterBomb() {
    pressBooster(BeginBoosterType::BOMB);
}

void LevelTargetPopup::OnButtonBeginBoosterStripped() {
    pressBooster(BeginBoosterType::STRIPED);
}

void LevelTargetPopup::OnButtonBeginBoosterWrapped() {
    pressBooster(BeginBoosterType::WRAPPED);
}

// The popup's parameter is text, so the type travels as its number: STRIPED goes as "1".
void LevelTargetPopup::CreatePopupBeginBoosterShop(BeginBoosterType boosterType) {
    UIPopupManager::Instance()->CreatePopup(ResourcePrefab::ResourcePopupBeginBoosterShop,
                                            std::to_string(static_cast<int>(boosterType)));
}

void LevelTargetPopup::OnButtonViewAdsBooster() {
    PlayButtonClick();
    // The answer comes later, when the dialog may be gone.
    const Ref<LevelTargetPopup> self(this);
    // The booster is given in the first callback alone; the second is empty and leaves the dialog
    // as it was.
    Ads::Current().ViewRewardedVideo(
        [self] {
            if (LevelTargetPopup* popup = self.get()) {
                popup->HandleRandomBeginBooster();
            }
        },
        [] {});
}

// Prefers boosters not chosen yet, so that the gift adds to what the player takes along. With the
// bomb chosen, for example, the draw is between striped and wrapped.
void LevelTargetPopup::HandleRandomBeginBooster() {
    std::vector<BeginBoosterType> candidates;
    for (const BeginBoosterType type :
         {BeginBoosterType::BOMB, BeginBoosterType::STRIPED, BeginBoosterType::WRAPPED}) {
        if (!IsChosen(type)) {
            candidates.push_back(type);
        }
    }
    BeginBoosterType type = BeginBoosterType::NONE;
    if (candidates.empty()) {
        // All three are chosen already, so one of them comes again. The upper bound is not part of
        // the range, which the index draw below depends on too; here that leaves 1, 2 or 3, the
        // numbers of the three types.
        type = static_cast<BeginBoosterType>(Random::Range(1, 4));
    } else {
        type = candidates[static_cast<std::size_t>(
            Random::Range(0, static_cast<int>(candidates.size())))];
    }
    GameManager& game = *GameManager::Instance();
    // The gift goes into the stock and is chosen at once: with 0 owned, the stock becomes 1 and
    // the flag turns on, without a press on the slot.
    switch (type) {
        case BeginBoosterType::BOMB:
            game.setBeginBoosterBomb(game.BeginBoosterBomb() + 1);
            m_isBeginBomb = true;
            break;
        case BeginBoosterType::STRIPED:
            game.setBeginBoosterStripped(game.BeginBoosterStripped() + 1);
            m_isBeginStripped = true;
            break;
        case BeginBoosterType::WRAPPED:
            game.setBeginBoosterWrapped(game.BeginBoosterWrapped() + 1);
            m_isBeginWrapped = true;
            break;
        case BeginBoosterType::NONE:
            return;
    }
    // A booster given is the player's at once, even if the game closes.
    game.SetSessionID();
    const auto index = static_cast<std::size_t>(offerIndex(type));
    rewardPanel->SetActive(true);
    rewardImage->sprite = Sprites::Get(m_sprAdsBooster[index]);
    rewardText->text = m_strTextBoosterRewarded[index];
    RefreshBoosterStatus();
    GameAnalyser::Instance()->LogEvent(AnalyticsEventID::VIEW_ADS_TO_BEGIN_BOOSTER,
                                       std::to_string(mPlayingLevel));
}

// Clears the level info, unlike Play, which goes on to start that level.
void LevelTargetPopup::CloseButtonOnClick() {
    PlayButtonClick();
    GameManager::Instance()->ClearPlayingLevelInfo();
    Popup->Hide();
}

// If the level cannot start, the ask-for-life popup opens and this dialog stays with its choices
// kept. Otherwise the flags must reach GameManager before the scene load, since they live in this
// dialog alone.
void LevelTargetPopup::PlayButtonOnClick() {
    PlayButtonClick();
    GameManager& game = *GameManager::Instance();
    if (!game.CanStartLevel()) {
        UIPopupManager::Instance()->CreatePopup(ResourcePrefab::ResourcesAskForLifePopup,
                                                "level_target");
        return;
    }
    GameAnalyser::Instance()->PlayLevel(mPlayingLevel, game.PlayingStar());
    Popup->RemoveFromGameManager();
    game.PlayLevelBeginBooster(m_isBeginBomb, m_isBeginStripped, m_isBeginWrapped);
    Transition::LoadScene(ResourcePrefab::ScenePlay);
}

namespace {

using namespace DialogKit;

// Puts both looks of a slot on one button: the plain picture, and a box with the same picture
// darkened under a lock. All parts are made here, and showSlot later decides which are seen, so a
// new slot needs a RefreshBoosterStatus before it looks right.
LevelTargetPopup::BoosterSlot buildSlot(Transform* panel, const char* name, const char* picture,
                                        float x, std::function<void()> onClick) {
    LevelTargetPopup::BoosterSlot slot;
    UIButton* button = TextButton(std::string(name) + " Button", panel, "", ButtonColor::Blue,
                                  {150, 150}, {x, -180}, std::move(onClick));
    Transform* b = &button->transform();
    slot.unlocked = &Icon(picture, b, 110, {0, 4})->gameObject();
    GameObject* locked = Box("Locked", b, {150, 150});
    Icon(picture, &locked->transform(), 110, {0, 4})->color = Color::Black().withAlpha(0.35f);
    Icon("Tiles/Lock", &locked->transform(), 80, {0, 0});
    slot.locked = locked;
    slot.countBack = &Inset(b, {70, 50}, {48, -58})->gameObject();
    slot.count = Label("Count", b, "0", 30, {60, 40}, {48, -58}, kDarkBrown);
    slot.used = &Icon("UI/Check", b, 56, {48, -58})->gameObject();
    return slot;
}

GameObject* buildLevelTargetPopup(Transform* parent) {
    GameObject* root = GameObject::Create("Level Target Popup", parent);
    auto* popup = root->AddComponent<LevelTargetPopup>();
    PopupManager* manager = Frame(root, *popup, PopupObjectType::LevelTargetPopup, {620, 920});
    Transform* panel = &manager->transform();
    popup->levelText = Ribbon(panel, "Level", 520, {0, 460});
    // popup is a local pointer and is captured by value; a capture by reference would dangle once
    // the builder returns.
    CloseButton(panel, {288, 430}, [popup] { popup->CloseButtonOnClick(); });
    const Vec2 starAt[3] = {{-130, 342}, {0, 367}, {130, 342}};
    // Each full star lies exactly on an empty one, so hiding it in Show uncovers the empty
    // picture. The middle pair is larger, 120 against 100, and stands 25 higher.
    for (std::size_t k = 0; k < 3; ++k) {
        const float side = k == 1 ? 120.0f : 100.0f;
        Icon("UI/StarEmpty", panel, side, starAt[k]);
        popup->stars[k] = &Icon("UI/Star", panel, side, starAt[k])->gameObject();
    }
    Inset(panel, {540, 290}, {0, 130});
    // The row with its text is 130 + 39 + 80 = 249 high, which fits the 290 high inset around the
    // same centre.
    popup->goals = LevelGoals::Build(panel, {0, 130}, 500, 130);
    Label("Boosters Title", panel, "Start with a booster", 32, {520, 44}, {0, -78}, kDarkBrown);
    popup->bomb = buildSlot(panel, "Bomb", "Items/ColorBomb", -170,
                            [popup] { popup->OnButtonBeginBoosterBomb(); });
    popup->stripped = buildSlot(panel, "Stripped", "Items/Red_StripedH", 0,
                                [popup] { popup->OnButtonBeginBoosterStripped(); });
    popup->wrapped = buildSlot(panel, "Wrapped", "Items/Blue_Wrapped", 170,
                               [popup] { popup->OnButtonBeginBoosterWrapped(); });

    // The offer reaches from x = 135 to 245 and Play, at -60, from -210 to 90, which leaves 45
    // between them.
    UIButton* ads = TextButton("Ads Button", panel, "", ButtonColor::Orange, {110, 110},
                               {190, -370}, [popup] { popup->OnButtonViewAdsBooster(); });
    popup->adsButton = &ads->gameObject();
    popup->adsImage = Icon(LevelTargetPopup::m_sprAdsBooster[0], &ads->transform(), 80, {0, 4});
    popup->playButton = &TextButton("Play Button", panel, "Play", ButtonColor::Green, {300, 110},
                                    {-60, -370}, [popup] { popup->PlayButtonOnClick(); })
                             ->gameObject();

    // The video's prize covers the goal's box (the panel's shadow margin
    // included), its text clear of the frame.
    UIImage* reward = Panel(panel, {560, 310}, {0, 130});
    popup->rewardPanel = &reward->gameObject();
    popup->rewardImage =
        Icon(LevelTargetPopup::m_sprAdsBooster[0], &reward->transform(), 116, {0, 52});
    popup->rewardText =
        Label("Reward Text", &reward->transform(), "", 32, {440, 84}, {0, -66}, kDarkBrown);
    // The whole prize panel acts as a button, so a press on it uncovers the goals again. Show
    // hides it as well, in case it was still open when the dialog was last closed.
    popup->rewardPanel->AddComponent<UIButton>()->onClick = [popup] {
        popup->rewardPanel->SetActive(false);
    };
    popup->social = SocialArea::AddBelow(panel, [popup] { popup->FacebookLoginButtonOnClick(); });
    return root;
}

// Constructed at program start, this ties the resource name to the builder, which nothing here
// calls directly.
const TemplateRegistration kLevelTargetPopup{ResourcePrefab::ResourceLevelTargetPopup,
                                             buildLevelTargetPopup};

}  // namespace

}  // namespace orchard
