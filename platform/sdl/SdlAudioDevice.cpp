/*
 * Plays clips through SDL_mixer and hands out voice ids that go stale by themselves. Open starts
 * the audio subsystem and then the mixer; the destructor undoes both in reverse. load turns a clip
 * into a handle, play turns a handle into a voice, and the other controls find the voice's channel
 * through channelOf, doing nothing once that channel belongs to a later voice.
 */
#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#if ORCHARD_ALSA
#include <alsa/asoundlib.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/engine/Log.h"

namespace orchard {

namespace {

// The mixer's state is global to the process, so this flag is too; the destructor clears it and a
// new device can then be opened.
bool s_open = false;

// Volumes outside 0 to 1 are clamped; 0.5 becomes 64 of the mixer's 128 steps.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

#if ORCHARD_ALSA
// ALSA prints each step of a failed device search on stderr; the game says
// in one warning of its own that it runs silent, and the steps go to the log.
void alsaMessage(const char* file, int line, const char* function, int error, const char* format,
                 ...) {
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    Log::Info(std::string("[AUDIO] ALSA ") + file + ":" + std::to_string(line) + " (" + function +
              "): " + text + (error ? std::string(": ") + snd_strerror(error) : std::string()));
}
#endif

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
    if (s_open) {
        Log::Warning("[AUDIO] the audio output is already open; a second device stays silent");
        return nullptr;
    }
#if ORCHARD_ALSA
    // Set before SDL starts audio, because the device search that prints these messages happens
    // from there on.
    snd_lib_error_set_handler(alsaMessage);
#endif
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("[AUDIO] no audio output (") + SDL_GetError() +
                     "); the game runs silent");
        return nullptr;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("[AUDIO] cannot open the audio output (") + Mix_GetError() +
                     "); the game runs silent");
        // Balances the successful SDL_InitSubSystem, as no device object will exist to do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    // Channels 0 and 1 are now skipped when the mixer picks a channel itself, which leaves 30 for
    // effects.
    Mix_ReserveChannels(kLoopChannels);
    s_open = true;
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice());
}

SdlAudioDevice::~SdlAudioDevice() {
    // Playback stops before the chunks are freed, since a playing channel reads from its chunk.
    Mix_HaltChannel(-1);
    for (Mix_Chunk* chunk : m_chunks) {
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s_open = false;
}

AudioClip::Handle SdlAudioDevice::load(const AudioClip& clip) {
    Mix_Chunk* chunk = Mix_LoadWAV(clip.file.string().c_str());
    if (!chunk) {
        Log::Warning("[AUDIO] cannot load clip \"" + clip.name + "\" from " + clip.file.string() +
                     " (" + Mix_GetError() + ")");
        return AudioClip::kNoHandle;
    }
    m_chunks.push_back(chunk);
    // The size after the push is the index plus one, so the first clip gets handle 1 and play can
    // reject 0.
    return static_cast<AudioClip::Handle>(m_chunks.size());
}

AudioDevice::Voice SdlAudioDevice::play(AudioClip::Handle clip, float volume, bool loop) {
    if (clip <= 0 || static_cast<std::size_t>(clip) > m_chunks.size()) {
        return kNoVoice;
    }
    Mix_Chunk* chunk = m_chunks[static_cast<std::size_t>(clip - 1)];
    // A looping voice takes a free reserved channel, else any free one.
    const int channel = Mix_PlayChannel(loop ? freeLoopChannel() : -1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        // Every channel is busy: in a long cascade one more effect is not missed.
        return kNoVoice;
    }
    // A channel keeps the volume of its last voice, so each new voice has to set its own.
    Mix_Volume(channel, mixerVolume(volume));
    // The first voice, on channel 5, gets 1 * 32 + 5 = 37. Counting from 1 keeps ids clear of the
    // zeros m_channelVoice starts with.
    const Voice voice = ++m_serial * kChannels + static_cast<Voice>(channel);
    m_channelVoice[static_cast<std::size_t>(channel)] = voice;
    return voice;
}

void SdlAudioDevice::stop(Voice voice) {
    if (const int channel = channelOf(voice); channel >= 0) {
        Mix_HaltChannel(channel);
    }
}

void SdlAudioDevice::pause(Voice voice) {
    if (const int channel = channelOf(voice); channel >= 0) {
        Mix_Pause(channel);
    }
}

void SdlAudioDevice::resume(Voice voice) {
    if (const int channel = channelOf(voice); channel >= 0) {
        Mix_Resume(channel);
    }
}

void SdlAudioDevice::setVolume(Voice voice, float volume) {
    if (const int channel = channelOf(voice); channel >= 0) {
        Mix_Volume(channel, mixerVolume(volume));
    }
}

bool SdlAudioDevice::isPlaying(Voice voice) const {
    const int channel = channelOf(voice);
    // The mixer also counts a paused channel as playing, hence the second test.
    return channel >= 0 && Mix_Playing(channel) != 0 && Mix_Paused(channel) == 0;
}

// A paused loop still holds its channel here. With both taken, -1 lets play fall back to an
// unreserved channel.
int SdlAudioDevice::freeLoopChannel() const {
    for (int channel = 0; channel < kLoopChannels; ++channel) {
        if (Mix_Playing(channel) == 0) {
            return channel;
        }
    }
    return -1;
}

int SdlAudioDevice::channelOf(Voice voice) const {
    if (voice == kNoVoice) {
        return -1;
    }
    const auto channel = static_cast<std::size_t>(voice % kChannels);
    // Voice 37 maps to channel 5; once voice 69 starts there, the entry differs and 37 is stale. A
    // voice that merely ended still maps to its channel until then.
    return m_channelVoice[channel] == voice ? static_cast<int>(channel) : -1;
}

}  // namespace orchard
