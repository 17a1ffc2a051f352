/*
 * Ties routines to the component that starts them. StartRoutine keeps a raw pointer to each state,
 * and each pointer is given up with one unpin: at a later start once the routine has ended, in
 * StopAllRoutines, or in the destructor.
 */
#include "platform/engine/Component.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/RoutineState.h"
#include "platform/engine/Scheduler.h"

namespace orchard {

namespace {

bool ended(const RoutineState& state) {
    return state.stopped || state.finished;
}

}  // namespace

Component::~Component() {
    for (RoutineState* state : m_routines) {
        state->scheduler->unpin(*state);
    }
}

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
    // Ended states are swept out here, so the list does not grow with every start.
    std::erase_if(m_routines, [](RoutineState* state) {
        if (ended(*state)) {
            state->scheduler->unpin(*state);
            return true;
        }
        return false;
    });
    Scheduler& scheduler = Scheduler::Current();
    // The routine's first stretch runs inside this call and may change m_routines, so hold no
    // iterator or reference into the list across it.
    RoutineState* state = scheduler.start(std::move(routine));
    if (!state) {
        return {};
    }
    m_routines.push_back(state);
    return scheduler.handle(*state);
}

void Component::StopRoutine(const RoutineHandle& handle) {
    handle.stop();
}

void Component::StopAllRoutines() {
    // Routines started while these stop are kept. The list's buffer goes
    // back to the component, so pooled objects that come and go allocate
    // nothing here.
    std::vector<RoutineState*> routines;
    routines.swap(m_routines);
    for (RoutineState* state : routines) {
        // Stop comes before unpin, because the pin is what keeps the state for this call.
        state->scheduler->stop(*state);
        state->scheduler->unpin(*state);
    }
    // A list that has gained routines keeps its own buffer; swapping would lose them.
    if (m_routines.empty()) {
        routines.clear();
        m_routines.swap(routines);
    }
}

bool Component::hasRunningRoutines() const {
    // Ended states may still be listed, so a non-empty list proves nothing.
    return std::any_of(m_routines.begin(), m_routines.end(),
                       [](const RoutineState* state) { return !ended(*state); });
}

DelayedCall Component::Invoke(std::function<void()> action, float delaySeconds) {
    return Scheduler::Current().invoke(std::move(action), delaySeconds, this);
}

}  // namespace orchard
