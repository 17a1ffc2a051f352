#pragma once

#include "board/Item.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Vec2.h"

namespace orchard {

class SpriteRenderer;
class Transform;

// A square piece's rocket: it rises from its cell, curves over to the target
// cell and returns itself to the pool when it lands.
class Rocket : public Component {
public:
    bool running = false;
    Transform* myTransform = nullptr;
    Vec2 lastPosition;
    SpriteRenderer* spriteRenderer = nullptr;
    AnimationCurve scaleEasing = AnimationCurve::Linear();
    AnimationCurve moveEasing = AnimationCurve::Linear();

    // Seconds from the launch at `from` to the landing at `to`.
    static float getEstimateTime(Vec2 from, Vec2 to);
    // Launches the rocket; returns its flight time.
    float initWithType(Vec2 from, Vec2 to, Item::Type type);

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    Sequence m_flight;
};

}  // namespace orchard
