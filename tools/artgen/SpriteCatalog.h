#pragma once

#include "SpriteDef.h"

#include <vector>

namespace orchard::artgen {

// Pixels per world unit of board art: one 1.16-unit cell is 128 px.
inline constexpr double kCellPixels = 128.0;
inline constexpr double kBoardPpu = kCellPixels / 1.16;

// Pixels per world unit of the 720 x 1280 design screen, which spans 11.25 x 20 world units.
inline constexpr double kScreenPpu = 64.0;

// Every sprite of the game, in the order they are listed in atlas.json.
std::vector<SpriteDef> spriteCatalog();

}  // namespace orchard::artgen
