#include "platform/engine/TweenManager.h"

#include <algorithm>
#include <cassert>
#include <functional>
#include <limits>

#include "platform/engine/Clock.h"
#include "platform/engine/Presentation.h"
#include "platform/engine/TweenState.h"

namespace orchard {

namespace {
TweenManager* s_current = nullptr;

// Counts a walk over the tweens for as long as it lasts.
struct Walk {
    explicit Walk(int& depth) : m_depth(depth) { ++m_depth; }
    ~Walk() { --m_depth; }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

private:
    int& m_depth;
};

// Within one long frame (the opening fill of a board tries many boards)
// ended tweens would pile up and every kill would walk them all: once they
// outnumber the others by this margin, they are freed on the spot.
constexpr std::size_t kCompactMargin = 1024;

// Brings a tween on its own up to `time` but for its values; true once it
// has started.
bool keep(TweenState& state, double time) {
    // Whatever is due by now has fired: an event added in the past later
    // (an OnComplete set on a nested tween that has ended) stays unfired.
    if (!state.dirty && state.nextTime > time) {
        state.firedUpTo = std::max(state.firedUpTo, time);
    }
    if (time < state.start()) {
        return false;
    }
    state.started = true;
    return true;
}
}  // namespace

TweenManager::TweenManager(Clock& clock)
    : m_clock(clock),
      m_reached(-TweenState::kNever),
      m_shownAt(std::numeric_limits<double>::quiet_NaN()),
      m_previous(s_current) {
    s_current = this;
}

TweenManager::~TweenManager() {
    s_current = m_previous;
}

TweenManager& TweenManager::Current() {
    assert(s_current && "no engine is running");
    return *s_current;
}

Tween TweenManager::add(std::shared_ptr<TweenState> state) {
    state->manager = this;
    state->order = m_nextOrder++;
    state->created = m_clock.now();
    state->ease = m_defaultEase;
    m_targets.push_back(state->target.get());
    Tween tween(state);
    TweenState& added = *state;
    m_tweens.push_back(std::move(state));
    changed(added);
    if (m_walking == 0 && m_tweens.size() > 2 * m_compactedSize + kCompactMargin) {
        compact();
    }
    return tween;
}

void TweenManager::changed(TweenState& state) {
    TweenState& root = state.root();
    if (!root.dirty) {
        root.dirty = true;
        root.listedDirty = true;
        m_dirty.push_back(&root);
    }
}

bool TweenManager::isStale(const Wake& wake) const {
    const TweenState& s = *wake.state;
    return s.version != wake.version || s.parent || s.finished();
}

void TweenManager::refresh(TweenState& state) const {
    state.dirty = false;
    state.findNext(state.firedUpTo);
    ++state.version;
    if (state.nextTime < TweenState::kNever) {
        pushWake(state);
        std::push_heap(m_wakes.begin(), m_wakes.end(), std::greater<>());
    }
}

void TweenManager::pushWake(TweenState& state) const {
    ++state.queuedWakes;
    m_wakes.push_back({state.nextTime, state.order, &state, state.version});
}

void TweenManager::popWake() const {
    --m_wakes.front().state->queuedWakes;
    std::pop_heap(m_wakes.begin(), m_wakes.end(), std::greater<>());
    m_wakes.pop_back();
}

void TweenManager::flush() const {
    for (TweenState* state : m_dirty) {
        state->listedDirty = false;
        if (state->dirty && !state->parent && !state->finished()) {
            refresh(*state);
        }
    }
    m_dirty.clear();
}

double TweenManager::nextEventTime() const {
    flush();
    while (!m_wakes.empty() && isStale(m_wakes.front())) {
        popWake();
    }
    if (m_wakes.empty()) {
        return TweenState::kNever;
    }
    // Never before the latest moment reached: the clock does not run back.
    return std::max(m_wakes.front().time, m_reached);
}

void TweenManager::sampleNow() {
    showAll(m_clock.now(), false);
}

void TweenManager::observe(double time) {
    showAll(time, true);
}

void TweenManager::advanceTo(double time) {
    for (double next = nextEventTime(); next <= time; next = nextEventTime()) {
        fireAt(next);
    }
    m_reached = std::max(m_reached, time);
    m_clock.setNow(time);
    // A simulation shows nothing at the end of a frame: no one looks.
    const bool shown = Presentation::Shown();
    if (shown) {
        showAll(time, false);
    }
    // Finished tweens are freed once a frame, at its end.
    const bool frameEnd = time >= m_clock.frameTime();
    if (shown && frameEnd) {
        compact();
    } else if (frameEnd) {
        compact(time);
    } else if (!shown) {
        advanceBookkeeping(time);
    }
}

void TweenManager::fireAt(double time) {
    const Walk walk(m_walking);
    m_reached = std::max(m_reached, time);
    m_clock.setNow(time);
    // Callbacks see every tween at this moment (in a simulation, from the
    // first event that looks: see observe).
    if (Presentation::Shown()) {
        showAll(time, true);
    }
    // The tweens due now fire in creation order; then those that their
    // callbacks created or changed, if due now too.
    for (;;) {
        flush();
        m_due.clear();
        while (!m_wakes.empty() && (isStale(m_wakes.front()) || m_wakes.front().time <= time)) {
            if (!isStale(m_wakes.front())) {
                m_due.push_back(m_wakes.front().state);
            }
            popWake();
        }
        if (m_due.empty()) {
            return;
        }
        std::sort(m_due.begin(), m_due.end(),
                  [](const TweenState* a, const TweenState* b) { return a->order < b->order; });
        for (TweenState* state : m_due) {
            if (state->parent || state->finished()) {
                continue;
            }
            if (state->dirty) {
                refresh(*state);
            }
            if (state->nextTime <= time) {
                state->fire(state->firedUpTo, time);
                state->firedUpTo = time;
                changed(*state);
            }
        }
    }
}

void TweenManager::showAll(double time, bool exact) {
    // Once shown at a moment, a tween does not move again at that moment.
    if (time == m_shownAt) {
        return;
    }
    m_shownAt = time;
    const Walk walk(m_walking);
    for (std::size_t i = 0; i < m_tweens.size(); ++i) {
        TweenState* state = m_tweens[i].get();
        if (state->parent || state->finished() || !keep(*state, time)) {
            continue;
        }
        // At its own event the tween shows that event's exact local time.
        const bool atEvent = exact && !state->dirty && state->nextTime == time;
        const double local =
            std::min(atEvent ? state->nextLocal : time - state->start(), state->fullDuration());
        if (!state->apply(local, false)) {
            state->killed = true;
        }
    }
}

void TweenManager::advanceBookkeeping(double time) {
    for (const auto& state : m_tweens) {
        if (!state->parent && !state->finished()) {
            keep(*state, time);
        }
    }
}

void TweenManager::compact(std::optional<double> keepTime) {
    const std::size_t before = m_tweens.size();
    const auto freed = [](const TweenState& state) { return state.parent || state.finished(); };
    // Most frames free nothing: up to the first freed tween nothing moves.
    std::size_t kept = 0;
    for (; kept < before; ++kept) {
        TweenState& state = *m_tweens[kept];
        if (freed(state)) {
            break;
        }
        if (keepTime) {
            keep(state, *keepTime);
        }
    }
    if (kept == before) {
        m_compactedSize = kept;
        return;
    }
    bool pointedAt = false;  // some freed record is on the wake heap or the dirty list
    for (std::size_t i = kept; i < before; ++i) {
        TweenState& state = *m_tweens[i];
        if (freed(state)) {
            pointedAt |= state.queuedWakes > 0 || state.listedDirty;
            continue;
        }
        if (keepTime) {
            keep(state, *keepTime);
        }
        if (kept != i) {
            m_tweens[kept] = std::move(m_tweens[i]);
            m_targets[kept] = m_targets[i];
        }
        ++kept;
    }
    m_tweens.resize(kept);
    m_targets.resize(kept);
    m_compactedSize = kept;
    if (!pointedAt) {
        return;
    }
    // The wake heap and the dirty list point into freed tweens: rebuild them.
    m_wakes.clear();
    m_dirty.clear();
    for (const auto& state : m_tweens) {
        state->queuedWakes = 0;
        state->listedDirty = state->dirty;
        if (state->dirty) {
            m_dirty.push_back(state.get());
        } else if (state->nextTime < TweenState::kNever) {
            pushWake(*state);
        }
    }
    std::make_heap(m_wakes.begin(), m_wakes.end(), std::greater<>());
}

std::size_t TweenManager::runningCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_tweens.begin(), m_tweens.end(),
                      [](const auto& s) { return !s->parent && !s->finished(); }));
}

bool TweenManager::hasEndingTweens() const {
    return std::any_of(m_tweens.begin(), m_tweens.end(), [](const auto& s) {
        return !s->parent && !s->finished() && !s->infinite();
    });
}

int TweenManager::kill(const Object& target, bool complete) {
    int count = 0;
    const Walk walk(m_walking);
    // Completing may create tweens; only those that were here are looked at.
    const std::size_t n = m_tweens.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (m_targets[i] != &target) {
            continue;
        }
        TweenState* state = m_tweens[i].get();
        if (state->parent || state->finished() || state->target.get() != &target) {
            continue;
        }
        if (complete) {
            state->complete();
        }
        state->killed = true;
        ++count;
    }
    return count;
}

}  // namespace orchard
