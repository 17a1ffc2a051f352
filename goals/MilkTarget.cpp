/*
 * Defines the milk customer: it marks milk boxes as wanted, turns each report into a splash and a
 * claimed unit, and registers its template.
 */
#include "goals/MilkTarget.h"

#include "board/Tile.h"
#include "goals/CustomerFigure.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateRegistration.h"
#include "platform/render/SpriteRenderer.h"
#include "specials/EffectManager.h"
#include "specials/FruitFly.h"

namespace orchard {

bool MilkTarget::isOrdering(Tile* tile) {
    return tile && tile->isCrushMilk();
}

int MilkTarget::makeOrder(Vec2 position) {
    const Vec2 to = cupPoint();
    if (EffectManager::Instance) {
        StartRoutine(EffectManager::Instance->showFruitFly(0, position, to, Item::Type::NONE));
    }
    // Claimed in milliseconds, 0.5 s being 500. With no EffectManager to show the splash, the unit
    // still counts as landed after the estimated time.
    return claimUnit(static_cast<int>(FruitFly::getEstimateTime(position, to) * 1000.0f));
}

namespace {

constexpr Color kMilk{1.0f, 0.99f, 0.95f, 1.0f};

GameObject* buildMilkTarget(Transform* parent) {
    GameObject* object = GameObject::Create("Milk Target", parent);
    auto* target = object->AddComponent<MilkTarget>();
    target->multiple = true;
    target->targetType = Targeter::Type::MILK;
    CustomerFigure::Build(*target, "Characters/Body_Blue", "Tiles/MilkBox");
    // Coloured through fruitLevel, so this can only come once Build has set up the figure.
    target->fruitLevel->gameObject().GetComponent<SpriteRenderer>()->color = kMilk;
    return object;
}

const TemplateRegistration kMilkTarget{"Target/Milk Target", buildMilkTarget};

}  // namespace

}  // namespace orchard
