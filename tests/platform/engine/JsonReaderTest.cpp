#include "platform/engine/JsonReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orchard {
namespace {

// Texts the library would choke on or misread are refused with the key and
// the place; sound texts come back whole.
TEST(JsonReaderTest, RefusesWhatTheLibraryWouldMisreadWithKeyAndPlace) {
    struct Case {
        std::string name;
        std::string text;
        std::string key;
        std::string problem;
    };
    const std::vector<Case> cases = {
        {"cut short", "{\"a\": [1, 2", "", "not valid JSON: parse error at line 1, column 12"},
        {"trailing garbage", "{} x", "", "line 1, column 4"},
        {"huge number", "{\"a\": {\"b\": [1, 1e999]}}", "a.b[1]",
         "the number 1e999 is out of range (at line 1, column 17)"},
        {"huge negative number", "[-1e400]", "[0]", "the number -1e400 is out of range"},
        {"NUL byte", std::string("{\"a\": 1,\n \0\"b\": 2}", 17), "a",
         "holds a NUL byte at line 2, column 2; a text file has none"},
        {"deep lists", std::string(40, '['), "[0]",
         "nested deeper than 32 levels at line 1, "
         "column 33"},
        {"deep objects", "{\"a\":" + std::string(40, '{'), "a", "nested deeper than 32 levels"},
        // A fault is one line, whatever the key holds.
        {"line break in a key", std::string("{\"x\n y\t\x01\": \0}", 13), "x\\n y\\t\\u0001",
         "holds a NUL byte"},
    };
    for (const Case& test : cases) {
        const JsonReader::Result read = JsonReader::Parse(test.text);
        ASSERT_TRUE(read.error.has_value()) << test.name;
        EXPECT_FALSE(read.value.has_value()) << test.name;
        EXPECT_EQ(read.error->key, test.key) << test.name;
        EXPECT_NE(read.error->problem.find(test.problem), std::string::npos)
            << test.name << ": " << read.error->problem;
    }
}

// For files where one bad value must not cost the others, a number too
// large to hold reads as null and the rest as written.
TEST(JsonReaderTest, OutOfRangeNumbersCanReadAsNull) {
    const JsonReader::Result read =
        JsonReader::Parse(R"({"a": 1e999, "b": [2, -1e400, 3.5], "c": "1e999"})",
                          JsonReader::kMaxDepth, JsonReader::OutOfRange::AsNull);
    ASSERT_TRUE(read.value.has_value()) << read.error->problem;
    EXPECT_EQ(*read.value,
              nlohmann::json::parse(R"({"a": null, "b": [2, null, 3.5], "c": "1e999"})"));
}

TEST(JsonReaderTest, ReadsSoundTextsAndNamesKeysWrittenTwice) {
    const std::string nested = std::string(31, '[') + std::string(31, ']');
    EXPECT_TRUE(JsonReader::Parse(nested).value.has_value());
    const std::string text =
        "{\"a\": 1, \"b\": {\"c\": \"x,\\\"c\\\"\", \"c\": 2}, \"a\": 3,"
        " \"d\": [{\"a\": 1}, {\"a\": 2}]}";
    const JsonReader::Result read = JsonReader::Parse(text);
    ASSERT_TRUE(read.value.has_value()) << read.error->problem;
    EXPECT_EQ((*read.value)["a"], 3);
    EXPECT_EQ((*read.value)["b"]["c"], 2);
    // Paths are listed in the order their repeats turn up: b.c repeats before the outer a does.
    // The quoted c inside a string value is no key, and the two a under d belong to separate
    // objects. The last value written wins.
    EXPECT_EQ(read.duplicateKeys, (std::vector<std::string>{"b.c", "a"}));
}

}  // namespace
}  // namespace orchard
