/*
 * Runs one frame in a fixed order: the clock yields one frame time, timers and then tweens advance
 * to that same time, and pending destruction and scene changes wait until both are done.
 */
#include "platform/engine/Engine.h"

namespace orchard {

Engine::Engine() {
    m_scheduler.setTweenSource(&m_tweens);
}

Engine::~Engine() = default;

void Engine::step(double realSeconds) {
    const double frameTime = m_clock.beginFrame(realSeconds);
    m_input.beginFrame();
    m_dispatcher.runPending();
    m_resources.completePending();
    m_world.update();
    m_scheduler.runUntil(frameTime);
    m_tweens.advanceTo(frameTime);
    m_world.destroyPending();
    m_sceneManager.applyPending();
}

bool Engine::quiet() const {
    return !m_scheduler.hasTimers() && !m_scheduler.hasFrameWaiters() &&
           !m_tweens.hasEndingTweens();
}

double Engine::timeToNextWake() const {
    return m_scheduler.nextWakeTime() - m_clock.now();
}

}  // namespace orchard
