/*
 * Queues actions on the dispatcher that was current at construction, through a shared state block
 * that outlives the object, so queued and wrapped callables can still find out that it is gone.
 */
#include "ads/MainThreadHandoff.h"

#include <utility>

#include "platform/engine/Dispatcher.h"

namespace orchard {

MainThreadHandoff::MainThreadHandoff() {
    m_state->dispatcher = &Dispatcher::Current();
}

MainThreadHandoff::~MainThreadHandoff() {
    const std::lock_guard lock(m_state->mutex);
    m_state->dispatcher = nullptr;
}

void MainThreadHandoff::Post(std::function<void()> action) const {
    post(m_state, std::move(action));
}

std::function<void()> MainThreadHandoff::Wrap(std::function<void()> action) const {
    return [state = m_state, action = std::move(action)] { post(state, action); };
}

void MainThreadHandoff::post(const std::shared_ptr<State>& state, std::function<void()> action) {
    const std::lock_guard lock(state->mutex);
    if (!state->dispatcher) {
        return;
    }
    state->dispatcher->Enqueue([state, action = std::move(action)] {
        {
            // Looked at again, since the destructor may have run after the queuing. The lock is
            // dropped before the action, which may itself post or destroy the owner.
            const std::lock_guard inner(state->mutex);
            if (!state->dispatcher) {
                return;
            }
        }
        if (action) {
            action();
        }
    });
}

}  // namespace orchard
