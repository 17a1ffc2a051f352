#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/GameConfig.h"
#include "state/LevelStats.h"

namespace orchard {

// The player record. The member names, in this order, are the keys of the
// saved JSON; the initial values are a new player's.
struct UserDataModel {
    // The ranges of the numbers. Counts (coins, boosters) stop at MaxCount,
    // far below where a sum of two of them could overflow; no game ships
    // more than MaxOpenLevel levels.
    static constexpr int MaxCount = 999'999'999;
    static constexpr int MaxOpenLevel = 9'999;
    static constexpr int MaxStar = 3;
    // One life's recovery period, in seconds.
    static constexpr float MaxLifeTimer = GameConfig::LifeRecoveryHour * 3600.0f +
                                          GameConfig::LifeRecoveryMinute * 60.0f +
                                          GameConfig::LifeRecoverySecond;

    // A count kept within 0..MaxCount.
    static int ClampCount(std::int64_t count) {
        return static_cast<int>(std::clamp<std::int64_t>(count, 0, MaxCount));
    }
    // `count` + `more`, kept within 0..MaxCount.
    static int AddCounts(int count, int more) { return ClampCount(std::int64_t{count} + more); }

    std::string SessionId;
    int Life = GameConfig::MaxLife;
    int OpenLevel = 0;
    int Coin = GameConfig::DefaultCoin;
    std::string LifeExitDateTime = "0001-01-01T00:00:00";
    std::string LifeUnlimitedStartTime;
    std::string LifeUnlimitedEndTime;
    float LifeTimer = 0;
    int ShowAds = 1;
    int SingleBooster = GameConfig::DefaultSingleBooster;
    int HorizonBooster = GameConfig::DefaultHorizontalBooster;
    int VerticalBooster = GameConfig::DefaultVerticalBooster;
    int BeginBoosterBomb = GameConfig::DefaultBeginBoosterBomb;
    int BeginBoosterStripped = GameConfig::DefaultBeginBoosterStripped;
    int BeginBoosterWrapped = GameConfig::DefaultBeginBoosterWrapped;
    int PiggyBankCoin = 0;
    std::vector<LevelStats> ListLevelStats;

    // Brings every number into its range (a whole number too large for 32
    // bits was already taken as the nearest bound); returns the names of
    // the members it changed.
    std::vector<std::string> ClampToRanges();

    std::string ToJson() const;
    // What reading a saved record had to make up for, by member name.
    struct ReadReport {
        std::vector<std::string> missing;  // absent: a new player's value
        std::vector<std::string> misread;  // of the wrong kind: a new player's value
        std::vector<std::string> clamped;  // out of range: the nearest bound
    };
    // Every number comes back within its range. Nothing when the text is not
    // a JSON object; `error` then says why.
    static std::optional<UserDataModel> FromJson(std::string_view text,
                                                 std::string* error = nullptr,
                                                 ReadReport* report = nullptr);

    bool operator==(const UserDataModel&) const = default;
};

}  // namespace orchard
