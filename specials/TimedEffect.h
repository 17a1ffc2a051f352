#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"

namespace orchard {

// A short animation that plays from the start each time its pooled effect is
// spawned: a tween drives the fraction of the way through, linear in game
// time, and the subclass shows the effect at that fraction.
class TimedEffect : public Component {
public:
    float duration = 0.3f;
    // Plays forwards and back until the effect is despawned.
    bool loop = false;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // `t` runs from 0 to 1 over `duration`.
    virtual void show(float t) = 0;

private:
    float m_progress = 0.0f;
    Tween m_tween;
};

}  // namespace orchard
