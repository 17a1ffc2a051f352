#pragma once

#include "goals/OrderTarget.h"

namespace orchard {

// A customer who orders milk: every hit on a milk box sends a splash into
// the cup, straight from the box. Template "Target/Milk Target".
//
// Like honey, milk comes from tiles: the first milk customer on stage takes
// every report, walking in included. The board does not wait for milk at
// the end of a level.
class MilkTarget : public OrderTarget {
public:
    // Marks the board's milk boxes.
    bool isOrdering(Tile* tile) override;
    bool ordersTiles() const override { return true; }
    int makeOrder(Vec2 position) override;

protected:
    bool countsFlights() const override { return false; }
};

}  // namespace orchard
