/*
 * Converts the settings to and from JSON through the single field list in VisitFields, so both
 * directions use the same keys.
 */
#include "state/RemoteConfigDataModel.h"

#include <nlohmann/json.hpp>

#include "state/JsonField.h"

namespace orchard {

std::optional<RemoteConfigDataModel> RemoteConfigDataModel::FromJson(std::string_view text) {
    // With exceptions off, malformed text yields a discarded value, which fails the object check
    // below.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        return std::nullopt;
    }
    RemoteConfigDataModel model;
    VisitFields(model, [&json](const char* key, auto& field) { TakeJsonField(json, key, field); });
    return model;
}

std::string RemoteConfigDataModel::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    VisitFields(*this, [&json](const char* key, const auto& field) { json[key] = field; });
    // Invalid UTF-8 in a text field is replaced instead of making dump throw.
    return json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace orchard
