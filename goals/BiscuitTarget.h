#pragma once

#include "goals/OrderTarget.h"

namespace orchard {

class Item;

// A customer who orders biscuits: every crush of a biscuit piece counts,
// one unit per layer, and flies the piece into the cup once its crush
// delay has passed. Template "Target/Biscuit Target".
//
// Biscuits are pieces, so the customer claims them only once its entrance
// has finished. The board does not wait for biscuits at the end of a level.
class BiscuitTarget : public OrderTarget {
public:
    bool isOrdering(Item* item) override;
    int makeOrder(Item* item, int delay) override;

protected:
    Vec2 initialDrinkLevel() const override { return {0.0f, 0.0f}; }
    // A pile of crumbs that grows every way.
    Vec2 drinkLevelAt(float fraction) const override {
        const float size = 0.5f + 0.5f * fraction;
        return {size, size};
    }
    float cupScale() const override { return 0.85f; }
    bool countsFlights() const override { return false; }
};

}  // namespace orchard
