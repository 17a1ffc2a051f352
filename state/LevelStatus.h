#pragma once

namespace orchard {

// How a level button on the map shows its level.
enum class LevelStatus : int { None = 0, Active = 1, Complete = 2, Lock = 3 };

}  // namespace orchard
