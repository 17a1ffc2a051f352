#include "state/BuildSettings.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace orchard {

namespace {

std::optional<BuildSettings>& loaded() {
    static std::optional<BuildSettings> settings;
    return settings;
}

template <class T>
void take(const nlohmann::json& json, const char* key, T& field) {
    const auto it = json.find(key);
    if (it == json.end()) {
        return;
    }
    if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) {
            field = it->get<std::string>();
        }
    } else if (it->is_number()) {
        field = it->get<T>();
    }
}

}  // namespace

std::optional<BuildSettings> BuildSettings::FromJson(std::string_view text) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        return std::nullopt;
    }
    BuildSettings settings;
    take(json, "SaveFilePassword", settings.SaveFilePassword);
    take(json, "WorldClockHost", settings.WorldClockHost);
    take(json, "WorldClockTimeoutSeconds", settings.WorldClockTimeoutSeconds);
    take(json, "GoogleStoreURL", settings.GoogleStoreURL);
    take(json, "AppleStoreURL", settings.AppleStoreURL);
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
            settings = BuildSettings{};
        }
    }
    return *settings;
}

void BuildSettings::Override(const BuildSettings& settings) {
    loaded() = settings;
}

}  // namespace orchard
