#pragma once

namespace orchard {

// What a level asks of the player; selects its button art, its board
// header and the goal its popups show.
enum class LevelType : int { None = -1, Chocolate = 0, Fighting = 1, IceCream = 2, Order = 3 };

}  // namespace orchard
