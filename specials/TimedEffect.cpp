/*
 * Starts the effect afresh on each enable and kills its tween on disable.
 */
#include "specials/TimedEffect.h"

#include "platform/engine/Tweens.h"

namespace orchard {

void TimedEffect::OnEnable() {
    m_tween.Kill();
    m_progress = 0.0f;
    // Shows the start at once, so a reused object does not keep its last look until the tween
    // first updates.
    show(0.0f);
    m_tween = tween::To(
                  Ref<Object>(this), [this] { return m_progress; },
                  [this](float t) {
                      m_progress = t;
                      show(t);
                  },
                  1.0f, duration)
                  .SetEase(Ease::Linear);
    if (loop) {
        m_tween.SetLoops(-1, LoopType::Yoyo);
    }
}

void TimedEffect::OnDisable() {
    m_tween.Kill();
}

}  // namespace orchard
