#include "platform/engine/TweenState.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/TweenManager.h"

namespace orchard {

double TweenState::elapsedInLoop() const {
    return std::isnan(shown) ? 0 : loopPosition(shown).pos;
}

void TweenState::insert(Item item) {
    auto it = std::upper_bound(items.begin(), items.end(), item.at,
                               [](double at, const Item& i) { return at < i.at; });
    items.insert(it, std::move(item));
}

TweenState::LoopPosition TweenState::loopPosition(double local) const {
    const double d = duration;
    if (d <= 0) {
        return {0, 0};
    }
    if (!infinite() && local >= fullDuration()) {
        return {static_cast<double>(effectiveLoops() - 1), d};
    }
    // Strictly inside the first loop the quotient stays below one, so the
    // position is the time itself.
    if (local > 0 && local < d && std::isfinite(d)) {
        return {0, local};
    }
    const double loop = std::floor(local / d);
    const double pos = std::clamp(local - loop * d, 0.0, d);
    // The moment a loop restarts still shows the end of the loop before, so
    // callbacks at the end of a loop see it finished.
    if (pos == 0 && loop > 0) {
        return {loop - 1, d};
    }
    return {loop, pos};
}

double TweenState::inLoop(double local) const {
    const LoopPosition at = loopPosition(local);
    const bool backwards =
        loopType == LoopType::Yoyo && static_cast<std::int64_t>(at.loop) % 2 == 1;
    return backwards ? duration - at.pos : at.pos;
}

float TweenState::eased(float fraction) const {
    if (!curve) {
        return Evaluate(ease, fraction);
    }
    const auto& keys = curve->keys();
    if (keys.empty()) {
        return 0.0f;
    }
    const float first = keys.front().time;
    return curve->Evaluate(first + fraction * (keys.back().time - first));
}

bool TweenState::apply(double local, bool captureOnReach) {
    if (local == shown || (!isSequence && !captured && !captureOnReach)) {
        return true;
    }
    const bool alive =
        isSequence ? applySequence(local, captureOnReach) : applyTween(local, captureOnReach);
    if (!alive) {
        return false;
    }
    shown = local;
    call(onUpdate);
    return true;
}

bool TweenState::applyTween(double local, bool captureOnReach) {
    if (!target) {
        return false;
    }
    if (!captured && captureOnReach) {
        track->capture();
        captured = true;
    }
    const double u = inLoop(local);
    if (timeOnly) {
        track->show(u, 0.0f);
        return true;
    }
    const float fraction = duration > 0 ? static_cast<float>(u / duration) : 1.0f;
    track->show(u, eased(fraction));
    return true;
}

bool TweenState::applySequence(double local, bool captureOnReach) {
    const double u = inLoop(local);
    // Moving forwards the later items win where they overlap; moving back
    // the earlier ones do.
    const bool forwards = std::isnan(shownInLoop) || u >= shownInLoop;
    shownInLoop = u;
    auto show = [&](Item& item) {
        if (!item.tween) {
            return true;
        }
        TweenState& child = *item.tween;
        const double c = std::clamp(u - item.at, 0.0, child.fullDuration());
        return child.apply(c, captureOnReach && u >= item.at);
    };
    if (forwards) {
        for (Item& item : items) {
            if (!show(item)) {
                return false;
            }
        }
    } else {
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            if (!show(*it)) {
                return false;
            }
        }
    }
    return true;
}

// Visits the pending events of this tween whose engine time falls in the
// window, `offset` being this tween's local 0 in the root's local time.
// Events are visited loop by loop and item by item, which is time order for
// the events of one moment. Nothing fires on the way back of a yoyo loop.
// Returns whether any event fell in the window.
template <class Visit>
bool TweenState::visitEvents(double offset, bool isRoot, Window& window, Visit& visit) {
    bool any = false;
    auto offer = [&](EventKind kind, const Item* item, double local) {
        const double time = window.start + local;
        if (time <= window.after || time > window.upTo) {
            return false;
        }
        any = true;
        visit(Event{kind, this, item, local, time});
        return true;
    };
    if (!isSequence && !captured) {
        offer(EventKind::Capture, nullptr, offset);
    }
    if (isSequence) {
        const double d = duration;
        const std::int64_t count =
            effectiveLoops() < 0 ? std::numeric_limits<std::int64_t>::max() : effectiveLoops();
        std::int64_t first = 0;
        if (d > 0 && window.after > window.start + offset) {
            const double passed = std::floor((window.after - window.start - offset) / d);
            first = std::max<std::int64_t>(0, static_cast<std::int64_t>(passed) - 1);
        }
        for (std::int64_t loop = first; loop < count; ++loop) {
            const double loopOffset = offset + static_cast<double>(loop) * d;
            if (window.start + loopOffset > window.upTo) {
                break;
            }
            if (loopType == LoopType::Yoyo && loop % 2 == 1) {
                continue;
            }
            bool inThisLoop = false;
            for (const Item& item : items) {
                if (item.tween) {
                    inThisLoop |=
                        item.tween->visitEvents(loopOffset + item.at, false, window, visit);
                } else {
                    inThisLoop |= offer(EventKind::Callback, &item, loopOffset + item.at);
                }
            }
            // Every later loop holds the same events as this one.
            if (!inThisLoop && window.start + loopOffset > window.after) {
                break;
            }
            any |= inThisLoop;
        }
    }
    if (!infinite() && (isRoot || onComplete)) {
        offer(EventKind::Complete, nullptr, offset + fullDuration());
    }
    return any;
}

void TweenState::findNext(double after) {
    Window window{start(), after, kNever};
    nextTime = kNever;
    nextLocal = kNever;
    auto earliest = [&](const Event& event) {
        if (event.time < nextTime) {
            nextTime = event.time;
            nextLocal = event.local;
        }
        window.upTo = nextTime;
    };
    visitEvents(0.0, true, window, earliest);
}

void TweenState::fire(double after, double upTo) {
    started = true;
    Window window{start(), after, upTo};
    auto fireOne = [this](const Event& event) {
        if (!finished()) {
            handle(event);
        }
    };
    visitEvents(0.0, true, window, fireOne);
}

void TweenState::handle(const Event& event) {
    TweenState& node = *event.node;
    // A start value read or a callback sees the world as it is now; a
    // plain end changes only this tween's own target.
    if (event.kind != EventKind::Complete || node.onComplete) {
        manager->observe(event.time);
    }
    switch (event.kind) {
        case EventKind::Capture:
            if (!node.target) {
                killed = true;
                return;
            }
            node.track->capture();
            node.captured = true;
            if (!node.apply(0.0, false)) {
                killed = true;
            }
            return;
        case EventKind::Callback:
            call(event.item->callback);
            return;
        case EventKind::Complete:
            if (!node.apply(node.fullDuration(), false)) {
                killed = true;
                return;
            }
            if (&node == this) {
                completed = true;
            }
            call(node.onComplete);
            return;
    }
}

void TweenState::complete() {
    if (finished()) {
        return;
    }
    started = true;
    if (infinite()) {
        loops = 1;  // ends where a forward loop ends
    }
    if (!apply(fullDuration(), true)) {
        killed = true;
        return;
    }
    completed = true;
    call(onComplete);
}

void TweenState::call(const Action& action) {
    if (action) {
        const Action keep = action;  // the call may replace the tween's own action
        (*keep)();
    }
}

}  // namespace orchard
