/*
 * Turns and pulses an object from the seconds since it was last enabled: a full turn takes 9 s,
 * and the scale first peaks at 1.08 after 0.3 s.
 */
#include "specials/BoosterGlow.h"

#include <cmath>
#include <numbers>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"

namespace orchard {

void BoosterGlow::OnEnable() {
    m_seconds = 0.0f;
}

void BoosterGlow::Update() {
    m_seconds += Time::deltaTime();
    transform().localRotation = std::fmod(m_seconds * DEGREES_PER_SECOND, 360.0f);
    const float breath = 1.0f + BREATH_SCALE * std::sin(m_seconds * 2.0f *
                                                        std::numbers::pi_v<float> / BREATH_SECONDS);
    transform().localScale = {breath, breath};
}

}  // namespace orchard
