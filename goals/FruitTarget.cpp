/*
 * Lets a customer order pieces of one fruit colour and registers one template per colour.
 * isOrdering decides whether a crushed piece is wanted; makeOrder then sends it flying to the cup
 * and claims a unit for the moment it lands. The builders at the end create the object, set its
 * colour and have CustomerFigure dress it.
 */
#include "goals/FruitTarget.h"

#include <array>
#include <string>

#include "goals/CustomerFigure.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateRegistration.h"
#include "specials/EffectManager.h"
#include "specials/FruitFly.h"

namespace orchard {

bool FruitTarget::isOrdering(Item* item) {
    return ready && item && item->getType() == fruitType && count > 0;
}

// Expects an item that isOrdering has accepted: it is used here without a null check.
int FruitTarget::makeOrder(Item* item, int delay) {
    const Vec2 from = item->transform().position();
    const Vec2 to = cupPoint();
    if (EffectManager::Instance) {
        StartRoutine(EffectManager::Instance->showFruitFly(delay, from, to, item->getType()));
    }
    // The estimate is in seconds, delay in milliseconds. A delay of 120 and a flight of 0.5 give
    // claimUnit 620.
    const int flight = static_cast<int>(FruitFly::getEstimateTime(from, to) * 1000.0f);
    return claimUnit(delay + flight);
}

namespace {

GameObject* buildFruitTarget(Transform* parent, Item::Type type, const std::string& colour) {
    GameObject* object = GameObject::Create(colour + " Target", parent);
    auto* target = object->AddComponent<FruitTarget>();
    target->multiple = true;
    target->targetType = Targeter::Type::FRUIT;
    target->fruitType = type;
    // The colour word is part of both sprite names: Red gives Characters/Body_Red and Items/Red.
    CustomerFigure::Build(*target, "Characters/Body_" + colour, "Items/" + colour);
    return object;
}

template <Item::Type type>
GameObject* buildColour(Transform* parent) {
    static const std::array<const char*, 6> colours = {"Blue",   "Red",   "Purple",
                                                       "Yellow", "Green", "Orange"};
    // The type's numeric value is the index, so the names must stand in the order of the enum, and
    // a type with a value above 5 would read past the end.
    return buildFruitTarget(parent, type, colours[static_cast<std::size_t>(type)]);
}

const TemplateRegistration kBlue{"Target/Blue Target", buildColour<Item::Type::BLUE>};
const TemplateRegistration kRed{"Target/Red Target", buildColour<Item::Type::RED>};
const TemplateRegistration kPurple{"Target/Purple Target", buildColour<Item::Type::PURPLE>};
const TemplateRegistration kYellow{"Target/Yellow Target", buildColour<Item::Type::YELLOW>};
const TemplateRegistration kGreen{"Target/Green Target", buildColour<Item::Type::GREEN>};
const TemplateRegistration kOrange{"Target/Orange Target", buildColour<Item::Type::ORANGE>};

}  // namespace

}  // namespace orchard
