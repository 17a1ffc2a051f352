/*
 * Draws a two-point line that grows from the object's origin both ways, then narrows and fades,
 * with the optional tips following its ends.
 */
#include "specials/BeamSweep.h"

#include <algorithm>

#include "platform/engine/Transform.h"
#include "platform/render/LineRenderer.h"

namespace orchard {

void BeamSweep::Awake() {
    m_line = GetComponent<LineRenderer>();
    if (m_line) {
        m_line->useWorldSpace = false;
        // show writes points 0 and 1, so both must exist first.
        m_line->setPositionCount(2);
        m_color = m_line->startColor;
    }
}

void BeamSweep::show(float t) {
    const float age = t * duration;
    // At the default speed, a front covers its 12 units in about 0.31 seconds, then stays there.
    const float back = std::min(speed * age, reachBack);
    const float forward = std::min(speed * age, reachForward);
    // Falls linearly from 1 at fadeStart to 0 at duration.
    const float fade =
        age <= fadeStart ? 1.0f : std::max(0.0f, 1.0f - (age - fadeStart) / (duration - fadeStart));
    if (m_line) {
        m_line->setPosition(0, {-back, 0.0f});
        m_line->setPosition(1, {forward, 0.0f});
        m_line->setWidth(width * fade);
        m_line->startColor = m_line->endColor = m_color.withAlpha(m_color.a * fade);
    }
    if (tipA) {
        tipA->localPosition = {-back, 0.0f};
        tipA->localScale = Vec2{fade, fade};
    }
    if (tipB) {
        tipB->localPosition = {forward, 0.0f};
        tipB->localScale = Vec2{fade, fade};
    }
}

}  // namespace orchard
