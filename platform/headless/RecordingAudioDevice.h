#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace orchard {

// A device for tests and headless runs: it plays nothing and writes down
// every call with the time of the running engine's clock. It answers
// isPlaying from the clip lengths on that same clock. Loading works anywhere;
// the other calls need a running engine. It keeps every call, so long
// simulations are better run with no device at all.
class RecordingAudioDevice : public AudioDevice {
public:
    enum class Command { Play, Stop, Pause, Resume, SetVolume };
    struct Call {
        Command command;
        Voice voice;
        std::string clip;
        float volume;  // Play and SetVolume
        bool loop;     // Play
        double time;
    };

    AudioClip::Handle load(const AudioClip& clip) override;
    Voice play(AudioClip::Handle clip, float volume, bool loop) override;
    void stop(Voice voice) override;
    void pause(Voice voice) override;
    void resume(Voice voice) override;
    void setVolume(Voice voice, float volume) override;
    bool isPlaying(Voice voice) const override;

    const std::vector<Call>& calls() const { return m_calls; }
    // Only the calls of one command, in order.
    std::vector<Call> calls(Command command) const;
    void clear() { m_calls.clear(); }

private:
    struct Loaded {
        std::string name;
        double length;
    };
    struct Playing {
        std::size_t clip;
        bool loop;
        bool stopped;
        bool paused;
        double startedAt;
        double pausedAt;
    };

    void record(Command command, Voice voice, float volume = 0, bool loop = false);
    Playing* find(Voice voice);

    std::vector<Loaded> m_clips;
    // Voice ids count up from 1: voice v is m_voices[v - 1].
    std::vector<Playing> m_voices;
    std::vector<Call> m_calls;
};

}  // namespace orchard
