#pragma once

#include "board/Item.h"
#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Vec2.h"
#include "platform/render/Sprite.h"

namespace orchard {

class SpriteRenderer;
class Transform;

// A piece's picture flying from the board to the goal character who wanted
// it: it dips, swings up to the goal shrinking and returns itself to the pool.
class ItemFly : public Component {
public:
    SpriteRenderer* spriteRenderer = nullptr;
    // The picture of a chocolate piece (type NONE).
    Sprite chocolateSprite;
    Transform* myTransform = nullptr;

    // Seconds from p1 to p2.
    static float getEstimateTime(Vec2 p1, Vec2 p2);
    void initWithType(Vec2 p1, Vec2 p2, Item::Type type);

    void Awake() override;
    void OnDisable() override;

private:
    void showPicture(Item::Type type);

    float m_shrink = 0.0f;
    Sequence m_flight;
};

}  // namespace orchard
