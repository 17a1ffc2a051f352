#include "board/LevelData.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "board/Tile.h"

namespace orchard {
namespace {

using Json = nlohmann::json;
using Layers = std::array<std::vector<int>, LevelData::LAYER_COUNT>;

constexpr std::array<std::string_view, 14> TYPE_NAMES = {
    "BLUE", "RED",        "PURPLE",     "YELLOW",   "GREEN",    "ORANGE",   "BOMB",
    "BEE",  "ICE_CREAM1", "ICE_CREAM2", "BISCUIT1", "BISCUIT2", "BISCUIT3", "BISCUIT4"};
constexpr int LAST_TYPE = static_cast<int>(ItemType::BISCUIT4);
constexpr int LAST_SPECIAL = static_cast<int>(ItemSpecial::BOMB);
constexpr int FRUIT_KINDS = 6;

// Goal kinds of the goal list.
constexpr int TARGET_FRUIT = 1;
constexpr int TARGET_CHOCOLATE = 2;
constexpr int TARGET_BOSS = 3;
constexpr int TARGET_HONEY = 5;
constexpr int TARGET_BISCUIT = 6;
constexpr int TARGET_MILK = 7;

// Collects the problems of one file, each as "FILE: key: problem".
struct Problems {
    std::string_view fileName;
    std::vector<std::string>& errors;

    template <class... Parts>
    void add(std::string_view key, const Parts&... parts) {
        std::ostringstream text;
        text << fileName << ": " << key << ": ";
        (text << ... << parts);
        errors.push_back(text.str());
    }
};

std::string member(std::string_view parent, std::string_view key) {
    return parent.empty() ? std::string(key) : std::string(parent) + "." + std::string(key);
}

std::string element(std::string_view parent, size_t index) {
    return std::string(parent) + "[" + std::to_string(index) + "]";
}

std::string describe(const Json& value) {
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
    std::string text = value.dump();
    if (text.size() > MAX_LENGTH) {
        text.resize(MAX_LENGTH);
        text += "...";
    }
    return text;
}

// Numbers are read as 64-bit integers of which the low 32 bits are kept.
int low32(const Json& value) {
    const uint64_t bits = value.is_number_unsigned() ? value.get<uint64_t>()
                                                     : static_cast<uint64_t>(value.get<int64_t>());
    return static_cast<int32_t>(static_cast<uint32_t>(bits));
}

std::string cell(int r, int c) {
    return "row " + std::to_string(r) + ", column " + std::to_string(c);
}

std::string dataKey(int layer, int index) {
    return "layers[" + std::to_string(layer) + "].data[" + std::to_string(index) + "]";
}

int dataIndex(const LevelData& level, int r, int c) {
    return c + level.cols * (level.rows - 1 - r);
}

std::optional<Json> parseJson(std::string_view text, std::string_view key, Problems& problems) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& error) {
        // Drop the library's "[json.exception...] " prefix.
        std::string_view message = error.what();
        const size_t start = message.find("] ");
        if (start != std::string_view::npos) {
            message.remove_prefix(start + 2);
        }
        problems.add(key, "not valid JSON: ", message);
        return std::nullopt;
    }
}

const Json* find(const Json& object, std::string_view key, std::string_view path,
                 Problems& problems) {
    const auto it = object.find(key);
    if (it == object.end()) {
        problems.add(member(path, key), "missing");
        return nullptr;
    }
    return &*it;
}

std::optional<int> readInt(const Json& object, std::string_view key, std::string_view path,
                           Problems& problems) {
    const Json* value = find(object, key, path, problems);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_number_integer()) {
        problems.add(member(path, key), "expected an integer, got ", describe(*value));
        return std::nullopt;
    }
    return low32(*value);
}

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
    if (cellCount > 0 && data->size() != static_cast<size_t>(cellCount)) {
        problems.add(dataPath, "expected ", cellCount, " values (height ", level.rows, " x width ",
                     level.cols, "), got ", data->size());
        return std::nullopt;
    }
    std::vector<int> values;
    values.reserve(data->size());
    size_t badCount = 0;
    size_t firstBad = 0;
    for (size_t i = 0; i < data->size(); ++i) {
        const Json& value = (*data)[i];
        if (!value.is_number_integer()) {
            firstBad = badCount == 0 ? i : firstBad;
            ++badCount;
            continue;
        }
        values.push_back(low32(value));
    }
    if (badCount > 0) {
        const Json& bad = (*data)[firstBad];
        if (badCount == 1) {
            problems.add(element(dataPath, firstBad), "expected an integer, got ", describe(bad));
        } else {
            problems.add(element(dataPath, firstBad), "expected an integer, got ", describe(bad),
                         " (and ", badCount - 1, " more values that are not integers)");
        }
        return std::nullopt;
    }
    return values;
}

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
            complete = false;
        }
    }
    return complete ? std::optional<Layers>(std::move(result)) : std::nullopt;
}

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

bool inRange(int value, int first, int count) {
    return value >= first && value < first + count;
}

void applyFrosting(TileData& tile, int value) {
    if (inRange(value, LevelData::TILE_FROSTING_ID, LevelData::TILE_FROSTING_COUNTER)) {
        tile.options |= Tile::FROSTING;
        tile.frostingCounter = value - LevelData::TILE_FROSTING_ID + 1;
    } else if (value == LevelData::TILE_FROSTING_COW) {
        tile.options |= Tile::FROSTING;
        tile.frostingCounter = Tile::COW_MAX_ID;
    }
}

void applyHidden(TileData& tile, int value) {
    if (inRange(value, LevelData::TILE_HIDDEN, LevelData::TILE_HIDDEN_COUNTER)) {
        tile.options |= Tile::HIDDEN;
        tile.hiddenId = value - LevelData::TILE_HIDDEN + 1;
    }
}

void applyIce(TileData& tile, int value) {
    if (inRange(value, LevelData::TILE_ICE_ID, LevelData::TILE_ICE_COUNTER)) {
        tile.options |= Tile::ICE;
        tile.iceCounter = value - LevelData::TILE_ICE_ID + 1;
    }
}

void applyPort(TileData& tile, int value) {
    if (inRange(value, LevelData::TILE_PORT_ID, LevelData::TILE_PORT_COUNTER)) {
        tile.options |= Tile::PORT;
        tile.portCounter = value - LevelData::TILE_PORT_ID + 1;
    }
}

ItemData fixedItem(int value) {
    const int v = value - LevelData::TILE_COUNTER;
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
        const int biscuit = static_cast<int>(ItemType::BISCUIT1) + v - LevelData::ITEM_BISCUIT;
        return ItemData(static_cast<ItemType>(biscuit), ItemSpecial::NORMAL);
    }
    return ItemData();
}

void buildGrids(LevelData& level, const Layers& layers) {
    for (int r = 0; r < level.rows; ++r) {
        for (int c = 0; c < level.cols; ++c) {
            const int i = dataIndex(level, r, c);
            TileData& tile = level.tiles[r][c];
            tile = TileData();
            tile.options |= backgroundOption(layers[LevelData::BACKGROUND_LAYER][i]);
            applyFrosting(tile, layers[LevelData::TILE_LAYER][i]);
            applyHidden(tile, layers[LevelData::HIDDEN_LAYER][i]);
            applyIce(tile, layers[LevelData::ICE_LAYER][i]);
            applyPort(tile, layers[LevelData::PORT_LAYER][i]);
            if (layers[LevelData::LOCK_LAYER][i] != 0) {
                tile.options |= Tile::LOCK;
            }
            if (tile.options & Tile::HIDDEN) {
                level.hiddenList.push_back(HiddenData{r, c, tile.hiddenId});
            }
            level.items[r][c] = fixedItem(layers[LevelData::ITEM_LAYER][i]);
            if (level.items[r][c].type != ItemType::NONE) {
                tile.options |= Tile::FIXED;
            }
        }
    }
}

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
            if (visited[r][c] || level.tiles[r][c].portCounter <= 0) {
                continue;
            }
            Vector2Board at{r, c};
            while (true) {
                visited[at.r][at.c] = true;
                const int port = level.tiles[at.r][at.c].portCounter;
                const Vector2Board step = LevelData::CONVEYOR_NEXT[port];
                if (step == Vector2Board::outSide) {
                    break;
                }
                const Vector2Board next{at.r + step.r, at.c + step.c};
                if (!onBoard(level, next.r, next.c)) {
                    problems.add(dataKey(LevelData::PORT_LAYER, dataIndex(level, at.r, at.c)),
                                 "the conveyor belt starting at ", cell(r, c),
                                 " leaves the board: port ", LevelData::TILE_PORT_ID + port - 1,
                                 " at ", cell(at.r, at.c), " points to ", cell(next.r, next.c));
                    break;
                }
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
    std::vector<std::vector<int>> owner(level.rows, std::vector<int>(level.cols, -1));
    for (size_t k = 0; k < level.hiddenList.size(); ++k) {
        const HiddenData& hidden = level.hiddenList[k];
        const LevelData::HiddenSize size = LevelData::HIDDEN_MAP[hidden.hiddenType - 1];
        const std::string key =
            dataKey(LevelData::HIDDEN_LAYER, dataIndex(level, hidden.r, hidden.c));
        const int top = hidden.r + size.rows - 1;
        const int right = hidden.c + size.cols - 1;
        if (top >= level.rows || right >= level.cols) {
            problems.add(key, "the hidden object of type ", hidden.hiddenType, " (", size.rows,
                         " x ", size.cols, " cells) at ", cell(hidden.r, hidden.c),
                         " reaches past the board to ", cell(top, right));
            continue;
        }
        const std::string object = "the hidden object of type " +
                                   std::to_string(hidden.hiddenType) + " at " +
                                   cell(hidden.r, hidden.c);
        std::optional<Vector2Board> bare;
        std::optional<size_t> overlapped;
        for (int r = hidden.r; r <= top; ++r) {
            for (int c = hidden.c; c <= right; ++c) {
                const TileData& tile = level.tiles[r][c];
                const bool sugar = (tile.options & Tile::NO_CRUSH) == 0 &&
                                   (tile.options & Tile::ICE) != 0 &&
                                   tile.iceCounter > Tile::CHOCOLATE_MAX_ID &&
                                   tile.iceCounter <= Tile::SUGAR_MAX_ID;
                if (!sugar && !bare) {
                    bare = Vector2Board{r, c};
                }
                if (owner[r][c] >= 0 && !overlapped) {
                    overlapped = static_cast<size_t>(owner[r][c]);
                }
                owner[r][c] = static_cast<int>(k);
            }
        }
        if (overlapped) {
            const HiddenData& other = level.hiddenList[*overlapped];
            problems.add(key, object, " overlaps the one at ", cell(other.r, other.c));
        }
        if (bare) {
            problems.add(key, object, " can never be found: ", cell(bare->r, bare->c),
                         " has no sugar to break");
        }
    }
}

// The type of a fixed piece that takes part in matches, or NONE.
ItemType matchableFixed(const LevelData& level, int r, int c) {
    if (!onBoard(level, r, c) || (level.tiles[r][c].options & Tile::NO_MATCH) != 0) {
        return ItemType::NONE;
    }
    const ItemType type = level.items[r][c].type;
    const bool fruit = type >= ItemType::BLUE && type <= ItemType::ORANGE;
    return fruit || type == ItemType::BEE ? type : ItemType::NONE;
}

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
            if (options & (Tile::NONE | Tile::THROWING)) {
                continue;
            }
            if ((options & (Tile::FIXED | Tile::RANDOM)) ||
                (options & (Tile::FROSTING | Tile::LOCK | Tile::SPAWN)) == 0) {
                return;
            }
        }
    }
    problems.add(member("layers[0]", "data"), "no cell can hold a piece");
}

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
    int64_t total = 0;
    bool valid = true;
    for (size_t i = 0; i < table->size(); ++i) {
        const Json& entry = (*table)[i];
        const std::string entryKey = element(key, i);
        const bool triple = entry.is_array() && entry.size() == 3 &&
                            std::all_of(entry.begin(), entry.end(),
                                        [](const Json& v) { return v.is_number_integer(); });
        if (!triple) {
            problems.add(entryKey, "expected [type, special, weight] integers, got ", quote(entry));
            valid = false;
            continue;
        }
        const int type = low32(entry[0]) - 1;
        const int special = low32(entry[1]);
        const int weight = low32(entry[2]);
        if (type < 0 || type > LAST_TYPE) {
            problems.add(entryKey, "type ", type + 1, " is not a piece type (1 to ", LAST_TYPE + 1,
                         ")");
            valid = false;
        }
        if (special < 0 || special > LAST_SPECIAL) {
            problems.add(entryKey, "special ", special, " is not a special kind (0 to ",
                         LAST_SPECIAL, ")");
            valid = false;
        }
        if (weight <= 0) {
            problems.add(entryKey, "weight must be positive, got ", weight);
            valid = false;
            continue;
        }
        total += weight;
        weights.push_back(WeightData{static_cast<ItemType>(type), static_cast<ItemSpecial>(special),
                                     static_cast<int>(std::min<int64_t>(total, INT_MAX))});
    }
    if (total > INT_MAX) {
        problems.add(key, "the weights add up to ", total, ", more than ", INT_MAX);
        valid = false;
    }
    return valid ? weights : std::vector<WeightData>();
}

bool isPositiveCount(const std::vector<int>& entry, size_t index) {
    return index < entry.size() && entry[index] > 0;
}

// Checks the entries of the kinds the game creates; other kinds are skipped
// by design.
void checkTarget(const std::vector<int>& entry, const std::string& key, Problems& problems) {
    switch (entry[0]) {
        case TARGET_FRUIT:
            if (entry.size() != 3) {
                problems.add(key, "a fruit order is [1, fruit, count]");
            } else if (entry[1] < 0 || entry[1] >= FRUIT_KINDS) {
                problems.add(key, "fruit ", entry[1], " is not a fruit (0 to ", FRUIT_KINDS - 1,
                             ")");
            } else if (!isPositiveCount(entry, 2)) {
                problems.add(key, "the count must be positive, got ", entry[2]);
            }
            break;
        case TARGET_CHOCOLATE:
        case TARGET_HONEY:
        case TARGET_BISCUIT:
        case TARGET_MILK:
            if (entry.size() != 2) {
                problems.add(key, "this goal is [", entry[0], ", count]");
            } else if (!isPositiveCount(entry, 1)) {
                problems.add(key, "the count must be positive, got ", entry[1]);
            }
            break;
        case TARGET_BOSS:
            if (entry.size() < 3) {
                problems.add(key, "a boss is [3, health, bullet type + 1, ...]");
            } else if (!isPositiveCount(entry, 1)) {
                problems.add(key, "the boss's health must be positive, got ", entry[1]);
            }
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
    bool complete = true;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        const std::string entryKey = element(key, i);
        const bool integers = entry.is_array() && !entry.empty() &&
                              std::all_of(entry.begin(), entry.end(),
                                          [](const Json& v) { return v.is_number_integer(); });
        if (!integers) {
            problems.add(entryKey, "expected a list of integers starting with the goal kind, got ",
                         quote(entry));
            complete = false;
            continue;
        }
        std::vector<int> values;
        for (const Json& value : entry) {
            values.push_back(low32(value));
        }
        checkTarget(values, entryKey, problems);
        targets.push_back(std::move(values));
    }
    return complete;
}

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
        level.moves = *moves;
        if (*moves <= 0) {
            problems.add("properties.Moves", "must be positive, got ", *moves);
        }
    }
    const std::array<std::optional<int>, 3> stars = {
        readInt(*properties, "ScoreStar1", path, problems),
        readInt(*properties, "ScoreStar2", path, problems),
        readInt(*properties, "ScoreStar3", path, problems)};
    level.score1Star = stars[0].value_or(0);
    level.score2Star = stars[1].value_or(0);
    level.score3Star = stars[2].value_or(0);
    for (size_t i = 0; i < stars.size(); ++i) {
        const std::string key = "properties.ScoreStar" + std::to_string(i + 1);
        if (!stars[i]) {
            continue;
        }
        if (*stars[i] <= 0) {
            problems.add(key, "must be positive, got ", *stars[i]);
        } else if (i > 0 && stars[i - 1] && *stars[i] <= *stars[i - 1]) {
            problems.add(key, "must be greater than ScoreStar", i, " (", *stars[i - 1], "), got ",
                         *stars[i]);
        }
    }
    level.randSeed = readInt(*properties, "Randseed", path, problems).value_or(0);
    if (std::optional<std::string> weight = readString(*properties, "Weight", path, problems)) {
        level.weightStr = std::move(*weight);
        level.weightList = parseWeights(level.weightStr, problems);
    }
    const std::optional<std::string> targets = readString(*properties, "Targets", path, problems);
    return targets && parseTargets(*targets, level.targets, problems);
}

// A fruit order nothing on the board can ever serve could not be won.
void checkFruitOrders(const LevelData& level, Problems& problems) {
    if (level.weightList.empty()) {
        return;
    }
    for (size_t i = 0; i < level.targets.size(); ++i) {
        const std::vector<int>& entry = level.targets[i];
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
        if (!spawned && !placed) {
            problems.add(element("properties.Targets", i), "orders ", TYPE_NAMES[entry[1]],
                         " but the spawn table never makes it and no fixed piece is one");
        }
    }
}

// A level without goals would be won before the first move.
void checkHasGoal(const LevelData& level, Problems& problems) {
    if (level.hiddenList.empty() &&
        std::none_of(level.targets.begin(), level.targets.end(), isKnownTarget)) {
        problems.add("properties.Targets", "the level has no goal");
    }
}

}  // namespace

LevelData LevelData::Parse(std::string_view json, std::string_view fileName, int maxRows,
                           int maxCols) {
    LevelData level;
    level.tiles.assign(maxRows, std::vector<TileData>(maxCols));
    level.items.assign(maxRows, std::vector<ItemData>(maxCols));
    Problems problems{fileName, level.errors};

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
    const bool targetsRead = readProperties(*root, level, problems);

    const int cellCount = rows && cols ? *rows * *cols : 0;
    const std::optional<Layers> layers = readLayers(*root, cellCount, level, problems);
    if (!layers || cellCount == 0) {
        return level;
    }
    buildGrids(level, *layers);
    checkConveyors(level, problems);
    checkHiddenObjects(level, problems);
    checkFixedMatches(level, problems);
    checkRoomForPieces(level, problems);
    if (targetsRead) {
        checkHasGoal(level, problems);
        checkFruitOrders(level, problems);
    }
    return level;
}

}  // namespace orchard
