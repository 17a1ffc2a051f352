#pragma once

#include <optional>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/engine/Component.h"

namespace orchard {

// A player of clips on a game object: one clip of its own (Play, which may
// loop) and any number of one-shots played over one another.
//
// Whether a sound is still playing is decided on the engine clock from the
// clip's length, never by asking the device, so the game behaves the same
// with the SDL device, the recording device, no device at all, and under
// time-warp. The device is only told what to do.
class AudioSource : public Component {
public:
    ~AudioSource() override;

    const AudioClip* clip() const { return m_clip; }
    // A different clip stops the one playing (and a pending delayed start).
    void setClip(const AudioClip* clip);
    float volume() const { return m_volume; }
    // Clamped to 0..1; reaches the sounds already playing.
    void setVolume(float volume);
    bool loop() const { return m_loop; }
    // Takes effect at the next Play.
    void setLoop(bool loop) { m_loop = loop; }
    bool mute() const { return m_mute; }
    // A muted source keeps playing silently, so unmuting picks up mid-clip.
    void setMute(bool mute);

    // The play calls do nothing (with a warning) on an inactive source.
    // Plays the source's clip from the start; on a paused clip, resumes it.
    void Play();
    // Play after `seconds` of game time (a delayed call on the engine clock).
    void PlayDelayed(float seconds);
    // Plays `clip` once over whatever is playing; `volumeScale` multiplies
    // the source's volume. A null clip (an unknown name) does nothing.
    void PlayOneShot(const AudioClip* clip, float volumeScale = 1.0f);
    // Stops every sound of this source and any pending delayed start.
    void Stop();
    void Pause();
    void UnPause();

    // True while the source's own clip plays: until its length has passed
    // on the engine clock, unless it loops, was stopped or is paused.
    bool isPlaying() const;
    // Seconds into the source's own clip; 0 when it is not playing.
    float time() const;

    void OnDisable() override;

private:
    struct Sound {
        AudioDevice::Voice voice;
        const AudioClip* clip;
        float volumeScale;
        bool loop;
        double startedAt;
        bool paused;
        double pausedAt;

        double elapsed(double now) const { return (paused ? pausedAt : now) - startedAt; }
        bool ended(double now) const { return !loop && elapsed(now) >= clip->length; }
    };

    bool canPlay() const;
    Sound start(const AudioClip& clip, float volumeScale, bool loop) const;
    void pauseSound(Sound& sound, double now) const;
    void resumeSound(Sound& sound, double now) const;
    void applyVolume() const;
    float effectiveVolume(float volumeScale) const;
    void dropEnded(double now);
    void stopMain();
    void silence();

    const AudioClip* m_clip = nullptr;
    float m_volume = 1.0f;
    bool m_loop = false;
    bool m_mute = false;
    std::optional<Sound> m_main;
    std::vector<Sound> m_oneShots;
    DelayedCall m_delayedStart;
};

}  // namespace orchard
