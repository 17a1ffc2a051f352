#include "goals/MainCharacter.h"

#include "goals/CharacterAnimations.h"
#include "goals/CustomerFigure.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateRegistration.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"

namespace orchard {

void MainCharacter::appear() {
    transform().localPosition = {0.0f, 5.5f};
    if (animator) {
        // From the start every time: the pool hands out the same copy again.
        animator->Play("Character1_anim1_appear", 0.0f);
    }
}

namespace {

// Feet a little below the spot and a little smaller than drawn, so the
// gardener fits between the board and the header.
constexpr Vec2 kFeet{0.0f, -0.55f};
constexpr float kSize = 0.8f;

GameObject* buildMainCharacter(Transform* parent) {
    GameObject* object = GameObject::Create("Main Character", parent);
    GameObject* figure = GameObject::Create("Figure", &object->transform());
    figure->transform().localPosition = kFeet;
    figure->transform().localScale = {kSize, kSize};
    GameObject* body = GameObject::Create(CharacterAnimations::kBody, &figure->transform());
    auto* sprite = body->AddComponent<SpriteRenderer>();
    sprite->sprite = Sprites::Get("Characters/Main");
    sprite->sortingLayerName = CustomerFigure::kLayer;
    sprite->sortingOrder = 10;
    body->transform().localScale = {0.0f, 0.0f};
    auto* character = object->AddComponent<MainCharacter>();
    character->animator = figure->AddComponent<Animator>();
    character->animator->setController(CharacterAnimations::MainCharacter());
    return object;
}

const TemplateRegistration kMainCharacter{"Main Character", buildMainCharacter};

}  // namespace

}  // namespace orchard
