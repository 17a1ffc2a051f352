#pragma once

#include "platform/engine/Color.h"
#include "specials/TimedEffect.h"

namespace orchard {

class LineRenderer;
class Transform;

// A line blast: the line on this object shoots out both ways along its local
// x axis at the pace the blast crushes cells (one cell per 30 ms), holds,
// then thins and fades. Each front stops at its reach (the board's edge).
// Optional tips ride on the two fronts.
class BeamSweep : public TimedEffect {
public:
    // Local units per second.
    float speed = 1.16f / 0.03f;
    // How far the front along −x and the one along +x may run.
    float reachBack = 12.0f;
    float reachForward = 12.0f;
    float width = 0.3f;
    // Seconds after which the line starts to fade.
    float fadeStart = 0.3f;
    Transform* tipA = nullptr;
    Transform* tipB = nullptr;

    void Awake() override;

protected:
    void show(float t) override;

private:
    LineRenderer* m_line = nullptr;
    Color m_color;
};

}  // namespace orchard
