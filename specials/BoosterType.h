#pragma once

namespace orchard {

// The in-play boosters (BoosterManager::BoosterType), in a header of their
// own so that the player's record and the dialogs can name them without
// the play scene's booster manager.
enum class BoosterType : int { NONE = 0, HAMMER = 1, HORIZONTAL = 2, VERTICAL = 3 };

// The boosters a level can start with.
enum class BeginBoosterType : int { NONE = 0, STRIPED = 1, WRAPPED = 2, BOMB = 3 };

}  // namespace orchard
