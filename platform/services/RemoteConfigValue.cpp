#include "platform/services/RemoteConfigValue.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

namespace orchard {

namespace {

std::string_view trimmed(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && space(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The whole text as a finite number.
std::optional<double> finiteNumber(std::string_view text) {
    text = trimmed(text);
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

bool RemoteConfigValue::BooleanValue() const {
    std::string lower(trimmed(m_text));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static constexpr std::array<std::string_view, 6> kTrue = {"1", "true", "t", "yes", "y", "on"};
    return std::find(kTrue.begin(), kTrue.end(), lower) != kTrue.end();
}

std::int64_t RemoteConfigValue::LongValue() const {
    std::string_view text = trimmed(m_text);
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    std::int64_t whole = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), whole);
    if (!text.empty() && error == std::errc() && end == text.data() + text.size()) {
        return whole;
    }
    // 2^63: the first double beyond the 64-bit range on either side.
    constexpr double kLimit = 9223372036854775808.0;
    const std::optional<double> number = finiteNumber(m_text);
    if (!number || std::trunc(*number) >= kLimit || std::trunc(*number) < -kLimit) {
        return 0;
    }
    return static_cast<std::int64_t>(std::trunc(*number));
}

double RemoteConfigValue::DoubleValue() const {
    return finiteNumber(m_text).value_or(0.0);
}

std::optional<std::string> RemoteConfigValue::TextOf(const nlohmann::json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_boolean() || value.is_number()) {
        return value.dump();
    }
    return std::nullopt;
}

}  // namespace orchard
