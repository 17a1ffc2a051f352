/*
 * Evaluates a track at a given time. Both queries deal with empty tracks and times at or before
 * the first key, then use segmentAt() to find the last key already reached. Numeric values are
 * blended towards the following key, linearly or by a cubic, while sprite names hold until the
 * next key. Keys must be sorted by time.
 */
#include "platform/render/AnimationTrack.h"

#include <algorithm>

namespace orchard {

namespace {

std::array<float, 4> lerp(const std::array<float, 4>& a, const std::array<float, 4>& b, float t) {
    std::array<float, 4> out{};
    for (std::size_t i = 0; i < 4; ++i) {
        out[i] = a[i] + (b[i] - a[i]) * t;
    }
    return out;
}

// The slope at key i from its neighbours (Catmull-Rom), flat at the ends.
std::array<float, 4> slope(const std::vector<AnimationKey>& keys, std::size_t i) {
    std::array<float, 4> out{};
    if (i == 0 || i + 1 >= keys.size()) {
        return out;
    }
    // For times 0, 1, 3 and values 0, 2, 6 the middle slope is 6 / 3 = 2 per second.
    const float span = keys[i + 1].time - keys[i - 1].time;
    // Neighbours at the same time would divide by zero, so the slope is flat.
    if (span <= 0) {
        return out;
    }
    for (std::size_t c = 0; c < 4; ++c) {
        out[c] = (keys[i + 1].value[c] - keys[i - 1].value[c]) / span;
    }
    return out;
}

// The time must not be before the first key: upper_bound would then return the beginning and the
// subtraction would wrap round. With keys at 0, 1, 2 a time of 1 gives index 1, as a key counts
// from its own moment.
std::size_t segmentAt(const std::vector<AnimationKey>& keys, float time) {
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const AnimationKey& key) { return t < key.time; });
    return static_cast<std::size_t>(it - keys.begin()) - 1;
}

}  // namespace

std::array<float, 4> AnimationTrack::sample(float time) const {
    if (keys.empty()) {
        return {};
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // The time is now strictly between the first and last keys, so key i + 1 exists.
    const std::size_t i = segmentAt(keys, time);
    const AnimationKey& a = keys[i];
    const AnimationKey& b = keys[i + 1];
    const float span = b.time - a.time;
    const float t = span > 0 ? (time - a.time) / span : 1.0f;
    if (interpolation == Interpolation::Linear) {
        return lerp(a.value, b.value, t);
    }
    const std::array<float, 4> ma = slope(keys, i);
    const std::array<float, 4> mb = slope(keys, i + 1);
    const float t2 = t * t;
    const float t3 = t2 * t;
    // Cubic Hermite weights. At t = 0 only a counts and at t = 1 only b; at 0.5 they are 0.5,
    // 0.125, 0.5 and -0.125. Slopes are per second, so they are multiplied by span to fit t. The
    // curve can overshoot the key values.
    const float h00 = 2 * t3 - 3 * t2 + 1;
    const float h10 = t3 - 2 * t2 + t;
    const float h01 = -2 * t3 + 3 * t2;
    const float h11 = t3 - t2;
    std::array<float, 4> out{};
    for (std::size_t c = 0; c < 4; ++c) {
        out[c] = h00 * a.value[c] + h10 * span * ma[c] + h01 * b.value[c] + h11 * span * mb[c];
    }
    return out;
}

const std::string& AnimationTrack::spriteAt(float time) const {
    // Static, so the returned reference outlives the call.
    static const std::string none;
    if (keys.empty()) {
        return none;
    }
    if (time <= keys.front().time) {
        return keys.front().sprite;
    }
    return keys[segmentAt(keys, time)].sprite;
}

}  // namespace orchard
