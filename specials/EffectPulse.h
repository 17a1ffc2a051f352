#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Easing.h"
#include "specials/TimedEffect.h"

namespace orchard {

class SpriteRenderer;

// A flash or glow: the picture on this object grows and fades.
class EffectPulse : public TimedEffect {
public:
    float startScale = 1.0f;
    float endScale = 1.0f;
    float startAlpha = 1.0f;
    float endAlpha = 0.0f;
    Ease ease = Ease::OutCubic;

    void Awake() override;

protected:
    void show(float t) override;

private:
    SpriteRenderer* m_renderer = nullptr;
};

}  // namespace orchard
