#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vec2.h"

namespace orchard {

class Item;
class Tile;

// A goal character: one entry of the level's goal queue. The kinds (fruit,
// honey, milk and biscuit customers, chocolate, boss, hidden objects) derive
// from it; this base keeps the count, the mood and the stage spots.
class Targeter : public Component {
public:
    enum class Type : int {
        FRUIT = 1,
        CHOCOLATE = 2,
        BOSS = 3,
        HIDDEN = 4,
        HONEY = 5,
        BISCUIT = 6,
        MILK = 7,
    };
    enum class Status : int {
        QUEUE = 0,
        PREORDER = 1,
        WAITING = 2,
        SLEEPING = 3,
        SHAKING = 4,
        SAD = 5,
        COMPLETED = 6,
        LOSE = 7,
    };

    Status status = Status::QUEUE;
    bool multiple = false;
    Type targetType = Type::FRUIT;
    int orderPosition = -1;
    int count = 8;
    int lastMove = 0;
    Vec2 preOrderPosition{8.25f, 5.75f};
    std::vector<Vec2> orderPositions{{-3.0f, 5.75f}, {0.0f, 5.75f}, {3.0f, 5.75f}};

    virtual void updateMoveLeft(int moveLeft);
    virtual void sleep();
    virtual void shaking();
    virtual void sad();
    // Starts leaving the stage; returns after how many ms the stage spot may
    // take the next target.
    virtual int completeOrder();
    virtual void lose();
    virtual void gotoOrderPosition(int orderPosition, Vec2 position, int delay);
    virtual bool isOrderingItem(Item* item);
    // Decided by the piece's type and this goal's own state alone: the board
    // asks once per type when it lists the cells a bonus may crush.
    virtual bool isOrdering(Item* item);
    virtual bool isOrdering(Tile* tile);
    // False for a goal whose isOrdering(Tile*) is never true: the board
    // then asks no tile.
    virtual bool ordersTiles() const { return false; }
    // Claims a crushed piece; returns the ms until its delivery lands.
    virtual int makeOrder(Item* item, int delay);
    virtual bool isCompleted();

    // Claims reported by tile layers (chocolate, honey, milk: the tile's
    // world position) and by uncovered hidden objects (their id). Only the
    // kinds that count them take them.
    virtual int makeOrder(Vec2 position);
    virtual int makeOrder(int hiddenId);

    // Fits the stage spots to the manager's scale for tall screens; applied
    // once, when the target is admitted.
    void UpdateOrderPosition(float scale);

protected:
    // Takes on a mood status; false when the target is already in it, so
    // its animation is not started again.
    bool enterMood(Status mood);
    // A claimed unit's flight has landed; `inFlight` counts the units not
    // yet landed. The target is attentive again, and once the burst's last
    // flight is in, its completion no longer waits for it.
    void landFlight(int& inFlight, int& delayToCompleted);
};

}  // namespace orchard
