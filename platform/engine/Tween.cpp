/*
 * Carries out calls on a tween through a weak reference to its TweenState. Setters and controls
 * first ask live for the state and do nothing when there is none, so chained calls still work on a
 * tween that has ended. Changes to delay, loops and the completion callback are also reported to
 * the manager. Duration and Elapsed lock the state directly, so they can still answer for a
 * finished tween while its state exists.
 */
#include "platform/engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/BlockPool.h"
#include "platform/engine/Log.h"
#include "platform/engine/TweenManager.h"
#include "platform/engine/TweenState.h"

namespace orchard {

namespace {

// Delay and loops shape where a tween's events fall; they are fixed once it
// has started or been put in a sequence.
bool timingLocked(const TweenState& state, const char* what) {
    if (state.parent || state.root().started) {
        Log::Warning(std::string("[TWEEN] ") + what +
                     " ignored: the tween has started or is in a sequence");
        return true;
    }
    return false;
}

TweenState::Action makeAction(std::function<void()> action) {
    // An empty function becomes null, so setting one clears the earlier callback.
    return action ? std::allocate_shared<const std::function<void()>>(
                        PoolAllocator<std::function<void()>>(), std::move(action))
                  : nullptr;
}

}  // namespace

std::shared_ptr<TweenState> Tween::live() const {
    auto state = m_state.lock();
    // The root is asked, not the tween itself: a tween inside a sequence stays live until the
    // whole sequence has finished, even after its own part has played.
    return state && !state->root().finished() ? state : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto state = live()) {
        if (state->isSequence) {
            Log::Warning("[TWEEN] SetEase ignored: a sequence plays its tweens at their own eases");
        } else {
            state->ease = ease;
            // Drops a curve set earlier, so that the ease chosen last applies.
            state->curve.reset();
        }
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    if (auto state = live()) {
        if (state->isSequence) {
            Log::Warning("[TWEEN] SetEase ignored: a sequence plays its tweens at their own eases");
        } else {
            state->curve = curve;
        }
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto state = live(); state && !timingLocked(*state, "SetDelay")) {
        state->delay = std::max(0.0f, seconds);
        state->manager->changed(*state);
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto state = live(); state && !timingLocked(*state, "SetLoops")) {
        // Any negative count is stored as -1, and 0 becomes 1, so -5 gives -1 and 3 stays 3.
        state->loops = loops < 0 ? -1 : std::max(1, loops);
        state->loopType = type;
        state->manager->changed(*state);
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
    if (auto state = live()) {
        // Replaces the earlier callback; callbacks do not add up.
        state->onComplete = makeAction(std::move(action));
        state->manager->changed(*state);
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> action) {
    if (auto state = live()) {
        state->onUpdate = makeAction(std::move(action));
    }
    return *this;
}

void Tween::Kill(bool complete) const {
    auto state = live();
    if (!state) {
        return;
    }
    if (state->parent) {
        Log::Warning("[TWEEN] Kill ignored: the tween belongs to a sequence; kill the sequence");
        return;
    }
    if (complete) {
        // Completion comes before the killed mark. The local shared_ptr keeps the state alive
        // meanwhile, even if a callback run by it lets go of the tween elsewhere.
        state->complete();
    }
    // Only marks the tween; from now on live returns null for every handle to it.
    state->killed = true;
}

void Tween::Complete() const {
    auto state = live();
    if (!state) {
        return;
    }
    if (state->parent) {
        Log::Warning(
            "[TWEEN] Complete ignored: the tween belongs to a sequence; complete the sequence");
        return;
    }
    state->complete();
}

bool Tween::IsActive() const {
    return live() != nullptr;
}

bool Tween::IsPlaying() const {
    // A tween that has not started yet, for example during its delay, counts as playing too.
    return IsActive();
}

float Tween::Duration(bool includeLoops) const {
    auto state = m_state.lock();
    if (!state) {
        return 0.0f;
    }
    // With includeLoops the figure comes from fullDuration, otherwise it is the length of one
    // loop.
    return static_cast<float>(includeLoops ? state->fullDuration() : state->duration);
}

float Tween::Elapsed(bool includeLoops) const {
    auto state = m_state.lock();
    if (!state) {
        return 0.0f;
    }
    if (!includeLoops) {
        return static_cast<float>(state->elapsedInLoop());
    }
    // A NaN in shown, meaning no time has been shown yet, is reported as 0.
    return std::isnan(state->shown) ? 0.0f : static_cast<float>(state->shown);
}

}  // namespace orchard
