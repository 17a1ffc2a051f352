#pragma once

#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Easing.h"
#include "platform/engine/Vec2.h"
#include "specials/TimedEffect.h"

namespace orchard {

class LineRenderer;

// A shock ring: the line on this object is laid round a circle that widens
// while the ring thins and fades.
class RingWave : public TimedEffect {
public:
    float startRadius = 0.2f;
    float endRadius = 1.5f;
    float startWidth = 0.3f;
    float endWidth = 0.0f;
    int segments = 32;
    Ease ease = Ease::OutCubic;

    void Awake() override;

protected:
    void show(float t) override;

private:
    LineRenderer* m_line = nullptr;
    Color m_color;
    std::vector<Vec2> m_circle;  // the unit circle, closed
};

}  // namespace orchard
