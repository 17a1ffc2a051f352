#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Easing.h"

namespace orchard {

class AnimationCurve;
class TweenState;

// How a looping tween starts its next loop: from the start again, or back
// the way it came.
enum class LoopType { Restart, Yoyo };

// How a path tween runs through its points.
enum class PathType { Linear, CatmullRom };

// A checked handle to a tween or a sequence. Copies refer to the same tween.
// An empty handle, or one whose tween was killed, completed or lost its
// target, ignores every call and reads as inactive.
//
// Modifiers return the handle so they chain at creation:
//
//     tween::LocalMove(piece.transform(), cell, 0.3f)
//         .SetEase(Ease::OutBack)
//         .OnComplete([this] { onLanded(); });
//
// Timing (delay, loops) is fixed once the tween has started or been put in
// a sequence.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenState> state) : m_state(std::move(state)) {}

    Tween& SetEase(Ease ease);
    // The curve's keys span the tween: its first key is the start, its last
    // the end.
    Tween& SetEase(const AnimationCurve& curve);
    Tween& SetDelay(float seconds);
    // `loops` -1 repeats forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& OnComplete(std::function<void()> action);
    // Called each time the tween has moved.
    Tween& OnUpdate(std::function<void()> action);

    // Stops the tween where it is, firing nothing; with `complete` it jumps
    // to the end first and fires OnComplete.
    void Kill(bool complete = false) const;
    // Jumps to the end and fires OnComplete once (a sequence's inner
    // callbacks are skipped). An endless tween ends at the end of a loop.
    void Complete() const;

    bool IsActive() const;
    // Tweens never pause, so this is IsActive.
    bool IsPlaying() const;
    // Seconds; infinity for endless loops.
    float Duration(bool includeLoops = true) const;
    // Seconds played since the start (after the delay).
    float Elapsed(bool includeLoops = true) const;

    const std::weak_ptr<TweenState>& state() const { return m_state; }

protected:
    // The state, unless the tween is gone or finished.
    std::shared_ptr<TweenState> live() const;

private:
    std::weak_ptr<TweenState> m_state;
};

}  // namespace orchard
