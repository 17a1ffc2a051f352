/*
 * Checks JSON text with a light scanner before handing it to nlohmann::json. The scanner keeps a
 * stack of open objects and lists, from which pathOf names the place of a fault or a duplicate
 * key. It judges no grammar beyond that: malformed text passes through and the library reports it.
 * Parse runs the scan first, swaps out-of-range numbers for null if asked to, and then parses,
 * turning the library's exceptions into a Fault.
 */
#include "platform/engine/JsonReader.h"

#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>

namespace orchard {

namespace {

using Json = nlohmann::json;

// Where the scanner is: one frame per open object or list.
struct Frame {
    bool object = false;
    // True from an opening brace or a comma until the next string, which is how a key is told from
    // a text value.
    bool expectKey = false;
    std::string key;
    // Number of commas passed at this level of a list, which is the zero-based position of the
    // current element; it stays 0 in an object.
    size_t index = 0;
    std::set<std::string, std::less<>> keys;
};

// A key as it can be printed on one line: control characters (a raw line
// break a file should not hold in a key) are written escaped.
std::string printable(std::string_view key) {
    std::string text;
    for (const char ch : key) {
        // Where char is signed, the bytes of a UTF-8 character are negative and would pass the
        // test for control characters below; as unsigned values they are copied unchanged.
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '\n') {
            text += "\\n";
        } else if (ch == '\r') {
            text += "\\r";
        } else if (ch == '\t') {
            text += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            static constexpr char kHex[] = "0123456789abcdef";
            text += "\\u00";
            text += kHex[byte >> 4];
            text += kHex[byte & 0xf];
        } else {
            text += ch;
        }
    }
    return text;
}

// Joins the open frames from the outside in: key "actions", index 2 and key "wait" give
// "actions[2].wait". An object whose first key has not been read yet adds nothing.
std::string pathOf(const std::vector<Frame>& frames) {
    std::string path;
    for (const Frame& frame : frames) {
        if (!frame.object) {
            path += "[" + std::to_string(frame.index) + "]";
        } else if (!frame.key.empty()) {
            path += (path.empty() ? "" : ".") + printable(frame.key);
        }
    }
    return path;
}

// The frames down to where a run of lists inside lists begins: a fault deep
// inside "[[[[..." is named by the first of them, not by every index.
std::vector<Frame> outerFrames(const std::vector<Frame>& frames) {
    std::vector<Frame> outer;
    for (const Frame& frame : frames) {
        // Stops at the first list directly inside another list, so a fault deep in {"a":[[[[ is
        // reported at "a[0]".
        if (!outer.empty() && !outer.back().object && !frame.object) {
            break;
        }
        outer.push_back(frame);
    }
    return outer;
}

// Line and column both start at 1. Columns count bytes, so a two-byte UTF-8 character moves the
// column by two.
std::string position(std::string_view text, size_t offset) {
    size_t line = 1;
    size_t column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

bool isNumberChar(char ch) {
    return (ch >= '0' && ch <= '9') || ch == '-' || ch == '+' || ch == '.' || ch == 'e' ||
           ch == 'E';
}

// Walks the tokens once without building anything. Returns the first fault
// that must stop the parse; duplicate keys are only collected.
std::optional<JsonReader::Fault> scan(std::string_view text, int maxDepth,
                                      std::vector<std::string>& duplicates,
                                      std::vector<std::pair<size_t, size_t>>* outOfRange) {
    std::vector<Frame> frames;
    size_t i = 0;
    while (i < text.size()) {
        const char ch = text[i];
        if (ch == '\0') {
            return JsonReader::Fault{pathOf(frames), "holds a NUL byte at " + position(text, i) +
                                                         "; a text file has none"};
        }
        if (ch == '"') {
            const size_t start = ++i;
            while (i < text.size() && text[i] != '"' && text[i] != '\0') {
                // A backslash takes the next character with it, so an escaped quote does not end
                // the text. This step can move past the end of the input, hence the bounds test
                // after the loop.
                i += text[i] == '\\' ? 2 : 1;
            }
            if (i >= text.size() || text[i] == '\0') {
                continue;  // the NUL, or the library's own error for a text left open
            }
            const std::string_view word = text.substr(start, i - start);
            ++i;
            if (!frames.empty() && frames.back().object && frames.back().expectKey) {
                Frame& frame = frames.back();
                frame.expectKey = false;
                // The key is stored before the duplicate check because pathOf reads it to name the
                // repeated key.
                frame.key = word;
                if (!frame.keys.emplace(word).second) {
                    duplicates.push_back(pathOf(frames));
                }
            }
            continue;
        }
        if (ch == '{' || ch == '[') {
            // The size counts the levels already open, so with a limit of 32 the 32nd bracket is
            // accepted and the 33rd refused.
            if (static_cast<int>(frames.size()) >= maxDepth) {
                return JsonReader::Fault{pathOf(outerFrames(frames)),
                                         "nested deeper than " + std::to_string(maxDepth) +
                                             " levels at " + position(text, i)};
            }
            Frame frame;
            frame.object = ch == '{';
            frame.expectKey = frame.object;
            frames.push_back(std::move(frame));
        } else if ((ch == '}' || ch == ']') && !frames.empty()) {
            // Either closing bracket pops the frame, whatever opened it; a mismatch is left for
            // the library to report.
            frames.pop_back();
        } else if (ch == ',' && !frames.empty()) {
            Frame& frame = frames.back();
            frame.expectKey = frame.object;
            frame.index += frame.object ? 0 : 1;
        } else if (ch == '-' || (ch >= '0' && ch <= '9')) {
            const size_t start = i;
            // Takes the whole run of number characters without checking its form, as the library
            // does that later.
            while (i < text.size() && isNumberChar(text[i])) {
                ++i;
            }
            const std::string number(text.substr(start, i - start));
            const double value = std::strtod(number.c_str(), nullptr);
            // strtod returns infinity on overflow, as for 1e999. A number too small to hold comes
            // back finite and passes.
            if (!std::isfinite(value) && outOfRange) {
                outOfRange->emplace_back(start, i - start);
            } else if (!std::isfinite(value)) {
                return JsonReader::Fault{
                    pathOf(frames),
                    "the number " + number + " is out of range (at " + position(text, start) + ")"};
            }
            continue;
        }
        ++i;
    }
    return std::nullopt;
}

// The library's message without its "[json.exception...] " prefix.
std::string libraryMessage(const Json::exception& error) {
    std::string_view message = error.what();
    const size_t start = message.find("] ");
    if (start != std::string_view::npos) {
        message.remove_prefix(start + 2);
    }
    return std::string(message);
}

}  // namespace

JsonReader::Result JsonReader::Parse(std::string_view text, int maxDepth, OutOfRange outOfRange) {
    Result result;
    std::vector<std::pair<size_t, size_t>> tooLarge;
    if (auto fault = scan(text, maxDepth, result.duplicateKeys,
                          outOfRange == OutOfRange::AsNull ? &tooLarge : nullptr)) {
        result.error = std::move(fault);
        // A refused text reports its fault alone, without the duplicates collected up to that
        // point.
        result.duplicateKeys.clear();
        return result;
    }
    // Each number too large to hold reads as null, so the value alone is lost.
    std::string kept;
    if (!tooLarge.empty()) {
        kept.reserve(text.size());
        size_t from = 0;
        // The ranges were collected in ascending order, so one pass is enough: in [1e999,2] the
        // range starts at 1 with length 5, giving "[" + "null" + ",2]".
        for (const auto& [start, length] : tooLarge) {
            kept.append(text.substr(from, start - from)).append("null");
            from = start + length;
        }
        kept.append(text.substr(from));
        // The view now points into kept, which therefore has to outlive the parse below.
        text = kept;
    }
    try {
        // A throwing parse never reaches the assignment, so value stays empty whenever error is
        // set.
        result.value = Json::parse(text);
    } catch (const Json::parse_error& error) {
        result.error = Fault{"", "not valid JSON: " + libraryMessage(error)};
        result.duplicateKeys.clear();
    } catch (const Json::exception& error) {
        result.error = Fault{"", "cannot be read: " + libraryMessage(error)};
        result.duplicateKeys.clear();
    }
    return result;
}

}  // namespace orchard
