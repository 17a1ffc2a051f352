/*
 * Runs a single-stage goal that collects chocolate from crushed tiles, and registers the template
 * that builds it. initWithCount hides the figure, gotoOrderPosition brings it on stage, and from
 * then on each accepted tile goes through isOrdering and makeOrder. A claim lowers both counters,
 * starts the flying piece and leaves an updateCount routine waiting for the landing. Each claim
 * also raises the TargetManager's ordering counter by one, and its routine lowers it again, so the
 * two must stay paired. completeOrder ends the goal with the win animation.
 */
#include "goals/ChocolateTarget.h"

#include "board/Tile.h"
#include "goals/GoalCharacterAnimations.h"
#include "goals/StageFigure.h"
#include "goals/TargetManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateRegistration.h"
#include "platform/engine/Tweens.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "specials/EffectManager.h"
#include "specials/ItemFly.h"

namespace orchard {

// Basket and bubble are shrunk to nothing here because gotoOrderPosition pops them out by scaling
// up to 1.
void ChocolateTarget::initWithCount(int n) {
    count = currentCounter = n;
    delayToCompleted = 0;
    showCounter();
    gameObject().SetActive(false);
    if (basket) {
        basket->localScale = {0.0f, 0.0f};
    }
    if (targetGroup) {
        targetGroup->localScale = {0.0f, 0.0f};
    }
}

// The place and delay passed in are ignored, since this goal has one fixed spot.
void ChocolateTarget::gotoOrderPosition(int newOrderPosition, Vec2 /*position*/, int /*delay*/) {
    orderPosition = newOrderPosition;
    gameObject().SetActive(true);
    play("_anim_waiting");
    status = Status::WAITING;
    // Starts at y 5.75 - 3.5 = 2.25. After a 1 second pause it rises for 0.5, then the basket pops
    // out for 0.2 and the bubble for another 0.2, so the whole entrance takes 1.9 seconds. The
    // status is WAITING from the start of it.
    transform().localPosition = STAGE_SPOT + Vec2{0.0f, RISE_FROM};
    Sequence rise = tween::Sequence();
    rise.AppendInterval(1.0f).Append(
        tween::LocalMove(transform(), STAGE_SPOT, 0.5f).SetEase(Ease::OutBack));
    if (basket) {
        rise.Append(tween::Scale(*basket, 1.0f, 0.2f).SetEase(Ease::OutBack));
    }
    if (targetGroup) {
        rise.Append(tween::Scale(*targetGroup, 1.0f, 0.2f).SetEase(Ease::OutBack));
    }
}

bool ChocolateTarget::isOrdering(Tile* tile) {
    return tile && tile->isCrushChocolate();
}

int ChocolateTarget::makeOrder(Vec2 position) {
    count -= 1;
    if (TargetManager::Instance) {
        TargetManager::Instance->updateOrderingCounter(+1);
    }
    // Taken once, so that the effect and the time estimate below use the same end point.
    const Vec2 to = basketPoint();
    if (EffectManager::Instance) {
        StartRoutine(EffectManager::Instance->showItemFly(0, position, to, Item::Type::NONE));
    }
    const float flight = ItemFly::getEstimateTime(position, to);
    StartRoutine(updateCount(flight));
    // The estimate is in seconds and the caller gets milliseconds: a flight of 0.5 returns 500.
    // The claim and its timing go ahead even without an EffectManager.
    return static_cast<int>(flight * 1000.0f);
}

Routine ChocolateTarget::updateCount(float seconds) {
    lastMove = 0;
    const bool lastOutstanding = currentCounter == count + 1;
    // Lowered before the wait, so code after the wait sees claims made in the meantime. With 3
    // owed and two claimed before the first lands, both landings show 1.
    currentCounter -= 1;
    if (lastOutstanding) {
        delayToCompleted = 0;
    }
    if (seconds > 0) {
        co_await wait::seconds(seconds);
    }
    if (currentCounter > 0) {
        play("_anim_happy");
        status = Status::WAITING;
    }
    if (basket) {
        m_basketPunch.play(*basket);
    }
    showCounter();
    // Both ways out lower the ordering counter exactly once. If the last piece is claimed while
    // others are still flying, those landings find 0 here too and take the longer path.
    if (currentCounter != 0) {
        TargetManager::Instance->updateOrderingCounter(-1);
        co_return;
    }
    // The claim stays counted as open during this pause, until the bubble has started to shrink.
    co_await wait::seconds(0.2f);
    if (targetGroup) {
        tween::Scale(*targetGroup, 0.0f, 0.15f).SetEase(Ease::OutExpo);
    }
    TargetManager::Instance->updateOrderingCounter(-1);
}

int ChocolateTarget::completeOrder() {
    StartRoutine(doCompleteOrder(delayToCompleted));
    // With a delay of 0 the win starts after 150 ms and the caller is told 1500 ms, which leaves
    // 1350 ms for the win to be seen.
    return delayToCompleted + 1500;
}

Routine ChocolateTarget::doCompleteOrder(int delay) {
    co_await wait::seconds(static_cast<float>(delay) / 1000.0f + 0.15f);
    status = Status::COMPLETED;
    play("_anim_win");
}

void ChocolateTarget::sleep() {
    // Here and in the two methods below, the clip plays only if enterMood returns true, so
    // animation and status change together.
    if (enterMood(Status::SLEEPING)) {
        play("_anim_waiting_so_long");
    }
}

void ChocolateTarget::shaking() {
    if (enterMood(Status::SAD)) {
        play("_anim_shaking");
    }
}

void ChocolateTarget::lose() {
    if (enterMood(Status::LOSE)) {
        play("_anim_lose");
    }
}

Vec2 ChocolateTarget::basketPoint() const {
    const Vec2 at = basket ? basket->position() : transform().position();
    // One unit above the basket, so pieces come in from over its rim; without a basket, one unit
    // above the figure's own origin.
    return at + Vec2{0.0f, 1.0f};
}

void ChocolateTarget::play(const char* suffix) const {
    if (avatar1) {
        // The full name has to match a state from GoalCharacterAnimations::Chocolate, for example
        // Character1_9_anim_win.
        avatar1->Play(characterName + suffix);
    }
}

void ChocolateTarget::showCounter() const {
    if (textCounter) {
        textCounter->text = std::to_string(currentCounter);
    }
}

namespace {

// In world units from the stage spot: the feet a little below it, the
// basket held in front at the right, the counter bubble up on the left.
constexpr Vec2 kFeet{0.0f, -0.6f};
constexpr Vec2 kBasket{0.75f, -0.35f};
constexpr Vec2 kBubble{-1.75f, 1.2f};

GameObject* buildChocolateTarget(Transform* parent) {
    GameObject* object = GameObject::Create("Chocolate Target", parent);
    auto* target = object->AddComponent<ChocolateTarget>();
    target->multiple = false;
    target->targetType = Targeter::Type::CHOCOLATE;

    StageFigure::Look look;
    look.body = "Characters/Chocolatier";
    look.eyes = "Characters/EyesOpen";
    look.mouth = "Characters/MouthSmile";
    look.eyesAt = {0.0f, 1.0f};
    look.mouthAt = {0.0f, 0.64f};
    look.zzzAt = {-0.75f, 2.1f};
    // The controller's state names are made from characterName as it is now; a later change of the
    // field would leave play() asking for states that do not exist.
    target->avatar1 = StageFigure::Build(*object, "Character", look, kFeet,
                                         GoalCharacterAnimations::Chocolate(target->characterName));

    target->basket = &StageFigure::AddSprite(*object, "Basket", "Characters/Basket",
                                             StageFigure::PROP_FRONT, kBasket)
                          ->transform();

    // Icon and counter are children of the bubble, so scaling targetGroup shows or hides all three
    // at once.
    GameObject& group =
        StageFigure::AddSprite(*object, "Order", "Characters/Bubble", StageFigure::BUBBLE, kBubble)
            ->gameObject();
    StageFigure::AddSprite(group, "Icon", "Tiles/Chocolate3", StageFigure::ICON,
                           StageFigure::BUBBLE_ICON)
        ->transform()
        .localScale = {StageFigure::BUBBLE_ICON_SCALE, StageFigure::BUBBLE_ICON_SCALE};
    target->textCounter =
        StageFigure::AddLabel(group, "Counter", StageFigure::BUBBLE_COUNT,
                              StageFigure::BUBBLE_COUNT_SIZE, StageFigure::COUNTER);
    target->targetGroup = &group.transform();
    return object;
}

const TemplateRegistration kChocolateTarget{"Target/Chocolate Target", buildChocolateTarget};

}  // namespace

}  // namespace orchard
