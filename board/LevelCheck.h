#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace orchard {

// Validation of the shipped level files for `orchard check-levels`. Each
// problem is one line "FILE: key: problem": the errors for which the game
// refuses a level, then the warnings ("FILE: key: warning: ...") of levels
// it plays but that cannot be won, or not as meant. No problem means an
// empty list.

// One level file, read against the board's default 10 x 10 grid.
std::vector<std::string> CheckLevelFile(const std::filesystem::path& path);

// Every NUMBER.json in the folder in level order, plus the level-type list
// "type" beside them: the levels must be numbered 1, 2, 3, ... without gaps
// and every level needs its type line.
std::vector<std::string> CheckLevelDirectory(const std::filesystem::path& dir);

}  // namespace orchard
