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

    // Calls visit(name, field) for every field, in declaration order: the
    // one list of the record's keys. `Model` is RemoteConfigDataModel,
    // const or not.
    template <class Model, class Visit>
    static void VisitFields(Model& model, Visit&& visit) {
        visit("ABSegment", model.ABSegment);
        visit("TimeShowInterstitial", model.TimeShowInterstitial);
        visit("TimeShowFirstInterstitial", model.TimeShowFirstInterstitial);
        visit("TimeShowRewardedVideo", model.TimeShowRewardedVideo);
        visit("AdsShowLevel", model.AdsShowLevel);
        visit("ContinueForceShowAds", model.ContinueForceShowAds);
        visit("ContinueCoinWithAds", model.ContinueCoinWithAds);
        visit("ButtonCloseContinue", model.ButtonCloseContinue);
        visit("ContinueTimeWait", model.ContinueTimeWait);
        visit("AdsForLife", model.AdsForLife);
        visit("LevelShowButtonAdsBeginBooster", model.LevelShowButtonAdsBeginBooster);
        visit("PiggyBankLevelUnlocked", model.PiggyBankLevelUnlocked);
        visit("PiggyBankCoinRewardStar1", model.PiggyBankCoinRewardStar1);
        visit("PiggyBankCoinRewardStar2", model.PiggyBankCoinRewardStar2);
        visit("PiggyBankCoinRewardStar3", model.PiggyBankCoinRewardStar3);
        visit("UnlockLevelCoinBonus", model.UnlockLevelCoinBonus);
        visit("MoveStepTime", model.MoveStepTime);
    }
};

}  // namespace orchard
