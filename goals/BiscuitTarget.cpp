/*
 * Claims biscuit pieces for a customer and times each claim to the moment the piece reaches the
 * cup. isOrdering() must have accepted the piece before makeOrder() runs, as the latter checks
 * nothing itself.
 */
#include "goals/BiscuitTarget.h"

#include "board/Item.h"
#include "goals/CustomerFigure.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateRegistration.h"
#include "platform/render/SpriteRenderer.h"
#include "specials/EffectManager.h"
#include "specials/ItemFly.h"

namespace orchard {

namespace {

constexpr Color kCrumbs{0.86f, 0.6f, 0.3f, 1.0f};

bool isBiscuit(Item::Type type) {
    // A range test, so the biscuit types must stay next to each other in the enum.
    return type >= Item::Type::BISCUIT1 && type <= Item::Type::BISCUIT4;
}

GameObject* buildBiscuitTarget(Transform* parent) {
    GameObject* object = GameObject::Create("Biscuit Target", parent);
    auto* target = object->AddComponent<BiscuitTarget>();
    target->multiple = true;
    target->targetType = Targeter::Type::BISCUIT;
    CustomerFigure::Build(*target, "Characters/Body_Orange", "Items/Biscuit4");
    // The fill exists only once the figure is built, so the tint comes after.
    target->fruitLevel->gameObject().GetComponent<SpriteRenderer>()->color = kCrumbs;
    return object;
}

const TemplateRegistration kBiscuitTarget{"Target/Biscuit Target", buildBiscuitTarget};

}  // namespace

bool BiscuitTarget::isOrdering(Item* item) {
    return ready && item && isBiscuit(item->getType()) && count > 0;
}

int BiscuitTarget::makeOrder(Item* item, int delay) {
    const Vec2 from = item->transform().position();
    const Vec2 to = cupPoint();
    if (EffectManager::Instance) {
        StartRoutine(EffectManager::Instance->showItemFly(delay, from, to, item->getType()));
    }
    // Flight time is in seconds, the delay in milliseconds.
    const int flight = static_cast<int>(ItemFly::getEstimateTime(from, to) * 1000.0f);
    return claimUnit(delay + flight);
}

}  // namespace orchard
