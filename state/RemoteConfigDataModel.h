#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orchard {

// Remotely tunable settings; the field names are the record's JSON keys.
struct RemoteConfigDataModel {
    std::string ABSegment;
    float TimeShowInterstitial = 68;
    float TimeShowFirstInterstitial = 90;
    float TimeShowRewardedVideo = 30;
    int AdsShowLevel = 2;
    bool ContinueForceShowAds = false;
    bool ContinueCoinWithAds = true;
    int ButtonCloseContinue = 0;
    float ContinueTimeWait = 5;
    int AdsForLife = 1;
    int LevelShowButtonAdsBeginBooster = 8;
    int PiggyBankLevelUnlocked = 5;
    int PiggyBankCoinRewardStar1 = 5;
    int PiggyBankCoinRewardStar2 = 3;
    int PiggyBankCoinRewardStar3 = 4;
    int UnlockLevelCoinBonus = 0;
    float MoveStepTime = 0.15f;

    // Fields the text leaves out keep their defaults; nothing when the text
    // is not a JSON object.
    static std::optional<RemoteConfigDataModel> FromJson(std::string_view text);
    std::string ToJson() const;
};

}  // namespace orchard
