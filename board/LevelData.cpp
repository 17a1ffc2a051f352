/*
 * Turns the JSON text of one level into a LevelData and collects its problems as lines of text
 * instead of stopping at the first one. Parse drives the work in a fixed order: board size,
 * properties, raw layer lists, then buildGrids, which translates the layer codes into the tiles
 * and items that the later checks read. Those checks therefore run only once the size and the
 * needed layers are known. The readers report a problem themselves and return an empty result, so
 * a caller that gets nothing just moves on. One Problems object, writing into the level's own
 * lists, is passed through all the steps.
 */
#include "board/LevelData.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "board/Tile.h"
#include "platform/engine/JsonReader.h"

namespace orchard {
namespace {

using Json = nlohmann::json;
using Layers = std::array<std::vector<int>, LevelData::LAYER_COUNT>;

// Indexed by the numeric value of ItemType, so the order here must follow the enum. Fruit numbers
// from the goal list index it too, which is why the six fruits come first.
constexpr std::array<std::string_view, 14> TYPE_NAMES = {
    "BLUE", "RED",        "PURPLE",     "YELLOW",   "GREEN",    "ORANGE",   "BOMB",
    "BEE",  "ICE_CREAM1", "ICE_CREAM2", "BISCUIT1", "BISCUIT2", "BISCUIT3", "BISCUIT4"};
// Types are counted from 0 here but from 1 in the spawn table and in a boss's bullet list, so the
// limit checked there is LAST_TYPE + 1.
constexpr int LAST_TYPE = static_cast<int>(ItemType::BISCUIT4);
constexpr int LAST_SPECIAL = static_cast<int>(ItemSpecial::BOMB);
// Fruits are the types 0 to 5. The fixed piece codes and the fruit orders both rely on these being
// consecutive.
constexpr int FRUIT_KINDS = 6;

// Goal kinds of the goal list.
constexpr int TARGET_FRUIT = 1;
constexpr int TARGET_CHOCOLATE = 2;
constexpr int TARGET_BOSS = 3;
// Kind 4 has no constant, so checkTarget passes over such an entry and isKnownTarget does not
// count it as a goal.
constexpr int TARGET_HONEY = 5;
constexpr int TARGET_BISCUIT = 6;
constexpr int TARGET_MILK = 7;

// Collects the problems of one file, each as "FILE: key: problem". Errors
// are what stops the game from reading the file as a level; warnings are
// what a level can be played with but not won, or not as the designer meant.
struct Problems {
    // The view and both references point at data owned elsewhere, so a Problems object may not
    // outlive the file name or the level it writes to.
    std::string_view fileName;
    std::vector<std::string>& errors;
    std::vector<std::string>& warnings;

    // An error has an effect beyond its message: Parse leaves out the search for a possible move
    // as soon as one is recorded.
    template <class... Parts>
    void add(std::string_view key, const Parts&... parts) {
        errors.push_back(line(key, parts...));
    }

    // The word "warning: " goes behind the key, so errors and warnings share the same start and
    // can be sorted or searched by file and key alike.
    template <class... Parts>
    void warn(std::string_view key, const Parts&... parts) {
        warnings.push_back(line(key, "warning: ", parts...));
    }

    // The parts are streamed one after another, which lets callers mix numbers, strings and views
    // without converting them first.
    template <class... Parts>
    std::string line(std::string_view key, const Parts&... parts) const {
        std::ostringstream text;
        text << fileName << ": " << key << ": ";
        (text << ... << parts);
        return text.str();
    }
};

// A member of the root has no parent and keeps its bare name: "height" stays "height", while
// "Moves" under "properties" becomes "properties.Moves".
std::string member(std::string_view parent, std::string_view key) {
    return parent.empty() ? std::string(key) : std::string(parent) + "." + std::string(key);
}

// The index counts from 0 as in the JSON list, so the third layer is "layers[2]".
std::string element(std::string_view parent, size_t index) {
    return std::string(parent) + "[" + std::to_string(index) + "]";
}

// Supplies the phrase that follows "got" in a message. Numbers are sorted out first, because a
// huge whole number may be stored as floating point and should be called out of range, not a
// fraction.
std::string describe(const Json& value) {
    // Whole numbers beyond 64 bits reach us as floating point.
    const bool whole =
        value.is_number_integer() ||
        (value.is_number_float() && std::trunc(value.get<double>()) == value.get<double>() &&
         std::abs(value.get<double>()) > INT_MAX);
    if (whole) {
        return "the number " + value.dump() + ", out of range (" + std::to_string(INT_MIN) +
               " to " + std::to_string(INT_MAX) + ")";
    }
    // By now the huge whole values are gone: 1e20 was reported as out of range above, while 2.5
    // ends up here.
    if (value.is_number_float()) {
        return "a fraction (" + value.dump() + ")";
    }
    if (value.is_string()) {
        return "a string";
    }
    if (value.is_array()) {
        return "a list";
    }
    if (value.is_object()) {
        return "an object";
    }
    if (value.is_boolean()) {
        return "true/false";
    }
    return "null";
}

// A value as written, cut short so that one message stays one line.
std::string quote(const Json& value) {
    constexpr size_t MAX_LENGTH = 60;
    // Without an indent argument dump() writes everything on one line and escapes line breaks
    // inside strings, so the quoted value cannot split the message.
    std::string text = value.dump();
    if (text.size() > MAX_LENGTH) {
        text.resize(MAX_LENGTH);
        text += "...";
    }
    return text;
}

// A whole number that fits the game's 32-bit fields, or nothing.
std::optional<int> asInt(const Json& value) {
    // Must come before the signed test, since is_number_integer is true for unsigned values as
    // well. Read as int64_t, a value such as 18446744073709551615 would turn into -1 and pass the
    // range check.
    if (value.is_number_unsigned()) {
        const uint64_t number = value.get<uint64_t>();
        return number <= INT_MAX ? std::optional<int>(static_cast<int>(number)) : std::nullopt;
    }
    if (value.is_number_integer()) {
        const int64_t number = value.get<int64_t>();
        return number >= INT_MIN && number <= INT_MAX ? std::optional<int>(static_cast<int>(number))
                                                      : std::nullopt;
    }
    // Nothing is converted: a string such as "5", true or a number stored as floating point gives
    // no value.
    return std::nullopt;
}

// Rows and columns count from 0 in board coordinates, where row 0 is the last row of the data
// list; see dataIndex.
std::string cell(int r, int c) {
    return "row " + std::to_string(r) + ", column " + std::to_string(c);
}

// Points at the raw value in the file, which is what someone editing the level has to find; cell
// gives the same place in board terms.
std::string dataKey(int layer, int index) {
    return "layers[" + std::to_string(layer) + "].data[" + std::to_string(index) + "]";
}

// The file lists the rows from the top of the board down, while r counts from the bottom up. With
// 3 rows of 4 columns, r = 0, c = 1 is index 1 + 4 * 2 = 9, and r = 2, c = 0 is index 0. The
// result is within the list only for a cell on the board.
int dataIndex(const LevelData& level, int r, int c) {
    return c + level.cols * (level.rows - 1 - r);
}

// `key` extended by the path of a fault inside the JSON read under it.
std::string within(std::string_view key, const std::string& inner) {
    // An empty inner path means the text as a whole is at fault, so the outer key is all there is
    // to name.
    if (inner.empty()) {
        return std::string(key);
    }
    // "(file)" is a stand-alone label and not a member name, so it is dropped once a real path is
    // known.
    if (key == "(file)") {
        return inner;
    }
    // An index is attached directly and a member name with a dot: "properties.Weight" and "[2]"
    // give "properties.Weight[2]".
    return std::string(key) + (inner[0] == '[' ? "" : ".") + inner;
}

// Serves the level file itself as well as the JSON texts stored as strings inside it. The key
// tells where the text came from, so that positions within it can be reported as one path.
std::optional<Json> parseJson(std::string_view text, std::string_view key, Problems& problems) {
    JsonReader::Result read = JsonReader::Parse(text);
    // A text that cannot be read yields just this error; its duplicate keys are not listed.
    if (read.error) {
        problems.add(within(key, read.error->key), read.error->problem);
        return std::nullopt;
    }
    for (const std::string& duplicate : read.duplicateKeys) {
        problems.warn(within(key, duplicate), "written twice; the game uses the last value");
    }
    return std::move(read.value);
}

// The pointer leads into the given object and is valid only while that document lives. A null
// pointer means the missing key has already been reported. A key whose value is JSON null does
// count as found and is left to the caller's type check.
const Json* find(const Json& object, std::string_view key, std::string_view path,
                 Problems& problems) {
    const auto it = object.find(key);
    if (it == object.end()) {
        problems.add(member(path, key), "missing");
        return nullptr;
    }
    return &*it;
}

// A missing key and a value of the wrong kind both give nothing and both are reported here, so
// callers can fall back to a default without a message of their own.
std::optional<int> readInt(const Json& object, std::string_view key, std::string_view path,
                           Problems& problems) {
    const Json* value = find(object, key, path, problems);
    if (value == nullptr) {
        return std::nullopt;
    }
    const std::optional<int> number = asInt(*value);
    if (!number) {
        problems.add(member(path, key), "expected an integer, got ", describe(*value));
    }
    return number;
}

// Used for properties whose value is itself JSON written as a string; the returned text still has
// to go through parseJson.
std::optional<std::string> readString(const Json& object, std::string_view key,
                                      std::string_view path, Problems& problems) {
    const Json* value = find(object, key, path, problems);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        problems.add(member(path, key), "expected a string holding JSON, got ", describe(*value));
        return std::nullopt;
    }
    return value->get<std::string>();
}

// The upper limit is the size of the grids that Parse allocates. A larger height or width let
// through here would make later loops index past them.
std::optional<int> readSize(const Json& root, std::string_view key, int max, Problems& problems) {
    const std::optional<int> size = readInt(root, key, "", problems);
    if (size && (*size < 1 || *size > max)) {
        problems.add(key, "must be 1 to ", max, ", got ", *size);
        return std::nullopt;
    }
    return size;
}

// Reads the "data" list of one layer; cellCount 0 means the size is unknown.
std::optional<std::vector<int>> readLayerData(const Json& layer, const std::string& path,
                                              int cellCount, const LevelData& level,
                                              Problems& problems) {
    // Tested before the lookup so that a layer that is, say, a number is reported as such and not
    // as lacking "data".
    if (!layer.is_object()) {
        problems.add(path, "expected an object, got ", describe(layer));
        return std::nullopt;
    }
    const Json* data = find(layer, "data", path, problems);
    if (data == nullptr) {
        return std::nullopt;
    }
    const std::string dataPath = member(path, "data");
    if (!data->is_array()) {
        problems.add(dataPath, "expected a list of integers, got ", describe(*data));
        return std::nullopt;
    }
    // buildGrids indexes this list without further checks, so exactly one value per cell is
    // required: a 9 x 8 board needs 72. With an unknown size this test is skipped, but the values
    // are still examined.
    if (cellCount > 0 && data->size() != static_cast<size_t>(cellCount)) {
        problems.add(dataPath, "expected ", cellCount, " values (height ", level.rows, " x width ",
                     level.cols, "), got ", data->size());
        return std::nullopt;
    }
    std::vector<int> values;
    values.reserve(data->size());
    // Bad values are counted and the first is remembered, so a list full of them gives one message
    // and not one for each cell.
    size_t badCount = 0;
    size_t firstBad = 0;
    for (size_t i = 0; i < data->size(); ++i) {
        const Json& value = (*data)[i];
        const std::optional<int> number = asInt(value);
        if (!number) {
            // Only the first bad index is kept; later ones change nothing but the count.
            firstBad = badCount == 0 ? i : firstBad;
            ++badCount;
            continue;
        }
        values.push_back(*number);
    }
    // Skipped values have shifted the rest of the list to lower indices, so a partly read list no
    // longer matches the cells and must not be returned.
    if (badCount > 0) {
        const Json& bad = (*data)[firstBad];
        if (badCount == 1) {
            problems.add(element(dataPath, firstBad), "expected an integer, got ", describe(bad));
        } else {
            problems.add(element(dataPath, firstBad), "expected an integer, got ", describe(bad),
                         " (and ", badCount - 1, " more values that are not such integers)");
        }
        return std::nullopt;
    }
    return values;
}

// Gives back either all the layers or none, because buildGrids reads several layers for each cell.
std::optional<Layers> readLayers(const Json& root, int cellCount, const LevelData& level,
                                 Problems& problems) {
    const Json* layers = find(root, "layers", "", problems);
    if (layers == nullptr) {
        return std::nullopt;
    }
    if (!layers->is_array()) {
        problems.add("layers", "expected a list of layers, got ", describe(*layers));
        return std::nullopt;
    }
    // Too few layers is an error, but extra ones are let through; checkLayerNames warns about them
    // later.
    if (layers->size() < LevelData::LAYER_COUNT) {
        problems.add("layers", "expected at least ", LevelData::LAYER_COUNT, " layers, got ",
                     layers->size());
        return std::nullopt;
    }
    Layers result;
    bool complete = true;
    for (int i = 0; i < LevelData::LAYER_COUNT; ++i) {
        std::optional<std::vector<int>> data =
            readLayerData((*layers)[i], element("layers", i), cellCount, level, problems);
        if (data) {
            result[i] = std::move(*data);
        } else {
            // The loop goes on after a bad layer, so that problems in the following layers are
            // reported in the same run.
            complete = false;
        }
    }
    return complete ? std::optional<Layers>(std::move(result)) : std::nullopt;
}

// Ordinary cells and unknown codes both end in the default branch. checkCellCodes, which looks at
// the raw values, is what tells them apart.
int backgroundOption(int value) {
    switch (value) {
        case LevelData::TILE_NONE_ID:
            return Tile::NONE;
        case LevelData::TILE_THROWING_ID:
            return Tile::THROWING;
        case LevelData::TILE_RANDOM_ID:
            return Tile::RANDOM;
        default:
            return Tile::NORMAL;
    }
}

// The end is exclusive: with first 41 and count 12 the values 41 to 52 are in range and 53 is not.
bool inRange(int value, int first, int count) {
    return value >= first && value < first + count;
}

// The first frosting code gives counter 1, the next 2 and so on. The cow has a code outside that
// run and gets its own fixed counter. Other values leave the tile as it was.
void applyFrosting(TileData& tile, int value) {
    if (inRange(value, LevelData::TILE_FROSTING_ID, LevelData::TILE_FROSTING_COUNTER)) {
        tile.options |= Tile::FROSTING;
        tile.frostingCounter = value - LevelData::TILE_FROSTING_ID + 1;
    } else if (value == LevelData::TILE_FROSTING_COW) {
        tile.options |= Tile::FROSTING;
        tile.frostingCounter = Tile::COW_MAX_ID;
    }
}

// The id counts from 1, so checkHiddenObjects has to subtract 1 before looking up the object's
// size. The flag marks only the cell with the code, not the other cells the object covers.
void applyHidden(TileData& tile, int value) {
    if (inRange(value, LevelData::TILE_HIDDEN, LevelData::TILE_HIDDEN_COUNTER)) {
        tile.options |= Tile::HIDDEN;
        tile.hiddenId = value - LevelData::TILE_HIDDEN + 1;
    }
}

// One run of counters covers both chocolate and sugar: values above CHOCOLATE_MAX_ID are sugar, a
// boundary on which checkHiddenObjects depends.
void applyIce(TileData& tile, int value) {
    if (inRange(value, LevelData::TILE_ICE_ID, LevelData::TILE_ICE_COUNTER)) {
        tile.options |= Tile::ICE;
        tile.iceCounter = value - LevelData::TILE_ICE_ID + 1;
    }
}

// The counter, starting at 1 for the first port code, is the index into CONVEYOR_NEXT.
// checkConveyors turns it back into the file's code with TILE_PORT_ID + port - 1.
void applyPort(TileData& tile, int value) {
    if (inRange(value, LevelData::TILE_PORT_ID, LevelData::TILE_PORT_COUNTER)) {
        tile.options |= Tile::PORT;
        tile.portCounter = value - LevelData::TILE_PORT_ID + 1;
    }
}

// Translates an item code into a piece. A code without a meaning gives a piece of type NONE, which
// checkCellCodes uses to recognise unknown codes, so a code added here becomes valid there as
// well.
ItemData fixedItem(int value) {
    if (value < LevelData::TILE_COUNTER) {
        return ItemData();
    }
    const int v = value - LevelData::TILE_COUNTER;
    // Each fruit owns seven consecutive codes, one per special kind. For v = 10 the type is 10 / 7
    // = 1 and the special is 10 % 7 = 3; v = 41 is the last one, type 5 with special 6.
    if (inRange(v, 0, FRUIT_KINDS * 7)) {
        return ItemData(static_cast<ItemType>(v / 7), static_cast<ItemSpecial>(v % 7));
    }
    if (v == LevelData::ITEM_BOMB_IND) {
        return ItemData(ItemType::BOMB, ItemSpecial::BOMB);
    }
    if (v == LevelData::ITEM_BEE) {
        return ItemData(ItemType::BEE, ItemSpecial::NORMAL);
    }
    if (inRange(v, LevelData::ITEM_BISCUIT, LevelData::ITEM_BISCUIT_COUNTER)) {
        // The biscuit codes follow the order of the enum from BISCUIT1 on, so the offset within
        // the range is added to that type.
        const int biscuit = static_cast<int>(ItemType::BISCUIT1) + v - LevelData::ITEM_BISCUIT;
        return ItemData(static_cast<ItemType>(biscuit), ItemSpecial::NORMAL);
    }
    return ItemData();
}

// Needs a known board size and layers with exactly one value per cell. Each cell combines the
// codes found at the same index in the different layers.
void buildGrids(LevelData& level, const Layers& layers) {
    for (int r = 0; r < level.rows; ++r) {
        for (int c = 0; c < level.cols; ++c) {
            const int i = dataIndex(level, r, c);
            TileData& tile = level.tiles[r][c];
            tile = TileData();
            // Options are collected bit by bit with |=, so a cell can be, for instance, frosted,
            // iced and part of a belt at once.
            tile.options |= backgroundOption(layers[LevelData::BACKGROUND_LAYER][i]);
            applyFrosting(tile, layers[LevelData::TILE_LAYER][i]);
            applyHidden(tile, layers[LevelData::HIDDEN_LAYER][i]);
            applyIce(tile, layers[LevelData::ICE_LAYER][i]);
            applyPort(tile, layers[LevelData::PORT_LAYER][i]);
            // Any value other than 0 locks the cell, including ones that checkCellCodes warns
            // about.
            if (layers[LevelData::LOCK_LAYER][i] != 0) {
                tile.options |= Tile::LOCK;
            }
            // Has to follow applyHidden, which sets both the flag and the id. The list grows in
            // scan order, and checkHiddenObjects uses positions in it to say which object covers a
            // cell.
            if (tile.options & Tile::HIDDEN) {
                level.hiddenList.push_back(HiddenData{r, c, tile.hiddenId});
            }
            level.items[r][c] = fixedItem(layers[LevelData::ITEM_LAYER][i]);
            // FIXED is not in the file but follows from the item layer. checkRoomForPieces relies
            // on it to know that the level itself puts a piece here.
            if (level.items[r][c].type != ItemType::NONE) {
                tile.options |= Tile::FIXED;
            }
        }
    }
}

// Compares with the level's own size, not with that of the grids, which are allocated for the
// largest board and may be bigger.
bool onBoard(const LevelData& level, int r, int c) {
    return r >= 0 && r < level.rows && c >= 0 && c < level.cols;
}

// Follows every belt the way the board builds them at load: from the first
// unvisited port cell in scan order until a cell without port or a cell
// already on a belt.
void checkConveyors(const LevelData& level, Problems& problems) {
    std::vector<std::vector<bool>> visited(level.rows, std::vector<bool>(level.cols, false));
    for (int r = 0; r < level.rows; ++r) {
        for (int c = 0; c < level.cols; ++c) {
            // Cells without a port start no belt, and cells reached from an earlier start are not
            // followed again, so a belt leaving the board is reported once.
            if (visited[r][c] || level.tiles[r][c].portCounter <= 0) {
                continue;
            }
            Vector2Board at{r, c};
            // Ends because each round marks a cell that was not visited before, and the board has
            // finitely many of them.
            while (true) {
                visited[at.r][at.c] = true;
                const int port = level.tiles[at.r][at.c].portCounter;
                const Vector2Board step = LevelData::CONVEYOR_NEXT[port];
                // A step of outSide means that this cell passes nothing on, so the belt ends here.
                if (step == Vector2Board::outSide) {
                    break;
                }
                const Vector2Board next{at.r + step.r, at.c + step.c};
                // Must precede the look into visited, which has no entry for a cell off the board.
                if (!onBoard(level, next.r, next.c)) {
                    problems.warn(dataKey(LevelData::PORT_LAYER, dataIndex(level, at.r, at.c)),
                                  "the conveyor belt starting at ", cell(r, c),
                                  " leaves the board: port ", LevelData::TILE_PORT_ID + port - 1,
                                  " at ", cell(at.r, at.c), " points to ", cell(next.r, next.c));
                    break;
                }
                // Either the belt has closed into a ring or it runs into one that was followed
                // earlier; both are accepted.
                if (visited[next.r][next.c]) {
                    break;
                }
                at = next;
            }
        }
    }
}

// A hidden object is found only by breaking the last sugar layer on each of
// its cells, so every cell it covers must exist, carry sugar and belong to no
// other object; otherwise the level cannot be won.
void checkHiddenObjects(const LevelData& level, Problems& problems) {
    // Holds for each cell the position in hiddenList of the object that last claimed it, or -1
    // while it is free.
    std::vector<std::vector<int>> owner(level.rows, std::vector<int>(level.cols, -1));
    for (size_t k = 0; k < level.hiddenList.size(); ++k) {
        const HiddenData& hidden = level.hiddenList[k];
        // Types count from 1 and the size table from 0.
        const LevelData::HiddenSize size = LevelData::HIDDEN_MAP[hidden.hiddenType - 1];
        const std::string key =
            dataKey(LevelData::HIDDEN_LAYER, dataIndex(level, hidden.r, hidden.c));
        // The coded cell is the object's bottom left corner, and the object extends up and to the
        // right. On 10 rows, an object 2 rows high fits at row 8, where top is 9, but not at row
        // 9, where top is 10.
        const int top = hidden.r + size.rows - 1;
        const int right = hidden.c + size.cols - 1;
        if (top >= level.rows || right >= level.cols) {
            problems.add(key, "the hidden object of type ", hidden.hiddenType, " (", size.rows,
                         " x ", size.cols, " cells) at ", cell(hidden.r, hidden.c),
                         " reaches past the board to ", cell(top, right));
            // The loops below would index beyond the level for such an object, so it is dropped
            // here and claims no cells.
            continue;
        }
        const std::string object = "the hidden object of type " +
                                   std::to_string(hidden.hiddenType) + " at " +
                                   cell(hidden.r, hidden.c);
        // Only the first bare cell and the first overlap are kept, which limits each object to one
        // warning of either sort.
        std::optional<Vector2Board> bare;
        std::optional<size_t> overlapped;
        for (int r = hidden.r; r <= top; ++r) {
            for (int c = hidden.c; c <= right; ++c) {
                const TileData& tile = level.tiles[r][c];
                // Sugar counts only in the upper part of the ice counter; chocolate, with a
                // counter up to CHOCOLATE_MAX_ID, does not. An option in NO_CRUSH rules the cell
                // out as well, since its layers could not be broken.
                const bool sugar = (tile.options & Tile::NO_CRUSH) == 0 &&
                                   (tile.options & Tile::ICE) != 0 &&
                                   tile.iceCounter > Tile::CHOCOLATE_MAX_ID &&
                                   tile.iceCounter <= Tile::SUGAR_MAX_ID;
                if (!sugar && !bare) {
                    bare = Vector2Board{r, c};
                }
                // Read before the cell is claimed below, so the owner found here is an earlier
                // object and not this one.
                if (owner[r][c] >= 0 && !overlapped) {
                    overlapped = static_cast<size_t>(owner[r][c]);
                }
                owner[r][c] = static_cast<int>(k);
            }
        }
        if (overlapped) {
            const HiddenData& other = level.hiddenList[*overlapped];
            problems.warn(key, object, " overlaps the one at ", cell(other.r, other.c));
        }
        if (bare) {
            problems.warn(key, object, " can never be found: ", cell(bare->r, bare->c),
                          " has no sugar to break");
        }
    }
}

// The type of a fixed piece that takes part in matches, or NONE.
ItemType matchableFixed(const LevelData& level, int r, int c) {
    // Cells off the board answer NONE, which lets checkFixedMatches ask for neighbours such as c -
    // 1 or r + 2 without its own bounds checks. The board test must stay first, as it guards the
    // access to tiles.
    if (!onBoard(level, r, c) || (level.tiles[r][c].options & Tile::NO_MATCH) != 0) {
        return ItemType::NONE;
    }
    const ItemType type = level.items[r][c].type;
    const bool fruit = type >= ItemType::BLUE && type <= ItemType::ORANGE;
    return fruit || type == ItemType::BEE ? type : ItemType::NONE;
}

// The key names the cell where the shape starts: the left end of a row, the bottom of a column or
// the bottom left corner of a square.
void reportFixedMatch(const LevelData& level, Problems& problems, int r, int c,
                      std::string_view shape, ItemType type) {
    problems.add(dataKey(LevelData::ITEM_LAYER, dataIndex(level, r, c)), "fixed ",
                 TYPE_NAMES[static_cast<int>(type)], " pieces form ", shape, " starting at ",
                 cell(r, c), "; the opening fill could never finish");
}

// The opening fill redraws every matched piece except fixed ones, so fixed
// pieces that already match would make it loop for ever.
void checkFixedMatches(const LevelData& level, Problems& problems) {
    for (int r = 0; r < level.rows; ++r) {
        for (int c = 0; c < level.cols; ++c) {
            const ItemType type = matchableFixed(level, r, c);
            if (type == ItemType::NONE) {
                continue;
            }
            // Requiring a different piece on the left reports a run just once, at its start. With
            // four equal pieces in columns 2 to 5, column 2 passes and column 3 does not, because
            // column 2 holds the same type.
            if (matchableFixed(level, r, c - 1) != type &&
                matchableFixed(level, r, c + 1) == type &&
                matchableFixed(level, r, c + 2) == type) {
                reportFixedMatch(level, problems, r, c, "a row of three or more", type);
            }
            if (matchableFixed(level, r - 1, c) != type &&
                matchableFixed(level, r + 1, c) == type &&
                matchableFixed(level, r + 2, c) == type) {
                reportFixedMatch(level, problems, r, c, "a column of three or more", type);
            }
            // Squares have no such start condition, so a block 2 rows high and 3 columns wide is
            // reported as two squares as well as for its rows.
            if (matchableFixed(level, r + 1, c) == type &&
                matchableFixed(level, r, c + 1) == type &&
                matchableFixed(level, r + 1, c + 1) == type) {
                reportFixedMatch(level, problems, r, c, "a 2 x 2 square", type);
            }
        }
    }
}

// A cell holds a piece at the start when the level puts one there, when it is
// filled at random regardless, or when nothing on it keeps pieces out.
void checkRoomForPieces(const LevelData& level, Problems& problems) {
    for (int r = 0; r < level.rows; ++r) {
        for (int c = 0; c < level.cols; ++c) {
            const int options = level.tiles[r][c].options;
            // These cells are out of play, so they are skipped before any fixed or random marking
            // is considered.
            if (options & (Tile::NONE | Tile::THROWING)) {
                continue;
            }
            // A fixed or randomly filled cell counts even if it is frosted or locked; other cells
            // must be free of all three obstacles. One such cell is enough, so the search stops
            // there.
            if ((options & (Tile::FIXED | Tile::RANDOM)) ||
                (options & (Tile::FROSTING | Tile::LOCK | Tile::SPAWN)) == 0) {
                return;
            }
        }
    }
    // The whole board is at fault and not one cell, so the message points at the background
    // layer's list.
    problems.add(member("layers[0]", "data"), "no cell can hold a piece");
}

// Returns the spawn table with running totals in place of single weights: [1, 0, 30] and [2, 0,
// 20] are stored with 30 and 50. An empty result means the table could not be used and the reason
// is already reported; the checks that need the table skip themselves then.
std::vector<WeightData> parseWeights(std::string_view text, Problems& problems) {
    const std::string key = "properties.Weight";
    const std::optional<Json> table = parseJson(text, key, problems);
    if (!table) {
        return {};
    }
    if (!table->is_array()) {
        problems.add(key, "expected a list of [type, special, weight] entries, got ",
                     describe(*table));
        return {};
    }
    if (table->empty()) {
        problems.add(key, "the spawn table is empty");
        return {};
    }
    std::vector<WeightData> weights;
    // Added up in 64 bits, because two weights that each fit an int can exceed INT_MAX together.
    int64_t total = 0;
    bool valid = true;
    for (size_t i = 0; i < table->size(); ++i) {
        const Json& entry = (*table)[i];
        const std::string entryKey = element(key, i);
        // The size is tested here because the three asInt results are dereferenced below without
        // another check.
        const bool triple = entry.is_array() && entry.size() == 3 &&
                            std::all_of(entry.begin(), entry.end(),
                                        [](const Json& v) { return asInt(v).has_value(); });
        if (!triple) {
            problems.add(entryKey, "expected [type, special, weight] integers, got ", quote(entry));
            valid = false;
            continue;
        }
        const int typeNumber = *asInt(entry[0]);
        const int special = *asInt(entry[1]);
        const int weight = *asInt(entry[2]);
        // The table counts types from 1, so 1 is the first ItemType and LAST_TYPE + 1 the last.
        const bool knownType = typeNumber >= 1 && typeNumber <= LAST_TYPE + 1;
        if (!knownType) {
            problems.add(entryKey, "type ", typeNumber, " is not a piece type (1 to ",
                         LAST_TYPE + 1, ")");
            valid = false;
        }
        // An unknown type is replaced by 0 merely to let the special and the weight be checked
        // too. The entry cannot get out, since valid is already false.
        const int type = knownType ? typeNumber - 1 : 0;
        if (special < 0 || special > LAST_SPECIAL) {
            problems.add(entryKey, "special ", special, " is not a special kind (0 to ",
                         LAST_SPECIAL, ")");
            valid = false;
        }
        if (weight <= 0) {
            problems.add(entryKey, "weight must be positive, got ", weight);
            valid = false;
            // A weight of zero or less would keep the running total from rising, so the entry is
            // left out of it.
            continue;
        }
        total += weight;
        // Stores the total so far, capped so that the cast to int stays in range. Once the cap
        // matters, the check after the loop rejects the table.
        weights.push_back(WeightData{static_cast<ItemType>(type), static_cast<ItemSpecial>(special),
                                     static_cast<int>(std::min<int64_t>(total, INT_MAX))});
    }
    if (total > INT_MAX) {
        problems.add(key, "the weights add up to ", total, ", more than ", INT_MAX);
        valid = false;
    }
    // One bad entry discards the table as a whole, because the totals after a skipped entry would
    // be too low.
    return valid ? weights : std::vector<WeightData>();
}

// A count of zero or less asks for nothing.
void checkCount(const std::vector<int>& entry, size_t index, const std::string& key,
                std::string_view what, Problems& problems) {
    // Only a warning, since a goal can still be built from such a count.
    if (entry[index] <= 0) {
        problems.warn(key, what, " must be positive, got ", entry[index],
                      "; the goal asks for nothing");
    }
}

void checkExtras(const std::vector<int>& entry, size_t size, const std::string& key,
                 Problems& problems) {
    // Not used for bosses, whose list of bullets may be of any length.
    if (entry.size() > size) {
        problems.warn(key, "the game reads only the first ", size, " of these ", entry.size(),
                      " numbers");
    }
}

// Checks the entries of the kinds the game creates; other kinds are skipped
// by design. An entry the game cannot build a goal from is an error; one it
// builds differently from what the file seems to ask is a warning.
void checkTarget(const std::vector<int>& entry, const std::string& key, Problems& problems) {
    // The entry must have at least one number, which parseTargets makes sure of before calling.
    switch (entry[0]) {
        case TARGET_FRUIT:
            // The length is tested before entry[1] and entry[2] are read. A short entry is an
            // error and ends its check here.
            if (entry.size() < 3) {
                problems.add(key, "a fruit order is [1, fruit, count]");
                break;
            }
            checkExtras(entry, 3, key, problems);
            if (entry[1] < 0 || entry[1] >= FRUIT_KINDS) {
                // The count is not looked at in this case, because a skipped goal has no use for
                // it.
                problems.warn(key, "fruit ", entry[1], " is not a fruit (0 to ", FRUIT_KINDS - 1,
                              "); the game skips this goal");
            } else {
                checkCount(entry, 2, key, "the count", problems);
            }
            break;
        case TARGET_CHOCOLATE:
        case TARGET_HONEY:
        case TARGET_BISCUIT:
        case TARGET_MILK:
            if (entry.size() < 2) {
                problems.add(key, "this goal is [", entry[0], ", count]");
                break;
            }
            checkExtras(entry, 2, key, problems);
            checkCount(entry, 1, key, "the count", problems);
            break;
        case TARGET_BOSS:
            if (entry.size() < 3) {
                problems.add(key, "a boss is [3, health, bullet type + 1, ...]");
                break;
            }
            checkCount(entry, 1, key, "the boss's health", problems);
            // Bullets start at the third number and count types from 1, as the spawn table does.
            // Each bad one gets its own message.
            for (size_t i = 2; i < entry.size(); ++i) {
                if (entry[i] < 1 || entry[i] > LAST_TYPE + 1) {
                    problems.add(key, "bullet ", entry[i], " is not a piece type (1 to ",
                                 LAST_TYPE + 1, ")");
                }
            }
            break;
        default:
            break;
    }
}

// Returns false when the text, or any entry in it, could not be read.
bool parseTargets(std::string_view text, std::vector<std::vector<int>>& targets,
                  Problems& problems) {
    const std::string key = "properties.Targets";
    const std::optional<Json> list = parseJson(text, key, problems);
    if (!list) {
        return false;
    }
    if (!list->is_array()) {
        problems.add(key, "expected a list of goal entries, got ", describe(*list));
        return false;
    }
    // Turns false when an entry is skipped. Parse then leaves out the checks on the goals as a
    // whole, which could otherwise claim that a level has no goal when its goal was merely
    // unreadable.
    bool complete = true;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        const std::string entryKey = element(key, i);
        const bool integers = entry.is_array() && !entry.empty() &&
                              std::all_of(entry.begin(), entry.end(),
                                          [](const Json& v) { return asInt(v).has_value(); });
        if (!integers) {
            problems.add(entryKey, "expected a list of integers starting with the goal kind, got ",
                         quote(entry));
            complete = false;
            continue;
        }
        std::vector<int> values;
        for (const Json& value : entry) {
            values.push_back(*asInt(value));
        }
        checkTarget(values, entryKey, problems);
        // An entry is kept even if checkTarget found it too short, so later users have to test the
        // length before reading past the first number.
        targets.push_back(std::move(values));
    }
    return complete;
}

// Looks at the kind alone, so a goal with a count of zero still counts as one. The entry must not
// be empty.
bool isKnownTarget(const std::vector<int>& entry) {
    switch (entry[0]) {
        case TARGET_FRUIT:
        case TARGET_CHOCOLATE:
        case TARGET_BOSS:
        case TARGET_HONEY:
        case TARGET_BISCUIT:
        case TARGET_MILK:
            return true;
        default:
            return false;
    }
}

// Returns whether the goal list was read whole.
bool readProperties(const Json& root, LevelData& level, Problems& problems) {
    const Json* properties = find(root, "properties", "", problems);
    if (properties == nullptr) {
        return false;
    }
    if (!properties->is_object()) {
        problems.add("properties", "expected an object, got ", describe(*properties));
        return false;
    }
    const std::string path = "properties";
    if (const std::optional<int> moves = readInt(*properties, "Moves", path, problems)) {
        // Stored even when it is out of bounds; the error below is what marks the level as
        // unusable.
        level.moves = *moves;
        // Without a move the level cannot be played at all; beyond the bound
        // the moves counter overflows its box and the end bonus, one striped
        // piece per move left, would run for hours.
        if (*moves < 1 || *moves > LevelData::MAX_MOVES) {
            problems.add("properties.Moves", "must be 1 to ", LevelData::MAX_MOVES, ", got ",
                         *moves);
        }
    }
    // All three are read before any comparison, so each missing or malformed star is reported and
    // neighbours can be compared below.
    const std::array<std::optional<int>, 3> stars = {
        readInt(*properties, "ScoreStar1", path, problems),
        readInt(*properties, "ScoreStar2", path, problems),
        readInt(*properties, "ScoreStar3", path, problems)};
    // An unreadable value is stored as 0, but the checks below use the optional values and so do
    // not complain about it a second time.
    level.score1Star = stars[0].value_or(0);
    level.score2Star = stars[1].value_or(0);
    level.score3Star = stars[2].value_or(0);
    for (size_t i = 0; i < stars.size(); ++i) {
        const std::string key = "properties.ScoreStar" + std::to_string(i + 1);
        if (!stars[i]) {
            continue;
        }
        if (*stars[i] <= 0) {
            // The order is checked only between neighbours that were both read. With 100, 300 and
            // 200 the third is reported as not above 300; if the second is missing, the third is
            // not compared with the first.
            problems.warn(key, "must be positive, got ", *stars[i]);
        } else if (i > 0 && stars[i - 1] && *stars[i] <= *stars[i - 1]) {
            problems.warn(key, "must be greater than ScoreStar", i, " (", *stars[i - 1], "), got ",
                          *stars[i]);
        }
    }
    level.randSeed = readInt(*properties, "Randseed", path, problems).value_or(0);
    if (std::optional<std::string> weight = readString(*properties, "Weight", path, problems)) {
        // The text is kept beside the parsed list. Parsing reads it from the level, since the
        // local string has been moved from.
        level.weightStr = std::move(*weight);
        level.weightList = parseWeights(level.weightStr, problems);
    }
    const std::optional<std::string> targets = readString(*properties, "Targets", path, problems);
    // Without a readable string the goals are not parsed, and the result is false.
    return targets && parseTargets(*targets, level.targets, problems);
}

// A fruit order nothing on the board can ever serve could not be won.
void checkFruitOrders(const LevelData& level, Problems& problems) {
    // Without a usable spawn table nothing can be said about which fruits appear.
    if (level.weightList.empty()) {
        return;
    }
    // The position in targets equals the position in the file only because this check runs when no
    // entry was skipped; otherwise the key in the warning would name the wrong goal.
    for (size_t i = 0; i < level.targets.size(); ++i) {
        const std::vector<int>& entry = level.targets[i];
        // The length is tested before entry[1], as short entries are kept in the list. Fruit
        // numbers outside the range were reported by checkTarget and would not be valid indices
        // into TYPE_NAMES.
        if (entry[0] != TARGET_FRUIT || entry.size() != 3 || entry[1] < 0 ||
            entry[1] >= FRUIT_KINDS) {
            continue;
        }
        const ItemType fruit = static_cast<ItemType>(entry[1]);
        const bool spawned =
            std::any_of(level.weightList.begin(), level.weightList.end(),
                        [fruit](const WeightData& weight) { return weight.type == fruit; });
        const bool placed =
            std::any_of(level.items.begin(), level.items.end(), [fruit](const auto& row) {
                return std::any_of(row.begin(), row.end(),
                                   [fruit](const ItemData& item) { return item.type == fruit; });
            });
        // Either source is enough, so a fruit the table never makes passes as soon as one fixed
        // piece of it lies on the board.
        if (!spawned && !placed) {
            problems.warn(element("properties.Targets", i), "orders ", TYPE_NAMES[entry[1]],
                          " but the spawn table never makes it and no fixed piece is one");
        }
    }
}

// A level without goals would be won before the first move.
void checkHasGoal(const LevelData& level, Problems& problems) {
    // Hidden objects are goals although they are not in the goal list, so an empty list is fine
    // for a level that has one.
    if (level.hiddenList.empty() &&
        std::none_of(level.targets.begin(), level.targets.end(), isKnownTarget)) {
        problems.warn("properties.Targets", "the level has no goal, so nothing to win");
    }
}

// What each layer's codes mean, for the check of codes the game ignores.
struct LayerCodes {
    std::string_view name;
    std::string_view codes;
    std::string_view otherwise;
    // A plain function pointer, which works because the lambdas in the table capture nothing. The
    // codes text is written by hand and has to be changed together with this test.
    bool (*defined)(int value);
};

// The position is the layer's index in the file, so the rows must stay in the order of the layer
// constants. checkLayerNames takes the expected names from here too.
constexpr std::array<LayerCodes, LevelData::LAYER_COUNT> LAYER_CODES = {{
    {"Background", "0 to 3", "the cell is a plain one",
     [](int v) { return v >= 0 && v <= LevelData::TILE_RANDOM_ID; }},
    {"Port", "0 or 41 to 52", "the game ignores it",
     [](int v) {
         return v == 0 || inRange(v, LevelData::TILE_PORT_ID, LevelData::TILE_PORT_COUNTER);
     }},
    {"Hidden", "0 or 35 to 40", "the game ignores it",
     [](int v) {
         return v == 0 || inRange(v, LevelData::TILE_HIDDEN, LevelData::TILE_HIDDEN_COUNTER);
     }},
    {"Ice", "0 or 4 to 9", "the game ignores it",
     [](int v) {
         return v == 0 || inRange(v, LevelData::TILE_ICE_ID, LevelData::TILE_ICE_COUNTER);
     }},
    {"Tile", "0, 24 or 27 to 32", "the game ignores it",
     [](int v) {
         return v == 0 || v == LevelData::TILE_FROSTING_COW ||
                inRange(v, LevelData::TILE_FROSTING_ID, LevelData::TILE_FROSTING_COUNTER);
     }},
    {"Item", "0, 53 to 96 or 99 to 102", "the cell gets a random piece",
     [](int v) { return v == 0 || fixedItem(v).type != ItemType::NONE; }},
    {"Lock", "0 or 1", "the game reads it as a lock", [](int v) { return v == 0 || v == 1; }},
}};

// Codes the game has no meaning for are read as nothing (or, on the lock
// layer, as a lock): most likely a slip of the editor, so each layer names
// its first such value.
void checkCellCodes(const Layers& layers, Problems& problems) {
    for (int layer = 0; layer < LevelData::LAYER_COUNT; ++layer) {
        const LayerCodes& codes = LAYER_CODES[layer];
        const std::vector<int>& data = layers[layer];
        // Works on the raw values, because the grids no longer show whether a cell was coded as
        // nothing or with something unknown.
        const auto bad = std::find_if_not(data.begin(), data.end(), codes.defined);
        if (bad == data.end()) {
            continue;
        }
        // Starting one past the first bad value is valid since the end was ruled out above. For a
        // lock layer of 0, 5, 0, 7 the message names index 1 and speaks of 1 more.
        const auto more =
            std::count_if(bad + 1, data.end(), [&codes](int v) { return !codes.defined(v); });
        const int index = static_cast<int>(bad - data.begin());
        if (more == 0) {
            problems.warn(dataKey(layer, index), *bad, " is not a code of the ", codes.name,
                          " layer (", codes.codes, "); ", codes.otherwise);
        } else {
            problems.warn(dataKey(layer, index), *bad, " is not a code of the ", codes.name,
                          " layer (", codes.codes, "); ", codes.otherwise, " (and ", more,
                          " more such values in this layer)");
        }
    }
}

// The editor names its layers; a name out of place means the layers were
// written in another order than the game reads them.
void checkLayerNames(const Json& root, Problems& problems) {
    // Reads the list without checks and so depends on readLayers having succeeded: "layers"
    // exists, is long enough, and the entries visited below are objects.
    const Json& layers = root["layers"];
    for (int i = 0; i < LevelData::LAYER_COUNT; ++i) {
        const auto name = layers[i].find("name");
        // The name is optional; a layer without one is judged by its position alone.
        if (name == layers[i].end()) {
            continue;
        }
        const std::string expected(LAYER_CODES[i].name);
        // The type test has to come first, as get<std::string>() throws on a value that is not a
        // string.
        if (!name->is_string() || name->get<std::string>() != expected) {
            problems.warn(member(element("layers", i), "name"), "the game reads layer ", i,
                          " as the ", expected, " layer, but it is named ", quote(*name));
        }
    }
    if (layers.size() > LevelData::LAYER_COUNT) {
        problems.warn("layers", "the game reads the first ", LevelData::LAYER_COUNT,
                      " layers; the other ", layers.size() - LevelData::LAYER_COUNT,
                      " are ignored");
    }
}

// What a cell may hold when the opening fill is done: its fixed piece, any
// entry of the spawn table when it is filled at random, or nothing.
std::vector<ItemData> openingPieces(const LevelData& level, int r, int c) {
    // An empty list stands for a cell without a piece, and off-board cells are treated the same.
    if (!onBoard(level, r, c)) {
        return {};
    }
    const TileData& tile = level.tiles[r][c];
    // Comes before the fixed piece, so an item code on a cell that is out of play does not count.
    if (tile.options & (Tile::NONE | Tile::THROWING)) {
        return {};
    }
    if (level.items[r][c].type != ItemType::NONE) {
        return {level.items[r][c]};
    }
    // RANDOM overrides whatever else keeps pieces out; a cell without it must be free of the
    // NO_FILL options.
    if ((tile.options & Tile::RANDOM) == 0 && (tile.options & Tile::NO_FILL) != 0) {
        return {};
    }
    std::vector<ItemData> pieces;
    // The weights are ignored, since the question is which pieces are possible and not how likely
    // they are.
    for (const WeightData& weight : level.weightList) {
        pieces.emplace_back(weight.type, weight.special);
    }
    return pieces;
}

// The colour a piece lines up by, or NONE for pieces that never match.
ItemType matchColour(const ItemData& piece) {
    // Bees line up with other bees, so the type serves as the colour for them as well.
    const bool fruit = piece.type >= ItemType::BLUE && piece.type <= ItemType::ORANGE;
    return fruit || piece.type == ItemType::BEE ? piece.type : ItemType::NONE;
}

// Decided by the special and not by the type, so it also covers a fruit type that carries one of
// these specials.
bool isBomb(const ItemData& piece) {
    return piece.special == ItemSpecial::COLORED_BOMB || piece.special == ItemSpecial::BOMB;
}

// Whether the opening fill could ever offer a move. It is generous: a cell
// filled at random may be any piece of the spawn table in every line it is
// part of, so "no" means that no fill of this board has a move.
class MoveSearch {
public:
    // The possible pieces are worked out once per cell, because the search asks for them again and
    // again.
    explicit MoveSearch(const LevelData& level) : m_level(level) {
        m_pieces.resize(level.rows, std::vector<std::vector<ItemData>>(level.cols));
        for (int r = 0; r < level.rows; ++r) {
            for (int c = 0; c < level.cols; ++c) {
                m_pieces[r][c] = openingPieces(level, r, c);
            }
        }
    }

    // Which problem stops every move, or nothing when a move may exist.
    std::optional<std::string> obstacle() {
        // Remembers whether any swap was possible at all, which decides between the two messages
        // at the end.
        bool pair = false;
        for (int r = 0; r < m_level.rows; ++r) {
            for (int c = 0; c < m_level.cols; ++c) {
                // Looking only right and up meets each pair of neighbours once.
                for (const Vector2Board next : {Vector2Board{r, c + 1}, Vector2Board{r + 1, c}}) {
                    // Must precede the tests below, which index the cells of next without checking
                    // that it is on the board.
                    if (!movable({r, c}) || !movable(next)) {
                        continue;
                    }
                    pair = true;
                    // lines is asked in both directions, since either of the two swapped pieces
                    // may complete a shape in its new cell.
                    if (combines({r, c}, next) || lines({r, c}, next) || lines(next, {r, c})) {
                        return std::nullopt;
                    }
                }
            }
        }
        if (!pair) {
            return "the board can never offer a move: no two neighbouring cells hold pieces that "
                   "can be swapped";
        }
        return "the board can never offer a move: no swap can line up three pieces";
    }

private:
    bool movable(Vector2Board at) const {
        // The order matters: the board test guards the two accesses behind it.
        return onBoard(m_level, at.r, at.c) &&
               (m_level.tiles[at.r][at.c].options & Tile::NO_MOVE) == 0 &&
               !m_pieces[at.r][at.c].empty();
    }

    bool may(Vector2Board at, const std::function<bool(const ItemData&)>& test) const {
        const auto& pieces = m_pieces[at.r][at.c];
        return std::any_of(pieces.begin(), pieces.end(), test);
    }

    // Two specials, or a bomb and a fruit, set each other off when swapped.
    bool combines(Vector2Board a, Vector2Board b) const {
        const auto special = [](const ItemData& p) { return p.special != ItemSpecial::NORMAL; };
        const auto fruit = [](const ItemData& p) {
            return p.type >= ItemType::BLUE && p.type <= ItemType::ORANGE;
        };
        return (may(a, special) && may(b, special)) || (may(a, isBomb) && may(b, fruit)) ||
               (may(b, isBomb) && may(a, fruit));
    }

    // Whether the piece at `from`, moved to `to`, may complete a line of
    // three or a square there.
    bool lines(Vector2Board from, Vector2Board to) const {
        // Gathers the distinct colours the moved piece may have. Pieces that match nothing map to
        // NONE, which is taken out again so that it is not treated as a colour.
        std::set<ItemType> colours;
        for (const ItemData& piece : m_pieces[from.r][from.c]) {
            colours.insert(matchColour(piece));
        }
        colours.erase(ItemType::NONE);
        // A piece arriving on a cell that takes no part in matches completes nothing, whatever
        // lies around it.
        if ((m_level.tiles[to.r][to.c].options & Tile::NO_MATCH) != 0) {
            return false;
        }
        const auto holds = [&](ItemType colour, int r, int c) {
            // The target cell counts as filled with the colour being tried, as the moved piece
            // lands there; a cell off the board does not.
            if (!onBoard(m_level, r, c) || (r == to.r && c == to.c)) {
                return onBoard(m_level, r, c);
            }
            // The cell left behind now holds the other piece of the swap.
            const Vector2Board source = r == from.r && c == from.c ? to : Vector2Board{r, c};
            // The option belongs to the cell and stays behind in a swap, so it is read at r, c,
            // while the piece is looked up at its source.
            return (m_level.tiles[r][c].options & Tile::NO_MATCH) == 0 &&
                   may(source, [colour](const ItemData& p) { return matchColour(p) == colour; });
        };
        // Each colour is tried by itself, so a shape is not pieced together from different
        // colours.
        for (const ItemType colour : colours) {
            if (shapeAt(to, [&](int r, int c) { return holds(colour, r, c); })) {
                return true;
            }
        }
        return false;
    }

    static bool shapeAt(Vector2Board at, const std::function<bool(int, int)>& holds) {
        for (const Vector2Board dir : {Vector2Board{0, 1}, Vector2Board{1, 0}}) {
            // Three windows per direction contain the cell: offsets -2 to 0, -1 to 1 and 0 to 2.
            // With rows and columns that makes six lines to try.
            for (int start = -2; start <= 0; ++start) {
                bool whole = true;
                for (int k = start; k < start + 3 && whole; ++k) {
                    whole = holds(at.r + dir.r * k, at.c + dir.c * k);
                }
                if (whole) {
                    return true;
                }
            }
        }
        // The cell can be any of the four corners of a 2 x 2 square, so the square's lower left
        // corner lies 0 or 1 to the left and 0 or 1 below.
        for (int dr = -1; dr <= 0; ++dr) {
            for (int dc = -1; dc <= 0; ++dc) {
                const int r = at.r + dr;
                const int c = at.c + dc;
                if (holds(r, c) && holds(r + 1, c) && holds(r, c + 1) && holds(r + 1, c + 1)) {
                    return true;
                }
            }
        }
        return false;
    }

    // Held by reference, so a search may not outlive its level.
    const LevelData& m_level;
    std::vector<std::vector<std::vector<ItemData>>> m_pieces;
};

// The opening fill keeps drawing until the board has a move; a board where
// no draw can give one is refused by the game.
void checkMovesPossible(const LevelData& level, Problems& problems) {
    // With an empty table the randomly filled cells would seem to hold nothing, and the search
    // would blame the board for a fault of the table.
    if (level.weightList.empty()) {
        return;
    }
    if (const std::optional<std::string> obstacle = MoveSearch(level).obstacle()) {
        problems.add("layers", *obstacle);
    }
}

// A board settles only when its pieces can lie without forming lines, and
// after a crush only when what falls in does not set off more crushes: the
// spawn table needs plain pieces of two fruits at least.
void checkSpawnTable(const LevelData& level, Problems& problems) {
    if (level.weightList.empty()) {
        return;
    }
    // Sets count distinct fruits, so several entries for the same fruit are still one.
    std::set<ItemType> plain;
    std::set<ItemSpecial> specials;
    for (const WeightData& weight : level.weightList) {
        const bool fruit = weight.type >= ItemType::BLUE && weight.type <= ItemType::ORANGE;
        if (fruit && weight.special == ItemSpecial::NORMAL) {
            plain.insert(weight.type);
        } else if (weight.special != ItemSpecial::NORMAL) {
            specials.insert(weight.special);
        }
    }
    // A table with only bees or biscuits also ends here; the remark about special pieces is added
    // only if there are some.
    if (plain.empty()) {
        problems.warn("properties.Weight", "the spawn table makes no plain fruit",
                      specials.empty() ? "" : ", only special pieces",
                      ": every crush sets off more, so the board never settles");
    } else if (plain.size() == 1) {
        problems.warn("properties.Weight", "the spawn table makes plain pieces of one fruit only (",
                      TYPE_NAMES[static_cast<int>(*plain.begin())],
                      "): they always line up, so the board can never settle with a move");
    }
}

}  // namespace

// Returns a level even when the text is unusable, with as much filled in as could be read. Whether
// it can be played is told by the errors list, which the caller has to look at first.
LevelData LevelData::Parse(std::string_view json, std::string_view fileName, int maxRows,
                           int maxCols) {
    LevelData level;
    // Both grids get the largest allowed size before anything is read, so they exist even after an
    // early return; rows and cols tell how much of them the level uses.
    level.tiles.assign(maxRows, std::vector<TileData>(maxCols));
    level.items.assign(maxRows, std::vector<ItemData>(maxCols));
    Problems problems{fileName, level.errors, level.warnings};

    // The characters listed are the ones JSON treats as blank, so this catches a text without
    // content before the parser would report it in its own terms.
    if (json.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        problems.add("(file)", json.empty() ? "the file is empty" : "the file holds only spaces");
        return level;
    }
    const std::optional<Json> root = parseJson(json, "(file)", problems);
    if (!root) {
        return level;
    }
    if (!root->is_object()) {
        problems.add("(file)", "expected an object, got ", describe(*root));
        return level;
    }
    const std::optional<int> rows = readSize(*root, "height", maxRows, problems);
    const std::optional<int> cols = readSize(*root, "width", maxCols, problems);
    level.rows = rows.value_or(0);
    level.cols = cols.value_or(0);
    // Runs even if the height or width was bad, so that one pass reports the problems of both
    // parts.
    const bool targetsRead = readProperties(*root, level, problems);

    // Zero says that at least one side is unknown; readLayers then checks the values but not their
    // number.
    const int cellCount = rows && cols ? *rows * *cols : 0;
    const std::optional<Layers> layers = readLayers(*root, cellCount, level, problems);
    // Layers may have been read while the size is unknown, hence the second test: without a size
    // there is no way to place the values on a board.
    if (!layers || cellCount == 0) {
        return level;
    }
    checkLayerNames(*root, problems);
    // The checks below read the grids and hiddenList filled here, so this has to come first; only
    // checkCellCodes works on the raw layers.
    buildGrids(level, *layers);
    checkCellCodes(*layers, problems);
    checkConveyors(level, problems);
    checkHiddenObjects(level, problems);
    checkFixedMatches(level, problems);
    checkRoomForPieces(level, problems);
    // Earlier errors, such as an unusable spawn table or matching fixed pieces, would make the
    // result of the search meaningless. Warnings do not stop it.
    if (level.errors.empty()) {
        checkMovesPossible(level, problems);
    }
    checkSpawnTable(level, problems);
    // Both checks judge the goals as a whole and need a list without gaps.
    if (targetsRead) {
        checkHasGoal(level, problems);
        checkFruitOrders(level, problems);
    }
    return level;
}

}  // namespace orchard
