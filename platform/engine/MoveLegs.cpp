#include "platform/engine/MoveLegs.h"

#include <algorithm>
#include <cmath>

namespace orchard {

namespace {

// Where a tween of length `d` shown at `local` stands within its one loop,
// rounding included: a moment that divides out as a whole loop is its end.
double positionInLoop(double local, double d) {
    if (local >= d) {
        return d;
    }
    // Strictly inside the first loop the quotient stays below one, so the
    // position is the time itself.
    if (local > 0 && std::isfinite(d)) {
        return local;
    }
    const double loop = std::floor(local / d);
    const double pos = std::clamp(local - loop * d, 0.0, d);
    return pos == 0 && loop > 0 ? d : pos;
}

}  // namespace

void MoveLegs::pause(float seconds) {
    m_duration += std::max(0.0f, seconds);
}

void MoveLegs::move(Vec2 to, float duration, Ease ease) {
    const double d = std::max(0.0f, duration);
    m_legs.push_back({m_duration, d, ease, to, false, {}, {}});
    m_duration = std::max(m_duration, m_duration + d);
}

void MoveLegs::moveY(float y, float duration, Ease ease) {
    const double d = std::max(0.0f, duration);
    m_legs.push_back({m_duration, d, ease, {0, y}, true, {}, {}});
    m_duration = std::max(m_duration, m_duration + d);
}

void MoveLegs::start(Vec2 from) {
    // Every leg before one has begun by its start (they are in time order),
    // so the last of them and the last that moves both coordinates decide
    // where it starts. Their ends are known by then.
    const Leg* last = nullptr;
    const Leg* lastBoth = nullptr;
    for (Leg& leg : m_legs) {
        leg.from = from;
        if (last && last == lastBoth) {
            leg.from = reached(*last, leg.at);
        } else if (last) {
            if (lastBoth) {
                leg.from.x = reached(*lastBoth, leg.at).x;
            }
            leg.from.y = reached(*last, leg.at).y;
        }
        leg.end = valueAt(leg, leg.duration);
        last = &leg;
        if (!leg.heightOnly) {
            lastBoth = &leg;
        }
    }
    m_started = true;
}

Vec2 MoveLegs::at(double local, Vec2 position) const {
    // The legs begun by now each set their coordinates in turn, so the last
    // of them to set one decides it.
    const Leg* last = nullptr;
    const Leg* lastBoth = nullptr;
    for (const Leg& leg : m_legs) {
        if (leg.at > local) {
            break;
        }
        last = &leg;
        if (!leg.heightOnly) {
            lastBoth = &leg;
        }
    }
    // Before start() the ends are unknown: every leg is worked out.
    const auto value = [this, local](const Leg& leg) {
        return m_started ? reached(leg, local)
                         : valueAt(leg, std::clamp(local - leg.at, 0.0, leg.duration));
    };
    if (last && last == lastBoth) {
        return value(*last);
    }
    if (lastBoth) {
        position.x = value(*lastBoth).x;
    }
    if (last) {
        position.y = value(*last).y;
    }
    return position;
}

Vec2 MoveLegs::reached(const Leg& leg, double local) {
    const double c = std::clamp(local - leg.at, 0.0, leg.duration);
    // The same arithmetic as the end itself, so the end stands in exactly.
    return c == leg.duration ? leg.end : valueAt(leg, c);
}

Vec2 MoveLegs::valueAt(const Leg& leg, double c) {
    const float fraction = leg.duration > 0
                               ? static_cast<float>(positionInLoop(c, leg.duration) / leg.duration)
                               : 1.0f;
    const float t = Evaluate(leg.ease, fraction);
    if (leg.heightOnly) {
        return {leg.from.x, leg.from.y + (leg.to.y - leg.from.y) * t};
    }
    return Vec2::Lerp(leg.from, leg.to, t);
}

}  // namespace orchard
