#pragma once

namespace orchard {

// The kinds of piece, shared by the piece itself (Item::Type...) and the
// plain level records, which must not depend on the component.
struct ItemKinds {
    enum class Type : int {
        NONE = -1,
        BLUE = 0,
        RED = 1,
        PURPLE = 2,
        YELLOW = 3,
        GREEN = 4,
        ORANGE = 5,
        BOMB = 6,
        BEE = 7,
        ICE_CREAM1 = 8,
        ICE_CREAM2 = 9,
        BISCUIT1 = 10,
        BISCUIT2 = 11,
        BISCUIT3 = 12,
        BISCUIT4 = 13,
    };
    enum class Special : int {
        NORMAL = 0,
        STRIPED_H = 1,
        STRIPED_V = 2,
        WRAPPED = 3,
        CROSSWISE = 4,
        SQUARED = 5,
        COLORED_BOMB = 6,
        BOMB = 7,
    };
    enum class Group : int { FRUIT = 0, FRUIT_LIMITED = 1, NO_MATCHED = 2 };
};

using ItemType = ItemKinds::Type;
using ItemSpecial = ItemKinds::Special;

}  // namespace orchard
