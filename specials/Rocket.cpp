/*
 * Flies a pooled rocket along a curved path to a target and despawns it on landing. initWithType
 * resets the transform and starts one sequence for movement and scale, while Update turns the
 * sprite along its motion for as long as running is set. Awake must have set myTransform before a
 * launch. getEstimateTime is static, so the board can schedule a crush without a rocket at hand.
 */
#include "specials/Rocket.h"

#include <cmath>

#include "board/Configuration.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/TemplateRegistration.h"
#include "platform/engine/Tweens.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "specials/FlightFrame.h"

namespace orchard {

namespace {

// The rocket first climbs this far straight up before it turns.
constexpr float kRise = 2.32f;

}  // namespace

// The root covers the climb plus the straight line from its top to the target. If that second part
// is 6.68, the sum is 9 and the flight takes 0.45 + 0.01 * 3 = 0.48 s.
float Rocket::getEstimateTime(Vec2 from, Vec2 to) {
    return 0.45f + 0.01f * std::sqrt(kRise + Vec2::Distance(from + Vec2{0.0f, kRise}, to));
}

void Rocket::Awake() {
    myTransform = &transform();
    if (!spriteRenderer) {
        spriteRenderer = GetComponent<SpriteRenderer>();
    }
}

float Rocket::initWithType(Vec2 from, Vec2 to, Item::Type type) {
    m_flight.Kill();
    running = true;
    // The same sum of the path's straight lengths as the estimate, so the
    // board's crush lands exactly with the rocket.
    const float time = getEstimateTime(from, to);
    const int colour = static_cast<int>(type);
    const Configuration* config = Configuration::Instance;
    // A type outside the sprite list, or a missing configuration, leaves the sprite as it was; on
    // a reused rocket that is the previous flight's picture.
    if (spriteRenderer && config && colour >= 0 &&
        colour < static_cast<int>(config->itemSpriteSpecial.size())) {
        spriteRenderer->sprite =
            config->itemSpriteSpecial[static_cast<std::size_t>(colour)].squared;
    }
    // faceMotion left the last flight's heading on a reused rocket, so the rotation is cleared
    // before launch.
    myTransform->setRotation(0.0f);
    myTransform->localScale = {0.0f, 0.0f};
    myTransform->setPosition(from);
    // Starts the motion tracking at the launch cell; otherwise the first Update would measure a
    // jump from the last landing place.
    lastPosition = from;
    m_flight =
        tween::Sequence()
            .Append(
                tween::Path(*myTransform, {from + Vec2{0.0f, kRise}, to}, time).SetEase(moveEasing))
            .Join(tween::Scale(*myTransform, 1.0f, time).SetEase(scaleEasing))
            .OnComplete([this] {
                running = false;
                ObjectPool::Current().Despawn(&gameObject());
            });
    return time;
}

void Rocket::Update() {
    if (running) {
        FlightFrame::faceMotion(*myTransform, lastPosition);
    }
}

// An early switch-off ends the flight here, and running is cleared because the completion callback
// is not there to do it.
void Rocket::OnDisable() {
    m_flight.Kill();
    running = false;
}

namespace {

GameObject* buildRocket(Transform* parent) {
    GameObject* object = GameObject::Create("Rocket", parent);
    object->SetActive(false);
    GameObject* trail = GameObject::Create("Trail", &object->transform());
    trail->transform().localPosition = {0.0f, -0.25f};
    auto* sparks = trail->AddComponent<ParticleSystem>();
    sparks->sortingLayerName = SortingLayers::Effect;
    sparks->sprite = Sprites::Get("UI/Particle");
    // World space leaves emitted sparks where they were born, so they form a trail instead of
    // moving with the rocket.
    sparks->simulationSpace = ParticleSystem::Space::World;
    sparks->rateOverTime = 90.0f;
    sparks->startLifetime = {0.2f, 0.35f};
    sparks->startSpeed = {0.2f, 0.8f};
    sparks->startSize = {0.25f, 0.45f};
    sparks->startColor = {1.0f, 0.85f, 0.45f, 1.0f};
    sparks->shape = ParticleSystem::Shape::Cone;
    sparks->coneAngle = 180.0f;
    sparks->radius = 0.12f;
    sparks->colorOverLifeEnd = {1.0f, 0.45f, 0.1f, 0.0f};
    sparks->sizeOverLifeEnd = 0.2f;
    auto* sprite = object->AddComponent<SpriteRenderer>();
    sprite->sortingLayerName = SortingLayers::Effect;
    sprite->sortingOrder = 1;
    auto* rocket = object->AddComponent<Rocket>();
    rocket->spriteRenderer = sprite;
    // A gentle launch that speeds into the target, and a quick pop to full size.
    rocket->moveEasing = AnimationCurve({{0.0f, 0.0f, 0.0f, 0.6f}, {1.0f, 1.0f, 1.6f, 0.0f}});
    // The scale overshoots to 1.15 at 30% of the flight, then settles to 1. In a 0.48 s flight the
    // peak comes at about 0.14 s.
    rocket->scaleEasing = AnimationCurve(
        {{0.0f, 0.0f, 0.0f, 6.0f}, {0.3f, 1.15f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    return object;
}

const TemplateRegistration kRocket{"Rocket", buildRocket};

}  // namespace

}  // namespace orchard
