#pragma once

#include <string>

#include "state/Tag.h"

namespace orchard {

// Reads of the save of earlier versions ("data.txt" with one tag per value),
// used once, by the migration. Each read answers its default when the tag
// is missing or does not hold a number.
struct PersistentData {
    // The key of a tag; `level` names the level for Star and Score. An
    // unknown tag maps to the empty key.
    static std::string Identifier(Tag tag, int level = 0);
    static std::string LoadSessionId();
    static int LoadOpenLevel();
    static int LoadCoin();
    static int LoadSingleBooster();
    static int LoadHorizontalBooster();
    static int LoadVerticalBooster();
    static int LoadShowAd();
    static int LoadValue(Tag tag, int defaultValue);
    static int LoadLevelStar(int level);
    static int LoadLevelScore(int level);
};

}  // namespace orchard
