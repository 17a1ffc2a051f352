#pragma once

#include "board/Item.h"
#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Vec2.h"

namespace orchard {

class ParticleSystem;
class Transform;

// A colouring candy's stream: a trail of its colour that bends over to a
// piece, shows the colour change there and returns itself to the pool.
class SpecialColor : public Component {
public:
    ParticleSystem* particleSystem = nullptr;
    Transform* myTransform = nullptr;

    // Seconds from p1 to p2.
    static float getEstimateTime(Vec2 p1, Vec2 p2);
    void initWithType(Vec2 p1, Vec2 p2, Item::Type type);

    void Awake() override;
    void OnDisable() override;

private:
    Tween m_flight;
};

}  // namespace orchard
