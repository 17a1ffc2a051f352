/*
 * Runs a customer's visit from first set-up to removal. initWithCount fills the counters and parks
 * the customer off stage, gotoOrderPosition walks it in, and each claimUnit starts an updateCount
 * routine that counts the unit and raises the drink when its flight lands. completeOrder waits out
 * delayToCompleted, then plays the drink and the walk out, which ends in leave. Delays passed
 * between methods are in milliseconds, while tweens and waits take seconds.
 */
#include "goals/OrderTarget.h"

#include <algorithm>

#include "goals/TargetManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Tweens.h"
#include "platform/render/Animator.h"
#include "platform/render/TextRenderer.h"

namespace orchard {

void OrderTarget::initWithCount(int n) {
    count = targetCounter = currentCounter = n;
    delayToCompleted = 0;
    showCounter();
    // Starts lowered by entryOffset(), the same shift the walk's end gets in gotoOrderPosition, so
    // the customer walks below its spot and only then rises onto it.
    transform().localPosition = preOrderPosition + Vec2{0.0f, entryOffset()};
    standBy();
    if (cupTransform) {
        cupTransform->gameObject().SetActive(true);
        cupTransform->localScale = {0.0f, 0.0f};
    }
    if (fruitLevel) {
        fruitLevel->localScale = initialDrinkLevel();
    }
    if (targetGroup) {
        targetGroup->localScale = {0.0f, 0.0f};
    }
}

void OrderTarget::gotoOrderPosition(int newOrderPosition, Vec2 /*position*/, int delay) {
    orderPosition = newOrderPosition;
    gameObject().SetActive(true);
    showStanding(false);
    play(avatar1, "_anim1_walking");

    const Vec2 stand = spot();
    const Vec2 below = stand + Vec2{0.0f, entryOffset()};
    // A quarter second per unit of distance. Both ends of the walk carry the same offset, so the
    // unshifted points give the right length: 6 units take 1.5 s.
    const float walk = 0.25f * Vec2::Distance(stand, preOrderPosition);
    const float wait = delay > 0 ? static_cast<float>(delay) * 0.001f : 0.0f;
    // Insert takes times from the start of the sequence, so this must include the wait. With a
    // delay of 500 and a 1.5 s walk, hop is 2.0: the group pops up at 2.0, the cup at 2.3, and
    // becomeReady runs at 2.5.
    const float hop = wait + walk;

    Sequence entrance = tween::Sequence();
    if (delay > 0) {
        entrance.AppendInterval(wait);
    }
    entrance.Append(tween::LocalMove(transform(), below, walk).SetEase(Ease::Linear))
        .AppendCallback(whileAlive(this, &OrderTarget::arrive))
        .Append(tween::LocalMove(transform(), stand, 0.5f).SetEase(Ease::OutBack));
    if (cupTransform) {
        entrance.Insert(hop + 0.3f,
                        tween::Scale(*cupTransform, cupScale(), 0.2f).SetEase(Ease::OutBack));
    }
    if (targetGroup) {
        entrance.Insert(hop, tween::Scale(*targetGroup, 1.0f, 0.2f).SetEase(Ease::OutBack));
    }
    entrance.AppendCallback(whileAlive(this, &OrderTarget::becomeReady));
}

void OrderTarget::arrive() {
    showStanding(true);
    play(avatar2, "_anim2_waiting");
    status = Status::WAITING;
}

void OrderTarget::becomeReady() {
    ready = true;
}

int OrderTarget::claimUnit(int landingMs) {
    count -= 1;
    if (countsFlights() && TargetManager::Instance) {
        TargetManager::Instance->updateOrderingCounter(+1);
    }
    // The longest flight wins: with 800 booked, a claim of 300 leaves 800, so the drink cannot
    // start before the slower unit lands.
    delayToCompleted = std::max(delayToCompleted, landingMs);
    StartRoutine(updateCount(landingMs));
    return landingMs;
}

Routine OrderTarget::updateCount(int delay) {
    if (delay > 0) {
        co_await wait::seconds(static_cast<float>(delay) * 0.001f);
    }
    landFlight(currentCounter, delayToCompleted);

    if (fruitLevel) {
        // Ends the previous rise first, so two quick landings never scale the drink at once.
        m_levelTween.Complete();
        // With 10 ordered and 7 still to land this is 0.3. An order of zero counts as full, which
        // avoids dividing by zero.
        const float filled = targetCounter > 0
                                 ? static_cast<float>(targetCounter - currentCounter) /
                                       static_cast<float>(targetCounter)
                                 : 1.0f;
        m_levelTween = tween::Scale(*fruitLevel, drinkLevelAt(filled), 0.15f);
    }
    if (currentCounter > 0 && status == Status::SLEEPING) {
        play(avatar2, "_anim2_waiting");
        status = Status::WAITING;
    }
    if (cupTransform) {
        m_cupPunch.play(*cupTransform);
    }
    if (targetGroup) {
        m_groupShake.play(*targetGroup);
    }
    showCounter();

    // Both paths give back the +1 from claimUnit exactly once. The last unit holds it 0.2 s
    // longer, until the order group has begun to shrink.
    if (currentCounter != 0) {
        flightCounted();
        co_return;
    }
    co_await wait::seconds(0.2f);
    if (targetGroup) {
        tween::Scale(*targetGroup, 0.0f, 0.15f).SetEase(Ease::OutExpo);
    }
    flightCounted();
}

int OrderTarget::completeOrder() {
    StartRoutine(doCompleteOrder(delayToCompleted));
    // Falls between the end of the drink and the walk out: with 400 pending it returns 2900, while
    // finishDrink runs at about 2550 and startLeaving at 3550.
    return delayToCompleted + 2500;
}

Routine OrderTarget::doCompleteOrder(int delay) {
    co_await wait::seconds(static_cast<float>(delay) / 1000.0f + 0.15f);
    status = Status::COMPLETED;
    play(avatar2, "_anim2_drinking");
    if (cupTransform) {
        cupTransform->gameObject().SetActive(false);
    }

    const Vec2 stand = spot();
    const Vec2 below = stand + Vec2{0.0f, entryOffset()};
    const Vec2 exit = postOrderPosition + Vec2{0.0f, entryOffset()};
    const float walk = 0.25f * Vec2::Distance(stand, postOrderPosition);
    tween::Sequence()
        .AppendInterval(2.0f)
        .AppendCallback(whileAlive(this, &OrderTarget::finishDrink))
        .AppendInterval(1.0f)
        .AppendCallback(whileAlive(this, &OrderTarget::startLeaving))
        .AppendInterval(0.2f)
        .Append(tween::LocalMove(transform(), below, 0.3f).SetEase(Ease::InBack))
        .Append(tween::LocalMove(transform(), exit, walk).SetEase(Ease::Linear))
        .AppendCallback(whileAlive(this, &OrderTarget::leave));
}

void OrderTarget::finishDrink() {
    play(avatar2, "_anim2_drinking_over");
}

void OrderTarget::startLeaving() {
    showStanding(false);
    play(avatar1, "_anim1_walking");
}

void OrderTarget::sleep() {
    showMood(Status::SLEEPING, "_anim2_sleeping");
}

void OrderTarget::shaking() {
    showMood(Status::SAD, "_anim2_sad");
}

void OrderTarget::lose() {
    showMood(Status::LOSE, "_anim2_after_lose");
}

Vec2 OrderTarget::cupPoint() const {
    const Vec2 cup = cupTransform ? cupTransform->position() : transform().position();
    return cup + Vec2{0.0f, 0.5f};
}

void OrderTarget::showCounter() const {
    if (textCounter) {
        textCounter->text = std::to_string(currentCounter);
    }
}

void OrderTarget::flightCounted() const {
    if (countsFlights() && TargetManager::Instance) {
        TargetManager::Instance->updateOrderingCounter(-1);
    }
}

}  // namespace orchard
