#pragma once

#include <string>

#include "goals/ScaleJolt.h"
#include "goals/Targeter.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vec2.h"

namespace orchard {

class Animator;
class TextRenderer;
class Transform;

// The chocolate maker: stands alone in the middle of the stage and collects
// chocolate in a basket; every hit on a chocolate layer of a tile sends a
// piece flying into it. Template "Target/Chocolate Target", single-stage.
//
// Unlike the customers it counts a piece as owed no more the moment it is
// claimed (`currentCounter` drops at the claim); a landing only refreshes
// the label. Once served it plays its win and stays on stage for the rest of
// the level, in place of the gardener.
class ChocolateTarget : public Targeter {
public:
    // Where the character stands, and how far below it rises from.
    static constexpr Vec2 STAGE_SPOT{0.0f, 5.75f};
    static constexpr float RISE_FROM = -3.5f;

    TextRenderer* textCounter = nullptr;
    Animator* avatar1 = nullptr;
    std::string characterName = "Character1_9";
    Transform* basket = nullptr;
    Transform* targetGroup = nullptr;
    int currentCounter = 0;
    int delayToCompleted = 0;

    void initWithCount(int n);

    void gotoOrderPosition(int orderPosition, Vec2 position, int delay) override;
    bool isOrdering(Tile* tile) override;
    bool ordersTiles() const override { return true; }
    int makeOrder(Vec2 position) override;
    int completeOrder() override;
    void sleep() override;
    void shaking() override;
    void lose() override;

    // One per claimed piece: counts it at once, shows it `seconds` later.
    Routine updateCount(float seconds);
    Routine doCompleteOrder(int delay);

    // Where the chocolate flies.
    Vec2 basketPoint() const;

private:
    void play(const char* suffix) const;
    void showCounter() const;

    ScaleJolt m_basketPunch = ScaleJolt::Punch({0.15f, 0.15f}, 0.15f, 3, 0.0f);
};

}  // namespace orchard
