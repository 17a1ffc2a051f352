#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace orchard {

class Board;

// The board as the replay and bot tools report it: pieces, tiles, goals.
nlohmann::ordered_json SnapshotItems(const Board& board);
nlohmann::ordered_json SnapshotTiles(const Board& board);
// The same as JSON text, added to `out` with no document built: a replay
// prints them after every settle.
void WriteItems(const Board& board, std::string& out);
void WriteTiles(const Board& board, std::string& out);
nlohmann::ordered_json SnapshotTargets();
int StarsReached(const Board& board);

const char* TypeName(int type);
const char* SpecialName(int special);

}  // namespace orchard
