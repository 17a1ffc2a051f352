#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Tween.h"

namespace orchard {

// A handle to a sequence: tweens and callbacks laid out on one timeline,
// played and looped as one tween. Built right after creation, before it
// starts; a tween put in a sequence belongs to it and no longer runs, kills
// or completes on its own. Each tween starts (reading its start value) when
// the sequence reaches it. Callbacks and inner OnComplete fire each time the
// sequence plays through them forwards, never on the way back of a yoyo.
//
//     tween::Sequence()
//         .Append(tween::LocalMove(t, up, 0.2f))
//         .Join(tween::Scale(t, 1.2f, 0.2f))
//         .AppendInterval(0.1f)
//         .AppendCallback([this] { land(); });
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::weak_ptr<TweenState> state) : Tween(std::move(state)) {}

    // At the end of the sequence so far.
    Sequence& Append(const Tween& tween);
    // At the same time as the item added last.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atTime, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> action);
    Sequence& InsertCallback(double atTime, std::function<void()> action);

    Sequence& SetDelay(float seconds) {
        Tween::SetDelay(seconds);
        return *this;
    }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        Tween::SetLoops(loops, type);
        return *this;
    }
    Sequence& OnComplete(std::function<void()> action) {
        Tween::OnComplete(std::move(action));
        return *this;
    }
    Sequence& OnUpdate(std::function<void()> action) {
        Tween::OnUpdate(std::move(action));
        return *this;
    }

private:
    // The sequence, if it can still take items.
    std::shared_ptr<TweenState> building() const;
    void add(double position, const Tween& tween);
    void addCallback(double at, std::function<void()> action);
};

}  // namespace orchard
