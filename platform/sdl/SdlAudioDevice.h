#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.h"

struct Mix_Chunk;

namespace orchard {

// The real sound output through SDL_mixer: every clip is loaded whole, every
// voice plays on a mixer channel. Looping voices (the music) get channels of
// their own so a burst of effects cannot take them. Only one can be open.
class SdlAudioDevice : public AudioDevice {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 32;
    static constexpr int kLoopChannels = 2;

    // Opens the default output; null, with an "[AUDIO]" warning, when there
    // is none (a server, a machine without sound): the game then runs silent.
    static std::unique_ptr<SdlAudioDevice> Open();
    ~SdlAudioDevice() override;

    AudioClip::Handle load(const AudioClip& clip) override;
    Voice play(AudioClip::Handle clip, float volume, bool loop) override;
    void stop(Voice voice) override;
    void pause(Voice voice) override;
    void resume(Voice voice) override;
    void setVolume(Voice voice, float volume) override;
    bool isPlaying(Voice voice) const override;

private:
    SdlAudioDevice() = default;

    int freeLoopChannel() const;
    // The voice's channel, or -1 once the channel has gone to another voice.
    int channelOf(Voice voice) const;

    // Handle h is m_chunks[h - 1].
    std::vector<Mix_Chunk*> m_chunks;
    // A voice id is a serial number times kChannels plus its channel, so it
    // names its channel and is never reused.
    std::array<Voice, kChannels> m_channelVoice{};
    Voice m_serial = 0;
};

}  // namespace orchard
