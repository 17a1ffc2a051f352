#pragma once

#include "board/ItemKinds.h"

namespace orchard {

// What the level file says about one cell's tile.
struct TileData {
    int options = 0;
    int frostingCounter = 0;
    int iceCounter = 0;
    int hiddenId = 0;
    int portCounter = 0;
};

// A piece description: the level's fixed pieces, spawn draws, changes.
struct ItemData {
    ItemType type = ItemType::NONE;
    ItemSpecial special = ItemSpecial::NORMAL;

    ItemData() = default;
    ItemData(ItemType t, ItemSpecial s) : type(t), special(s) {}
    bool operator==(const ItemData&) const = default;
};

// A hidden object's anchor cell and its type (1 to 6).
struct HiddenData {
    int r = 0;
    int c = 0;
    int hiddenType = 0;
};

// One spawn-table entry with its cumulative weight.
struct WeightData {
    ItemType type = ItemType::NONE;
    ItemSpecial special = ItemSpecial::NORMAL;
    int weight = 0;
};

}  // namespace orchard
