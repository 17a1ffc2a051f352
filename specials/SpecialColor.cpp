/*
 * Sends a particle stream along a bent path and asks EffectManager for the colour change at the
 * end of it. initWithType aims the object, restarts its particles and starts the path tween, whose
 * completion shows the effect and despawns the object. The lower half builds one template per
 * colour, under the names in EffectManager::SPECIAL_COLOR. Awake must run before initWithType,
 * which uses myTransform unchecked.
 */
#include "specials/SpecialColor.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/TemplateRegistration.h"
#include "platform/engine/Tweens.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "specials/EffectManager.h"
#include "specials/FlightFrame.h"
#include "specials/FruitFly.h"

namespace orchard {

// A distance of 4 gives 0.35 + 0.1 * 2 = 0.55 s. The tween below uses the same value that the
// board's recolouring is timed by.
float SpecialColor::getEstimateTime(Vec2 p1, Vec2 p2) {
    return 0.35f + 0.1f * std::sqrt(Vec2::Distance(p1, p2));
}

void SpecialColor::Awake() {
    myTransform = &transform();
    if (!particleSystem) {
        particleSystem = gameObject().GetComponentInChildren<ParticleSystem>();
    }
}

void SpecialColor::initWithType(Vec2 p1, Vec2 p2, Item::Type type) {
    m_flight.Kill();
    const FlightFrame frame(p1, p2);
    myTransform->setPosition(p1);
    myTransform->setRotation(-frame.angle);
    if (particleSystem) {
        // Stopping first makes Play begin a new run on an object that comes back from the pool.
        particleSystem->Stop(true);
        particleSystem->Play();
    }
    // 10 degrees off the straight line, bending against the turn.
    const float g = 0.6f * frame.distance;
    const Vec2 control =
        frame.toWorld({FlightFrame::bendSide(frame.angle) * g * 0.17364818f, g * 0.9848077f});
    m_flight = tween::Path(*myTransform, {control, p2}, getEstimateTime(p1, p2))
                   .SetEase(Ease::Linear)
                   .OnComplete([this, p2, type] {
                       // p2 and type are captured by value because this runs long after
                       // initWithType has returned. Without an EffectManager the effect is
                       // skipped, but the object still goes back to the pool.
                       if (EffectManager::Instance) {
                           EffectManager::Instance->ShowChangeColorEffect(p2, type);
                       }
                       ObjectPool::Current().Despawn(&gameObject());
                   });
}

void SpecialColor::OnDisable() {
    m_flight.Kill();
}

namespace {

// The type indexes both tables unchecked, so it has to be a real colour; registerStreams passes 0
// to 5.
GameObject* buildStream(Transform* parent, Item::Type type) {
    const Color colour = FruitFly::FRUIT_COLOR[static_cast<std::size_t>(type)];
    GameObject* object =
        GameObject::Create(EffectManager::SPECIAL_COLOR[static_cast<std::size_t>(type)], parent);
    object->SetActive(false);
    auto* trail = object->AddComponent<ParticleSystem>();
    trail->sortingLayerName = SortingLayers::Effect;
    trail->sprite = Sprites::Get("UI/Particle");
    // World space keeps particles behind on the curve while the object moves on.
    trail->simulationSpace = ParticleSystem::Space::World;
    trail->rateOverTime = 90.0f;
    trail->startLifetime = {0.25f, 0.45f};
    trail->startSpeed = {0.1f, 0.6f};
    trail->startSize = {0.35f, 0.6f};
    trail->startColor = colour;
    trail->radius = 0.1f;
    trail->colorOverLifeEnd = Color::White().withAlpha(0.0f);
    trail->sizeOverLifeEnd = 0.2f;
    GameObject* head = GameObject::Create("Head", &object->transform());
    auto* glow = head->AddComponent<SpriteRenderer>();
    glow->sprite = Sprites::Get("UI/Spark");
    glow->sortingLayerName = SortingLayers::Effect;
    glow->sortingOrder = 1;
    auto* stream = object->AddComponent<SpecialColor>();
    stream->particleSystem = trail;
    return object;
}

std::vector<TemplateRegistration> registerStreams() {
    std::vector<TemplateRegistration> registrations;
    for (int type = 0; type < 6; ++type) {
        // Each builder captures its own copy of type, since the loop variable is gone by the time
        // a template is built.
        registrations.emplace_back(EffectManager::SPECIAL_COLOR[static_cast<std::size_t>(type)],
                                   [type](Transform* parent) {
                                       return buildStream(parent, static_cast<Item::Type>(type));
                                   });
    }
    return registrations;
}

// Runs during static initialisation and reads SPECIAL_COLOR then, whereas FRUIT_COLOR is read only
// when a template is built. The vector keeps the registrations alive until the program ends.
const std::vector<TemplateRegistration> kStreams = registerStreams();

}  // namespace

}  // namespace orchard
