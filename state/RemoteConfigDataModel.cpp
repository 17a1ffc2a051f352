#include "state/RemoteConfigDataModel.h"

#include <nlohmann/json.hpp>

namespace orchard {

namespace {

template <class T>
void take(const nlohmann::json& json, const char* key, T& field) {
    const auto it = json.find(key);
    if (it == json.end()) {
        return;
    }
    try {
        field = it->get<T>();
    } catch (const nlohmann::json::exception&) {
        // A value of the wrong kind keeps the default.
    }
}

}  // namespace

std::optional<RemoteConfigDataModel> RemoteConfigDataModel::FromJson(std::string_view text) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        return std::nullopt;
    }
    RemoteConfigDataModel model;
    take(json, "ABSegment", model.ABSegment);
    take(json, "TimeShowInterstitial", model.TimeShowInterstitial);
    take(json, "TimeShowFirstInterstitial", model.TimeShowFirstInterstitial);
    take(json, "TimeShowRewardedVideo", model.TimeShowRewardedVideo);
    take(json, "AdsShowLevel", model.AdsShowLevel);
    take(json, "ContinueForceShowAds", model.ContinueForceShowAds);
    take(json, "ContinueCoinWithAds", model.ContinueCoinWithAds);
    take(json, "ButtonCloseContinue", model.ButtonCloseContinue);
    take(json, "ContinueTimeWait", model.ContinueTimeWait);
    take(json, "AdsForLife", model.AdsForLife);
    take(json, "LevelShowButtonAdsBeginBooster", model.LevelShowButtonAdsBeginBooster);
    take(json, "PiggyBankLevelUnlocked", model.PiggyBankLevelUnlocked);
    take(json, "PiggyBankCoinRewardStar1", model.PiggyBankCoinRewardStar1);
    take(json, "PiggyBankCoinRewardStar2", model.PiggyBankCoinRewardStar2);
    take(json, "PiggyBankCoinRewardStar3", model.PiggyBankCoinRewardStar3);
    take(json, "UnlockLevelCoinBonus", model.UnlockLevelCoinBonus);
    take(json, "MoveStepTime", model.MoveStepTime);
    return model;
}

std::string RemoteConfigDataModel::ToJson() const {
    const nlohmann::ordered_json json = {
        {"ABSegment", ABSegment},
        {"TimeShowInterstitial", TimeShowInterstitial},
        {"TimeShowFirstInterstitial", TimeShowFirstInterstitial},
        {"TimeShowRewardedVideo", TimeShowRewardedVideo},
        {"AdsShowLevel", AdsShowLevel},
        {"ContinueForceShowAds", ContinueForceShowAds},
        {"ContinueCoinWithAds", ContinueCoinWithAds},
        {"ButtonCloseContinue", ButtonCloseContinue},
        {"ContinueTimeWait", ContinueTimeWait},
        {"AdsForLife", AdsForLife},
        {"LevelShowButtonAdsBeginBooster", LevelShowButtonAdsBeginBooster},
        {"PiggyBankLevelUnlocked", PiggyBankLevelUnlocked},
        {"PiggyBankCoinRewardStar1", PiggyBankCoinRewardStar1},
        {"PiggyBankCoinRewardStar2", PiggyBankCoinRewardStar2},
        {"PiggyBankCoinRewardStar3", PiggyBankCoinRewardStar3},
        {"UnlockLevelCoinBonus", UnlockLevelCoinBonus},
        {"MoveStepTime", MoveStepTime},
    };
    return json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace orchard
