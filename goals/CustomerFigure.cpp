/*
 * Assembles the objects and sprites of a customer and stores pointers to the moving parts in the
 * OrderTarget. Build makes two copies of the same figure, one for walking and one for standing,
 * then the cup and the order bubble. buildAvatar lays a figure out under the paths that the
 * customer clips animate, and addSprite puts each sprite on the shared layer with its place in the
 * drawing order. The target needs its characterName before Build runs, because the animation
 * states are named after it.
 */
#include "goals/CustomerFigure.h"

#include "goals/CharacterAnimations.h"
#include "goals/OrderTarget.h"
#include "goals/StageFigure.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/render/TextRenderer.h"

namespace orchard {

namespace {

// Drawing order within the layer, back to front.
enum Order : int { BODY = 10, FACE, ZZZ, FILL, CUP, BUBBLE, ICON, COUNTER };

// Where the parts sit, in world units from the object's origin (the stage
// spot). The figure's feet stand a little below it, so the customer fits the
// strip between the board and the header, the bubble beside the head.
constexpr Vec2 kFeet{0.0f, -0.55f};
// Eyes and mouth are measured from the body's pivot at the feet, not from the stage spot: with the
// feet at -0.55, the eyes end up 0.2 above the origin.
constexpr Vec2 kEyes{0.0f, 0.75f};
constexpr Vec2 kMouth{0.0f, 0.44f};
// The same point at which the sleeping clip starts the Zzz.
constexpr Vec2 kZzz{-0.45f, 1.45f};
constexpr Vec2 kCup{0.85f, -0.43f};
constexpr Vec2 kBubble{1.2f, 0.75f};
constexpr Color kCounterColour{0.36f, 0.2f, 0.1f, 1.0f};

}  // namespace

SpriteRenderer* CustomerFigure::addSprite(GameObject& object, const std::string& sprite,
                                          int order) {
    auto* renderer = object.AddComponent<SpriteRenderer>();
    renderer->sprite = Sprites::Get(sprite);
    renderer->sortingLayerName = kLayer;
    renderer->sortingOrder = order;
    return renderer;
}

Animator* CustomerFigure::buildAvatar(GameObject& root, const char* name, const std::string& body,
                                      const std::string& characterName) {
    GameObject* avatar = GameObject::Create(name, &root.transform());
    avatar->transform().localPosition = kFeet;
    // The object names form the paths the clips look up: Eyes under Body becomes Body/Eyes.
    // Renaming or re-parenting one of them would cut it off from its animation.
    GameObject* figure = GameObject::Create(CharacterAnimations::kBody, &avatar->transform());
    addSprite(*figure, body, BODY);
    GameObject* eyes = GameObject::Create("Eyes", &figure->transform());
    eyes->transform().localPosition = kEyes;
    addSprite(*eyes, "Characters/EyesOpen", FACE);
    GameObject* mouth = GameObject::Create("Mouth", &figure->transform());
    mouth->transform().localPosition = kMouth;
    addSprite(*mouth, "Characters/MouthSmile", FACE);
    // Hangs on the avatar and not on the body, so it does not sway or squash with the figure.
    GameObject* zzz = GameObject::Create(CharacterAnimations::kZzz, &avatar->transform());
    zzz->transform().localPosition = kZzz;
    // Starts clear because the walking clip has no Zzz track that would hide it.
    addSprite(*zzz, "Characters/Zzz", ZZZ)->color = Color::Clear();

    auto* animator = avatar->AddComponent<Animator>();
    animator->setController(CharacterAnimations::Customer(characterName));
    return animator;
}

void CustomerFigure::Build(OrderTarget& target, const std::string& bodySprite,
                           const std::string& iconSprite) {
    GameObject& root = target.gameObject();
    // Both avatars have the same body and the same controller; they differ in object name and in
    // the target field they fill.
    target.avatar1 = buildAvatar(root, "Walker", bodySprite, target.characterName);
    target.avatar2 = buildAvatar(root, "Stander", bodySprite, target.characterName);

    GameObject* cup = GameObject::Create("Cup", &root.transform());
    cup->transform().localPosition = kCup;
    addSprite(*cup, "Characters/Cup", CUP);
    GameObject* fill = GameObject::Create("Fill", &cup->transform());
    // FILL comes before CUP in the drawing order, so the cup is drawn over its contents although
    // Fill is its child. fruitLevel points at this child alone, so the level can change without
    // touching the cup.
    addSprite(*fill, "Characters/CupFill", FILL);
    target.cupTransform = &cup->transform();
    target.fruitLevel = &fill->transform();

    GameObject* group = GameObject::Create("Order", &root.transform());
    group->transform().localPosition = kBubble;
    // The bubble sprite sits on the group object itself, with icon and label as children, so
    // moving or scaling targetGroup carries the whole order along.
    addSprite(*group, "Characters/Bubble", BUBBLE);
    GameObject* icon = GameObject::Create("Icon", &group->transform());
    icon->transform().localPosition = StageFigure::BUBBLE_ICON;
    icon->transform().localScale = {StageFigure::BUBBLE_ICON_SCALE, StageFigure::BUBBLE_ICON_SCALE};
    addSprite(*icon, iconSprite, ICON);
    GameObject* counter = GameObject::Create("Counter", &group->transform());
    counter->transform().localPosition = StageFigure::BUBBLE_COUNT;
    auto* label = counter->AddComponent<TextRenderer>();
    label->size = StageFigure::BUBBLE_COUNT_SIZE;
    label->color = kCounterColour;
    label->sortingLayerName = kLayer;
    label->sortingOrder = COUNTER;
    target.targetGroup = &group->transform();
    target.textCounter = label;
}

}  // namespace orchard
