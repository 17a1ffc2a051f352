/*
 * Builds one level's result; level 7 gets the name "Level 7".
 */
#include "state/LevelStats.h"

namespace orchard {

LevelStats::LevelStats(int star, int score, int level)
    : mName("Level " + std::to_string(level)), mStar(star), mScore(score) {}

}  // namespace orchard
