/*
 * Runs the lucky wheel dialog from the tap to the prize and builds its objects in code. Show reads
 * the coins and the stored time of the last free turn; after that Update keeps the buttons, the
 * countdown and the wheel current, frame by frame. A tap fixes the final angle and settles the
 * price or the free turn at once. The animation only leads up to that angle, and the prize is read
 * back from it when the wheel stops. _isStarted covers the spin and _isRewarding the pause after
 * it, and a tap starts no turn while either is set.
 */
#include "meta/economy/LuckySpinPopup.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "ads/AnalyticsEventID.h"
#include "ads/GameAnalyser.h"
#include "meta/map/HeaderBarGroup.h"
#include "meta/map/MapSceneManager.h"
#include "meta/popups/DialogKit.h"
#include "meta/popups/PopupManager.h"
#include "meta/sound/SoundManager.h"
#include "platform/engine/Affine2.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/TemplateRegistration.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIImage.h"
#include "platform/render/UIText.h"
#include "state/GameConfig.h"
#include "state/GameManager.h"
#include "state/ResourcePrefab.h"
#include "state/Utility.h"

namespace orchard {

namespace {

constexpr double kSecondsPerDay = 24 * 3600;
// The first free turn is ready at once: the last one is a week back.
constexpr double kFirstTurnBackSeconds = 7 * kSecondsPerDay;
// Where the countdown sits on its plate, right of its label.
constexpr float kTimerBesideLabelX = 95;

// The prize icons under CoinsDeltaImage.
enum PrizeIcon {
    // The values are child positions under CoinsDeltaImage, which buildDelta fills in the order of
    // kIconSprites. A new icon needs the same place in both lists, or showDelta lights the wrong
    // one.
    ICON_COIN = 0,
    ICON_HAMMER,
    ICON_ROW,
    ICON_COLUMN,
    ICON_BOMB,
    ICON_STRIPED,
    ICON_WRAPPED
};
constexpr const char* kIconSprites[7] = {
    "UI/Coin",         "Economy/Hammer",     "Economy/RowRocket", "Economy/ColumnRocket",
    "Items/ColorBomb", "Items/Red_StripedH", "Items/Blue_Wrapped"};

void refreshHeaderCoins() {
    if (GameObject* header = Utility::FindHeaderBarGroup()) {
        if (auto* bar = header->GetComponent<HeaderBarGroup>()) {
            bar->UpdateCoinAmount();
        }
    }
}

// The stored moment of the last free turn; nothing when absent or broken.
std::optional<DateTime> lastFreeTurn() {
    const std::string text = Prefs::GetString(LuckySpinPopup::LAST_FREE_TURN_TIME_NAME);
    std::int64_t ticks = 0;
    // from_chars stops at the first character that is no digit, so the test on end turns down text
    // such as "123abc", which would otherwise pass as 123. A number too large for 64 bits comes
    // back as an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || ticks < 0) {
        return std::nullopt;
    }
    return DateTime::FromTicks(ticks);
}

// Writes the ticks as decimal text, the form lastFreeTurn parses, so the two have to change
// together.
void storeFreeTurn(DateTime moment) {
    Prefs::SetString(LuckySpinPopup::LAST_FREE_TURN_TIME_NAME, std::to_string(moment.ticks()));
    Prefs::Save();
}

// x³(x(6x − 15) + 10): starts and ends at rest.
float smootherstep(float x) {
    // Expects x from 0 to 1: 0 gives 0, 0.5 gives 0.125 * 4 = 0.5, and 1 gives 1. Past 1 the curve
    // keeps rising, so animateWheel must not call it once the time is up.
    return x * x * x * (x * (6 * x - 15) + 10);
}

}  // namespace

void LuckySpinPopup::Show() {
    // A working copy for the buttons and the price check, read from GameManager only here. Coins
    // that this popup takes or gives must therefore change both balances.
    _currentCoinsAmount = GameManager::Instance()->Coin();
    _turnCost = GameConfig::SpinCost;
    PaidCostText->text = std::to_string(_turnCost);
    if (_isFreeTurnEnabled) {
        // A stored value that cannot be read counts as none: the turn is
        // ready rather than lost.
        if (!lastFreeTurn()) {
            // A week back plus the 12-hour wait is still six and a half days ago, so the next
            // UpdateFreeTurnTimer finds the turn ready.
            storeFreeTurn(Utility::Now().AddSeconds(-kFirstTurnBackSeconds));
        }
        // This clears _isFreeTurnAvailable even if the wait is long over; a ready turn appears
        // through the next Update, not here.
        SetNextFreeTime();
    } else {
        NextTurnTimerWrapper->SetActive(false);
    }
    ShowTurnButtons();
    Popup->Show();
    GameAnalyser::Instance()->LogEvent(AnalyticsEventID::POPUP_SPIN_SHOW);
}

void LuckySpinPopup::SetNextFreeTime() {
    _timerRemainingHours = _timerMaxHours;
    _timerRemainingMinutes = _timerMaxMinutes;
    _timerRemainingSeconds = _timerMaxSeconds;
    // The wait counts from the stored moment, so a new free turn must be stored before this method
    // runs. A turn taken at 09:00 gives 21:00. With nothing readable stored, the full wait starts
    // now.
    const DateTime last = lastFreeTurn().value_or(Utility::Now());
    _nextFreeTurnTime =
        last.AddSeconds(_timerMaxHours * 3600.0 + _timerMaxMinutes * 60.0 + _timerMaxSeconds);
    _isFreeTurnAvailable = false;
}

void LuckySpinPopup::Update() {
    // The buttons follow the flags as the last frame left them, so a turn that becomes ready in
    // this frame gets its button in the next.
    ShowTurnButtons();
    if (_isFreeTurnEnabled) {
        UpdateFreeTurnTimer();
    }
    animateWheel();
}

// At most one of the two buttons and the notice is visible, which matters because buildButtons
// puts all three in the same place. At a cost of 15, an idle wheel offers the paid turn with 15
// coins and shows the notice with 14.
void LuckySpinPopup::ShowTurnButtons() {
    const bool idle = !_isStarted && !_isRewarding;
    if (_isFreeTurnAvailable) {
        FreeTurnButton->SetActive(true);
        PaidTurnButton->SetActive(false);
    } else {
        FreeTurnButton->SetActive(false);
        PaidTurnButton->SetActive(_isPaidTurnEnabled && idle && _currentCoinsAmount >= _turnCost);
    }
    NotEnoughCoin->SetActive(!_isFreeTurnAvailable && idle && _currentCoinsAmount < _turnCost);
}

void LuckySpinPopup::UpdateFreeTurnTimer() {
    // The ready text stays as it is until SetNextFreeTime clears the flag.
    if (_isFreeTurnAvailable) {
        return;
    }
    const double left = _nextFreeTurnTime.SecondsSince(Utility::Now());
    // Whole seconds left, as the timer shows them.
    const auto seconds = static_cast<long long>(left);
    // The cast has dropped the fraction, so 0.9 seconds left already counts as ready and 00:00:00
    // is not shown.
    if (seconds <= 0) {
        showTimer(" Ready!", false);
        _isFreeTurnAvailable = true;
        return;
    }
    // For example, 3725 seconds give 1 hour, 62 % 60 = 2 minutes and 5 seconds, shown as 01:02:05.
    _timerRemainingHours = static_cast<int>(seconds / 3600);
    _timerRemainingMinutes = static_cast<int>(seconds / 60 % 60);
    _timerRemainingSeconds = static_cast<int>(seconds % 60);
    char text[32];
    std::snprintf(text, sizeof text, "  %02d:%02d:%02d", _timerRemainingHours,
                  _timerRemainingMinutes, _timerRemainingSeconds);
    showTimer(text, true);
}

void LuckySpinPopup::showTimer(const std::string& text, bool counting) {
    NextFreeTurnTimerText->text = text;
    NextFreeTurnLabel->SetActive(counting);
    // With the label hidden, the ready text moves to the middle of the plate.
    NextFreeTurnTimerText->transform().localPosition.x = counting ? kTimerBesideLabelX : 0;
}

// Both buttons lead here, and the state decides the kind of turn, not the button tapped. A ready
// free turn goes first, so no coins are spent while one is waiting.
void LuckySpinPopup::TurnWheelButtonClick() {
    PlayButtonClick();
    // One turn at a time: a second tap while the wheel turns or shows its
    // prize does nothing.
    if (_isStarted || _isRewarding) {
        return;
    }
    if (_isFreeTurnAvailable) {
        // The map's notice icon goes out with the free turn; if no map scene manager is found, the
        // turn goes ahead without this step.
        if (GameObject* map = Utility::FindMapSceneManager()) {
            if (auto* controller = map->GetComponent<MapSceneManager>()) {
                controller->ShowLuckySpinNoticeIcon(false);
            }
        }
        TurnWheelForFree();
        GameAnalyser::Instance()->LogEvent(AnalyticsEventID::SPIN_USE_FREE);
    } else if (_isPaidTurnEnabled && _currentCoinsAmount >= _turnCost) {
        TurnWheelForCoins();
        GameAnalyser::Instance()->LogEvent(AnalyticsEventID::SPIN_USE_COIN);
    }
}

void LuckySpinPopup::TurnWheelForFree() {
    TurnWheel(true);
}

void LuckySpinPopup::TurnWheelForCoins() {
    TurnWheel(false);
}

void LuckySpinPopup::TurnWheel(bool isFree) {
    // The angles are multiples of 30, one for each sector, so the wheel stops on the middle of a
    // prize.
    const float angle = _sectorsAngles[static_cast<std::size_t>(
        Random::Range(0, static_cast<int>(_sectorsAngles.size())))];
    // The 1800 degrees are the five full turns, and the minus sign makes the wheel turn clockwise.
    // A pick of 30 gives −1830, which animateWheel later reduces to −30.
    _finalAngle = -(angle + kFullTurnsDegrees);
    _currentLerpRotationTime = 0;
    _isStarted = true;
    if (isFree) {
        // The new wait starts with the spin, not with the prize. SetNextFreeTime reads this stored
        // value, so it has to come second.
        storeFreeTurn(Utility::Now());
        SetNextFreeTime();
        return;
    }
    GameManager& game = *GameManager::Instance();
    // The price is taken as the wheel starts. Nothing here checks the balance;
    // TurnWheelButtonClick has done so before the call.
    _currentCoinsAmount -= _turnCost;
    game.setCoin(game.Coin() - _turnCost);
    showDelta("-" + std::to_string(_turnCost), ICON_COIN);
    game.SetSessionID();
    refreshHeaderCoins();
    // This takes the price off the screen and is finished after 2 seconds, within the 4-second
    // spin. If its waits outlasted the spin, it would hide the prize and end the pause after it
    // too early.
    StartRoutine(HideCoinsDelta());
}

void LuckySpinPopup::animateWheel() {
    if (!_isStarted) {
        return;
    }
    _currentLerpRotationTime += Time::deltaTime();
    float& rotation = Circle->transform().localRotation;
    // Time normally ends the spin; the second test ends it sooner if rounding has already put the
    // wheel on its final angle.
    if (_currentLerpRotationTime <= kSpinSeconds && rotation != _finalAngle) {
        // Halfway, at 2 of 4 seconds, s is 0.5, so a wheel going from 0 to −1830 stands at −915.
        const float s = smootherstep(_currentLerpRotationTime / kSpinSeconds);
        rotation = _startAngle + (_finalAngle - _startAngle) * s;
        return;
    }
    _isStarted = false;
    // −0 stays −0 here; the sector test treats it as 0.
    _startAngle = std::fmod(_finalAngle, 360.0f);
    // The reduced angle looks the same on screen and sets the wheel exactly on its sector, even
    // when the last frame ran past the end. The next spin starts from here, so angles do not add
    // up from turn to turn.
    rotation = _startAngle;
    GiveAwardByAngle(_startAngle);
    // Takes over from _isStarted in blocking new turns; the routine started next clears it.
    _isRewarding = true;
    StartRoutine(HideCoinsDelta());
}

int LuckySpinPopup::SectorOfAngle(float angle) {
    // 0 is sector 1, −330 sector 2, … −30 sector 12.
    const int steps = static_cast<int>(std::lround(-angle / 30.0f));
    // In C++ the remainder of a negative number is not positive, so 12 is added to reach 0 to 11:
    // an angle of 30 gives −1 step, then 11.
    const int turn = ((steps % 12) + 12) % 12;
    return (12 - turn) % 12 + 1;
}

void LuckySpinPopup::GiveAwardByAngle(float angle) {
    // Sectors count from 1 and the table from 0: −30 is sector 12 and reads Sectors[11], a column
    // booster by default.
    RewardCoins(Sectors[static_cast<std::size_t>(SectorOfAngle(angle) - 1)]);
}

void LuckySpinPopup::RewardCoins(LUCKY_SPIN_REWARDS award) {
    GameManager& game = *GameManager::Instance();
    // May be null; the prize is then given without a sound.
    SoundManager* sound = SoundManager::Instance();
    const auto coins = [&](int amount) {
        _currentCoinsAmount += amount;
        game.setCoin(game.Coin() + amount);
        showDelta("+" + std::to_string(amount), ICON_COIN);
        if (sound) {
            sound->playBuyCoin();
        }
        refreshHeaderCoins();
    };
    // Unlike coins, this only shows the prize and plays the sound. Each booster case has to raise
    // its own stock first.
    const auto booster = [&](int icon) {
        showDelta("+" + std::to_string(boosterRewardCount), icon);
        if (sound) {
            sound->playBuyBooster();
        }
    };
    switch (award) {
        case LUCKY_SPIN_REWARDS::COIN_REWARD_20:
            coins(20);
            break;
        case LUCKY_SPIN_REWARDS::COIN_REWARD_30:
            coins(30);
            break;
        case LUCKY_SPIN_REWARDS::COIN_REWARD_40:
            coins(40);
            break;
        case LUCKY_SPIN_REWARDS::BOOSTER_REWARD_SINGLE:
            game.setSingleBooster(game.SingleBooster() + boosterRewardCount);
            booster(ICON_HAMMER);
            break;
        case LUCKY_SPIN_REWARDS::BOOSTER_REWARD_ROW:
            game.setHorizontalBooster(game.HorizontalBooster() + boosterRewardCount);
            booster(ICON_ROW);
            break;
        case LUCKY_SPIN_REWARDS::BOOSTER_REWARD_COLUMN:
            game.setVerticalBooster(game.VerticalBooster() + boosterRewardCount);
            booster(ICON_COLUMN);
            break;
        case LUCKY_SPIN_REWARDS::BEGIN_BOOSTER_BOMB:
            game.setBeginBoosterBomb(game.BeginBoosterBomb() + boosterRewardCount);
            booster(ICON_BOMB);
            break;
        case LUCKY_SPIN_REWARDS::BEGIN_BOOSTER_STRIPED:
            game.setBeginBoosterStripped(game.BeginBoosterStripped() + boosterRewardCount);
            booster(ICON_STRIPED);
            break;
        case LUCKY_SPIN_REWARDS::BEGIN_BOOSTER_WRAPPED:
            game.setBeginBoosterWrapped(game.BeginBoosterWrapped() + boosterRewardCount);
            booster(ICON_WRAPPED);
            break;
    }
    // Every prize is the player's at once, even if the app closes now.
    game.SetSessionID();
}

void LuckySpinPopup::showDelta(const std::string& text, int icon) {
    DeltaCoinsText->text = text;
    DeltaCoinsText->gameObject().SetActive(true);
    Transform& icons = CoinsDeltaImage->transform();
    // Each child is set, not just the wanted one, so an icon left on by an earlier delta goes off.
    for (std::size_t i = 0; i < icons.childCount(); ++i) {
        icons.GetChild(i)->gameObject().SetActive(static_cast<int>(i) == icon);
    }
}

Routine LuckySpinPopup::HideCoinsDelta() {
    co_await wait::seconds(kRewardShownSeconds);
    DeltaCoinsText->gameObject().SetActive(false);
    Transform& icons = CoinsDeltaImage->transform();
    for (std::size_t i = 0; i < icons.childCount(); ++i) {
        icons.GetChild(i)->gameObject().SetActive(false);
    }
    co_await wait::seconds(kRewardGoneSeconds);
    // Cleared last, 1.5 + 0.5 = 2 seconds after the start, so the next turn waits until the prize
    // has been gone for a moment.
    _isRewarding = false;
}

// _isStarted is tested first, so a tap during the spin does not reach BeginClosing. Closing in the
// pause after the spin is allowed because RewardCoins has already given the prize.
void LuckySpinPopup::CloseButtonOnClick() {
    PlayButtonClick();
    // A turn already paid for ends with its prize before the wheel can go.
    if (_isStarted || !BeginClosing()) {
        return;
    }
    Popup->Hide();
    GameAnalyser::Instance()->LogEvent(AnalyticsEventID::POPUP_SPIN_CLOSE);
}

namespace {

using namespace DialogKit;

constexpr float kWheelSide = 500;
constexpr float kPrizeRadius = 165;
constexpr Vec2 kWheelAt{0, 120};

const char* prizeSprite(LUCKY_SPIN_REWARDS prize) {
    switch (prize) {
        // The three coin prizes share one picture; the amount is seen only in the delta text.
        case LUCKY_SPIN_REWARDS::COIN_REWARD_20:
        case LUCKY_SPIN_REWARDS::COIN_REWARD_30:
        case LUCKY_SPIN_REWARDS::COIN_REWARD_40:
            return kIconSprites[ICON_COIN];
        case LUCKY_SPIN_REWARDS::BOOSTER_REWARD_SINGLE:
            return kIconSprites[ICON_HAMMER];
        case LUCKY_SPIN_REWARDS::BOOSTER_REWARD_ROW:
            return kIconSprites[ICON_ROW];
        case LUCKY_SPIN_REWARDS::BOOSTER_REWARD_COLUMN:
            return kIconSprites[ICON_COLUMN];
        case LUCKY_SPIN_REWARDS::BEGIN_BOOSTER_BOMB:
            return kIconSprites[ICON_BOMB];
        case LUCKY_SPIN_REWARDS::BEGIN_BOOSTER_STRIPED:
            return kIconSprites[ICON_STRIPED];
        case LUCKY_SPIN_REWARDS::BEGIN_BOOSTER_WRAPPED:
            return kIconSprites[ICON_WRAPPED];
    }
    // Reached only by a value outside the enum, as each enumerator returns above.
    return kIconSprites[ICON_COIN];
}

// The wheel turns with its prizes: sector k's prize sits 30 (k − 1)
// degrees clockwise from the top, facing out.
void buildWheel(LuckySpinPopup& popup, Transform* panel) {
    UIImage* wheel = Icon("Economy/Wheel", panel, kWheelSide, kWheelAt);
    popup.Circle = &wheel->gameObject();
    for (std::size_t k = 0; k < popup.Sectors.size(); ++k) {
        // k = 3 gives −90 degrees and the point (165, 0), on the right. When the wheel stops at
        // −330, the prize placed at −30 stands at −360, the top, which is why SectorOfAngle
        // answers 2 there.
        const float degrees = -30.0f * static_cast<float>(k);
        const Vec2 at = Affine2::TRS({0, 0}, degrees, {1, 1}).apply({0, kPrizeRadius});
        UIImage* prize = Icon(prizeSprite(popup.Sectors[k]), &wheel->transform(), 78, at);
        prize->transform().localRotation = degrees;
    }
    // Hub and pointer hang on the panel, not on the wheel, so they stay still while it turns. The
    // pointer sits at y = 120 + 250 − 10 = 360, just inside the wheel's upper edge.
    Icon("Economy/WheelHub", panel, 110, kWheelAt);
    Icon("Economy/WheelPointer", panel, 80, {0, kWheelAt.y + kWheelSide / 2 - 10});
}

// The prize just won (or the coins just paid), over the wheel's centre.
void buildDelta(LuckySpinPopup& popup, Transform* panel) {
    popup.CoinsDeltaImage = Box("Coins Delta Image", panel, {160, 160}, kWheelAt);
    // The order of creation gives each icon its child index, so nothing may be added under this
    // box ahead of them.
    for (const char* sprite : kIconSprites) {
        Icon(sprite, &popup.CoinsDeltaImage->transform(), 150, {0, 0})
            ->gameObject()
            .SetActive(false);
    }
    popup.DeltaCoinsText =
        Label("Delta Coins", panel, "", 64, {240, 80}, {0, kWheelAt.y - 100}, Color::White());
    popup.DeltaCoinsText->outline = true;
    popup.DeltaCoinsText->outlineColor = {0.45f, 0.2f, 0.02f, 1.0f};
    popup.DeltaCoinsText->outlineWidth = 4;
    popup.DeltaCoinsText->gameObject().SetActive(false);
}

void buildButtons(LuckySpinPopup& popup, Transform* panel) {
    constexpr Vec2 kButtonAt{0, -300};
    popup.FreeTurnButton =
        &TextButton("Free Turn Button", panel, "Free Spin!", ButtonColor::Green, {320, 110},
                    kButtonAt, [&popup] { popup.TurnWheelButtonClick(); })
             ->gameObject();
    UIButton* paid = TextButton("Paid Turn Button", panel, "", ButtonColor::Orange, {320, 110},
                                kButtonAt, [&popup] { popup.TurnWheelButtonClick(); });
    popup.PaidTurnButton = &paid->gameObject();
    Label("Spin", &paid->transform(), "Spin", 44, {140, 60}, {-70, 6}, Color::White())->outline =
        true;
    Icon("UI/Coin", &paid->transform(), 56, {30, 5});
    // Show writes the price into this text, so it has to be the button's own empty caption, made
    // before the "Spin" label, and not that label. It moves to the right of the word and the coin.
    popup.PaidCostText = paid->gameObject().GetComponentsInChildren<UIText>().front();
    popup.PaidCostText->transform().localPosition = {95, 5};
    popup.NotEnoughCoin = &Label("Not Enough Coin", panel,
                                 "Not enough coins for a spin.\nCome back for your free spin!", 30,
                                 {540, 90}, kButtonAt, Color{0.75f, 0.1f, 0.05f, 1.0f})
                               ->gameObject();
}

GameObject* buildLuckySpinPopup(Transform* parent) {
    GameObject* root = GameObject::Create("Lucky Spin Popup", parent);
    auto* popup = root->AddComponent<LuckySpinPopup>();
    PopupManager* manager = Frame(root, *popup, PopupObjectType::LuckySpinPopup, {660, 960});
    Transform* panel = &manager->transform();
    Ribbon(panel, "Lucky Spin", 540, {0, 480});
    CloseButton(panel, {300, 450}, [popup] { popup->CloseButtonOnClick(); });
    buildWheel(*popup, panel);
    buildDelta(*popup, panel);
    GameObject* timer = &Inset(panel, {420, 70}, {0, -190})->gameObject();
    popup->NextTurnTimerWrapper = timer;
    popup->NextFreeTurnLabel =
        &Label("Next Free", &timer->transform(), "Free spin in", 28, {200, 50}, {-90, 0})
             ->gameObject();
    // Empty until the first UpdateFreeTurnTimer, which also sets its place through showTimer.
    popup->NextFreeTurnTimerText = Label("Next Free Turn Timer", &timer->transform(), "", 32,
                                         {190, 50}, {kTimerBesideLabelX, 0}, kDarkBrown);
    buildButtons(*popup, panel);
    return root;
}

// A static object, so the resource name and its builder are paired during static initialisation,
// with no call needed.
const TemplateRegistration kLuckySpinPopup{ResourcePrefab::ResourceLuckySpinPopup,
                                           buildLuckySpinPopup};

}  // namespace

}  // namespace orchard
