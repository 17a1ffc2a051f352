/*
 * Tests how LevelData::Parse turns the JSON text of a level into board grids, a spawn table,
 * goals, and lists of errors and warnings. Most tests start from plainLevel, change one thing in
 * the JSON and parse the result, so that a difference can be traced to that change. File lists
 * start with the top row while board row 0 is the bottom one, and setCell converts between the
 * two. An error makes a level invalid, whereas a warning leaves it usable. The last test runs the
 * shipped levels through CheckLevelDirectory and then collects the board features they use between
 * them.
 */
#include "board/LevelData.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/LevelCheck.h"
#include "board/Tile.h"

#ifndef ORCHARD_SOURCE_DIR
#error "ORCHARD_SOURCE_DIR must name the source tree so the shipped levels can be checked"
#endif

namespace orchard {
namespace {

using Json = nlohmann::json;

// The largest board, as given to Parse. It is the upper bound for height and width in the messages
// and also the size of the grids, however small the level is.
constexpr int MAX_ROWS = 10;
constexpr int MAX_COLS = 10;

// A rows x cols level where every cell exists and nothing else is set.
Json plainLevel(int rows, int cols) {
    // Weight and Targets are strings that hold JSON text, since the parser refuses a plain list
    // there. On a 4 x 4 board these values must give no error and no warning: the star scores
    // rise, and the ordered fruit 0 (BLUE) is in the spawn table as type 1. The table of broken
    // files expects exactly one line per case, so a message caused here would break it.
    Json level = {{"height", rows},
                  {"width", cols},
                  {"properties",
                   {{"Moves", 20},
                    {"ScoreStar1", 1000},
                    {"ScoreStar2", 3000},
                    {"ScoreStar3", 6000},
                    {"Randseed", 42},
                    {"Weight", "[[1,0,10],[2,0,10],[3,0,5]]"},
                    {"Targets", "[[1,0,10]]"}}},
                  {"layers", Json::array()}};
    for (int layer = 0; layer < LevelData::LAYER_COUNT; ++layer) {
        // In the background layer 1 is a plain cell and 0 a hole. In the other layers 0 means that
        // the cell has nothing there.
        const int value = layer == LevelData::BACKGROUND_LAYER ? 1 : 0;
        level["layers"].push_back({{"data", std::vector<int>(rows * cols, value)}});
    }
    return level;
}

// Sets one layer's value for board cell (r, c); file row 0 is the top.
void setCell(Json& level, int layer, int r, int c, int value) {
    const int rows = level["height"];
    const int cols = level["width"];
    // On a 4 x 4 level, board cell (0, 2) goes to index 2 + 4 * (4 - 1 - 0) = 14 and cell (3, 0)
    // to index 0. The expected messages name these file indexes, for example layers[2].data[14].
    // The cell must lie on the level's board, as the index is used without a range check.
    level["layers"][layer]["data"][c + cols * (rows - 1 - r)] = value;
}

LevelData parse(const Json& level) {
    // Passes the level on as text, so that each test goes through the whole reader and not just
    // the part behind the JSON parser. The name test.json is what the messages begin with.
    return LevelData::Parse(level.dump(), "test.json", MAX_ROWS, MAX_COLS);
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

TEST(LevelDataTest, ReadsSizesAndPropertiesIntoFullSizeGrids) {
    // Not a square, so that height and width taken for one another would show.
    const LevelData level = parse(plainLevel(4, 6));
    ASSERT_TRUE(level.isValid()) << joined(level.errors);
    EXPECT_EQ(level.rows, 4);
    EXPECT_EQ(level.cols, 6);
    EXPECT_EQ(level.moves, 20);
    EXPECT_EQ(level.score1Star, 1000);
    EXPECT_EQ(level.score2Star, 3000);
    EXPECT_EQ(level.score3Star, 6000);
    EXPECT_EQ(level.randSeed, 42);
    EXPECT_EQ(level.weightStr, "[[1,0,10],[2,0,10],[3,0,5]]");
    // The grids measure 10 x 10 even for this 4 x 6 level. A cell outside the level, such as (9,
    // 9), exists in them and holds no piece.
    ASSERT_EQ(level.tiles.size(), static_cast<size_t>(MAX_ROWS));
    ASSERT_EQ(level.items.size(), static_cast<size_t>(MAX_ROWS));
    EXPECT_EQ(level.tiles[9].size(), static_cast<size_t>(MAX_COLS));
    EXPECT_EQ(level.items[9][9].type, ItemType::NONE);
}

// A number is read only when it fits the 32-bit field it goes to: one that
// does not is an error naming the key, never its low bits (a seed of 2^32
// would otherwise turn into 0, "seed from the clock").
TEST(LevelDataTest, NumbersBeyondTheirFieldAreErrors) {
    struct Case {
        Json value;
        std::optional<int> expected;  // nothing: refused
    };
    // The values lie on both sides of the 32-bit limits and far beyond them. Cut to its low 32
    // bits, 4294967296 + 1234 would become 1234, which looks like an ordinary seed, and
    // 18446744073709551615 would become -1. The lowest int is written as -2147483647 - 1 because
    // the literal 2147483648 does not fit an int.
    const std::vector<Case> cases = {
        {0, 0},  // kept: the loader, not the file, turns 0 into a clock seed
        {-7, -7},
        {2147483647, 2147483647},
        {-2147483647LL - 1, -2147483647 - 1},
        {2147483648LL, std::nullopt},
        {-2147483649LL, std::nullopt},
        {4294967296LL, std::nullopt},
        {4294967296LL + 1234, std::nullopt},
        {Json(18446744073709551615ull), std::nullopt},
        {Json(1e23), std::nullopt},  // 100000000000000000000000 in the file
    };
    for (const Case& test : cases) {
        Json file = plainLevel(4, 4);
        file["properties"]["Randseed"] = test.value;
        const LevelData level = parse(file);
        if (test.expected) {
            ASSERT_TRUE(level.isValid()) << test.value << "\n" << joined(level.errors);
            EXPECT_EQ(level.randSeed, *test.expected) << test.value;
        } else {
            ASSERT_EQ(level.errors.size(), 1u) << test.value << "\n" << joined(level.errors);
            // The message shows the number as dump() prints it, so the expected text is built from
            // the same value. This matters for 1e23, which is held as a floating-point number.
            EXPECT_EQ(level.errors[0],
                      "test.json: properties.Randseed: expected an integer, got "
                      "the number " +
                          test.value.dump() + ", out of range (-2147483648 to 2147483647)");
        }
    }
}

TEST(LevelDataTest, ItemLayerValuesGiveFixedPieces) {
    struct Case {
        int value;
        ItemType type;
        ItemSpecial special;
    };
    // Codes 53 to 94 come in groups of seven, one group per fruit, and the place in the group
    // gives the special kind. So 54 is 53 + 0 * 7 + 1, a striped BLUE, and 94 is 53 + 5 * 7 + 6,
    // the colour bomb kind of the sixth fruit, ORANGE. The codes 52, 97, 98 and 103 lie just
    // outside the ranges in use and must give no piece.
    const std::vector<Case> cases = {
        {53, ItemType::BLUE, ItemSpecial::NORMAL},
        {54, ItemType::BLUE, ItemSpecial::STRIPED_H},
        {59, ItemType::BLUE, ItemSpecial::COLORED_BOMB},
        {60, ItemType::RED, ItemSpecial::NORMAL},
        {94, ItemType::ORANGE, ItemSpecial::COLORED_BOMB},
        {95, ItemType::BOMB, ItemSpecial::BOMB},
        {96, ItemType::BEE, ItemSpecial::NORMAL},
        {99, ItemType::BISCUIT1, ItemSpecial::NORMAL},
        {102, ItemType::BISCUIT4, ItemSpecial::NORMAL},
        {52, ItemType::NONE, ItemSpecial::NORMAL},
        {97, ItemType::NONE, ItemSpecial::NORMAL},
        {98, ItemType::NONE, ItemSpecial::NORMAL},
        {103, ItemType::NONE, ItemSpecial::NORMAL},
    };
    for (const Case& test : cases) {
        Json file = plainLevel(4, 4);
        // Row and column differ, so a reader that swaps them would put the piece into (2, 1) and
        // fail.
        setCell(file, LevelData::ITEM_LAYER, 1, 2, test.value);
        const LevelData level = parse(file);
        // A code that gives no piece does not make the level invalid; the cell just stays without
        // one.
        ASSERT_TRUE(level.isValid()) << test.value << "\n" << joined(level.errors);
        EXPECT_EQ(level.items[1][2], ItemData(test.type, test.special)) << test.value;
        // FIXED must be set exactly when the cell has a piece from the file, so the flag and the
        // item grid cannot drift apart.
        const bool fixed = (level.tiles[1][2].options & Tile::FIXED) != 0;
        EXPECT_EQ(fixed, test.type != ItemType::NONE) << test.value;
    }
}

TEST(LevelDataTest, TileLayerValuesGiveOptionsAndCounters) {
    struct Case {
        int layer;
        int value;
        int options;
        // Counters not named in a case keep their defaults and are compared as well, so a layer
        // that sets another layer's counter is caught.
        TileData counters;  // options ignored
    };
    // The counters follow from the codes: frosting is the code less 26 (27 gives 1, 32 gives 6),
    // ice is the code less 3 (4 gives 1, 9 gives 6) and ports are the code less 40 (41 gives 1, 52
    // gives 12). Frosting code 24 is the exception, with counter 7. The codes 33, 10 and 53 are
    // one past the end of their layers and leave a normal cell, while in the lock layer even 5 is
    // a lock.
    const std::vector<Case> cases = {
        {LevelData::BACKGROUND_LAYER, 0, Tile::NONE, {}},
        {LevelData::BACKGROUND_LAYER, 2, Tile::THROWING, {}},
        {LevelData::BACKGROUND_LAYER, 3, Tile::RANDOM, {}},
        {LevelData::BACKGROUND_LAYER, 7, Tile::NORMAL, {}},
        {LevelData::TILE_LAYER, 24, Tile::FROSTING, {.frostingCounter = 7}},
        {LevelData::TILE_LAYER, 27, Tile::FROSTING, {.frostingCounter = 1}},
        {LevelData::TILE_LAYER, 32, Tile::FROSTING, {.frostingCounter = 6}},
        {LevelData::TILE_LAYER, 33, Tile::NORMAL, {}},
        {LevelData::ICE_LAYER, 4, Tile::ICE, {.iceCounter = 1}},
        {LevelData::ICE_LAYER, 9, Tile::ICE, {.iceCounter = 6}},
        {LevelData::ICE_LAYER, 10, Tile::NORMAL, {}},
        {LevelData::PORT_LAYER, 41, Tile::PORT, {.portCounter = 1}},
        {LevelData::PORT_LAYER, 52, Tile::PORT, {.portCounter = 12}},
        {LevelData::PORT_LAYER, 53, Tile::NORMAL, {}},
        {LevelData::LOCK_LAYER, 5, Tile::LOCK, {}},
    };
    for (const Case& test : cases) {
        Json file = plainLevel(4, 4);
        // An inner cell, so that the belts of port 41, which goes right, and port 52, which goes
        // up, stay on the board.
        setCell(file, test.layer, 1, 1, test.value);
        const LevelData level = parse(file);
        ASSERT_TRUE(level.isValid()) << test.value << "\n" << joined(level.errors);
        const TileData& tile = level.tiles[1][1];
        // Compared for equality and not with a mask, so an additional flag fails the test too.
        EXPECT_EQ(tile.options, test.options) << "layer " << test.layer << " value " << test.value;
        EXPECT_EQ(tile.frostingCounter, test.counters.frostingCounter) << test.value;
        EXPECT_EQ(tile.iceCounter, test.counters.iceCounter) << test.value;
        EXPECT_EQ(tile.hiddenId, test.counters.hiddenId) << test.value;
        EXPECT_EQ(tile.portCounter, test.counters.portCounter) << test.value;
    }
}

TEST(LevelDataTest, DataListsStartWithTheTopRow) {
    Json file = plainLevel(3, 5);
    // Filled by index and not through setCell, so the order of the rows is tested without relying
    // on that helper. With 3 rows of 5, index 0 is board cell (2, 0), index 5 is (1, 0) and index
    // 14, which is 2 * 5 + 4, is (0, 4).
    std::vector<int> items(15, 0);
    items[0] = 53;   // top row, left
    items[5] = 67;   // second file row, left
    items[14] = 60;  // bottom row, right
    file["layers"][LevelData::ITEM_LAYER]["data"] = items;
    const LevelData level = parse(file);
    ASSERT_TRUE(level.isValid()) << joined(level.errors);
    EXPECT_EQ(level.items[2][0].type, ItemType::BLUE);
    EXPECT_EQ(level.items[1][0].type, ItemType::PURPLE);
    EXPECT_EQ(level.items[0][4].type, ItemType::RED);
    EXPECT_EQ(level.items[0][0].type, ItemType::NONE);
}

// Sugar everywhere, so that hidden objects can be found.
void sugarEverywhere(Json& level) {
    const int cells = level["height"].get<int>() * level["width"].get<int>();
    // Ice code 7 gives counter 4, the lowest one that counts as sugar. Counters 1 to 3 are
    // chocolate, which does not uncover a hidden object.
    level["layers"][LevelData::ICE_LAYER]["data"] = std::vector<int>(cells, 7);
}

TEST(LevelDataTest, HiddenObjectsAreListedByAnchorInScanOrder) {
    Json file = plainLevel(5, 5);
    sugarEverywhere(file);
    // The hidden codes used here are the type plus 34. The cell that holds the code is the lowest
    // row and leftmost column of the object, which extends up and to the right from there.
    setCell(file, LevelData::HIDDEN_LAYER, 4, 0, 35);  // type 1, top left
    setCell(file, LevelData::HIDDEN_LAYER, 2, 3, 39);  // type 5: rows 2..4, columns 3..4
    setCell(file, LevelData::HIDDEN_LAYER, 0, 0, 40);  // type 6: rows 0..1, columns 0..2
    const LevelData level = parse(file);
    ASSERT_TRUE(level.isValid()) << joined(level.errors);
    ASSERT_EQ(level.hiddenList.size(), 3u);
    // The list runs from board row 0 upwards, and by column within a row. In the order of the
    // file, which begins with the top row, the object at (4, 0) would come first instead of last.
    const std::vector<std::array<int, 3>> expected = {{0, 0, 6}, {2, 3, 5}, {4, 0, 1}};
    for (size_t i = 0; i < expected.size(); ++i) {
        const HiddenData& hidden = level.hiddenList[i];
        // The outer parentheses are needed because the commas between the braces would otherwise
        // split the arguments of the macro.
        EXPECT_EQ((std::array<int, 3>{hidden.r, hidden.c, hidden.hiddenType}), expected[i]) << i;
    }
    // The anchor carries the type; the rest of the rectangle is marked by the loader.
    EXPECT_EQ(level.tiles[2][3].options, Tile::HIDDEN | Tile::ICE);
    EXPECT_EQ(level.tiles[2][3].hiddenId, 5);
    // The first three cells lie inside the object of type 5 and (1, 2) is the far corner of the
    // one of type 6. They carry only the sugar.
    for (const auto& [r, c] : std::vector<std::pair<int, int>>{{3, 3}, {4, 4}, {2, 4}, {1, 2}}) {
        EXPECT_EQ(level.tiles[r][c].options, Tile::ICE) << r << "," << c;
        EXPECT_EQ(level.tiles[r][c].hiddenId, 0) << r << "," << c;
    }
}

TEST(LevelDataTest, SpawnTableWeightsAreCumulative) {
    Json file = plainLevel(4, 4);
    // Each entry must hold the sum so far: 10, then 10 + 10 = 20, 20 + 5 = 25, 25 + 1 = 26 and 26
    // + 2 = 28. RED is listed twice, plain and striped, and the two entries are not merged.
    file["properties"]["Weight"] = "[[1,0,10],[2,0,10],[3,0,5],[2,1,1],[8,0,2]]";
    const LevelData level = parse(file);
    ASSERT_TRUE(level.isValid()) << joined(level.errors);
    ASSERT_EQ(level.weightList.size(), 5u);
    const std::vector<std::tuple<ItemType, ItemSpecial, int>> expected = {
        {ItemType::BLUE, ItemSpecial::NORMAL, 10},   {ItemType::RED, ItemSpecial::NORMAL, 20},
        {ItemType::PURPLE, ItemSpecial::NORMAL, 25}, {ItemType::RED, ItemSpecial::STRIPED_H, 26},
        {ItemType::BEE, ItemSpecial::NORMAL, 28},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        const WeightData& entry = level.weightList[i];
        EXPECT_EQ(std::make_tuple(entry.type, entry.special, entry.weight), expected[i]) << i;
    }
}

TEST(LevelDataTest, TargetsAreKeptInFileOrderWithUnknownKinds) {
    Json file = plainLevel(4, 4);
    // Entries of two, three and four numbers must come back as they are, neither padded nor cut,
    // and a goal kind the game does not know keeps its place among the others.
    file["properties"]["Targets"] = "[[1,2,12],[4,9],[3,40,1,2],[7,5]]";
    const LevelData level = parse(file);
    ASSERT_TRUE(level.isValid()) << joined(level.errors);
    const std::vector<std::vector<int>> expected = {{1, 2, 12}, {4, 9}, {3, 40, 1, 2}, {7, 5}};
    EXPECT_EQ(level.targets, expected);
}

TEST(LevelDataTest, BrokenFilesNameTheKeyAndTheProblem) {
    // One fault in a level: the change that makes it, the key the message must name and the text
    // it must contain. A problem that starts with "warning: " is looked for among the warnings,
    // any other among the errors.
    struct Case {
        std::string name;
        std::function<void(Json&)> change;
        std::string key;
        std::string problem;
        // When this is empty the changed level is used instead, so an empty file cannot be a case
        // in this table. A text with a NUL byte in it has to be built with its length, as in the
        // case with 14 bytes, or it would end at the NUL.
        std::string raw = {};  // the whole file, when it is not JSON made from a level
    };
    // The returned function runs later, so it keeps its own copy of the value. The key is kept as
    // a pointer only, which is enough for string literals because they last as long as the
    // program.
    auto properties = [](const char* key, Json value) {
        return [key, value](Json& file) { file["properties"][key] = value; };
    };
    // Cases give board cells while the messages name file indexes: row 1, column 3 of the 4 x 4
    // board is data[3 + 4 * 2], that is data[11].
    auto cellValue = [](int layer, int r, int c, int value) {
        return [=](Json& file) { setCell(file, layer, r, c, value); };
    };
    // Puts the same value into several cells of one layer. The list of cells is copied into the
    // returned function, which outlives this call.
    auto cells = [](int layer, std::vector<std::pair<int, int>> where, int value) {
        return [=](Json& file) {
            for (const auto& [r, c] : where) {
                setCell(file, layer, r, c, value);
            }
        };
    };
    // For cases with a raw text, where the level made by plainLevel is not used.
    const auto none = [](Json&) {};
    // Some cases depend on exact numbers. The weights 2147483647 and 1 add up to 2147483648, one
    // more than an int holds. Of 5000 brackets the 33rd is refused, the first beyond the 32 levels
    // allowed. For the key written twice, substr(1) drops the brace of the dumped level so that
    // height 3 comes before height 4. The last value must win there, since the layers hold 4 x 4 =
    // 16 values.
    const std::vector<Case> cases = {
        {"not JSON", none, "(file)", "not valid JSON", "{\"height\": 4,"},
        {"not an object", none, "(file)", "expected an object, got a list", "[1, 2]"},
        {"no height", [](Json& f) { f.erase("height"); }, "height", "missing"},
        {"height text", [](Json& f) { f["height"] = "4"; }, "height",
         "expected an integer, got a string"},
        {"width fraction", [](Json& f) { f["width"] = 4.5; }, "width",
         "expected an integer, got a fraction (4.5)"},
        {"height 0", [](Json& f) { f["height"] = 0; }, "height", "must be 1 to 10, got 0"},
        {"width 11", [](Json& f) { f["width"] = 11; }, "width", "must be 1 to 10, got 11"},
        {"no properties", [](Json& f) { f.erase("properties"); }, "properties", "missing"},
        {"no moves", [](Json& f) { f["properties"].erase("Moves"); }, "properties.Moves",
         "missing"},
        {"zero moves", properties("Moves", 0), "properties.Moves", "must be 1 to 999, got 0"},
        {"negative moves", properties("Moves", INT_MIN), "properties.Moves",
         "must be 1 to 999, got -2147483648"},
        {"moves beyond the bound", properties("Moves", 1000), "properties.Moves",
         "must be 1 to 999, got 1000"},
        {"zero star", properties("ScoreStar1", 0), "properties.ScoreStar1",
         "warning: must be positive, got 0"},
        {"flat stars", properties("ScoreStar2", 1000), "properties.ScoreStar2",
         "warning: must be greater than ScoreStar1 (1000), got 1000"},
        {"falling stars", properties("ScoreStar3", 2999), "properties.ScoreStar3",
         "warning: must be greater than ScoreStar2 (3000), got 2999"},
        {"seed text", properties("Randseed", "42"), "properties.Randseed",
         "expected an integer, got a string"},
        {"weight not text", properties("Weight", Json::array({Json::array({1, 0, 10})})),
         "properties.Weight", "expected a string holding JSON, got a list"},
        {"weight not JSON", properties("Weight", "[[1,0,"), "properties.Weight", "not valid JSON"},
        {"weight object", properties("Weight", "{}"), "properties.Weight",
         "expected a list of [type, special, weight] entries"},
        {"weight empty", properties("Weight", "[]"), "properties.Weight",
         "the spawn table is empty"},
        {"weight pair", properties("Weight", "[[1,0,10],[1,0]]"), "properties.Weight[1]",
         "expected [type, special, weight] integers, got [1,0]"},
        {"weight zero", properties("Weight", "[[1,0,10],[2,0,0]]"), "properties.Weight[1]",
         "weight must be positive, got 0"},
        {"weight type 0", properties("Weight", "[[0,0,5]]"), "properties.Weight[0]",
         "type 0 is not a piece type (1 to 14)"},
        {"weight type 15", properties("Weight", "[[15,0,5]]"), "properties.Weight[0]",
         "type 15 is not a piece type"},
        {"weight special 8", properties("Weight", "[[1,8,5]]"), "properties.Weight[0]",
         "special 8 is not a special kind (0 to 7)"},
        {"weight overflow", properties("Weight", "[[1,0,2147483647],[2,0,1]]"), "properties.Weight",
         "the weights add up to 2147483648"},
        {"targets not JSON", properties("Targets", "[[1,0,10]"), "properties.Targets",
         "not valid JSON"},
        {"target text", properties("Targets", "[[1,\"a\",3]]"), "properties.Targets[0]",
         "expected a list of integers starting with the goal kind"},
        {"target number", properties("Targets", "[[1,0,3],5]"), "properties.Targets[1]",
         "expected a list of integers"},
        {"target fruit 6", properties("Targets", "[[1,6,3]]"), "properties.Targets[0]",
         "warning: fruit 6 is not a fruit (0 to 5)"},
        {"target count 0", properties("Targets", "[[1,0,0]]"), "properties.Targets[0]",
         "warning: the count must be positive, got 0"},
        {"fruit never spawned", properties("Targets", "[[1,0,5],[1,5,5]]"), "properties.Targets[1]",
         "warning: orders ORANGE but the spawn table never makes it"},
        {"no goal", properties("Targets", "[]"), "properties.Targets",
         "warning: the level has no goal"},
        {"unknown goals only", properties("Targets", "[[9,1]]"), "properties.Targets",
         "warning: the level has no goal"},
        {"six layers", [](Json& f) { f["layers"].erase(6); }, "layers",
         "expected at least 7 layers, got 6"},
        {"layer object", [](Json& f) { f["layers"][4] = Json::array(); }, "layers[4]",
         "expected an object, got a list"},
        {"layer without data", [](Json& f) { f["layers"][3].erase("data"); }, "layers[3].data",
         "missing"},
        {"short data", [](Json& f) { f["layers"][3]["data"].erase(0); }, "layers[3].data",
         "expected 16 values (height 4 x width 4), got 15"},
        {"text in data",
         [](Json& f) {
             // Two wrong values in one layer still make one line, which names the first index and
             // counts the rest.
             f["layers"][2]["data"][5] = "x";
             f["layers"][2]["data"][9] = nullptr;
         },
         "layers[2].data[5]", "expected an integer, got a string (and 1 more"},
        {"belt off the right", cellValue(LevelData::PORT_LAYER, 1, 3, 41), "layers[1].data[11]",
         "warning: the conveyor belt starting at row 1, column 3 leaves the board: port 41 at row "
         "1, "
         "column 3 points to row 1, column 4"},
        {"belt runs off", cells(LevelData::PORT_LAYER, {{0, 2}, {0, 3}}, 41), "layers[1].data[15]",
         "warning: the conveyor belt starting at row 0, column 2 leaves the board"},
        {"belt off the top", cellValue(LevelData::PORT_LAYER, 3, 0, 52), "layers[1].data[0]",
         "warning: the conveyor belt starting at row 3, column 0 leaves the board: port 52 at "
         "row 3, column 0 points to row 4, column 0"},
        {"belt off the bottom", cellValue(LevelData::PORT_LAYER, 0, 1, 45), "layers[1].data[13]",
         "warning: the conveyor belt starting at row 0, column 1 leaves the board: port 45 at "
         "row 0, column 1 points to row -1, column 1"},
        {"hidden without sugar", cellValue(LevelData::HIDDEN_LAYER, 1, 1, 38), "layers[2].data[9]",
         "warning: the hidden object of type 4 at row 1, column 1 can never be found: row 1, "
         "column 1 "
         "has no sugar to break"},
        {"hidden partly sugared",
         [](Json& f) {
             // The object covers (1, 1) and (1, 2). Only the first cell gets sugar, so the message
             // must name the second one as the reason.
             setCell(f, LevelData::HIDDEN_LAYER, 1, 1, 37);  // 1 x 2
             setCell(f, LevelData::ICE_LAYER, 1, 1, 7);
             setCell(f, LevelData::ICE_LAYER, 1, 2, 4);  // chocolate does not uncover it
         },
         "layers[2].data[9]",
         "warning: the hidden object of type 3 at row 1, column 1 can never be found: row 1, "
         "column 2 has no sugar to break"},
        {"hidden overlap",
         [](Json& f) {
             // Without sugar both objects would also get the warning that they can never be found,
             // and the case allows for one line only.
             sugarEverywhere(f);
             setCell(f, LevelData::HIDDEN_LAYER, 0, 0, 38);  // 2 x 2
             // This cell is the far corner of the first object, which covers rows 0 to 1 and
             // columns 0 to 1. The message is placed at this object because the scan reaches (0,
             // 0) first.
             setCell(f, LevelData::HIDDEN_LAYER, 1, 1, 35);
         },
         "layers[2].data[9]",
         "warning: the hidden object of type 1 at row 1, column 1 overlaps the one at row 0, "
         "column 0"},
        {"hidden too tall", cellValue(LevelData::HIDDEN_LAYER, 3, 0, 38), "layers[2].data[0]",
         "the hidden object of type 4 (2 x 2 cells) at row 3, column 0 reaches past the board "
         "to row 4, column 1"},
        {"hidden too wide", cellValue(LevelData::HIDDEN_LAYER, 0, 2, 40), "layers[2].data[14]",
         "reaches past the board to row 1, column 4"},
        {"fixed row", cells(LevelData::ITEM_LAYER, {{0, 0}, {0, 1}, {0, 2}}, 53),
         "layers[5].data[12]", "fixed BLUE pieces form a row of three or more starting at row 0"},
        {"fixed specials row",
         [](Json& f) {
             // A striped piece, a plain one and a colour bomb kind, all BLUE: a fixed row is
             // judged by type and not by special kind. It starts at (2, 1), which is index 1 + 4 *
             // (4 - 1 - 2) = 5.
             setCell(f, LevelData::ITEM_LAYER, 2, 1, 54);
             setCell(f, LevelData::ITEM_LAYER, 2, 2, 53);
             setCell(f, LevelData::ITEM_LAYER, 2, 3, 59);
         },
         "layers[5].data[5]", "fixed BLUE pieces form a row of three or more"},
        {"fixed bee column", cells(LevelData::ITEM_LAYER, {{0, 0}, {1, 0}, {2, 0}}, 96),
         "layers[5].data[12]", "fixed BEE pieces form a column of three or more"},
        {"fixed square", cells(LevelData::ITEM_LAYER, {{1, 1}, {1, 2}, {2, 1}, {2, 2}}, 60),
         "layers[5].data[9]", "fixed RED pieces form a 2 x 2 square starting at row 1, column 1"},
        {"all holes", [](Json& f) { f["layers"][0]["data"] = std::vector<int>(16, 0); },
         "layers[0].data", "no cell can hold a piece"},
        {"all frosted", [](Json& f) { f["layers"][4]["data"] = std::vector<int>(16, 27); },
         "layers[0].data", "no cell can hold a piece"},
        {"only spaces", none, "(file)", "the file holds only spaces", " \n\t "},
        {"a huge number alone", none, "(file)",
         "the number 1e999 is out of range (at line 1, column 1)", "1e999"},
        {"a huge number of moves", none, "properties.Moves",
         "the number 1e999 is out of range (at line 1, column 26)",
         R"({"properties": {"Moves": 1e999}})"},
        {"nested too deep", properties("Targets", std::string(5000, '[')), "properties.Targets[0]",
         "nested deeper than 32 levels at line 1, column 33"},
        {"nested too deep in the file", none, "[0]", "nested deeper than 32 levels",
         std::string(100000, '[')},
        {"a NUL byte", none, "height", "holds a NUL byte at line 1, column 11",
         std::string("{\"height\":\0 4}", 14)},
        {"one cell", [](Json& f) { f = plainLevel(1, 1); }, "layers",
         "the board can never offer a move: no two neighbouring cells hold pieces that can be "
         "swapped"},
        {"all locked",
         [](Json& f) { f["layers"][LevelData::LOCK_LAYER]["data"] = std::vector<int>(16, 1); },
         "layers[0].data", "no cell can hold a piece"},
        {"locked random cells everywhere",
         [](Json& f) {
             // Cells filled at random do get pieces under their locks, so the board is not one
             // where no cell can hold a piece. It is refused because none of the locked pieces can
             // be swapped. In the case above the cells are plain, and there the locks give the
             // other error.
             f["layers"][LevelData::BACKGROUND_LAYER]["data"] = std::vector<int>(16, 3);
             f["layers"][LevelData::LOCK_LAYER]["data"] = std::vector<int>(16, 1);
         },
         "layers", "the board can never offer a move"},
        {"one open line, all biscuits",
         [](Json& f) { f["layers"][LevelData::ITEM_LAYER]["data"] = std::vector<int>(16, 99); },
         "layers", "the board can never offer a move: no swap can line up three pieces"},
        {"spawn type at the bottom of int", properties("Weight", "[[-2147483648,0,5],[1,0,5]]"),
         "properties.Weight[0]", "type -2147483648 is not a piece type"},
        {"background 99", cellValue(LevelData::BACKGROUND_LAYER, 0, 0, 99), "layers[0].data[12]",
         "warning: 99 is not a code of the Background layer (0 to 3); the cell is a plain one"},
        {"lock 7", cells(LevelData::LOCK_LAYER, {{0, 0}, {3, 3}}, 7), "layers[6].data[3]",
         "warning: 7 is not a code of the Lock layer (0 or 1); the game reads it as a lock (and 1 "
         "more such values in this layer)"},
        {"item code at the bottom of int", cellValue(LevelData::ITEM_LAYER, 0, 0, INT_MIN),
         "layers[5].data[12]",
         "warning: -2147483648 is not a code of the Item layer (0, 53 to 96 or 99 to 102)"},
        {"layer named wrongly", [](Json& f) { f["layers"][3]["name"] = "Tile"; }, "layers[3].name",
         "warning: the game reads layer 3 as the Ice layer, but it is named \"Tile\""},
        {"an eighth layer",
         [](Json& f) {
             // An empty data list is an error in the first seven layers. In this one it brings
             // only the warning that the layer is ignored.
             f["layers"].push_back({{"data", Json::array()}});
         },
         "layers", "warning: the game reads the first 7 layers; the other 1 are ignored"},
        {"a key written twice", none, "height",
         "warning: written twice; the game uses the last value",
         R"({"height": 3, )" + plainLevel(4, 4).dump().substr(1)},
        {"a goal with an extra number", properties("Targets", "[[2,5,9]]"), "properties.Targets[0]",
         "warning: the game reads only the first 2 of these 3 numbers"},
        {"colour bombs only", properties("Weight", "[[1,6,10],[2,6,10]]"), "properties.Weight",
         "warning: the spawn table makes no plain fruit, only special pieces"},
        {"one fruit only", properties("Weight", "[[1,0,10]]"), "properties.Weight",
         "warning: the spawn table makes plain pieces of one fruit only (BLUE)"},
    };
    for (const Case& test : cases) {
        // Built anew for each case because the change edits it in place.
        Json file = plainLevel(4, 4);
        test.change(file);
        const std::string text = test.raw.empty() ? file.dump() : test.raw;
        const LevelData level = LevelData::Parse(text, "levels/7.json", MAX_ROWS, MAX_COLS);
        // A design fault loads with its warning; a format fault is refused.
        const bool warning = test.problem.starts_with("warning: ");
        // The other list is not compared line by line: a warning case must have no errors, but an
        // error case may come with warnings.
        const std::vector<std::string>& lines = warning ? level.warnings : level.errors;
        if (warning) {
            EXPECT_TRUE(level.isValid()) << test.name << "\n" << joined(level.errors);
        }
        // One fault must give one line. A height of 0, for instance, must not bring a second error
        // about layers of the wrong length. ASSERT is needed because lines[0] is read next.
        ASSERT_EQ(lines.size(), 1u) << test.name << "\n" << joined(lines);
        const std::string prefix = "levels/7.json: " + test.key + ": ";
        EXPECT_EQ(lines[0].rfind(prefix, 0), 0u) << test.name << "\n" << lines[0];
        // A warning must follow the key directly, so its text is compared from its first word. An
        // error may have other words first, as the one for "reaches past the board" does, which
        // begins by naming the object.
        const size_t found = lines[0].find(test.problem, prefix.size());
        EXPECT_TRUE(warning ? found == prefix.size() : found != std::string::npos)
            << test.name << "\n"
            << lines[0];
    }
}

TEST(LevelDataTest, UnusualButSoundFilesAreAccepted) {
    // Each case comes close to a fault but must not be refused. Only isValid is tested, so a
    // warning does not fail a case.
    struct Case {
        std::string name;
        std::function<void(Json&)> change;
    };
    // Puts values[i] into the layer layers[i] at row 0, column i. The first list must be at least
    // as long as the second, because the loop counts the values.
    auto row = [](std::vector<int> layers, std::vector<int> values) {
        return [=](Json& f) {
            for (size_t i = 0; i < values.size(); ++i) {
                setCell(f, layers[i], 0, static_cast<int>(i), values[i]);
            }
        };
    };
    const int item = LevelData::ITEM_LAYER;
    const std::vector<Case> cases = {
        {"three fixed colour bombs", row({item, item, item}, {95, 95, 95})},
        {"three fixed biscuits", row({item, item, item}, {99, 100, 101})},
        {"three different fruits", row({item, item, item}, {53, 60, 53})},
        {"fixed row broken by frosting",
         [row](Json& f) {
             // These three BLUE pieces alone would be refused as a fixed row. The frosting on the
             // middle cell is what makes them acceptable.
             row({item, item, item}, {53, 53, 53})(f);
             setCell(f, LevelData::TILE_LAYER, 0, 1, 27);
         }},
        {"fixed row broken by a throwing cell",
         [row](Json& f) {
             row({item, item, item}, {53, 53, 53})(f);
             // Background 2 lets pieces fall through, so the third cell does not count as part of
             // the row and two pieces remain.
             setCell(f, LevelData::BACKGROUND_LAYER, 0, 2, 2);
         }},
        {"closed belt",
         [](Json& f) {
             // The four ports lead from (1, 1) to (1, 2), (2, 2), (2, 1) and back to (1, 1). Up
             // means a higher row number, as row 0 is the bottom.
             setCell(f, LevelData::PORT_LAYER, 1, 1, 47);  // right
             setCell(f, LevelData::PORT_LAYER, 1, 2, 44);  // up
             setCell(f, LevelData::PORT_LAYER, 2, 2, 46);  // left
             setCell(f, LevelData::PORT_LAYER, 2, 1, 48);  // down
         }},
        {"open belt ending on a plain cell",
         row({LevelData::PORT_LAYER, LevelData::PORT_LAYER, LevelData::PORT_LAYER}, {41, 41, 41})},
        {"hidden objects side by side",
         [](Json& f) {
             sugarEverywhere(f);
             setCell(f, LevelData::HIDDEN_LAYER, 0, 0, 40);  // 2 x 3 in the corner
             // The first object covers rows 0 to 1 and this one row 2, columns 0 to 1. They touch
             // but share no cell, so this is not an overlap.
             setCell(f, LevelData::HIDDEN_LAYER, 2, 0, 37);  // 1 x 2 just above it
         }},
        {"a hidden object under three sugar layers as the only goal",
         [](Json& f) {
             // With an empty goal list, the hidden object is the only thing the level asks for.
             // Ice code 9 gives counter 6, the highest one, and that is still sugar.
             f["properties"]["Targets"] = "[]";
             setCell(f, LevelData::HIDDEN_LAYER, 0, 0, 35);
             setCell(f, LevelData::ICE_LAYER, 0, 0, 9);
         }},
        {"ordered fruit only fixed on the board",
         [](Json& f) {
             // Fruit 5 is ORANGE, which the spawn table of plainLevel does not make. Item code 88
             // is 53 + 5 * 7, a plain ORANGE, so the one piece ordered is on the board from the
             // start.
             f["properties"]["Targets"] = "[[1,5,1]]";
             setCell(f, LevelData::ITEM_LAYER, 0, 0, 88);
         }},
        {"unknown goal next to a known one",
         [](Json& f) { f["properties"]["Targets"] = "[[4,1],[1,0,3]]"; }},
        {"biscuits around one line to complete",
         [](Json& f) {
             // A board of biscuits alone is refused because no swap lines up three pieces. Here
             // BLUE lies on (3, 1), (3, 2) and (2, 3), and swapping the last with the biscuit
             // above it completes row 3, columns 1 to 3. That single move is enough.
             f["layers"][LevelData::ITEM_LAYER]["data"] = std::vector<int>(16, 99);
             setCell(f, LevelData::ITEM_LAYER, 3, 1, 53);
             setCell(f, LevelData::ITEM_LAYER, 3, 2, 53);
             setCell(f, LevelData::ITEM_LAYER, 2, 3, 53);
         }},
        {"two fixed colour bombs side by side in a locked board",
         [](Json& f) {
             // Only (0, 0) and (0, 1) are left open, too few cells for a line of three. The level
             // is still sound, because swapping two neighbouring colour bombs counts as a move
             // without a line.
             f["layers"][LevelData::LOCK_LAYER]["data"] = std::vector<int>(16, 1);
             setCell(f, LevelData::LOCK_LAYER, 0, 0, 0);
             setCell(f, LevelData::LOCK_LAYER, 0, 1, 0);
             setCell(f, LevelData::ITEM_LAYER, 0, 0, 95);
             setCell(f, LevelData::ITEM_LAYER, 0, 1, 95);
         }},
        {"extra layers and keys",
         [](Json& f) {
             // The eighth layer has no values, the name of layer 0 agrees with its place, and
             // orientation is one more key at the top level. None of the three may make the file
             // invalid.
             f["layers"].push_back({{"data", Json::array()}, {"name", "notes"}});
             f["layers"][0]["name"] = "Background";
             f["orientation"] = "orthogonal";
         }},
    };
    for (const Case& test : cases) {
        Json file = plainLevel(4, 4);
        test.change(file);
        const LevelData level = parse(file);
        EXPECT_TRUE(level.isValid()) << test.name << "\n" << joined(level.errors);
    }
}

// Where the belt through `start` goes: true when it comes back to its start.
bool isClosedBelt(const LevelData& level, Vector2Board start) {
    Vector2Board at = start;
    // A closed belt is back at its start after at most as many steps as the board has cells; a
    // ring of 2 x 2 cells takes four. The limit matters for a belt that runs into a ring which
    // does not contain the start: the walk would go round for ever, and now ends with false.
    for (int steps = 0; steps < level.rows * level.cols; ++steps) {
        // The port counter, 1 to 12 for the port codes 41 to 52, selects the step to the next
        // cell. The entry outSide means that there is no next cell, so the belt is open.
        const Vector2Board step = LevelData::CONVEYOR_NEXT[level.tiles[at.r][at.c].portCounter];
        if (step == Vector2Board::outSide) {
            return false;
        }
        // The new cell is used as an index in the next round without a range check, so the belt
        // must stay on the board. Parse warns about belts that leave it.
        at = {at.r + step.r, at.c + step.c};
        if (at == start) {
            return true;
        }
    }
    return false;
}

// The features a level uses, by name, for the coverage check below.
std::set<std::string> featuresOf(const LevelData& level) {
    // A set, because most features occur in many cells and one is enough. The names must be
    // spelled as in the expected list of the last test.
    std::set<std::string> found;
    for (const WeightData& entry : level.weightList) {
        if (entry.type == ItemType::BEE) {
            found.insert("bee");
        }
        if (entry.special != ItemSpecial::NORMAL) {
            found.insert("special in spawn table");
        }
    }
    for (int r = 0; r < level.rows; ++r) {
        for (int c = 0; c < level.cols; ++c) {
            const TileData& tile = level.tiles[r][c];
            const ItemData& item = level.items[r][c];
            // False for holes and for cells that pieces fall through.
            const bool exists = (tile.options & (Tile::NONE | Tile::THROWING)) == 0;
            if (tile.options & Tile::NONE) {
                found.insert("hole");
            }
            // Row r - 1 is the row below. A throwing cell counts only when there is a real cell
            // under it, and r > 0 keeps the index inside the grid for the bottom row.
            if ((tile.options & Tile::THROWING) && r > 0 &&
                (level.tiles[r - 1][c].options & (Tile::NONE | Tile::THROWING)) == 0) {
                found.insert("throwing cell above a cell");
            }
            if (exists && (tile.options & Tile::RANDOM)) {
                found.insert("random cell");
            }
            if (tile.options & Tile::LOCK) {
                found.insert("lock");
            }
            if (tile.options & Tile::FROSTING) {
                // Counter 7 comes from tile code 24 alone; the frosting codes 27 to 32 stay below
                // it.
                found.insert(tile.frostingCounter == 7 ? "milk box" : "frosting");
            }
            if (tile.options & Tile::ICE) {
                found.insert(tile.iceCounter <= 3 ? "chocolate" : "sugar");
            }
            if (tile.portCounter > 0) {
                // Asked for each cell of a belt, with the walk starting at that cell. A cell that
                // only leads into a ring never comes back to itself, so it counts as part of an
                // open belt.
                found.insert(isClosedBelt(level, {r, c}) ? "closed belt" : "open belt");
            }
            if (item.type == ItemType::BEE) {
                found.insert("bee");
            }
            // This test and the one for fruits rely on the order of the ItemType values: the
            // biscuits, and the fruits from BLUE to ORANGE, must each stay together in the
            // enumeration.
            if (item.type >= ItemType::BISCUIT1 && item.type <= ItemType::BISCUIT4) {
                found.insert("fixed biscuit");
            }
            if (item.type >= ItemType::BLUE && item.type <= ItemType::ORANGE) {
                found.insert(item.special == ItemSpecial::NORMAL ? "fixed fruit" : "fixed special");
            }
        }
    }
    return found;
}

TEST(LevelDataTest, ShippedLevelsPassAndTogetherUseEveryBlocker) {
    const std::filesystem::path dir =
        std::filesystem::path(ORCHARD_SOURCE_DIR) / "resources/Levels";
    // Checks the numbering and the type list along with the level files. A warning in a file fails
    // the test as well, since the list must be empty.
    const std::vector<std::string> errors = CheckLevelDirectory(dir);
    // EXPECT and not ASSERT, so the features are still collected and compared when a level has a
    // fault.
    EXPECT_TRUE(errors.empty()) << joined(errors);

    std::set<std::string> found;
    int count = 0;
    // Stops at the first number without a file. Because the folder check above reports gaps in the
    // numbering, this reaches the last level whenever that check passes.
    for (int number = 1;; ++number) {
        std::ifstream in(dir / (std::to_string(number) + ".json"));
        if (!in) {
            break;
        }
        std::ostringstream text;
        text << in.rdbuf();
        // The name only appears in messages, and those are not looked at here; the folder check
        // has already reported them with their paths.
        const LevelData level = LevelData::Parse(text.str(), "level", MAX_ROWS, MAX_COLS);
        const std::set<std::string> features = featuresOf(level);
        found.insert(features.begin(), features.end());
        ++count;
    }
    // A lower bound and not the exact number, so adding a level needs no change here.
    EXPECT_GE(count, 8);
    const std::set<std::string> expected = {"bee",
                                            "chocolate",
                                            "closed belt",
                                            "fixed biscuit",
                                            "fixed fruit",
                                            "fixed special",
                                            "frosting",
                                            "hole",
                                            "lock",
                                            "milk box",
                                            "open belt",
                                            "random cell",
                                            "special in spawn table",
                                            "sugar",
                                            "throwing cell above a cell"};
    // Equality works in both directions: a feature that no shipped level uses fails the test, and
    // so does a name that is not in the list. A new feature in featuresOf therefore has to be
    // added to the list as soon as a shipped level uses it, and removing the last level with some
    // feature needs a replacement.
    EXPECT_EQ(found, expected);
}

}  // namespace
}  // namespace orchard
