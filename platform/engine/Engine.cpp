#include "platform/engine/Engine.h"

namespace orchard {

Engine::Engine() = default;

Engine::~Engine() = default;

void Engine::step(double realSeconds) {
    const double frameTime = m_clock.beginFrame(realSeconds);
    m_input.beginFrame();
    m_world.update();
    m_scheduler.runUntil(frameTime);
    m_world.destroyPending();
}

double Engine::timeToNextWake() const { return m_scheduler.nextWakeTime() - m_clock.now(); }

}  // namespace orchard
