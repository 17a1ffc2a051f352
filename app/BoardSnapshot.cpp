/*
 * Turns the board and its goals into JSON. Pieces and tiles are written as text, row by row, and
 * the Snapshot versions parse that same text, so the two forms cannot drift apart. Goals have no
 * text form: they are built as a document from the lists of the TargetManager. Enum values become
 * names through tables indexed by value.
 */
#include "app/BoardSnapshot.h"

#include <array>

#include "board/Board.h"
#include "board/LevelLoader.h"
#include "goals/BossTarget.h"
#include "goals/FruitTarget.h"
#include "goals/HiddenTarget.h"
#include "goals/TargetManager.h"
#include "goals/Targeter.h"

namespace orchard {

namespace {

// Starts one below the enum's zero, so TypeName() adds 1 to the type. The order of all four tables
// has to follow the enum values, or pieces and goals are reported under wrong names.
constexpr std::array<const char*, 15> kTypeNames = {
    "NONE", "BLUE",       "RED",        "PURPLE",   "YELLOW",   "GREEN",    "ORANGE",  "BOMB",
    "BEE",  "ICE_CREAM1", "ICE_CREAM2", "BISCUIT1", "BISCUIT2", "BISCUIT3", "BISCUIT4"};
constexpr std::array<const char*, 8> kSpecialNames = {
    "NORMAL", "STRIPED_H", "STRIPED_V", "WRAPPED", "CROSSWISE", "SQUARED", "COLORED_BOMB", "BOMB"};
constexpr std::array<const char*, 8> kTargetTypeNames = {"NONE",   "FRUIT", "CHOCOLATE", "BOSS",
                                                         "HIDDEN", "HONEY", "BISCUIT",   "MILK"};
constexpr std::array<const char*, 8> kStatusNames = {"QUEUE",   "PREORDER", "WAITING",   "SLEEPING",
                                                     "SHAKING", "SAD",      "COMPLETED", "LOSE"};

// The range is checked on the signed index, before the cast would turn a negative one into a huge
// position. N comes from the table, so a longer table needs no change here.
template <std::size_t N>
const char* nameAt(const std::array<const char*, N>& names, int index) {
    return index >= 0 && index < static_cast<int>(N) ? names[static_cast<std::size_t>(index)]
                                                     : "UNKNOWN";
}

// Writes the fields common to all goals and, by the goal's concrete class, the extra ones. The
// document keeps insertion order, so the order of the statements is the order of the keys in the
// output.
nlohmann::ordered_json describe(const Targeter& target) {
    nlohmann::ordered_json entry;
    entry["type"] = nameAt(kTargetTypeNames, static_cast<int>(target.targetType));
    if (const auto* fruit = dynamic_cast<const FruitTarget*>(&target)) {
        entry["fruit"] = TypeName(static_cast<int>(fruit->fruitType));
    }
    if (const auto* boss = dynamic_cast<const BossTarget*>(&target)) {
        nlohmann::ordered_json bullets = nlohmann::ordered_json::array();
        for (const Item::Type type : boss->itemsList) {
            bullets.push_back(TypeName(static_cast<int>(type)));
        }
        entry["bullets"] = std::move(bullets);
    }
    entry["count"] = target.count;
    if (const auto* hidden = dynamic_cast<const HiddenTarget*>(&target)) {
        // Its count is the number of objects; what is left shows here.
        entry["unfound"] = hidden->itemList.size();
        entry["delivering"] = hidden->waitingNumber;
    }
    entry["status"] = nameAt(kStatusNames, static_cast<int>(target.status));
    return entry;
}

}  // namespace

// Type -1 gives NONE, 0 gives BLUE and 6 gives BOMB; -2 or 14 gives UNKNOWN.
const char* TypeName(int type) {
    return nameAt(kTypeNames, type + 1);
}

const char* SpecialName(int special) {
    return nameAt(kSpecialNames, special);
}

// One flat array without row marks: on a board of 9 columns, row 2, column 3 is entry 2 * 9 + 3 =
// 21.
void WriteItems(const Board& board, std::string& out) {
    // The names are plain capitals, so they need no escaping.
    out += '[';
    const char* separator = "";
    for (int r = 0; r < board.rows; ++r) {
        for (int c = 0; c < board.cols; ++c) {
            out += separator;
            separator = ",";
            const Item* item = board.itemAt(r, c);
            // An empty cell still takes its place, or every later entry would shift.
            if (!item) {
                out += "null";
                continue;
            }
            out += "[\"";
            out += TypeName(static_cast<int>(item->getType()));
            out += "\",\"";
            out += SpecialName(static_cast<int>(item->getSpecial()));
            out += "\"]";
        }
    }
    out += ']';
}

void WriteTiles(const Board& board, std::string& out) {
    out += '[';
    const char* separator = "";
    for (int r = 0; r < board.rows; ++r) {
        for (int c = 0; c < board.cols; ++c) {
            out += separator;
            separator = ",";
            const Tile* tile = board.tileAt(r, c);
            // The key text brings its own quotes and the first one also the opening brace; `end`
            // is the comma or the closing brace. An ice value of 2 gives "ice":2 and a comma.
            const auto field = [&out](const char* key, int value, char end) {
                out += key;
                out += std::to_string(value);
                out += end;
            };
            // A cell without a tile is written as all zeros, so each cell has the same five
            // fields.
            field("{\"options\":", tile ? tile->options : 0, ',');
            field("\"frosting\":", tile ? tile->frostingCounter : 0, ',');
            field("\"ice\":", tile ? tile->iceCounter : 0, ',');
            field("\"hidden\":", tile ? tile->hiddenId : 0, ',');
            field("\"port\":", tile ? tile->portCounter : 0, '}');
        }
    }
    out += ']';
}

nlohmann::ordered_json SnapshotItems(const Board& board) {
    std::string text;
    WriteItems(board, text);
    return nlohmann::ordered_json::parse(text);
}

nlohmann::ordered_json SnapshotTiles(const Board& board) {
    std::string text;
    WriteTiles(board, text);
    return nlohmann::ordered_json::parse(text);
}

nlohmann::ordered_json SnapshotTargets() {
    nlohmann::ordered_json targets = nlohmann::ordered_json::array();
    const TargetManager* manager = TargetManager::Instance;
    if (!manager) {
        return targets;
    }
    // Goals in the ordering list come before the waiting ones, and references that are empty are
    // passed over.
    for (const auto* list : {&manager->orderingList, &manager->waitingList}) {
        for (const Ref<Targeter>& target : *list) {
            if (target) {
                targets.push_back(describe(*target));
            }
        }
    }
    return targets;
}

// Each comparison counts as 0 or 1: with limits of 1000, 2000 and 3000, a score of 2500 gives 2,
// and reaching a limit exactly earns its star. Needs a loader to exist.
int StarsReached(const Board& board) {
    const LevelLoader& loader = *LevelLoader::Instance;
    return (board.score >= loader.score1Star) + (board.score >= loader.score2Star) +
           (board.score >= loader.score3Star);
}

}  // namespace orchard
