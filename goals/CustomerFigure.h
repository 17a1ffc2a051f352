#pragma once

#include <string>

#include "platform/render/SortingLayers.h"

namespace orchard {

class Animator;
class GameObject;
class OrderTarget;
class SpriteRenderer;

// Builds a customer's look under its object from atlas sprites and wires
// the customer's fields to it:
//   Walker (avatar1) and Stander (avatar2): the figure, each with an Animator
//   Cup (cupTransform) holding Fill (fruitLevel, grows up from the bottom)
//   Order (targetGroup): a bubble with the ordered Icon and the Counter label
// The figure stands a little below the object's origin (its stage spot).
class CustomerFigure {
public:
    static void Build(OrderTarget& target, const std::string& bodySprite,
                      const std::string& iconSprite);

    // The layer and the drawing order of the customers' parts.
    static constexpr const char* kLayer = SortingLayers::Items;

private:
    static Animator* buildAvatar(GameObject& root, const char* name, const std::string& body,
                                 const std::string& characterName);
    static SpriteRenderer* addSprite(GameObject& object, const std::string& sprite, int order);
};

}  // namespace orchard
