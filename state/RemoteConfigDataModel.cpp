/*
 * Turns the remote settings into JSON text and back. Reading starts from a model that already
 * holds its defaults and overlays the keys that the text supplies, so a partial record still gives
 * a complete set of settings. Writing emits each setting under the same key that reading looks up.
 * A setting added to the struct therefore needs a line in both lists, or it is lost on one of the
 * two ways.
 */
#include "state/RemoteConfigDataModel.h"

#include <nlohmann/json.hpp>

#include "state/JsonField.h"

namespace orchard {

std::optional<RemoteConfigDataModel> RemoteConfigDataModel::FromJson(std::string_view text) {
    // The `false` turns parse exceptions off. Broken text comes back as a discarded value, which
    // is not an object, so the one test below turns away both malformed text and valid JSON such
    // as `[1]`.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        return std::nullopt;
    }
    RemoteConfigDataModel model;
    TakeJsonField(json, "ABSegment", model.ABSegment);
    TakeJsonField(json, "TimeShowInterstitial", model.TimeShowInterstitial);
    TakeJsonField(json, "TimeShowFirstInterstitial", model.TimeShowFirstInterstitial);
    TakeJsonField(json, "TimeShowRewardedVideo", model.TimeShowRewardedVideo);
    TakeJsonField(json, "AdsShowLevel", model.AdsShowLevel);
    TakeJsonField(json, "ContinueForceShowAds", model.ContinueForceShowAds);
    TakeJsonField(json, "ContinueCoinWithAds", model.ContinueCoinWithAds);
    TakeJsonField(json, "ButtonCloseContinue", model.ButtonCloseContinue);
    TakeJsonField(json, "ContinueTimeWait", model.ContinueTimeWait);
    TakeJsonField(json, "AdsForLife", model.AdsForLife);
    TakeJsonField(json, "LevelShowButtonAdsBeginBooster", model.LevelShowButtonAdsBeginBooster);
    TakeJsonField(json, "PiggyBankLevelUnlocked", model.PiggyBankLevelUnlocked);
    TakeJsonField(json, "PiggyBankCoinRewardStar1", model.PiggyBankCoinRewardStar1);
    TakeJsonField(json, "PiggyBankCoinRewardStar2", model.PiggyBankCoinRewardStar2);
    TakeJsonField(json, "PiggyBankCoinRewardStar3", model.PiggyBankCoinRewardStar3);
    TakeJsonField(json, "UnlockLevelCoinBonus", model.UnlockLevelCoinBonus);
    TakeJsonField(json, "MoveStepTime", model.MoveStepTime);
    return model;
}

std::string RemoteConfigDataModel::ToJson() const {
    // The ordered form keeps the keys in the sequence written here; the plain json type would sort
    // them by name. Floats are stored as doubles, so a MoveStepTime of 0.15f prints as
    // 0.15000000596046448.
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
    // Indents by two spaces. With `replace`, bytes in ABSegment that are not valid UTF-8 become
    // the replacement character; the default handler would throw.
    return json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace orchard
