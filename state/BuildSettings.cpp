/*
 * Turns the JSON text of a resource into a settings value and keeps one such value for the whole
 * process. The first call to Current fills it, from the resource or from the built-in values, and
 * later calls return the same object. Override writes into the same place, so when it comes first
 * the resource is not read at all.
 */
#include "state/BuildSettings.h"

#include <nlohmann/json.hpp>

#include "state/JsonField.h"

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace orchard {

namespace {

// An empty optional means that nothing has been loaded or overridden yet. The static lives inside
// the function so that it is built on first use.
std::optional<BuildSettings>& loaded() {
    static std::optional<BuildSettings> settings;
    return settings;
}

}  // namespace

std::optional<BuildSettings> BuildSettings::FromJson(std::string_view text) {
    // With exceptions turned off, broken text gives a discarded value. That value is not an object
    // either, so the one test below covers both bad syntax and valid JSON of another kind, such as
    // a list.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        return std::nullopt;
    }
    BuildSettings settings;
    TakeJsonField(json, "SaveFilePassword", settings.SaveFilePassword);
    TakeJsonField(json, "WorldClockHost", settings.WorldClockHost);
    TakeJsonField(json, "WorldClockTimeoutSeconds", settings.WorldClockTimeoutSeconds);
    TakeJsonField(json, "GoogleStoreURL", settings.GoogleStoreURL);
    TakeJsonField(json, "AppleStoreURL", settings.AppleStoreURL);
    TakeJsonField(json, "CrossPromotionPackage", settings.CrossPromotionPackage);
    TakeJsonField(json, "PackageName", settings.PackageName);
    TakeJsonField(json, "SharePageURL", settings.SharePageURL);
    TakeJsonField(json, "SharePictureURL", settings.SharePictureURL);
    TakeJsonField(json, "PrivacyPolicyURL", settings.PrivacyPolicyURL);
    TakeJsonField(json, "SocialService", settings.SocialService);
    TakeJsonField(json, "GraphApiBase", settings.GraphApiBase);
    TakeJsonField(json, "FacebookAppId", settings.FacebookAppId);
    TakeJsonField(json, "FacebookClientToken", settings.FacebookClientToken);
    TakeJsonField(json, "CloudAuthBase", settings.CloudAuthBase);
    TakeJsonField(json, "CloudTokenBase", settings.CloudTokenBase);
    TakeJsonField(json, "CloudApiKey", settings.CloudApiKey);
    TakeJsonField(json, "CloudDatabaseBase", settings.CloudDatabaseBase);
    TakeJsonField(json, "AnalyticsCollectorURL", settings.AnalyticsCollectorURL);
    return settings;
}

const BuildSettings& BuildSettings::Current() {
    auto& settings = loaded();
    if (!settings) {
        const auto text = Resources::LoadText("BuildSettings");
        settings = text ? FromJson(*text) : std::nullopt;
        if (!settings) {
            Log::Warning(
                "[BUILD SETTINGS] the resource \"BuildSettings\" is missing or broken; "
                "using the built-in values");
            // Storing the defaults fills the optional, so a missing resource is looked up and
            // warned about once rather than on each call.
            settings = BuildSettings{};
        }
    }
    return *settings;
}

void BuildSettings::Override(const BuildSettings& settings) {
    loaded() = settings;
}

}  // namespace orchard
