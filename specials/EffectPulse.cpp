/*
 * Turns a timed effect's progress into an eased scale and alpha. With the default fields, t = 0.5
 * eases to 0.875, which leaves an alpha of 0.125.
 */
#include "specials/EffectPulse.h"

#include "platform/engine/Transform.h"
#include "platform/render/SpriteRenderer.h"

namespace orchard {

void EffectPulse::Awake() {
    m_renderer = GetComponent<SpriteRenderer>();
}

void EffectPulse::show(float t) {
    const float e = Evaluate(ease, t);
    const float scale = startScale + (endScale - startScale) * e;
    transform().localScale = {scale, scale};
    if (m_renderer) {
        m_renderer->color.a = startAlpha + (endAlpha - startAlpha) * e;
    }
}

}  // namespace orchard
