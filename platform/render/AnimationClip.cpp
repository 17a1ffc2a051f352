/*
 * Builds animation tracks from typed keys by packing each value into the four floats, or the
 * sprite name, of a common key type. Each builder method makes one track and passes it to add(),
 * which sorts and stores it and returns the clip for chaining. Adding a track does not change the
 * clip's length.
 */
#include "platform/render/AnimationClip.h"

#include <algorithm>

namespace orchard {

AnimationClip& AnimationClip::add(AnimationTrack track) {
    // Sampling searches the keys by binary search, so they must be in time order. The stable sort
    // keeps keys of equal time as given, which allows a jump: with keys at 0, 1, 1, 2 the value
    // runs towards the first key at 1 and continues from the second.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
    m_tracks.push_back(std::move(track));
    return *this;
}

AnimationClip& AnimationClip::position(std::string path, const std::vector<Key<Vec2>>& keys,
                                       Interpolation interpolation) {
    AnimationTrack track{std::move(path), AnimatedProperty::LocalPosition, interpolation, {}};
    for (const auto& key : keys) {
        track.keys.push_back({key.time, {key.value.x, key.value.y, 0, 0}, {}});
    }
    return add(std::move(track));
}

AnimationClip& AnimationClip::scale(std::string path, const std::vector<Key<Vec2>>& keys,
                                    Interpolation interpolation) {
    AnimationTrack track{std::move(path), AnimatedProperty::LocalScale, interpolation, {}};
    for (const auto& key : keys) {
        track.keys.push_back({key.time, {key.value.x, key.value.y, 0, 0}, {}});
    }
    return add(std::move(track));
}

AnimationClip& AnimationClip::rotation(std::string path, const std::vector<Key<float>>& keys,
                                       Interpolation interpolation) {
    AnimationTrack track{std::move(path), AnimatedProperty::LocalRotation, interpolation, {}};
    for (const auto& key : keys) {
        // Degrees are blended as plain numbers, without taking the shorter way round: halfway from
        // 350 to 10 is 180.
        track.keys.push_back({key.time, {key.value, 0, 0, 0}, {}});
    }
    return add(std::move(track));
}

AnimationClip& AnimationClip::color(std::string path, const std::vector<Key<Color>>& keys,
                                    Interpolation interpolation) {
    AnimationTrack track{std::move(path), AnimatedProperty::SpriteColor, interpolation, {}};
    for (const auto& key : keys) {
        track.keys.push_back({key.time, {key.value.r, key.value.g, key.value.b, key.value.a}, {}});
    }
    return add(std::move(track));
}

AnimationClip& AnimationClip::sprite(std::string path, const std::vector<Key<std::string>>& keys) {
    // The interpolation has no effect here, because spriteAt() picks a key without blending.
    AnimationTrack track{std::move(path), AnimatedProperty::Sprite, Interpolation::Linear, {}};
    for (const auto& key : keys) {
        track.keys.push_back({key.time, {}, key.value});
    }
    return add(std::move(track));
}

}  // namespace orchard
