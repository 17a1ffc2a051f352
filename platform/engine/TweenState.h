#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Easing.h"
#include "platform/engine/Object.h"
#include "platform/engine/Tween.h"
#include "platform/engine/TweenTrack.h"

namespace orchard {

class TweenManager;

// The tween manager's record of one tween or sequence.
//
// Times inside are local: 0 is the moment the tween starts, after its delay,
// and a sequence's items sit at local times within one loop. A tween moves
// only when its manager applies it at a local time, and its events (a
// nested tween starting, a sequence callback, a completion) fire only when
// the manager asks for the ones due in a window of engine time. Values are
// pure functions of the local time, so any frame rate gives the same result.
class TweenState {
public:
    using Action = std::shared_ptr<const std::function<void()>>;

    // One entry of a sequence: a nested tween or a callback.
    struct Item {
        double at;  // where it starts within one loop
        std::shared_ptr<TweenState> tween;
        Action callback;
    };

    static constexpr double kNever = std::numeric_limits<double>::infinity();

    TweenManager* manager = nullptr;
    std::uint64_t order = 0;  // creation order, for events at the same moment
    bool isSequence = false;
    double created = 0;  // engine time of creation
    double delay = 0;
    double duration = 0;  // one loop
    int loops = 1;        // -1 forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Linear;
    std::optional<AnimationCurve> curve;
    Action onComplete;
    Action onUpdate;

    // A tween: what it animates, and the object whose death ends it.
    Ref<Object> target;
    std::unique_ptr<TweenTrack> track;
    bool captured = false;  // start value read
    // The track follows the time alone (MoveLegs), so no ease is worked out.
    bool timeOnly = false;

    // A sequence: items ordered by `at`, then by insertion.
    std::vector<Item> items;
    double lastInsert = 0;  // where Join puts the next tween

    TweenState* parent = nullptr;  // the sequence holding this one
    bool started = false;          // reached its start: timing is fixed
    bool killed = false;
    bool completed = false;
    double shown = std::numeric_limits<double>::quiet_NaN();  // local time last applied
    double shownInLoop = std::numeric_limits<double>::quiet_NaN();

    // Kept by the manager for tweens that run on their own.
    double firedUpTo = -kNever;  // events up to this engine time have fired
    double nextTime = kNever;    // engine time of the next pending event
    double nextLocal = kNever;   // the same moment in local time
    std::uint32_t version = 0;   // bumped whenever nextTime is recomputed
    bool dirty = false;          // nextTime needs recomputing
    // Where the manager's lists point at this record: its wakes waiting in
    // the heap, and whether it is on the list of records to recompute.
    std::uint32_t queuedWakes = 0;
    bool listedDirty = false;

    double start() const { return created + delay; }
    bool finished() const { return killed || completed; }
    bool infinite() const { return effectiveLoops() < 0; }
    // All loops, or infinity. Written as the start of the last loop plus one
    // loop: the same sum that places the events of the last loop, so they tie
    // with the end exactly.
    double fullDuration() const {
        const int n = effectiveLoops();
        return n < 0 ? kNever : static_cast<double>(n - 1) * duration + duration;
    }
    double elapsedInLoop() const;
    TweenState& root() {
        TweenState* s = this;
        while (s->parent) {
            s = s->parent;
        }
        return *s;
    }
    const TweenState& root() const { return const_cast<TweenState*>(this)->root(); }

    void insert(Item item);

    // Shows local time `local` (clamped by the caller to [0, fullDuration]).
    // Nested tweens that have not started are left alone, unless
    // `captureOnReach` starts those the time has reached. False when a
    // target it had to move is gone.
    bool apply(double local, bool captureOnReach);
    // Recomputes nextTime/nextLocal: the first pending event after `after`.
    void findNext(double after);
    // Fires, in order, the events due in (after, upTo] engine time. A target
    // found gone kills this tween silently.
    void fire(double after, double upTo);
    // Jumps to the end without inner callbacks and fires OnComplete.
    void complete();

private:
    enum class EventKind { Capture, Callback, Complete };
    struct Event {
        EventKind kind;
        TweenState* node;
        const Item* item;
        double local;  // in the root's local time
        double time;   // engine time
    };
    struct Window {
        double start;  // engine time of the root's local 0
        double after;
        double upTo;
    };

    struct LoopPosition {
        double loop;  // which loop, from 0
        double pos;   // time into it
    };

    int effectiveLoops() const { return duration > 0 ? loops : 1; }
    LoopPosition loopPosition(double local) const;
    // Where in one loop's timeline `local` falls, yoyo loops running back.
    double inLoop(double local) const;
    bool applyTween(double local, bool captureOnReach);
    bool applySequence(double local, bool captureOnReach);
    float eased(float fraction) const;
    template <class Visit>
    bool visitEvents(double offset, bool isRoot, Window& window, Visit& visit);
    void handle(const Event& event);
    static void call(const Action& action);
};

}  // namespace orchard
