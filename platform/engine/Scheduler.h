#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace orchard {

class Clock;
struct RoutineState;

// Something with timed events of its own (the tweens) that must interleave
// with routine wake-ups in time order.
class TimedEventSource {
public:
    virtual ~TimedEventSource() = default;
    // Earliest pending event, or infinity.
    virtual double nextEventTime() const = 0;
    // Advances to `time`, firing every event due up to it in time order.
    virtual void advanceTo(double time) = 0;
};

// Runs routines and delayed calls.
//
// The frame order, fixed for the whole game (Engine::step):
//   1. input: the backend's events become this frame's touches and keys;
//   2. main-thread dispatcher: actions queued by other threads, then the
//      asynchronous resource loads that finished;
//   3. Update: Start (once) then Update of every enabled component on an
//      active object, in the order the components were added;
//   4. routines and delayed calls: every timed wake-up due by the end of the
//      frame, in time order (at equal times in the order they were
//      scheduled; routines and delayed calls before tween events), each
//      run with the clock at its own moment; tween callbacks due in between
//      run at their moments too. Then routines waiting a frame, then those
//      waiting until a condition, then wake-ups these scheduled for now;
//   5. tweens: every running tween is set to the end of the frame;
//   6. late destruction: OnDestroy and freeing of everything destroyed,
//      then a pending scene load;
//   7. render.
class Scheduler {
public:
    explicit Scheduler(Clock& clock);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    static Scheduler& Current();

    // Starts `routine` and runs it until its first wait. While it still
    // runs after that, its record comes back pinned for the caller (who
    // unpins it when done with it); null when it has already ended.
    RoutineState* start(Routine routine);
    RoutineHandle handle(const RoutineState& state) const;
    DelayedCall invoke(std::function<void()> action, float delaySeconds, Component* owner);
    void stop(RoutineState& state);

    // Step 4 of the frame order, up to the frame's end time.
    void runUntil(double frameTime);

    void setTweenSource(TimedEventSource* source) { m_tweens = source; }
    // The next moment at which anything timed happens (routine, delayed
    // call, tween event); infinity when nothing is pending.
    double nextWakeTime() const;
    // True when some routine waits for a frame or a condition.
    bool hasFrameWaiters() const { return !m_frameWaiters.empty() || !m_untilWaiters.empty(); }
    std::size_t runningCount() const { return m_running; }
    // True while a routine or delayed call waits for a moment still to come.
    bool hasTimers() const { return !m_timers.empty(); }

    // Used by the awaitables.
    void wakeAt(RoutineState& state, double time);
    void wakeNextFrame(RoutineState& state);
    void wakeWhen(RoutineState& state, std::function<bool()> pred);
    void join(RoutineState& waiter, RoutineState& target);
    double now() const;
    // A raw pointer to a record (a wake-up, a wait, a joiner, a component's
    // list) pins it; the last unpin of an ended routine lets the record go.
    void pin(RoutineState& state);
    void unpin(RoutineState& state);

    static constexpr double kNever = std::numeric_limits<double>::infinity();

private:
    // A heap entry: small, so the heap moves little. A routine wake-up
    // names its routine (pinned while the entry lives); a delayed call
    // names its slot in m_calls.
    struct Timer {
        double time;
        std::uint64_t seq;
        RoutineState* routine;
        std::uint32_t call;
        bool operator>(const Timer& o) const {
            return time != o.time ? time > o.time : seq > o.seq;
        }
    };
    struct Call {
        std::function<void()> action;
        std::shared_ptr<bool> cancelled;
        Ref<Component> owner;
        bool owned = false;
    };
    struct FrameWaiter {
        RoutineState* routine;
        std::int64_t frame;  // the frame the wait began in
    };
    struct UntilWaiter {
        RoutineState* routine;
        std::function<bool()> pred;
    };

    void runTimed(double frameTime);
    void fire(const Timer& timer);
    void resume(RoutineState& state);
    void finish(RoutineState& state);
    void release(RoutineState& state);
    void push(double time, RoutineState* routine, std::uint32_t call);
    void drop(RoutineState& state);

    Clock& m_clock;
    TimedEventSource* m_tweens = nullptr;
    // A min-heap on (time, seq).
    std::vector<Timer> m_timers;
    std::vector<Call> m_calls;
    std::vector<std::uint32_t> m_freeCalls;
    std::vector<FrameWaiter> m_frameWaiters;
    std::vector<FrameWaiter> m_frameWaitersRun;  // reused by runUntil
    std::vector<UntilWaiter> m_untilWaiters;
    std::vector<UntilWaiter> m_untilWaitersRun;  // reused by runUntil
    // Every record the scheduler holds: running routines, and ended ones
    // that something still points at. Each knows its place here.
    std::vector<std::shared_ptr<RoutineState>> m_held;
    std::size_t m_running = 0;
    std::uint64_t m_seq = 0;
    Scheduler* m_previous;
};

}  // namespace orchard
