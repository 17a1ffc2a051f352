#pragma once

#include <functional>
#include <string>

#include "goals/ScaleJolt.h"
#include "goals/StageCharacter.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Vec2.h"

namespace orchard {

class Animator;
class TextRenderer;
class Transform;

// A customer who orders a number of units and drinks them from a cup: walks
// in from the right, stands at its stage spot, receives each claimed unit
// as a flight into the cup, drinks when served and walks out to the left.
// The fruit, honey, milk and biscuit customers are this design; each kind
// says what it counts, how a unit flies and how its drink looks.
//
// Two counters run side by side: `count` goes down when a unit is claimed
// (at the crush), `currentCounter` when its flight lands.
class OrderTarget : public StageCharacter {
public:
    TextRenderer* textCounter = nullptr;
    Transform* cupTransform = nullptr;
    Transform* fruitLevel = nullptr;
    int targetCounter = 0;
    int currentCounter = 0;
    int delayToCompleted = 0;

    void initWithCount(int n);

    void gotoOrderPosition(int orderPosition, Vec2 position, int delay) override;
    void sleep() override;
    void shaking() override;
    void lose() override;
    int completeOrder() override;

    // One per claimed unit: counts it when its flight lands `delay` ms after
    // the claim.
    Routine updateCount(int delay);
    // The drink and the walk out, once the last flight has landed.
    Routine doCompleteOrder(int delay);

    // Where flights into the cup aim.
    Vec2 cupPoint() const;

protected:
    // Books a claimed unit whose flight lands `landingMs` after the claim;
    // returns landingMs.
    int claimUnit(int landingMs);

    // How the kinds differ.
    virtual float entryOffset() const { return -1.0f; }
    virtual Vec2 initialDrinkLevel() const { return {1.0f, 0.0f}; }
    virtual Vec2 drinkLevelAt(float fraction) const { return {1.0f, fraction}; }
    virtual float cupScale() const { return 0.8235294f; }
    // Whether the board waits for this kind's flights at the end of a level.
    virtual bool countsFlights() const { return true; }

private:
    // The steps of the entrance and exit sequences.
    void arrive();
    void becomeReady();
    void finishDrink();
    void startLeaving();

    void showCounter() const;
    void flightCounted() const;

    Tween m_levelTween;
    ScaleJolt m_cupPunch = ScaleJolt::Punch({0.15f, 0.15f}, 0.15f, 3, 0.0f);
    ScaleJolt m_groupShake = ScaleJolt::Shake(0.15f, 0.35f, 3, 90.0f, true);
};

}  // namespace orchard
