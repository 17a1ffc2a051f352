#pragma once

#include <cstddef>
#include <vector>

namespace orchard {

// One key of an AnimationCurve. Tangents are slopes (value per unit of
// time) on the key's incoming and outgoing side; an infinite tangent holds
// the previous value until the next key (a step).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A curve through keyframes, cubic Hermite between neighbouring keys and
// constant outside the first and last key. Level designers draw these for
// custom easings.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // The keys in any order.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line between two keys.
    static AnimationCurve Linear(float timeStart = 0.0f, float valueStart = 0.0f,
                                 float timeEnd = 1.0f, float valueEnd = 1.0f);
    // Flat at both keys: slow in, slow out.
    static AnimationCurve EaseInOut(float timeStart = 0.0f, float valueStart = 0.0f,
                                    float timeEnd = 1.0f, float valueEnd = 1.0f);

    // Adds a key in time order; a key at the time of an existing one replaces it.
    void AddKey(Keyframe key);
    // An empty curve is 0 everywhere.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return m_keys; }
    std::size_t length() const { return m_keys.size(); }

private:
    std::vector<Keyframe> m_keys;
};

}  // namespace orchard
