#pragma once

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

namespace orchard {

// Sets `field` from `json[key]` when the value has the field's kind and
// fits it: text for text, true or false for a switch, a whole number in
// range for an integer, a finite number for a decimal. Anything else keeps
// the field as it was.
template <class T>
void TakeJsonField(const nlohmann::json& json, const char* key, T& field) {
    const auto it = json.find(key);
    if (it == json.end()) {
        return;
    }
    if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) {
            field = it->get<std::string>();
        }
    } else if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) {
            field = it->get<bool>();
        }
    } else if constexpr (std::is_integral_v<T>) {
        // Whole numbers may arrive written as decimals ("2.0").
        if (it->is_number()) {
            const double value = it->get<double>();
            if (std::isfinite(value) && value == std::floor(value) &&
                value >= static_cast<double>(std::numeric_limits<T>::min()) &&
                value <= static_cast<double>(std::numeric_limits<T>::max())) {
                field = static_cast<T>(value);
            }
        }
    } else {
        static_assert(std::is_floating_point_v<T>);
        if (it->is_number()) {
            const double value = it->get<double>();
            if (std::isfinite(value) && std::abs(value) <= std::numeric_limits<T>::max()) {
                field = static_cast<T>(value);
            }
        }
    }
}

}  // namespace orchard
