#pragma once

#include "goals/OrderTarget.h"

namespace orchard {

// A customer who orders honey: every honey layer crushed on the board flies
// into the cup, straight from its tile. Template "Target/Honey Target".
//
// Honey reports come from tiles, not pieces, so the customer takes them
// whenever it is on stage, walking in included; the manager hands each one
// to the first honey customer on stage.
class HoneyTarget : public OrderTarget {
public:
    // Marks the board's cells that still hold honey.
    bool isOrdering(Tile* tile) override;
    bool ordersTiles() const override { return true; }
    int makeOrder(Vec2 position) override;

protected:
    float entryOffset() const override { return -0.5f; }
    Vec2 initialDrinkLevel() const override { return {0.0f, 0.0f}; }
    // The honey spreads out as it rises.
    Vec2 drinkLevelAt(float fraction) const override {
        return {0.65f + 0.35f * fraction, fraction};
    }
};

}  // namespace orchard
