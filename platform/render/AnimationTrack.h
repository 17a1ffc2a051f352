#pragma once

#include <array>
#include <string>
#include <vector>

namespace orchard {

// What a track animates on its target object.
enum class AnimatedProperty { LocalPosition, LocalScale, LocalRotation, SpriteColor, Sprite };

// Linear, or smooth (cubic through the keys, flat at the ends).
enum class Interpolation { Linear, Smooth };

struct AnimationKey {
    float time = 0.0f;
    std::array<float, 4> value{};  // x, y / degrees / r, g, b, a
    std::string sprite;            // atlas name, for sprite tracks
};

// Keys for one property of one object, found by a '/'-separated path of
// child names from the animator's object ("" is the object itself).
struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<AnimationKey> keys;  // sorted by time

    // The value at `time`, held before the first key and after the last.
    std::array<float, 4> sample(float time) const;
    // The sprite name shown at `time` (sprite tracks switch at each key).
    const std::string& spriteAt(float time) const;
};

}  // namespace orchard
