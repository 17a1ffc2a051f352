/*
 * Lays tweens and callbacks out at absolute positions on a sequence's timeline. The public methods
 * mostly choose a position, and add and addCallback place the item once building has confirmed
 * that the sequence can still grow. The duration is kept at the furthest end so far and lastInsert
 * at the latest item's position, which later Append and Join calls read. The manager is told after
 * each change.
 */
#include "platform/engine/Sequence.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/TweenManager.h"
#include "platform/engine/TweenState.h"

namespace orchard {

std::shared_ptr<TweenState> Sequence::building() const {
    auto state = live();
    if (state && (state->parent || state->root().started)) {
        Log::Warning("[TWEEN] a sequence that has started or is nested takes no more items");
        return nullptr;
    }
    return state;
}

void Sequence::add(double position, const Tween& tween) {
    auto sequence = building();
    if (!sequence) {
        return;
    }
    auto child = tween.state().lock();
    if (!child || child->finished()) {
        Log::Warning("[TWEEN] nothing added to the sequence: the tween is gone");
        return;
    }
    // The last test keeps a sequence from being added to itself.
    if (child->parent || child->started || child.get() == &sequence->root()) {
        Log::Warning("[TWEEN] a tween that has started or is in a sequence cannot be added");
        return;
    }
    if (child->infinite()) {
        Log::Warning("[TWEEN] endless loops inside a sequence play once");
        // Must come before fullDuration is read below, which then measures a single play.
        child->loops = 1;
    }
    // The child's own delay moves its start but not lastInsert. Appended at 1.0 with a delay of
    // 0.5 and a full duration of 2, it starts at 1.5 and ends at 3.5, while a following Join goes
    // to 1.0.
    const double at = position + child->delay;
    child->parent = sequence.get();
    sequence->duration = std::max(sequence->duration, at + child->fullDuration());
    sequence->lastInsert = position;
    sequence->insert({at, std::move(child), nullptr});
    sequence->manager->changed(*sequence);
}

Sequence& Sequence::Append(const Tween& tween) {
    if (auto state = live()) {
        add(state->duration, tween);
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto state = live()) {
        add(state->lastInsert, tween);
    }
    return *this;
}

Sequence& Sequence::Insert(float atTime, const Tween& tween) {
    add(std::max(0.0f, atTime), tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto sequence = building()) {
        // A Join after an interval starts together with the gap: from a duration of 1.0, an
        // interval of 0.5 leaves lastInsert at 1.0 and the duration at 1.5.
        sequence->lastInsert = sequence->duration;
        sequence->duration += std::max(0.0f, seconds);
        sequence->manager->changed(*sequence);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> action) {
    if (auto state = live()) {
        addCallback(state->duration, std::move(action));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(double atTime, std::function<void()> action) {
    addCallback(std::max(0.0, atTime), std::move(action));
    return *this;
}

void Sequence::addCallback(double at, std::function<void()> action) {
    auto sequence = building();
    if (!sequence || !action) {
        return;
    }
    // A callback takes no time, so it lengthens the sequence only when placed beyond its end.
    sequence->duration = std::max(sequence->duration, at);
    sequence->lastInsert = at;
    sequence->insert(
        {at, nullptr, std::make_shared<const std::function<void()>>(std::move(action))});
    sequence->manager->changed(*sequence);
}

}  // namespace orchard
