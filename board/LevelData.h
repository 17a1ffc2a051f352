#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "board/GridConstants.h"
#include "board/LevelRecords.h"
#include "board/Vector2Board.h"

namespace orchard {

// One level file read into the records the board is built from, together with
// everything that is wrong with it. Level files ship with the game, so a
// broken one is a designer's mistake: Parse never throws, it names every
// problem as "FILE: key: problem". Errors are what keeps the game from
// playing the file (it cannot be read as a level, or the board could never
// start); warnings ("FILE: key: warning: problem") are what a level is played
// with but cannot be won with, or not as its designer meant.
class LevelData {
public:
    static constexpr int BACKGROUND_LAYER = 0;
    static constexpr int PORT_LAYER = 1;
    static constexpr int HIDDEN_LAYER = 2;
    static constexpr int ICE_LAYER = 3;
    static constexpr int TILE_LAYER = 4;
    static constexpr int ITEM_LAYER = 5;
    static constexpr int LOCK_LAYER = 6;
    static constexpr int LAYER_COUNT = 7;
    // The largest move budget a level may give.
    static constexpr int MAX_MOVES = 999;

    static constexpr int TILE_NONE_ID = 0;
    static constexpr int TILE_NORMAL_ID = 1;
    static constexpr int TILE_THROWING_ID = 2;
    static constexpr int TILE_RANDOM_ID = 3;
    static constexpr int TILE_ICE_ID = 4;
    static constexpr int TILE_ICE_COUNTER = 6;
    static constexpr int TILE_FROSTING_COW = 24;
    static constexpr int TILE_FROSTING_ID = 27;
    static constexpr int TILE_FROSTING_COUNTER = 6;
    static constexpr int TILE_HIDDEN = 35;
    static constexpr int TILE_HIDDEN_COUNTER = 6;
    static constexpr int TILE_PORT_ID = 41;
    static constexpr int TILE_PORT_COUNTER = 12;
    static constexpr int TILE_COUNTER = 53;
    static constexpr int ITEM_BOMB_IND = 42;
    static constexpr int ITEM_BEE = 43;
    static constexpr int ITEM_BISCUIT = 46;
    static constexpr int ITEM_BISCUIT_COUNTER = 4;

    // Size of each hidden object type 1 to 6 (at index type - 1), in cells. An
    // object covers its anchor cell and the cells above and to the right.
    struct HiddenSize {
        int rows;
        int cols;
    };
    static constexpr std::array<HiddenSize, 6> HIDDEN_MAP = {
        {{1, 1}, {2, 1}, {1, 2}, {2, 2}, {3, 2}, {2, 3}}};

    static constexpr const auto& CONVEYOR_NEXT = grid::CONVEYOR_NEXT;

    int rows = 0;
    int cols = 0;
    int moves = 0;
    int score1Star = 0;
    int score2Star = 0;
    int score3Star = 0;
    // As written in the file: 0 asks the loader for a clock-based seed.
    int randSeed = 0;
    std::string weightStr;
    // maxRows x maxCols, indexed [r][c] with row 0 at the bottom.
    std::vector<std::vector<TileData>> tiles;
    std::vector<std::vector<ItemData>> items;
    // Anchor cells in scan order: bottom row first, left to right.
    std::vector<HiddenData> hiddenList;
    // The spawn table with cumulative weights, in file order.
    std::vector<WeightData> weightList;
    // The goal entries as written, kind first; kinds the game does not know
    // are kept here and skipped by whoever creates the goals.
    std::vector<std::vector<int>> targets;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;

    bool isValid() const { return errors.empty(); }

    static LevelData Parse(std::string_view json, std::string_view fileName, int maxRows,
                           int maxCols);
};

}  // namespace orchard
