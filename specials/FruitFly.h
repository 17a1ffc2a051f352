#pragma once

#include <array>

#include "board/Item.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Vec2.h"

namespace orchard {

class ParticleSystem;
class Transform;

// A small coloured spark that flies a crushed piece's colour from the board
// to the goal character who wanted it.
class FruitFly : public Component {
public:
    // The six fruit colours by type, then milk (type NONE) and honey (BEE).
    static constexpr std::array<Color, 8> FRUIT_COLOR = {{
        {0.0f, 0.306f, 1.0f, 1.0f},
        {1.0f, 0.157f, 0.169f, 1.0f},
        {0.894f, 0.047f, 0.976f, 1.0f},
        {1.0f, 0.933f, 0.0f, 1.0f},
        {0.337f, 0.871f, 0.231f, 1.0f},
        {1.0f, 0.565f, 0.0f, 1.0f},
        {1.0f, 1.0f, 1.0f, 1.0f},
        {1.0f, 0.682f, 0.0f, 1.0f},
    }};

    ParticleSystem* particleSystem = nullptr;
    bool running = false;
    Transform* myTransform = nullptr;
    Vec2 lastPosition;

    // Seconds from p1 to p2.
    static float getEstimateTime(Vec2 p1, Vec2 p2);
    void initWithType(Vec2 p1, Vec2 p2, Item::Type type);

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    Tween m_flight;
};

}  // namespace orchard
