#include "specials/BeamSweep.h"

#include <algorithm>

#include "platform/engine/Transform.h"
#include "platform/render/LineRenderer.h"

namespace orchard {

void BeamSweep::Awake() {
    m_line = GetComponent<LineRenderer>();
    if (m_line) {
        m_line->useWorldSpace = false;
        m_line->setPositionCount(2);
        m_color = m_line->startColor;
    }
}

void BeamSweep::show(float t) {
    const float age = t * duration;
    const float reach = std::min(speed * age, maxReach);
    const float fade =
        age <= fadeStart ? 1.0f : std::max(0.0f, 1.0f - (age - fadeStart) / (duration - fadeStart));
    if (m_line) {
        m_line->setPosition(0, {-reach, 0.0f});
        m_line->setPosition(1, {reach, 0.0f});
        m_line->setWidth(width * fade);
        m_line->startColor = m_line->endColor = m_color.withAlpha(m_color.a * fade);
    }
    for (Transform* tip : {tipA, tipB}) {
        if (tip) {
            tip->localPosition = {tip == tipA ? -reach : reach, 0.0f};
            tip->localScale = Vec2{1.0f, 1.0f} * fade;
        }
    }
}

}  // namespace orchard
