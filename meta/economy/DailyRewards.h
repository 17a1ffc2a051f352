#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "meta/scenes/SceneService.h"
#include "platform/engine/DateTime.h"

namespace orchard {

// The daily reward's streak: one prize a day, day 1 to 16, the next day's
// prize only the day after a claim; a day missed starts again at day 1.
// The moment and the day of the last claim live in the preferences.
// Instance is the daily reward of the dialog opened last, or null.
class DailyRewards : public SceneService<DailyRewards, SceneServiceClaim::Newest> {
public:
    static constexpr const char* LAST_REWARD_TIME = "PrefsLastRewardTime";
    static constexpr const char* LAST_REWARD = "PrefsLastReward";
    // The stored moment is written in the round-trip form
    // "yyyy-MM-ddTHH:mm:ss.fffffff".
    static constexpr const char* FMT = "O";
    static constexpr int kStreakDays = 16;

    DateTime timer;
    DateTime lastRewardTime;
    // The day that can be claimed now, 0 for none.
    int availableReward = 0;
    // The last day claimed, 0 for none.
    int lastReward = 0;
    std::function<void(int day)> onClaimPrize;
    std::function<void(int day)> onPrizeAlreadyClaimed;
    float t = 0;
    bool isInitialized = false;

    void Update() override;
    // Back from the background the clock has moved on without us.
    void OnApplicationPause(bool paused) override;

    void Initialize();
    void CheckRewards();
    void ClaimPrize(int day);
    // Forgets every claim: the streak starts at day 1.
    void Reset();

    static std::string ToRoundTrip(DateTime moment);
    // Reads the round-trip form (a zone suffix is ignored: the moment is
    // the device's local time); nothing for any other text.
    static std::optional<DateTime> ParseRoundTrip(std::string_view text);

private:
    void grant(int day);
};

}  // namespace orchard
