/*
 * Keeps the value within 0..1 and scales the fill's x to it, y untouched.
 */
#include "goals/HealthBar.h"

#include <algorithm>

#include "platform/engine/Transform.h"

namespace orchard {

void HealthBar::setValue(float value) {
    m_value = std::clamp(value, 0.0f, 1.0f);
    if (fill) {
        fill->localScale = {m_value, fill->localScale.y};
    }
}

}  // namespace orchard
