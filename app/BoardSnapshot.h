#pragma once

#include <nlohmann/json.hpp>

namespace orchard {

class Board;

// The board as the replay and bot tools report it: pieces, tiles, goals.
nlohmann::ordered_json SnapshotItems(const Board& board);
nlohmann::ordered_json SnapshotTiles(const Board& board);
nlohmann::ordered_json SnapshotTargets();
int StarsReached(const Board& board);

const char* TypeName(int type);
const char* SpecialName(int special);

}  // namespace orchard
