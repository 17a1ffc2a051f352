/*
 * Turns audio calls into a log that can be inspected, with no sound output. Clips, voices and
 * calls sit in three vectors: loading yields a clip handle, playing turns a handle into a voice,
 * and the voice drives the later operations. Ids are positions plus one, and entries are not
 * erased here, so an old id keeps its meaning. Calls with an unknown handle or voice are dropped
 * without a log entry.
 */
#include "platform/headless/RecordingAudioDevice.h"

#include <algorithm>
#include <iterator>

#include "platform/engine/Clock.h"

namespace orchard {

namespace {
double now() {
    return Clock::Current().now();
}
}  // namespace

AudioClip::Handle RecordingAudioDevice::load(const AudioClip& clip) {
    // The size after the push is the handle, so the first clip gets 1. Loading the same clip twice
    // gives two handles.
    m_clips.push_back({clip.name, clip.length});
    return static_cast<AudioClip::Handle>(m_clips.size());
}

AudioDevice::Voice RecordingAudioDevice::play(AudioClip::Handle clip, float volume, bool loop) {
    if (clip <= 0 || static_cast<std::size_t>(clip) > m_clips.size()) {
        return kNoVoice;
    }
    // The voice must be stored before record(), which reads the clip name through it.
    m_voices.push_back({static_cast<std::size_t>(clip - 1), loop, false, false, now(), 0});
    const Voice voice = m_voices.size();
    record(Command::Play, voice, volume, loop);
    return voice;
}

void RecordingAudioDevice::stop(Voice voice) {
    if (Playing* playing = find(voice)) {
        playing->stopped = true;
        record(Command::Stop, voice);
    }
}

void RecordingAudioDevice::pause(Voice voice) {
    Playing* playing = find(voice);
    if (!playing) {
        return;
    }
    // A second pause keeps the first pausedAt, so the whole gap counts on resume, yet it is still
    // logged.
    if (!playing->paused) {
        playing->paused = true;
        playing->pausedAt = now();
    }
    record(Command::Pause, voice);
}

void RecordingAudioDevice::resume(Voice voice) {
    Playing* playing = find(voice);
    if (!playing) {
        return;
    }
    if (playing->paused) {
        playing->paused = false;
        // Shifting the start by the paused time keeps the elapsed time intact. A clip of length 2
        // started at 10, paused at 11 and resumed at 15 gets start 14 and ends at 16.
        playing->startedAt += now() - playing->pausedAt;
    }
    record(Command::Resume, voice);
}

void RecordingAudioDevice::setVolume(Voice voice, float volume) {
    if (find(voice)) {
        record(Command::SetVolume, voice, volume);
    }
}

bool RecordingAudioDevice::isPlaying(Voice voice) const {
    if (voice == kNoVoice || voice > m_voices.size()) {
        return false;
    }
    const Playing& playing = m_voices[voice - 1];
    // The stopped flag is not reset by resume(), so a stopped voice stays silent. A looping voice
    // has no end time.
    return !playing.stopped && !playing.paused &&
           (playing.loop || now() - playing.startedAt < m_clips[playing.clip].length);
}

std::vector<RecordingAudioDevice::Call> RecordingAudioDevice::calls(Command command) const {
    std::vector<Call> matching;
    std::copy_if(m_calls.begin(), m_calls.end(), std::back_inserter(matching),
                 [command](const Call& call) { return call.command == command; });
    return matching;
}

// Needs a valid voice, since it indexes without a check; callers validate first.
void RecordingAudioDevice::record(Command command, Voice voice, float volume, bool loop) {
    const std::string& clip = m_clips[m_voices[voice - 1].clip].name;
    m_calls.push_back({command, voice, clip, volume, loop, now()});
}

RecordingAudioDevice::Playing* RecordingAudioDevice::find(Voice voice) {
    return voice == kNoVoice || voice > m_voices.size() ? nullptr : &m_voices[voice - 1];
}

}  // namespace orchard
