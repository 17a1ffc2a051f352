#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace orchard {

// One value of the remote configuration, as the service keeps it: the text
// the server sent, read as the type the caller asks for. A key the server
// does not define reads as the empty value: empty text, false, 0.
class RemoteConfigValue {
public:
    // Where the value comes from: Static is a key the server does not define.
    enum class Source { Static, Remote };

    // The empty value of an undefined key.
    RemoteConfigValue() = default;
    // A value the server defines.
    explicit RemoteConfigValue(std::string text)
        : m_text(std::move(text)), m_source(Source::Remote) {}

    Source source() const { return m_source; }
    const std::string& StringValue() const { return m_text; }
    // "1", "true", "t", "yes", "y", "on" in any case are true; anything else
    // is false.
    bool BooleanValue() const;
    // A whole number; a decimal number loses its fraction (toward zero);
    // anything else, or a number beyond 64 bits, is 0.
    std::int64_t LongValue() const;
    // A finite number; anything else is 0.
    double DoubleValue() const;

    // The text a JSON value stands for on the server: a text as it is, a
    // number as written, true or false; nothing for null, an object or a
    // list.
    static std::optional<std::string> TextOf(const nlohmann::json& value);

private:
    std::string m_text;
    Source m_source = Source::Static;
};

}  // namespace orchard
