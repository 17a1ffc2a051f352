/*
 * Assembles a character as a small tree of objects: an avatar at the feet, a body under it, the
 * face under the body and the Zzz beside the body. AddSprite and AddLabel put each part on the
 * customers' layer and return its renderer, so the caller can still change scale, colour or text.
 * Build adds an animator to the avatar last and gives it the clips.
 */
#include "goals/StageFigure.h"

#include "goals/CharacterAnimations.h"
#include "goals/CustomerFigure.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/render/TextRenderer.h"

namespace orchard {

namespace {

constexpr Color kCounterColour{0.36f, 0.2f, 0.1f, 1.0f};

}  // namespace

// `at` is measured in the parent's frame, so the parent's scale also stretches the offset.
SpriteRenderer* StageFigure::AddSprite(GameObject& parent, const char* name,
                                       const std::string& sprite, int order, Vec2 at) {
    GameObject* object = GameObject::Create(name, &parent.transform());
    object->transform().localPosition = at;
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->sprite = Sprites::Get(sprite);
    renderer->sortingLayerName = CustomerFigure::kLayer;
    renderer->sortingOrder = order;
    return renderer;
}

TextRenderer* StageFigure::AddLabel(GameObject& parent, const char* name, Vec2 at, float size,
                                    int order) {
    GameObject* object = GameObject::Create(name, &parent.transform());
    object->transform().localPosition = at;
    auto* label = object->AddComponent<TextRenderer>();
    label->size = size;
    label->color = kCounterColour;
    label->sortingLayerName = CustomerFigure::kLayer;
    label->sortingOrder = order;
    return label;
}

Animator* StageFigure::Build(GameObject& root, const char* name, const Look& look, Vec2 feet,
                             std::shared_ptr<const AnimatorController> clips) {
    GameObject* avatar = GameObject::Create(name, &root.transform());
    avatar->transform().localPosition = feet;
    // This scales offsets as well as sprites: at size 0.5, eyes placed 0.6 up end 0.3 above the
    // feet. `feet` itself stays in the root's units.
    avatar->transform().localScale = {look.size, look.size};
    GameObject& body =
        AddSprite(*avatar, CharacterAnimations::kBody, look.body, BODY)->gameObject();
    // Shrinks the face sprites but not their offsets, and multiplies with the figure's size.
    const Vec2 face{look.faceScale, look.faceScale};
    AddSprite(body, "Eyes", look.eyes, FACE, look.eyesAt)->transform().localScale = face;
    AddSprite(body, "Mouth", look.mouth, FACE, look.mouthAt)->transform().localScale = face;
    // Hangs on the avatar, so it doesn't follow the body's movement, and starts fully transparent.
    AddSprite(*avatar, CharacterAnimations::kZzz, "Characters/Zzz", ZZZ, look.zzzAt)->color =
        Color::Clear();

    auto* animator = avatar->AddComponent<Animator>();
    animator->setController(std::move(clips));
    return animator;
}

}  // namespace orchard
