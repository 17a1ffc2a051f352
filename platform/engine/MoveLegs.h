#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/BlockPool.h"
#include "platform/engine/Easing.h"
#include "platform/engine/Vec2.h"

namespace orchard {

// Straight legs of a transform's local position, one after another with
// pauses between: a piece falling cell by cell, then bouncing. Played as one
// tween (tween::LocalMoveLegs), the legs show at every moment the positions
// that LocalMove and LocalMoveY tweens appended to a sequence, with
// AppendInterval for the pauses, would show, from the same arithmetic; but
// they cost one tween's bookkeeping and two events (start and end) instead
// of a dozen tweens with an event each.
class MoveLegs {
public:
    void pause(float seconds);
    // A leg of LocalMove: both coordinates.
    void move(Vec2 to, float duration, Ease ease);
    // A leg of LocalMoveY: the height only.
    void moveY(float y, float duration, Ease ease);

    // Room for `legs` legs, so building them allocates once.
    void reserve(std::size_t legs) { m_legs.reserve(legs); }

    bool empty() const { return m_legs.empty(); }
    // The length so far, where the next leg or pause begins.
    double duration() const { return m_duration; }

    // Where the first leg starts from; each later leg starts where the
    // legs before it leave the position at its start.
    void start(Vec2 from);
    // `position` with the coordinates the legs have reached by `local`
    // (seconds from the start) set as they are then.
    Vec2 at(double local, Vec2 position) const;

private:
    struct Leg {
        double at;
        double duration;
        Ease ease;
        Vec2 to;
        bool heightOnly;
        Vec2 from;
        Vec2 end;  // where it leaves the position, set by start()
    };

    // `c` seconds into the leg, within [0, its duration].
    static Vec2 valueAt(const Leg& leg, double c);
    // At `local`, taking a leg that is over from its end.
    static Vec2 reached(const Leg& leg, double local);

    // Falls come and go all the time: their legs live in the block pool.
    std::vector<Leg, PoolAllocator<Leg>> m_legs;
    double m_duration = 0;
    bool m_started = false;  // the legs know where they start and end
};

}  // namespace orchard
