#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orchard {

// Reads JSON the game did not write itself (level files, replay scripts, the
// settings file). Before the library builds anything, the text is scanned for
// what the library would choke on or silently misread: nesting deep enough to
// exhaust the stack, a NUL byte (everything after it would be lost), numbers
// too large to hold. Every failure comes back as data naming the key, never
// as an exception.
class JsonReader {
public:
    // Our files nest fewer than ten levels deep.
    static constexpr int kMaxDepth = 32;

    struct Fault {
        std::string key;  // "properties.Moves", "actions[2].wait"; empty at the top
        std::string problem;
    };
    struct Result {
        std::optional<nlohmann::json> value;  // nothing when the text was refused
        std::optional<Fault> error;
        // Keys written twice in one object; the library keeps the last value.
        std::vector<std::string> duplicateKeys;
    };

    // What a number too large to hold does: refuse the text, or read as
    // null (for files where one bad value must not cost the others).
    enum class OutOfRange { Refuse, AsNull };

    static Result Parse(std::string_view text, int maxDepth = kMaxDepth,
                        OutOfRange outOfRange = OutOfRange::Refuse);
};

}  // namespace orchard
