/*
 * Jolts an object's scale along a list of timed offsets that begins and ends at zero, so the
 * object finishes at the scale it had. A punch has its list built once by the factory, while a
 * shake draws fresh random kicks in play() when it starts from rest. play() then runs a tween from
 * 0 to 1 and adds the offset for that fraction to the remembered start scale. Because m_start and
 * m_tween belong to the jolt, one instance should serve one object at a time.
 */
#include "goals/ScaleJolt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tweens.h"

namespace orchard {

ScaleJolt::ScaleJolt(Kind kind, float duration, int vibrato)
    : m_kind(kind), m_duration(std::max(duration, 0.0f)), m_vibrato(std::max(vibrato, 0)) {}

ScaleJolt ScaleJolt::Punch(Vec2 punch, float duration, int vibrato, float elasticity) {
    ScaleJolt jolt(Kind::Punch, duration, vibrato);
    jolt.m_punch = punch;
    jolt.m_elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    jolt.buildPunch();
    return jolt;
}

ScaleJolt ScaleJolt::Shake(float duration, float strength, int vibrato, float randomness,
                           bool fadeOut) {
    ScaleJolt jolt(Kind::Shake, duration, vibrato);
    jolt.m_strength = strength;
    jolt.m_randomness = std::clamp(randomness, 0.0f, 180.0f);
    jolt.m_fadeOut = fadeOut;
    return jolt;
}

// The product is cut to a whole number before the floor of two applies: vibrato 3 over 0.15 s
// gives 0.45, so 0, so two swings. Short jolts therefore need a large vibrato to swing more than
// out and back.
int ScaleJolt::swings() const {
    return std::max(2, static_cast<int>(static_cast<float>(m_vibrato) * m_duration));
}

void ScaleJolt::buildPunch() {
    // Out to the full punch, then swings that lose an equal share of the
    // strength each time and take longer the later they come; the last one
    // lands on the start.
    const int n = swings();
    float weightSum = 0;
    // Swing i weighs i + 1, so with four swings the sum is 10 and they end at 0.1, 0.3, 0.6 and 1.
    for (int i = 0; i < n; ++i) {
        weightSum += static_cast<float>(i + 1);
    }
    m_waypoints.assign(1, {0.0f, {}});
    float time = 0;
    for (int i = 0; i < n; ++i) {
        time += static_cast<float>(i + 1) / weightSum;
        const float strength = 1.0f - static_cast<float>(i) / static_cast<float>(n);
        Vec2 offset;
        if (i == n - 1) {
            offset = {};
        } else if (i % 2 == 0) {
            offset = m_punch * strength;
        } else {
            // Odd swings go past the start to the other side, scaled by elasticity; at elasticity
            // 0 they only return to it. With two swings this branch isn't reached, as the second
            // is already the last.
            offset = m_punch * (-strength * m_elasticity);
        }
        m_waypoints.push_back({i == n - 1 ? 1.0f : time, offset});
    }
}

void ScaleJolt::buildShake() {
    // Evenly timed kicks, each turned about half round from the one before
    // give or take the randomness; the last one lands on the start.
    const int n = swings();
    m_waypoints.assign(1, {0.0f, {}});
    float angle = Random::EffectRange(0.0f, 360.0f);
    for (int i = 0; i < n; ++i) {
        const float time = static_cast<float>(i + 1) / static_cast<float>(n);
        if (i == n - 1) {
            m_waypoints.push_back({1.0f, {}});
            break;
        }
        const float strength =
            m_fadeOut ? m_strength * (1.0f - static_cast<float>(i) / static_cast<float>(n))
                      : m_strength;
        const float radians = angle * std::numbers::pi_v<float> / 180.0f;
        m_waypoints.push_back({time, Vec2{std::cos(radians), std::sin(radians)} * strength});
        // With a randomness of 90 the next kick turns by 90 to 270 degrees, so it never carries on
        // in the same direction.
        angle += 180.0f + Random::EffectRange(-m_randomness, m_randomness);
    }
}

Vec2 ScaleJolt::offsetAt(float fraction) const {
    return offsetOn(m_waypoints, fraction);
}

Vec2 ScaleJolt::offsetOn(const std::vector<Waypoint>& waypoints, float fraction) {
    if (waypoints.empty()) {
        return {};
    }
    const float t = std::clamp(fraction, 0.0f, 1.0f);
    for (std::size_t i = 1; i < waypoints.size(); ++i) {
        const Waypoint& from = waypoints[i - 1];
        const Waypoint& to = waypoints[i];
        if (t <= to.time) {
            // Progress within this swing; a swing of no length counts as finished, which avoids
            // dividing by zero.
            const float span = to.time - from.time;
            const float local = span > 0 ? (t - from.time) / span : 1.0f;
            // Ease in and out of every turning point, like a spring.
            const float eased = 0.5f - 0.5f * std::cos(local * std::numbers::pi_v<float>);
            return Vec2::Lerp(from.offset, to.offset, eased);
        }
    }
    return waypoints.back().offset;
}

void ScaleJolt::play(Transform& target) {
    // Mid-jolt the current scale includes an offset, so it must not be taken as the new start. The
    // old start is put back instead, and a shake repeats the kicks it already has.
    if (m_tween.IsActive()) {
        m_tween.Kill();
        target.localScale = m_start;
    } else {
        m_start = target.localScale;
        if (m_kind == Kind::Shake) {
            buildShake();
        }
    }
    Transform* transform = &target;
    const Vec2 start = m_start;
    auto progress = std::make_shared<float>(0.0f);
    // The tween works on copies of the waypoints and the start, so rebuilding the list later can't
    // bend a running jolt. Its ease is linear because offsetOn already eases each swing.
    m_tween = tween::To(
                  Ref<Object>(&target.gameObject()), [progress] { return *progress; },
                  [waypoints = m_waypoints, transform, start, progress](float value) {
                      *progress = value;
                      transform->localScale = start + offsetOn(waypoints, value);
                  },
                  1.0f, m_duration)
                  .SetEase(Ease::Linear);
}

}  // namespace orchard
