#pragma once

#include "board/Item.h"
#include "goals/OrderTarget.h"

namespace orchard {

// A customer who orders pieces of one fruit colour. Templates
// "Target/Blue Target" ... "Target/Orange Target", one per colour.
class FruitTarget : public OrderTarget {
public:
    Item::Type fruitType = Item::Type::BLUE;

    bool isOrdering(Item* item) override;
    int makeOrder(Item* item, int delay) override;
};

}  // namespace orchard
