/*
 * Holds a clip's length, loop flag and tracks, and offers chained builders that take keys of the
 * type each property needs. The typed keys exist only while building; playback reads the uniform
 * tracks.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vec2.h"
#include "platform/render/AnimationTrack.h"

namespace orchard {

// A clip of keyframe tracks, built in code:
//   AnimationClip clip(1.0f, true);
//   clip.position("Body", {{0, {0, 0}}, {0.5f, {0, 0.1f}}}, Interpolation::Smooth);
class AnimationClip {
public:
    // Times are in the clip's own seconds and may be given in any order, since add() sorts them.
    template <class T>
    struct Key {
        float time;
        T value;
    };

    AnimationClip() = default;
    AnimationClip(float length, bool loop) : m_length(length), m_loop(loop) {}

    float length() const { return m_length; }
    bool loop() const { return m_loop; }
    const std::vector<AnimationTrack>& tracks() const { return m_tracks; }

    AnimationClip& position(std::string path, const std::vector<Key<Vec2>>& keys,
                            Interpolation interpolation = Interpolation::Linear);
    AnimationClip& scale(std::string path, const std::vector<Key<Vec2>>& keys,
                         Interpolation interpolation = Interpolation::Linear);
    AnimationClip& rotation(std::string path, const std::vector<Key<float>>& keys,
                            Interpolation interpolation = Interpolation::Linear);
    AnimationClip& color(std::string path, const std::vector<Key<Color>>& keys,
                         Interpolation interpolation = Interpolation::Linear);
    AnimationClip& sprite(std::string path, const std::vector<Key<std::string>>& keys);

private:
    // The common last step of the builders; going around it would risk unsorted keys.
    AnimationClip& add(AnimationTrack track);

    // Set by the constructor and independent of the last key. At zero the Animator shows the pose
    // at time 0.
    float m_length = 0.0f;
    bool m_loop = false;
    std::vector<AnimationTrack> m_tracks;
};

}  // namespace orchard
