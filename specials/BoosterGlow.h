#pragma once

#include "platform/engine/Component.h"

namespace orchard {

// The glow round an armed booster's button: it turns slowly and breathes
// while it is shown, so the armed booster catches the eye.
class BoosterGlow : public Component {
public:
    static constexpr float DEGREES_PER_SECOND = 40.0f;
    static constexpr float BREATH_SECONDS = 1.2f;
    static constexpr float BREATH_SCALE = 0.08f;

    void OnEnable() override;
    void Update() override;

private:
    float m_seconds = 0.0f;
};

}  // namespace orchard
