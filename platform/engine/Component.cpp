#include "platform/engine/Component.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/RoutineState.h"
#include "platform/engine/Scheduler.h"

namespace orchard {

Component::~Component() = default;

Transform& Component::transform() const {
    return m_gameObject->transform();
}

bool Component::isActiveAndEnabled() const {
    return enabled && m_gameObject->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (m_destroyed || !m_gameObject->activeInHierarchy()) {
        Log::Warning("[ROUTINE] not started: \"" + m_gameObject->name() + "\" is inactive");
        return {};
    }
    std::erase_if(m_routines, [](const auto& weak) { return weak.expired(); });
    RoutineHandle handle = Scheduler::Current().start(std::move(routine));
    if (handle.isRunning()) {
        m_routines.push_back(handle.state());
    }
    return handle;
}

void Component::StopRoutine(const RoutineHandle& handle) {
    handle.stop();
}

void Component::StopAllRoutines() {
    // Routines started while these stop are kept. The list's buffer goes
    // back to the component, so pooled objects that come and go allocate
    // nothing here.
    std::vector<std::weak_ptr<RoutineState>> routines;
    routines.swap(m_routines);
    for (auto& weak : routines) {
        if (auto state = weak.lock()) {
            state->scheduler->stop(*state);
        }
    }
    if (m_routines.empty()) {
        routines.clear();
        m_routines.swap(routines);
    }
}

bool Component::hasRunningRoutines() const {
    return std::any_of(m_routines.begin(), m_routines.end(),
                       [](const auto& weak) { return RoutineHandle(weak).isRunning(); });
}

DelayedCall Component::Invoke(std::function<void()> action, float delaySeconds) {
    return Scheduler::Current().invoke(std::move(action), delaySeconds, this);
}

}  // namespace orchard
