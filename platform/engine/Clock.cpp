/*
 * Turns each frame's real seconds into scaled and unscaled time.
 */
#include "platform/engine/Clock.h"

#include <cassert>

namespace orchard {

namespace {
Clock* s_current = nullptr;
}

Clock::Clock() : m_previous(s_current) {
    s_current = this;
}

Clock::~Clock() {
    s_current = m_previous;
}

Clock& Clock::Current() {
    assert(s_current && "no engine is running");
    return *s_current;
}

double Clock::beginFrame(double realSeconds) {
    // A negative step counts as no time, so unscaled time cannot run backwards.
    if (realSeconds < 0) {
        realSeconds = 0;
    }
    m_unscaledDeltaTime = static_cast<float>(realSeconds);
    m_unscaledTime += realSeconds;
    // At scale 0.5, a 0.02 s frame adds 0.01 to game time.
    m_deltaTime = static_cast<float>(realSeconds * m_timeScale);
    m_frameTime += realSeconds * m_timeScale;
    // Drops any moment left by setNow.
    m_now = m_frameTime;
    ++m_frameCount;
    return m_frameTime;
}

}  // namespace orchard
