/*
 * Defines the honey customer: which tiles it marks as wanted, how a report becomes a flight into
 * the cup, and how its template is built.
 */
#include "goals/HoneyTarget.h"

#include "board/Tile.h"
#include "goals/CustomerFigure.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateRegistration.h"
#include "platform/render/SpriteRenderer.h"
#include "specials/EffectManager.h"
#include "specials/FruitFly.h"

namespace orchard {

bool HoneyTarget::isOrdering(Tile* tile) {
    return tile && tile->isCrushHoney();
}

int HoneyTarget::makeOrder(Vec2 position) {
    const Vec2 to = cupPoint();
    if (EffectManager::Instance) {
        StartRoutine(EffectManager::Instance->showFruitFly(0, position, to, Item::Type::BEE));
    }
    // The estimate uses the same two points as the flight and is turned from seconds into
    // milliseconds: 0.8 s becomes 800. The unit is claimed even without an EffectManager.
    return claimUnit(static_cast<int>(FruitFly::getEstimateTime(position, to) * 1000.0f));
}

namespace {

constexpr Color kHoney{1.0f, 0.74f, 0.16f, 1.0f};

GameObject* buildHoneyTarget(Transform* parent) {
    GameObject* object = GameObject::Create("Honey Target", parent);
    auto* target = object->AddComponent<HoneyTarget>();
    target->multiple = true;
    target->targetType = Targeter::Type::HONEY;
    CustomerFigure::Build(*target, "Characters/Body_Yellow", "Tiles/Honey");
    // The tint has to follow Build, as it goes through the target's fruitLevel.
    target->fruitLevel->gameObject().GetComponent<SpriteRenderer>()->color = kHoney;
    return object;
}

const TemplateRegistration kHoneyTarget{"Target/Honey Target", buildHoneyTarget};

}  // namespace

}  // namespace orchard
