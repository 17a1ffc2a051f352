#pragma once

namespace orchard {

// What a tween animates. The tween reads the start value when it starts
// (`capture`) and writes the value for an eased fraction of the way each
// time it moves. The tween checks its target is alive before either call.
class TweenTrack {
public:
    virtual ~TweenTrack() = default;
    virtual void capture() = 0;
    // `eased` may leave [0, 1] for overshooting eases.
    virtual void apply(float eased) = 0;
    // A track with a timeline of its own reads the tween's time, `local`
    // seconds into the loop, instead.
    virtual void show(double local, float eased) {
        static_cast<void>(local);
        apply(eased);
    }
};

}  // namespace orchard
