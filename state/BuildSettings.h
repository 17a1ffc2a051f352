#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orchard {

// Values fixed per build rather than by the game's rules, read from the
// text resource "BuildSettings": the password that seals the player's save,
// the world-clock host (empty: the clock is never asked), the store pages and
// the package name of the maker's other game that the map's banner promotes,
// and the package name the store identifiers of the products begin with.
struct BuildSettings {
    std::string SaveFilePassword;
    std::string WorldClockHost;
    double WorldClockTimeoutSeconds = 10;
    std::string GoogleStoreURL;
    std::string AppleStoreURL;
    std::string CrossPromotionPackage;
    std::string PackageName = "com.orchard.fruitpuzzle";
    // The pages a shared result links to and shows, and the privacy policy.
    std::string SharePageURL;
    std::string SharePictureURL;
    std::string PrivacyPolicyURL;
    // Which social network and cloud the game talks to: "local" (the
    // services kept on this computer) or "network" (the published web
    // interfaces at the addresses below).
    std::string SocialService = "local";
    std::string GraphApiBase;
    std::string FacebookAppId;
    std::string FacebookClientToken;
    std::string CloudAuthBase;
    std::string CloudTokenBase;
    std::string CloudApiKey;
    std::string CloudDatabaseBase;
    // Where the engine's analytics events are posted, in batches; empty: they
    // stay on the device (analytics/engine.jsonl in the save folder).
    std::string AnalyticsCollectorURL;

    // Members the text leaves out keep the values above; nothing when the
    // text is not a JSON object.
    static std::optional<BuildSettings> FromJson(std::string_view text);
    // The resource, read once (the values above when it is missing or
    // broken, with a warning).
    static const BuildSettings& Current();
    // Tests and tools replace the settings for the rest of the run.
    static void Override(const BuildSettings& settings);
};

}  // namespace orchard
