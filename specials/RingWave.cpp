/*
 * Widens, thins and fades a line loop as show is given a progress t from 0 to 1. Awake stores the
 * unit circle and the line's starting colour once, and show scales and fades from those.
 */
#include "specials/RingWave.h"

#include <cmath>
#include <numbers>

#include "platform/render/LineRenderer.h"

namespace orchard {

void RingWave::Awake() {
    m_line = GetComponent<LineRenderer>();
    if (m_line) {
        m_line->useWorldSpace = false;
        m_color = m_line->startColor;
    }
    m_circle.clear();
    // The inclusive bound repeats the first point and closes the ring: 32 segments give 33 points.
    for (int i = 0; i <= segments; ++i) {
        const float a =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        m_circle.push_back({std::cos(a), std::sin(a)});
    }
}

void RingWave::show(float t) {
    if (!m_line) {
        return;
    }
    // Only the radius is eased. At t = 0.5 OutCubic gives 0.875, so the radius is 0.2 + 1.3 *
    // 0.875 = 1.3375, while width and alpha are at half.
    const float e = Evaluate(ease, t);
    const float radius = startRadius + (endRadius - startRadius) * e;
    m_line->setPositionCount(static_cast<int>(m_circle.size()));
    for (std::size_t i = 0; i < m_circle.size(); ++i) {
        m_line->setPosition(static_cast<int>(i), m_circle[i] * radius);
    }
    m_line->setWidth(startWidth + (endWidth - startWidth) * t);
    m_line->startColor = m_line->endColor = m_color.withAlpha(m_color.a * (1.0f - t));
}

}  // namespace orchard
