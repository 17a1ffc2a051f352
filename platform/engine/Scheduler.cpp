/*
 * Turns routine waits and delayed calls into one ordered run of wake-ups. Records live in m_held
 * and are kept by pins: a wait adds one, and the wake-up that ends it takes it off again. Timed
 * waits and delayed calls share a heap, which runTimed merges with the tween source's events,
 * while frame and condition waits sit in lists that runUntil walks. Routine code is entered only
 * through resume, whose callers hold a pin because it reads the record again afterwards.
 */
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
    // Coroutines still suspended are destroyed here without waking their joiners.
    for (const auto& state : m_held) {
        if (state->top) {
            state->top.destroy();
            state->top = {};
        }
    }
    // Puts back the scheduler that was current at construction, so nested schedulers must be
    // destroyed in reverse order.
    s_current = m_previous;
}

Scheduler& Scheduler::Current() {
    assert(s_current && "no engine is running");
    return *s_current;
}

double Scheduler::now() const {
    return m_clock.now();
}

RoutineState* Scheduler::start(Routine routine) {
    if (!routine.valid()) {
        return nullptr;
    }
    auto state = std::allocate_shared<RoutineState>(PoolAllocator<RoutineState>());
    RoutineState& raw = *state;
    raw.scheduler = this;
    raw.top = routine.release();
    raw.current = raw.top;
    raw.top.promise().state = &raw;
    // The index the record gets from the push_back below; handle and drop find it by this number.
    raw.held = m_held.size();
    m_held.push_back(std::move(state));
    ++m_running;
    pin(raw);  // held through its first run, then by the caller
    resume(raw);
    // resume has already released a routine that ended in its first run, so this unpin may drop
    // the record; raw must not be used after it.
    if (raw.stopped || raw.finished) {
        unpin(raw);
        return nullptr;
    }
    return &raw;
}

RoutineHandle Scheduler::handle(const RoutineState& state) const {
    return RoutineHandle(m_held[state.held]);
}

DelayedCall Scheduler::invoke(std::function<void()> action, float delaySeconds, Component* owner) {
    auto cancelled = std::allocate_shared<bool>(PoolAllocator<bool>(), false);
    std::uint32_t slot;
    if (m_freeCalls.empty()) {
        slot = static_cast<std::uint32_t>(m_calls.size());
        m_calls.emplace_back();
    } else {
        slot = m_freeCalls.back();
        m_freeCalls.pop_back();
    }
    // The separate owner flag lets fire tell a call made without an owner from one whose owner has
    // since gone.
    m_calls[slot] = Call{std::move(action), cancelled, Ref<Component>(owner), owner != nullptr};
    // A negative delay counts as zero. Even then the action waits in the heap and never runs
    // inside invoke.
    push(now() + std::max(0.0f, delaySeconds), nullptr, slot);
    return DelayedCall(std::move(cancelled));
}

void Scheduler::push(double time, RoutineState* routine, std::uint32_t call) {
    // The sequence number breaks ties: of two entries due at 2.0, the one pushed first fires
    // first.
    m_timers.push_back(Timer{time, m_seq++, routine, call});
    std::push_heap(m_timers.begin(), m_timers.end(), std::greater<>());
}

void Scheduler::wakeAt(RoutineState& state, double time) {
    // An ended routine has no top, so it gets neither a pin nor a timer. The other wait methods
    // use the same test.
    if (state.top) {
        pin(state);
        push(time, &state, 0);
    }
}

void Scheduler::wakeNextFrame(RoutineState& state) {
    if (state.top) {
        pin(state);
        m_frameWaiters.push_back({&state, m_clock.frameCount()});
    }
}

void Scheduler::wakeWhen(RoutineState& state, std::function<bool()> pred) {
    if (state.top) {
        pin(state);
        m_untilWaiters.push_back({&state, std::move(pred)});
    }
}

void Scheduler::join(RoutineState& waiter, RoutineState& target) {
    if (waiter.top) {
        pin(waiter);
        target.joiners.push_back(&waiter);
    }
}

void Scheduler::pin(RoutineState& state) {
    ++state.pins;
}

void Scheduler::unpin(RoutineState& state) {
    // A live routine may have no pins at all; its record goes only once the coroutine is destroyed
    // too.
    if (--state.pins == 0 && !state.top) {
        drop(state);
    }
}

void Scheduler::drop(RoutineState& state) {
    const std::size_t at = state.held;
    // Fills the gap with the last record. With A, B, C at 0, 1, 2, dropping A moves C to 0 and
    // sets its held to 0. The local pointer keeps the dropped record until the list is whole
    // again.
    const std::shared_ptr<RoutineState> gone = std::move(m_held[at]);
    if (at + 1 != m_held.size()) {
        m_held[at] = std::move(m_held.back());
        m_held[at]->held = at;
    }
    m_held.pop_back();
}

void Scheduler::stop(RoutineState& state) {
    if (state.stopped || state.finished) {
        return;
    }
    state.stopped = true;
    // A coroutine may be destroyed only while suspended, so one that stops itself must first
    // return to resume.
    if (!state.running) {
        release(state);
    }
    // A running routine is released when it next suspends (see resume).
}

void Scheduler::resume(RoutineState& state) {
    // Wake-ups are not removed when a routine stops; they still arrive and end here.
    if (state.stopped || state.finished) {
        return;
    }
    state.running = true;
    state.current.resume();
    state.running = false;
    // A failure counts as a stop, so finished stays false. The end of top is tested before
    // stopped, so a routine that stops itself and then runs to its end is marked finished as well.
    if (state.failed) {
        state.stopped = true;
        release(state);
    } else if (state.top.done()) {
        finish(state);
    } else if (state.stopped) {
        release(state);
    }
}

void Scheduler::finish(RoutineState& state) {
    state.finished = true;
    release(state);
}

void Scheduler::release(RoutineState& state) {
    pin(state);  // kept while its joiners are woken
    if (state.top) {
        state.top.destroy();
        state.top = {};
    }
    --m_running;
    // Whoever awaited this routine goes on now, in this same step.
    std::vector<RoutineState*> joiners;
    joiners.swap(state.joiners);
    for (RoutineState* joiner : joiners) {
        // A joiner that has itself ended is skipped by wakeAt, and the unpin, which gives back the
        // pin taken by join, may then drop its record.
        wakeAt(*joiner, now());
        unpin(*joiner);
    }
    unpin(state);
}

void Scheduler::fire(const Timer& timer) {
    if (timer.routine) {
        resume(*timer.routine);
        unpin(*timer.routine);
        return;
    }
    // The call is moved out and its slot freed before the action runs, because the action may call
    // invoke, which can reuse the slot or reallocate m_calls.
    Call call = std::move(m_calls[timer.call]);
    m_freeCalls.push_back(timer.call);
    if (*call.cancelled || (call.owned && !call.owner)) {
        return;
    }
    *call.cancelled = true;  // fired: no longer pending
    call.action();
}

// Picks the earliest event again after each one, so work scheduled on the way still falls in
// order. With a frame ending at 1.0, a tween event at 0.3 and a timer at 0.4, the tweens advance
// first, then the timer fires; if it schedules a wake-up for 0.6, that runs in this call too.
void Scheduler::runTimed(double frameTime) {
    for (;;) {
        const double tweenTime = m_tweens ? m_tweens->nextEventTime() : kNever;
        const double timerTime = m_timers.empty() ? kNever : m_timers.front().time;
        if (timerTime <= tweenTime) {
            if (timerTime > frameTime) {
                return;
            }
            std::pop_heap(m_timers.begin(), m_timers.end(), std::greater<>());
            // Copied and popped before firing, since fire may push new timers into the same
            // vector.
            const Timer timer = m_timers.back();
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
    if (m_frameWaiters.empty() && m_untilWaiters.empty()) {
        return;  // nothing below could run, nor schedule anything for now
    }

    // A frame wait begun in this very frame lasts until the next one. The
    // lists being walked reuse a spare buffer, so a frame allocates nothing.
    std::vector<FrameWaiter> frameWaiters = std::move(m_frameWaitersRun);
    // Waits begun by the routines resumed below go into the emptied member list, so they don't
    // disturb this walk.
    frameWaiters.swap(m_frameWaiters);
    for (const FrameWaiter& waiter : frameWaiters) {
        if (waiter.frame == m_clock.frameCount()) {
            m_frameWaiters.push_back(waiter);
        } else {
            resume(*waiter.routine);
            unpin(*waiter.routine);
        }
    }
    frameWaiters.clear();
    m_frameWaitersRun = std::move(frameWaiters);

    std::vector<UntilWaiter> untilWaiters = std::move(m_untilWaitersRun);
    untilWaiters.swap(m_untilWaiters);
    for (UntilWaiter& waiter : untilWaiters) {
        RoutineState& state = *waiter.routine;
        // The condition of an ended routine is not called again, as it may refer to locals of the
        // destroyed coroutine.
        if (state.stopped || state.finished) {
            unpin(state);
        } else if (waiter.pred()) {
            resume(state);
            unpin(state);
        } else {
            m_untilWaiters.push_back(std::move(waiter));
        }
    }
    untilWaiters.clear();
    m_untilWaitersRun = std::move(untilWaiters);

    // Catches what the two walks scheduled for this moment, such as joiners of a routine that just
    // ended. It can set the clock back to an event's time, hence the setNow after it.
    runTimed(frameTime);
    m_clock.setNow(frameTime);
}

// Frame and condition waits are not counted here; hasFrameWaiters reports those.
double Scheduler::nextWakeTime() const {
    const double timerTime = m_timers.empty() ? kNever : m_timers.front().time;
    const double tweenTime = m_tweens ? m_tweens->nextEventTime() : kNever;
    return std::min(timerTime, tweenTime);
}

}  // namespace orchard
