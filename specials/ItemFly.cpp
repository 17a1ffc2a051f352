/*
 * Flies a piece's picture from the board to a goal, dipping first and shrinking on the way, then
 * returns it to the pool. After a spawn, initWithType picks the sprite, places the object and
 * starts one sequence that moves and scales it together. Unlike the fruit spark it is turned once
 * at the start and has no Update to follow its motion.
 */
#include "specials/ItemFly.h"

#include <cmath>

#include "board/Board.h"
#include "board/Configuration.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/TemplateRegistration.h"
#include "platform/engine/Tweens.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "specials/FlightFrame.h"

namespace orchard {

namespace {

// The piece first drops this far, then swings up to the goal.
constexpr float kDip = 1.5f;
constexpr float kEndScale = 0.5f;

}  // namespace

float ItemFly::getEstimateTime(Vec2 p1, Vec2 p2) {
    // A distance of 4 takes 0.7 s and a distance of 25 takes 1 s.
    return 0.5f + 0.1f * std::sqrt(Vec2::Distance(p1, p2));
}

void ItemFly::Awake() {
    myTransform = &transform();
    if (!spriteRenderer) {
        spriteRenderer = GetComponent<SpriteRenderer>();
    }
}

void ItemFly::showPicture(Item::Type type) {
    if (!spriteRenderer) {
        return;
    }
    // NONE stands for chocolate here and has its own sprite; other types index the configuration's
    // list, within its bounds.
    if (type == Item::Type::NONE) {
        spriteRenderer->sprite = chocolateSprite;
        return;
    }
    const int index = static_cast<int>(type);
    const Configuration* config = Configuration::Instance;
    if (config && index >= 0 && index < static_cast<int>(config->itemSpriteNormal.size())) {
        spriteRenderer->sprite = config->itemSpriteNormal[static_cast<std::size_t>(index)];
    }
}

void ItemFly::initWithType(Vec2 p1, Vec2 p2, Item::Type type) {
    m_flight.Kill();
    showPicture(type);
    // The piece doesn't fly under the board, so it copies the board's scale to start at the size
    // it had there.
    const Vec2 startScale =
        Board::Instance ? Board::Instance->transform().localScale : Vec2{1.0f, 1.0f};
    myTransform->localScale = startScale;
    const FlightFrame frame(p1, p2);
    myTransform->setPosition(p1);
    myTransform->setRotation(-frame.angle);
    // 30 degrees off the straight line, bending against the turn.
    const float g = 0.6f * frame.distance;
    // For a flight from (0, 0) to (10, 0), g is 6 and the angle 90, so the bend side is -1 and the
    // control point lands at about (5.2, 3), above the line.
    const Vec2 control =
        frame.toWorld({FlightFrame::bendSide(frame.angle) * g * 0.5f, g * 0.8660254f});
    const float time = getEstimateTime(p1, p2);
    // The whole flight is eased in-out-cubic; the shrink keeps its own
    // in-quad inside that.
    m_shrink = 0.0f;
    m_flight = tween::Sequence()
                   .Append(tween::Path(*myTransform, {p1 + Vec2{0.0f, -kDip}, control, p2}, time)
                               .SetEase(Ease::InOutCubic))
                   .Join(tween::To(
                             Ref<Object>(this), [this] { return m_shrink; },
                             [this, startScale](float t) {
                                 m_shrink = t;
                                 // Halfway through the time the outer ease gives t = 0.5 and this
                                 // one 0.25, so a piece starting at scale 1 is at 0.875.
                                 const float e = Evaluate(Ease::InQuad, t);
                                 myTransform->localScale =
                                     startScale + (Vec2{kEndScale, kEndScale} - startScale) * e;
                             },
                             1.0f, time)
                             .SetEase(Ease::InOutCubic))
                   .OnComplete([this] { ObjectPool::Current().Despawn(&gameObject()); });
}

void ItemFly::OnDisable() {
    // The sequence's callbacks use this object, so it must not keep moving or despawning one that
    // is back in the pool.
    m_flight.Kill();
}

namespace {

GameObject* buildItemFly(Transform* parent) {
    GameObject* object = GameObject::Create("Item Fly", parent);
    object->SetActive(false);
    auto* sprite = object->AddComponent<SpriteRenderer>();
    sprite->sortingLayerName = SortingLayers::Effect;
    // Drawn over the fruit spark's head, which has order 1 in the same layer.
    sprite->sortingOrder = 2;
    auto* fly = object->AddComponent<ItemFly>();
    fly->spriteRenderer = sprite;
    fly->chocolateSprite = Sprites::Get("Tiles/Chocolate1");
    return object;
}

const TemplateRegistration kItemFly{"Item Fly", buildItemFly};

}  // namespace

}  // namespace orchard
