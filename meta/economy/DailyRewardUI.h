#pragma once

#include "platform/engine/Component.h"

namespace orchard {

class GameObject;
class UIImage;

// What one day of the daily reward gives.
enum class DAILY_REWARD_TYPE : int {
    COIN = 0,
    BOOSTER_SINGLE = 1,
    BOOSTER_ROW = 2,
    BOOSTER_COLUMN = 3,
    BEGIN_BOOSTER_BOMB = 4,
    BEGIN_BOOSTER_STRIPED = 5,
    BEGIN_BOOSTER_WRAPPED = 6,
    BEGIN_BOOSTER_ALL = 7,
    BOOSTER_ALL = 8,
};

// One day's card of the daily reward: its prize, and whether it is the day
// to claim or a day already claimed.
class DailyRewardUI : public Component {
public:
    UIImage* imgBackground = nullptr;
    DAILY_REWARD_TYPE rewardType = DAILY_REWARD_TYPE::COIN;
    int rewardCount = 0;
    bool isClaimed = false;
    bool isAvailable = false;
    const char* defaufBackground = "Economy/DayCard";
    const char* availableBackground = "Economy/DayCardGlow";
    GameObject* tick = nullptr;

    void Refresh();
};

}  // namespace orchard
