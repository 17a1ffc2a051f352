/*
 * Plays a pooled runner's short stay and builds its template. initWithDelay hides whatever the
 * last use left visible and starts appear, which shows the standing figure and the bubble; goAway
 * later cheers, runs off and despawns the object. The two figures share one character name, and
 * show keeps just one of them active.
 */
#include "goals/SmallHidden.h"

#include "goals/GoalCharacterAnimations.h"
#include "goals/StageFigure.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/TemplateRegistration.h"
#include "platform/engine/Tweens.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"

namespace orchard {

void SmallHidden::initWithDelay(int slot, int delay) {
    avatar1->gameObject().SetActive(false);
    avatar2->gameObject().SetActive(false);
    bubble->SetActive(false);
    orderingNumber = slot;
    // One second after the pop-up, so the runner has time to appear before it is given an object.
    // Called at game time 10 with a delay of 500, it appears at 10.5 and is available from 11.5.
    timeToAvailable = Time::time() + static_cast<float>(delay) / 1000.0f + 1.0f;
    StartRoutine(appear(delay));
}

Routine SmallHidden::appear(int delay) {
    if (delay > 0) {
        co_await wait::seconds(static_cast<float>(delay) * 0.001f);
    }
    show(avatar2, "_anim2_appear");
    bubble->SetActive(true);
}

Routine SmallHidden::goAway(Vec2 position) {
    bubble->SetActive(false);
    show(avatar2, "_anim2_happy");
    co_await wait::seconds(0.5f);
    show(avatar1, "_anim1_walking");
    // A fifth of a second per unit: 5 units take 1 s. The wait below uses the same value, so the
    // runner goes back to the pool only when the run is over.
    const float run = 0.2f * Vec2::Distance(transform().localPosition, position);
    tween::LocalMove(transform(), position, run).SetEase(Ease::Linear);
    co_await wait::seconds(run);
    ObjectPool::Current().Despawn(&gameObject());
}

void SmallHidden::show(Animator* avatar, const char* suffix) const {
    avatar1->gameObject().SetActive(avatar == avatar1);
    avatar2->gameObject().SetActive(avatar == avatar2);
    // From the start: the pool hands out the same runner again.
    avatar->Play(characterName + suffix, 0.0f);
}

namespace {

constexpr Vec2 kFeet{0.0f, -0.55f};
constexpr Vec2 kBubble{0.75f, 0.55f};
constexpr float kBubbleScale = 0.7f;
constexpr float kIconScale = 0.8f;
// Lowers every part's drawing order below the customers' bodies.
constexpr int kBehindCustomers = StageFigure::BODY;

GameObject* buildSmallHidden(Transform* parent) {
    GameObject* object = GameObject::Create("Small Hidden", parent);
    // Added before the figures because its characterName selects the clips they are built with.
    auto* runner = object->AddComponent<SmallHidden>();
    StageFigure::Look look;
    look.body = "Characters/Runner";
    look.eyes = "Characters/EyesOpen";
    look.mouth = "Characters/MouthSmile";
    look.eyesAt = {0.0f, 0.6f};
    look.mouthAt = {0.0f, 0.34f};
    look.faceScale = 0.6f;
    const auto clips = GoalCharacterAnimations::Runner(runner->characterName);
    runner->avatar1 = StageFigure::Build(*object, "Walker", look, kFeet, clips);
    runner->avatar2 = StageFigure::Build(*object, "Stander", look, kFeet, clips);
    // Runners leave to the left: the running figure faces that way.
    runner->avatar1->transform().localScale = {-1.0f, 1.0f};
    runner->avatar1->gameObject().SetActive(false);
    runner->avatar2->gameObject().SetActive(false);
    // What it waits for: one of the treasures under the blockers.
    SpriteRenderer* bubble =
        StageFigure::AddSprite(*object, "Order", "Characters/Bubble", StageFigure::BUBBLE, kBubble);
    bubble->transform().localScale = {kBubbleScale, kBubbleScale};
    StageFigure::AddSprite(bubble->gameObject(), "Icon", "Hidden/Picture1", StageFigure::ICON,
                           {0.0f, 0.02f})
        ->transform()
        .localScale = {kIconScale, kIconScale};
    runner->bubble = &bubble->gameObject();
    runner->bubble->SetActive(false);
    // Runners pass behind the customers on the stage, never through them.
    for (Renderer* renderer : object->GetComponentsInChildren<Renderer>()) {
        // Every renderer drops by the same amount, so the runner's parts keep their order among
        // themselves. Parts have to be added before this loop to be moved back too.
        renderer->sortingOrder -= kBehindCustomers;
    }
    return object;
}

// The name must stay equal to HiddenTarget::RUNNER_TEMPLATE.
const TemplateRegistration kSmallHidden{"Small Hidden", buildSmallHidden};

}  // namespace

}  // namespace orchard
