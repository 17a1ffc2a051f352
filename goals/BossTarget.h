#pragma once

#include <string>
#include <vector>

#include "board/Item.h"
#include "goals/Targeter.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Vec2.h"

namespace orchard {

class Animator;
class HealthBar;
class SpriteRenderer;
class TextRenderer;
class Transform;

// A boss with health, alone in the middle of the stage: every crushed piece
// of one of its bullet types flies at it and takes one point of health,
// shown on a health bar with a percentage. Template "Target/Boss Target",
// single-stage.
//
// The health is the base `count`: it drops when a bullet is claimed, so the
// bar and the percentage jump to the end of a burst with the first landing;
// `currentCounter` counts the hits still in the air.
class BossTarget : public Targeter {
public:
    static constexpr Vec2 STAGE_SPOT{0.0f, 5.75f};
    // The groups slide in from, and back out to, these offsets.
    static constexpr Vec2 HEALTH_BAR_AWAY{-10.0f, 0.0f};
    static constexpr Vec2 ORDER_BOARD_AWAY{5.0f, 0.0f};

    std::vector<SpriteRenderer*> spriteList;
    Animator* avatar1 = nullptr;
    std::string characterName = "Character2";
    Transform* healthBar = nullptr;
    Transform* orderBoard = nullptr;
    HealthBar* health = nullptr;
    TextRenderer* healthText = nullptr;
    // Resting places of the two groups, in the boss's own frame.
    Vec2 healthBarPos;
    Vec2 orderBoardPos;
    int targetCounter = 0;
    int currentCounter = 0;
    int delayToCompleted = 0;
    std::vector<Item::Type> itemsList;

    // Takes the resting places of the groups as built.
    void Awake() override;

    void initWithCount(int h, const std::vector<Item::Type>& bullets);

    void gotoOrderPosition(int orderPosition, Vec2 position, int delay) override;
    bool isOrdering(Item* item) override;
    int makeOrder(Item* item, int delay) override;
    int completeOrder() override;

    // One per claimed bullet: the hit shows when it lands, `delay` ms later.
    Routine updateCount(int delay);
    Routine doCompleteOrder(int delay);

    // The health as a fraction of full health.
    float healthFraction() const;

private:
    void arrive();
    void showHealth(float fraction);
    void play(const char* suffix) const;
    // Where a bullet aims: somewhere within two units of the boss.
    Vec2 aimPoint() const;

    Tween m_healthTween;
};

}  // namespace orchard
