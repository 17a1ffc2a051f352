#pragma once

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

    std::string ToJson() const;
    // A member that is missing or of the wrong kind takes a new player's
    // value (listed in `completed` when given). Nothing when the text is not
    // a JSON object; `error` then says why.
    static std::optional<UserDataModel> FromJson(std::string_view text,
                                                 std::string* error = nullptr,
                                                 std::vector<std::string>* completed = nullptr);

    bool operator==(const UserDataModel&) const = default;
};

}  // namespace orchard
