/*
 * Flies a coloured spark along a randomly bent path and returns it to the pool on arrival. The
 * builder registered at the end makes the inactive template; after a spawn, initWithType sets
 * colour and path and starts the tween, and Update turns the spark along its motion while running
 * is set. OnDisable stops the flight, so an object taken back early carries nothing into its next
 * use.
 */
#include "specials/FruitFly.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Random.h"
#include "platform/engine/TemplateRegistration.h"
#include "platform/engine/Tweens.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "specials/FlightFrame.h"

namespace orchard {

namespace {

// Which side each bend goes to: a flying spark must not change how the
// level plays.
float randomSide() {
    return Random::EffectRange(-1.0f, 1.0f) >= 0.0f ? 1.0f : -1.0f;
}

}  // namespace

float FruitFly::getEstimateTime(Vec2 p1, Vec2 p2) {
    // The square root lets long flights take longer without dragging: a distance of 4 takes 0.65
    // s, and 16 takes 0.95 s.
    return 0.35f + 0.15f * std::sqrt(Vec2::Distance(p1, p2));
}

void FruitFly::Awake() {
    myTransform = &transform();
    if (!particleSystem) {
        particleSystem = gameObject().GetComponentInChildren<ParticleSystem>();
    }
}

void FruitFly::initWithType(Vec2 p1, Vec2 p2, Item::Type type) {
    m_flight.Kill();
    running = true;
    // Reset to the start, or the first Update would measure the motion from where the previous
    // flight ended.
    lastPosition = p1;
    const FlightFrame frame(p1, p2);
    myTransform->setPosition(p1);
    myTransform->setRotation(-frame.angle);
    if (particleSystem) {
        particleSystem->Stop(true);
        const int index = static_cast<int>(type);
        // BEE and NONE have table entries of their own after the six colours, so they are matched
        // by name before the index is used.
        if (type == Item::Type::BEE) {
            particleSystem->startColor = FRUIT_COLOR[7];
        } else if (type == Item::Type::NONE) {
            particleSystem->startColor = FRUIT_COLOR[6];
        } else if (index >= 0 && index <= 5) {
            particleSystem->startColor = FRUIT_COLOR[static_cast<std::size_t>(index)];
        }
        particleSystem->Play();
    }
    const float third = frame.distance / 3.0f;
    std::vector<Vec2> path;
    for (int k = 1; k <= 2; ++k) {
        const float along = third * static_cast<float>(k);
        // Each point is pushed sideways by about 0.17 of its distance along the line. Over a
        // distance of 9 the points lie 3 and 6 along, 0.52 and 1.04 to the side. The sides are
        // drawn separately, so the path may bow one way or weave.
        path.push_back(frame.toWorld({randomSide() * along * 0.17364818f, along}));
    }
    path.push_back(p2);
    m_flight = tween::Path(*myTransform, std::move(path), getEstimateTime(p1, p2))
                   .SetEase(Ease::OutSine)
                   .OnComplete([this] {
                       running = false;
                       ObjectPool::Current().Despawn(&gameObject());
                   });
}

void FruitFly::Update() {
    if (running) {
        FlightFrame::faceMotion(*myTransform, lastPosition);
    }
}

void FruitFly::OnDisable() {
    m_flight.Kill();
    running = false;
}

namespace {

GameObject* buildFruitFly(Transform* parent) {
    GameObject* object = GameObject::Create("Fruit Fly", parent);
    object->SetActive(false);
    auto* trail = object->AddComponent<ParticleSystem>();
    trail->sortingLayerName = SortingLayers::Effect;
    trail->sprite = Sprites::Get("UI/Particle");
    // Particles in world space stay where they were emitted, which leaves a trail behind the
    // moving object.
    trail->simulationSpace = ParticleSystem::Space::World;
    trail->rateOverTime = 70.0f;
    trail->startLifetime = {0.25f, 0.4f};
    trail->startSpeed = {0.1f, 0.5f};
    trail->startSize = {0.35f, 0.55f};
    trail->radius = 0.08f;
    trail->colorOverLifeEnd = Color::White().withAlpha(0.0f);
    trail->sizeOverLifeEnd = 0.15f;
    GameObject* head = GameObject::Create("Head", &object->transform());
    auto* glow = head->AddComponent<SpriteRenderer>();
    glow->sprite = Sprites::Get("UI/Spark");
    glow->sortingLayerName = SortingLayers::Effect;
    glow->sortingOrder = 1;
    head->transform().localScale = {0.8f, 0.8f};
    auto* fly = object->AddComponent<FruitFly>();
    fly->particleSystem = trail;
    return object;
}

const TemplateRegistration kFruitFly{"Fruit Fly", buildFruitFly};

}  // namespace

}  // namespace orchard
