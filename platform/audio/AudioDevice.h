#pragma once

#include <cstdint>

#include "platform/audio/AudioClip.h"

namespace orchard {

// Where sound actually comes out. The device only does what it is told; when
// a sound is over is decided by the audio sources on the engine clock, so a
// missing device, the headless backend and time-warp all behave the same.
//
// Voices are ids that are never reused, so stopping a voice that has ended
// cannot touch a newer sound.
class AudioDevice {
public:
    using Voice = std::uint64_t;
    static constexpr Voice kNoVoice = 0;

    AudioDevice() = default;
    virtual ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The installed device, or null: no device means silence, not an error.
    static AudioDevice* Current();
    // Installs `device` (null to uninstall). Destroying the installed device
    // uninstalls it.
    static void SetCurrent(AudioDevice* device);

    // Loads the clip's file; kNoHandle when it cannot be loaded.
    virtual AudioClip::Handle load(const AudioClip& clip) = 0;
    // Starts the clip at `volume` (0 to 1); kNoVoice when it cannot play.
    virtual Voice play(AudioClip::Handle clip, float volume, bool loop) = 0;
    virtual void stop(Voice voice) = 0;
    virtual void pause(Voice voice) = 0;
    virtual void resume(Voice voice) = 0;
    virtual void setVolume(Voice voice, float volume) = 0;
    // True while the voice is sounding (not paused, stopped or finished).
    virtual bool isPlaying(Voice voice) const = 0;
};

}  // namespace orchard
