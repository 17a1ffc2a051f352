#pragma once

#include <array>

#include "board/Vector2Board.h"

namespace orchard {

// Facts of the board's grid that the board, the level file, the layout and
// the specials all name. Each is written here once; the classes that name it
// (Board, Configuration, LevelData, SpecialCombinations, BoosterManager)
// alias these, so the copies cannot disagree.
namespace grid {

// A cell's width and height in board units.
inline constexpr float CELL_SIZE = 1.16f;

// Offset of a delayed (indirect) crush in the match grid: 64 + d crushes
// after d ms.
inline constexpr int MAX_MATCHES = 64;

// Step from a conveyor cell to the next cell of its belt, by the tile's port
// counter (1 to 12). Entry 0, a cell without port, ends the belt.
inline constexpr std::array<Vector2Board, 13> CONVEYOR_NEXT = {{
    Vector2Board::outSide,
    {0, 1},
    {1, 0},
    {0, -1},
    {1, 0},
    {-1, 0},
    {0, -1},
    {0, 1},
    {-1, 0},
    {0, 1},
    {-1, 0},
    {0, -1},
    {1, 0},
}};

}  // namespace grid
}  // namespace orchard
