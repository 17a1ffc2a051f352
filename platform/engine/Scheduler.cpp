#include "platform/engine/Scheduler.h"

#include <algorithm>
#include <cassert>
#include <memory>

#include "platform/engine/BlockPool.h"
#include "platform/engine/Clock.h"
#include "platform/engine/RoutineState.h"

namespace orchard {

namespace {
Scheduler* s_current = nullptr;
}

Scheduler::Scheduler(Clock& clock) : m_clock(clock), m_previous(s_current) {
    s_current = this;
}

Scheduler::~Scheduler() {
    for (auto& [raw, state] : m_states) {
        if (state->top) {
            state->top.destroy();
            state->top = {};
        }
    }
    s_current = m_previous;
}

Scheduler& Scheduler::Current() {
    assert(s_current && "no engine is running");
    return *s_current;
}

double Scheduler::now() const {
    return m_clock.now();
}

RoutineHandle Scheduler::start(Routine routine, Component* owner) {
    if (!routine.valid()) {
        return {};
    }
    auto state = std::allocate_shared<RoutineState>(PoolAllocator<RoutineState>());
    state->scheduler = this;
    state->top = routine.release();
    state->current = state->top;
    state->top.promise().state = state.get();
    state->owner = owner;
    m_states.emplace(state.get(), state);
    RoutineHandle handle(state);
    resume(state);
    return handle;
}

DelayedCall Scheduler::invoke(std::function<void()> action, float delaySeconds, Component* owner) {
    auto cancelled = std::make_shared<bool>(false);
    push(Timer{now() + std::max(0.0f, delaySeconds),
               0,
               {},
               std::move(action),
               cancelled,
               Ref<Component>(owner),
               owner != nullptr});
    return DelayedCall(cancelled);
}

void Scheduler::push(Timer timer) {
    timer.seq = m_seq++;
    m_timers.push_back(std::move(timer));
    std::push_heap(m_timers.begin(), m_timers.end(), std::greater<>());
}

void Scheduler::wakeAt(RoutineState& state, double time) {
    auto it = m_states.find(&state);
    if (it != m_states.end()) {
        push(Timer{time, 0, it->second, {}, {}, {}, false});
    }
}

void Scheduler::wakeNextFrame(RoutineState& state) {
    auto it = m_states.find(&state);
    if (it != m_states.end()) {
        m_frameWaiters.push_back({it->second, m_clock.frameCount()});
    }
}

void Scheduler::wakeWhen(RoutineState& state, std::function<bool()> pred) {
    auto it = m_states.find(&state);
    if (it != m_states.end()) {
        m_untilWaiters.push_back({it->second, std::move(pred)});
    }
}

void Scheduler::join(RoutineState& waiter, RoutineState& target) {
    auto it = m_states.find(&waiter);
    if (it != m_states.end()) {
        target.joiners.push_back(it->second);
    }
}

void Scheduler::stop(RoutineState& state) {
    if (state.stopped || state.finished) {
        return;
    }
    state.stopped = true;
    if (!state.running) {
        release(state);
    }
    // A running routine is released when it next suspends (see resume).
}

void Scheduler::resume(const std::shared_ptr<RoutineState>& state) {
    if (state->stopped || state->finished) {
        return;
    }
    state->running = true;
    state->current.resume();
    state->running = false;
    if (state->failed) {
        state->stopped = true;
        release(*state);
    } else if (state->top.done()) {
        finish(*state);
    } else if (state->stopped) {
        release(*state);
    }
}

void Scheduler::finish(RoutineState& state) {
    state.finished = true;
    release(state);
}

void Scheduler::release(RoutineState& state) {
    if (state.top) {
        state.top.destroy();
        state.top = {};
    }
    // Whoever awaited this routine goes on now, in this same step.
    for (auto& joiner : state.joiners) {
        if (auto waiter = joiner.lock()) {
            wakeAt(*waiter, now());
        }
    }
    state.joiners.clear();
    m_states.erase(&state);
}

void Scheduler::fire(Timer& timer) {
    if (!timer.action) {
        if (auto state = timer.routine.lock()) {
            resume(state);
        }
        return;
    }
    if (*timer.cancelled || (timer.owned && !timer.owner)) {
        return;
    }
    *timer.cancelled = true;  // fired: no longer pending
    timer.action();
}

void Scheduler::runTimed(double frameTime) {
    for (;;) {
        const double tweenTime = m_tweens ? m_tweens->nextEventTime() : kNever;
        const double timerTime = m_timers.empty() ? kNever : m_timers.front().time;
        if (timerTime <= tweenTime) {
            if (timerTime > frameTime) {
                return;
            }
            std::pop_heap(m_timers.begin(), m_timers.end(), std::greater<>());
            Timer timer = std::move(m_timers.back());
            m_timers.pop_back();
            m_clock.setNow(timer.time);
            fire(timer);
        } else {
            if (tweenTime > frameTime) {
                return;
            }
            m_clock.setNow(tweenTime);
            m_tweens->advanceTo(tweenTime);
        }
    }
}

void Scheduler::runUntil(double frameTime) {
    runTimed(frameTime);
    m_clock.setNow(frameTime);

    // A frame wait begun in this very frame lasts until the next one.
    std::vector<FrameWaiter> frameWaiters;
    frameWaiters.swap(m_frameWaiters);
    for (auto& waiter : frameWaiters) {
        if (waiter.frame == m_clock.frameCount()) {
            m_frameWaiters.push_back(std::move(waiter));
        } else if (auto state = waiter.routine.lock()) {
            resume(state);
        }
    }

    std::vector<UntilWaiter> untilWaiters;
    untilWaiters.swap(m_untilWaiters);
    for (auto& waiter : untilWaiters) {
        auto state = waiter.routine.lock();
        if (!state || state->stopped) {
            continue;
        }
        if (waiter.pred()) {
            resume(state);
        } else {
            m_untilWaiters.push_back(std::move(waiter));
        }
    }

    runTimed(frameTime);
    m_clock.setNow(frameTime);
}

double Scheduler::nextWakeTime() const {
    const double timerTime = m_timers.empty() ? kNever : m_timers.front().time;
    const double tweenTime = m_tweens ? m_tweens->nextEventTime() : kNever;
    return std::min(timerTime, tweenTime);
}

}  // namespace orchard
