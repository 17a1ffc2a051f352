#pragma once

#include <array>
#include <string>

#include "meta/popups/UIPopup.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Routine.h"

namespace orchard {

class GameObject;
class UIText;

// The prize of one wheel sector.
enum class LUCKY_SPIN_REWARDS : int {
    COIN_REWARD_20 = 0,
    COIN_REWARD_30 = 1,
    COIN_REWARD_40 = 2,
    BOOSTER_REWARD_SINGLE = 3,
    BOOSTER_REWARD_ROW = 4,
    BOOSTER_REWARD_COLUMN = 5,
    BEGIN_BOOSTER_BOMB = 6,
    BEGIN_BOOSTER_STRIPED = 7,
    BEGIN_BOOSTER_WRAPPED = 8,
};

// The lucky wheel: one free turn every 12 hours, more turns for coins. The
// wheel turns five times and a bit over 4 seconds, easing in and out, and
// the sector it stops on under the pointer is the prize.
class LuckySpinPopup : public UIPopup {
public:
    static constexpr const char* LAST_FREE_TURN_TIME_NAME = "PrefsLastFreeTurnTimeTicks";
    static constexpr float kSpinSeconds = 4.0f;
    static constexpr float kFullTurnsDegrees = 1800.0f;
    static constexpr float kRewardShownSeconds = 1.5f;
    static constexpr float kRewardGoneSeconds = 0.5f;

    GameObject* PaidTurnButton = nullptr;
    GameObject* FreeTurnButton = nullptr;
    GameObject* Circle = nullptr;
    UIText* DeltaCoinsText = nullptr;
    GameObject* NextTurnTimerWrapper = nullptr;
    UIText* NextFreeTurnTimerText = nullptr;
    // "Free spin in", before the countdown; a ready turn needs no label.
    GameObject* NextFreeTurnLabel = nullptr;
    // Seven prize icons: coins, hammer, horizontal, vertical, bomb, striped,
    // wrapped.
    GameObject* CoinsDeltaImage = nullptr;
    UIText* PaidCostText = nullptr;
    GameObject* NotEnoughCoin = nullptr;
    // The prize of sector 1 to 12 (index 0 to 11); scene data.
    std::array<LUCKY_SPIN_REWARDS, 12> Sectors = {
        LUCKY_SPIN_REWARDS::BEGIN_BOOSTER_BOMB,    LUCKY_SPIN_REWARDS::BOOSTER_REWARD_SINGLE,
        LUCKY_SPIN_REWARDS::BEGIN_BOOSTER_STRIPED, LUCKY_SPIN_REWARDS::BOOSTER_REWARD_ROW,
        LUCKY_SPIN_REWARDS::BEGIN_BOOSTER_WRAPPED, LUCKY_SPIN_REWARDS::BOOSTER_REWARD_COLUMN,
        LUCKY_SPIN_REWARDS::BEGIN_BOOSTER_BOMB,    LUCKY_SPIN_REWARDS::BOOSTER_REWARD_SINGLE,
        LUCKY_SPIN_REWARDS::BEGIN_BOOSTER_STRIPED, LUCKY_SPIN_REWARDS::BOOSTER_REWARD_ROW,
        LUCKY_SPIN_REWARDS::BEGIN_BOOSTER_WRAPPED, LUCKY_SPIN_REWARDS::BOOSTER_REWARD_COLUMN};
    int boosterRewardCount = 1;

    void Show() override;
    void Update() override;
    void SetNextFreeTime();
    void TurnWheelButtonClick();
    void TurnWheelForFree();
    void TurnWheelForCoins();
    void TurnWheel(bool isFree);
    // The prize of the sector under the pointer when the wheel stops at
    // `angle` (0, −30, … −330).
    void GiveAwardByAngle(float angle);
    void RewardCoins(LUCKY_SPIN_REWARDS award);
    void ShowTurnButtons();
    void UpdateFreeTurnTimer();
    Routine HideCoinsDelta();
    void CloseButtonOnClick();

    // The sector (1 to 12) under the pointer at `angle`.
    static int SectorOfAngle(float angle);

    bool IsSpinning() const { return _isStarted; }
    bool IsRewarding() const { return _isRewarding; }
    bool IsFreeTurnAvailable() const { return _isFreeTurnAvailable; }
    int CoinsAmount() const { return _currentCoinsAmount; }
    float FinalAngle() const { return _finalAngle; }

private:
    void showDelta(const std::string& text, int icon);
    void animateWheel();
    // The plate reads "Free spin in  11:59:59", or the ready text alone.
    void showTimer(const std::string& text, bool counting);

    bool _isStarted = false;
    std::array<float, 12> _sectorsAngles = {30,  60,  90,  120, 150, 180,
                                            210, 240, 270, 300, 330, 360};
    float _finalAngle = 0;
    float _startAngle = 0;
    float _currentLerpRotationTime = 0;
    int _turnCost = 15;
    int _currentCoinsAmount = 0;
    bool _isRewarding = false;
    int _timerMaxHours = 12;
    int _timerMaxMinutes = 0;
    int _timerMaxSeconds = 0;
    int _timerRemainingHours = 0;
    int _timerRemainingMinutes = 0;
    int _timerRemainingSeconds = 0;
    DateTime _nextFreeTurnTime;
    bool _isPaidTurnEnabled = true;
    bool _isFreeTurnEnabled = true;
    bool _isFreeTurnAvailable = false;
};

}  // namespace orchard
