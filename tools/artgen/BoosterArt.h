#pragma once

#include "SpriteDef.h"

#include <vector>

// The in-play booster buttons below the board: the hammer, the row rocket and the column rocket
// on round buttons, their locked forms, the count and buy badges and the glow of an armed
// booster. Interface scale: 1 design px is 1 sprite px.
namespace orchard::artgen {

// UI/BoosterHammer, UI/BoosterRow, UI/BoosterColumn and their ...Locked forms (140 x 140),
// UI/BoosterBadge and UI/BoosterPlus (52 x 52), UI/BoosterGlow (200 x 200), and at board scale
// Effects/Hammer (160 x 160), pivot at the end of its handle, head straight up.
void addBoosterArt(std::vector<SpriteDef>& out);

}  // namespace orchard::artgen
