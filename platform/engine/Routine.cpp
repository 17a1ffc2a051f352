/*
 * Connects coroutines to the Scheduler that resumes them. A routine and the children it awaits
 * share one RoutineState, whose current handle names the innermost one: awaiting a child moves it
 * down, and the child's end moves it back to the parent. Each wait stores its own handle in
 * current before it tells the scheduler what to wait for. The promise needs its state before the
 * body runs, because every await reads it from there.
 */
#include "platform/engine/Routine.h"

#include <exception>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/RoutineState.h"
#include "platform/engine/Scheduler.h"

namespace orchard {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& promise = h.promise();
    RoutineState* state = promise.state;
    // A failed child never resumes its parent; control goes back to whoever resumed the coroutine,
    // as it does when a routine without a parent ends.
    if (promise.continuation && state && !state->failed) {
        state->current = promise.continuation;
        return promise.continuation;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // A failing routine stops (with its parents) instead of taking the game down.
    std::string what = "unknown exception";
    try {
        // Rethrowing the exception in flight lets the handlers below sort it by type.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Error("[ROUTINE] stopped by an exception: " + what);
    if (state) {
        state->failed = true;
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_handle) {
            m_handle.destroy();
        }
        m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) {
        m_handle.destroy();
    }
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
    RoutineState* state = parent.promise().state;
    m_handle.promise().state = state;
    m_handle.promise().continuation = parent;
    state->current = m_handle;
    // The child has been suspended since its creation; returning its handle starts it right away,
    // without waiting for a frame.
    return m_handle;
}

bool RoutineHandle::isRunning() const {
    auto state = m_state.lock();
    return state && !state->finished && !state->stopped;
}

void RoutineHandle::stop() const {
    if (auto state = m_state.lock()) {
        state->scheduler->stop(*state);
    }
}

void RoutineHandle::await_suspend(std::coroutine_handle<Routine::promise_type> waiter) const {
    RoutineState* self = waiter.promise().state;
    self->current = waiter;
    // await_ready has just found the routine running, so lock() yields a state; a direct call
    // would need the same check.
    self->scheduler->join(*self, *m_state.lock());
}

namespace wait {

void seconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    RoutineState* state = h.promise().state;
    state->current = h;
    // Negative and NaN durations count as zero, but the routine still suspends and goes through
    // the scheduler.
    state->scheduler->wakeAt(*state, state->scheduler->now() + (s > 0 ? s : 0));
}

void frame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    RoutineState* state = h.promise().state;
    state->current = h;
    state->scheduler->wakeNextFrame(*state);
}

void until::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    RoutineState* state = h.promise().state;
    state->current = h;
    state->scheduler->wakeWhen(*state, pred);
}

}  // namespace wait

}  // namespace orchard
