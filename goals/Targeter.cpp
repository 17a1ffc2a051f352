/*
 * Supplies the default behaviour of a goal target: mood methods only set status, the item and tile
 * queries refuse, and the makeOrder overloads claim nothing. Derived kinds override what they
 * need, and TargetManager reaches them through the virtual methods.
 */
#include "goals/Targeter.h"

#include "platform/engine/GameObject.h"

namespace orchard {

void Targeter::updateMoveLeft(int moveLeft) {
    // Zero means no baseline yet, so this call sets one. From 20 moves, 16 changes nothing and 15
    // brings sleep; at 5 or fewer shaking wins.
    if (lastMove == 0) {
        lastMove = moveLeft;
    }
    if (moveLeft <= 5) {
        shaking();
    } else if (lastMove - moveLeft > 4) {
        sleep();
    }
}

void Targeter::sleep() {
    status = Status::SLEEPING;
}

void Targeter::shaking() {
    status = Status::SHAKING;
}

void Targeter::sad() {
    status = Status::SAD;
}

int Targeter::completeOrder() {
    status = Status::COMPLETED;
    Destroy(&gameObject());
    return 0;
}

void Targeter::lose() {
    status = Status::LOSE;
}

void Targeter::gotoOrderPosition(int newOrderPosition, Vec2 position, int /*delay*/) {
    gameObject().SetActive(true);
    orderPosition = newOrderPosition;
    transform().localPosition = position;
}

bool Targeter::isOrderingItem(Item* /*item*/) {
    return false;
}

bool Targeter::isOrdering(Item* /*item*/) {
    return false;
}

bool Targeter::isOrdering(Tile* /*tile*/) {
    return false;
}

int Targeter::makeOrder(Item* /*item*/, int /*delay*/) {
    return 0;
}

bool Targeter::isCompleted() {
    return count <= 0;
}

int Targeter::makeOrder(Vec2 /*position*/) {
    return 0;
}

int Targeter::makeOrder(int /*hiddenId*/) {
    return 0;
}

void Targeter::UpdateOrderPosition(float scale) {
    // The results overwrite the spots, so a second call would shrink them again. At scale 0.8, a
    // spot {3, 5.75} becomes {2.4, 5.175}.
    preOrderPosition = preOrderPosition * scale;
    for (Vec2& spot : orderPositions) {
        spot = {spot.x * scale, spot.y * (scale + 1.0f) / 2.0f};
    }
}

bool Targeter::enterMood(Status mood) {
    if (status == mood) {
        return false;
    }
    status = mood;
    return true;
}

void Targeter::landFlight(int& inFlight, int& delayToCompleted) {
    lastMove = 0;
    // Compared before the decrement: with count 0, a landing at inFlight 2 leaves the delay alone
    // and the next, at 1, zeroes it.
    const bool lastInFlight = inFlight == count + 1;
    inFlight -= 1;
    if (lastInFlight) {
        delayToCompleted = 0;
    }
}

}  // namespace orchard
