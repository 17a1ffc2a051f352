#pragma once

#include "platform/engine/Component.h"

namespace orchard {

class Transform;

// A bar in the world showing a fraction from 0 to 1: the fill picture,
// pivoted at its left edge, is stretched along x to match.
class HealthBar : public Component {
public:
    Transform* fill = nullptr;

    float value() const { return m_value; }
    // Clamped to 0..1; the fill follows at once.
    void setValue(float value);

private:
    float m_value = 1.0f;
};

}  // namespace orchard
