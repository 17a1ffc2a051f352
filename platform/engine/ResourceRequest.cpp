/*
 * Copies of a request share one State, so completing one copy is seen through all of them and by a
 * waiting routine.
 */
#include "platform/engine/ResourceRequest.h"

#include "platform/engine/RoutineState.h"
#include "platform/engine/Scheduler.h"

namespace orchard {

ResourceRequest::ResourceRequest(std::string path)
    : m_state(std::make_shared<State>(State{std::move(path), false, std::nullopt})) {}

void ResourceRequest::complete(std::optional<std::string> text) const {
    m_state->text = std::move(text);
    m_state->done = true;
}

void ResourceRequest::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    RoutineState* state = h.promise().state;
    state->current = h;
    // The condition owns a reference to the state, so it stays valid after the request object is
    // gone.
    state->scheduler->wakeWhen(*state, [request = m_state] { return request->done; });
}

}  // namespace orchard
