#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Easing.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Tween.h"

namespace orchard {

class Clock;
class Object;
class TweenState;

// Owns every tween of the running engine and moves them with the engine
// clock. A tween is a pure function of the clock: created at time t0 with a
// delay, it starts at t0 + delay, and at time t it shows its ease at
// (t - start) / duration. Events (a tween starting and reading its start
// value, a sequence callback, a completion) fire at their own moments in
// time order, interleaved with routines by the scheduler, with the clock set
// to each event's moment; at the same moment tweens created earlier go first.
// Creating a manager makes it the current one; destroying it restores the
// previous one.
class TweenManager : public TimedEventSource {
public:
    explicit TweenManager(Clock& clock);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    static TweenManager& Current();

    double nextEventTime() const override;
    // Fires every event due up to `time`, then shows every tween at `time`.
    void advanceTo(double time) override;
    // Shows every tween at the clock's present moment without firing
    // anything. Between events the tweened values are those of the last
    // event or frame end; code that reads positions to decide something
    // calls this first, so it reads them as they are now, whatever the
    // frame rate.
    void sampleNow();
    // An event at `time` is about to read or change the world (a callback,
    // a tween reading its start value): every tween is shown at that moment
    // first. With everything shown, fireAt has done it already; in a
    // simulation the tweens are shown only when something is about to look.
    void observe(double time);

    // Tweens and sequences alive on their own, waiting for their delay or running.
    std::size_t runningCount() const;
    // True while some tween on its own has an end still to come (loops for
    // ever do not count: a hint wiggle never ends).
    bool hasEndingTweens() const;

    Ease defaultEase() const { return m_defaultEase; }
    // For tweens created afterwards.
    void setDefaultEase(Ease ease) { m_defaultEase = ease; }

    // Kills the tweens running on their own whose target is `target`
    // (completing them first with `complete`); returns how many.
    int kill(const Object& target, bool complete);

    // Takes a new tween or sequence, created now.
    Tween add(std::shared_ptr<TweenState> state);
    // The timing or the events of `state` have changed.
    void changed(TweenState& state);

private:
    struct Wake {
        double time;
        std::uint64_t order;
        TweenState* state;
        std::uint32_t version;
        bool operator>(const Wake& o) const {
            return time != o.time ? time > o.time : order > o.order;
        }
    };

    bool isStale(const Wake& wake) const;
    void refresh(TweenState& state) const;
    void pushWake(TweenState& state) const;
    // Drops the earliest wake.
    void popWake() const;
    void flush() const;
    void fireAt(double time);
    void showAll(double time, bool exact);
    // What showAll keeps besides the values: which tweens have started, and
    // up to when their events count as fired.
    void advanceBookkeeping(double time);
    // Frees the tweens that have ended or joined a sequence; given a time,
    // brings the bookkeeping of the others up to it on the same pass.
    void compact(std::optional<double> keepTime = std::nullopt);

    Clock& m_clock;
    std::vector<std::shared_ptr<TweenState>> m_tweens;  // on their own, in creation order
    // The object each of m_tweens was made for, so that kill passes over the
    // others without looking at them.
    std::vector<const Object*> m_targets;
    mutable std::vector<Wake> m_wakes;  // min-heap of next events
    mutable std::vector<TweenState*> m_dirty;
    std::vector<TweenState*> m_due;  // firing now
    double m_reached;                // latest moment advanced to
    double m_shownAt;                // when every tween was last shown
    std::uint64_t m_nextOrder = 0;
    // While above 0 something walks the tweens and compacting must wait.
    int m_walking = 0;
    std::size_t m_compactedSize = 0;  // tweens kept by the last compaction
    Ease m_defaultEase = Ease::OutQuad;
    TweenManager* m_previous;
};

}  // namespace orchard
