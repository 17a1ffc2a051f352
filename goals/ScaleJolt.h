#pragma once

#include <vector>

#include "platform/engine/Tween.h"
#include "platform/engine/Vec2.h"

namespace orchard {

class Transform;

// A short jolt of an object's scale that comes back to where it began: a
// punch (out along a direction and back, swinging past the start by
// `elasticity`) or a shake (random kicks in the plane, `randomness` degrees
// away from straight back, weakening when it fades out). Each runs as one
// tween on the object; playing it again while it runs restarts it from the
// scale it started at, so quick repeats never drift.
class ScaleJolt {
public:
    static ScaleJolt Punch(Vec2 punch, float duration, int vibrato, float elasticity);
    static ScaleJolt Shake(float duration, float strength, int vibrato, float randomness,
                           bool fadeOut);

    void play(Transform& target);
    bool isPlaying() const { return m_tween.IsActive(); }
    // The offset from the start scale at `fraction` of the jolt.
    Vec2 offsetAt(float fraction) const;

private:
    enum class Kind { Punch, Shake };
    struct Waypoint {
        float time;  // fraction of the duration
        Vec2 offset;
    };

    ScaleJolt(Kind kind, float duration, int vibrato);
    static Vec2 offsetOn(const std::vector<Waypoint>& waypoints, float fraction);
    // How many swings a jolt of this length makes (two at least: out and back).
    int swings() const;
    void buildPunch();
    void buildShake();

    Kind m_kind;
    float m_duration;
    int m_vibrato;
    Vec2 m_punch;
    float m_elasticity = 0;
    float m_strength = 0;
    float m_randomness = 0;
    bool m_fadeOut = true;
    std::vector<Waypoint> m_waypoints;
    Vec2 m_start;
    Tween m_tween;
};

}  // namespace orchard
