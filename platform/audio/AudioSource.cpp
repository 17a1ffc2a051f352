/*
 * Plays one main clip and a list of one-shots, keeping for each a Sound record whose start time on
 * the engine clock decides when it ends. Play, Stop, Pause and UnPause drop the ended records
 * before they act on the rest and pass the matching command to the device. A record is kept even
 * when the device gave no voice, so isPlaying and time answer without one.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace orchard {

namespace {

double now() {
    return Clock::Current().now();
}

void tellDevice(AudioDevice::Voice voice, void (AudioDevice::*command)(AudioDevice::Voice)) {
    AudioDevice* device = AudioDevice::Current();
    if (device && voice != AudioDevice::kNoVoice) {
        (device->*command)(voice);
    }
}

}  // namespace

// A looping voice would otherwise sound on after the record holding its id is gone.
AudioSource::~AudioSource() {
    silence();
}

void AudioSource::setClip(const AudioClip* clip) {
    if (clip == m_clip) {
        return;
    }
    // A start still pending would otherwise play the new clip, since Play reads m_clip only when
    // it runs.
    m_delayedStart.cancel();
    stopMain();
    m_clip = clip;
}

void AudioSource::setVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    applyVolume();
}

void AudioSource::setMute(bool mute) {
    if (mute != m_mute) {
        m_mute = mute;
        applyVolume();
    }
}

void AudioSource::Play() {
    m_delayedStart.cancel();
    if (!canPlay()) {
        return;
    }
    dropEnded(now());
    if (m_main && m_main->paused) {
        resumeSound(*m_main, now());
        return;
    }
    stopMain();
    if (m_clip) {
        m_main = start(*m_clip, 1.0f, m_loop);
    }
}

void AudioSource::PlayDelayed(float seconds) {
    if (seconds <= 0) {
        Play();
        return;
    }
    m_delayedStart.cancel();
    // Stopping now leaves the main clip silent during the wait, and it makes the delayed Play
    // start from the beginning instead of resuming a paused clip.
    stopMain();
    if (canPlay()) {
        m_delayedStart = Invoke([this] { Play(); }, seconds);
    }
}

void AudioSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
    if (!clip || !canPlay()) {
        return;
    }
    dropEnded(now());
    m_oneShots.push_back(start(*clip, volumeScale, false));
}

void AudioSource::Stop() {
    m_delayedStart.cancel();
    dropEnded(now());
    silence();
}

void AudioSource::Pause() {
    // One reading of the clock serves all the sounds, so those paused together keep their offsets
    // to one another.
    const double t = now();
    dropEnded(t);
    if (m_main) {
        pauseSound(*m_main, t);
    }
    for (Sound& sound : m_oneShots) {
        pauseSound(sound, t);
    }
}

void AudioSource::UnPause() {
    const double t = now();
    dropEnded(t);
    if (m_main) {
        resumeSound(*m_main, t);
    }
    for (Sound& sound : m_oneShots) {
        resumeSound(sound, t);
    }
}

bool AudioSource::isPlaying() const {
    return m_main && !m_main->paused && !m_main->ended(now());
}

float AudioSource::time() const {
    const double t = now();
    if (!m_main || m_main->ended(t)) {
        return 0.0f;
    }
    const double elapsed = m_main->elapsed(t);
    const double length = m_main->clip->length;
    // A looping 2-second clip that started 5 seconds ago is at 1 second. The length test keeps
    // fmod from dividing by zero, which would give NaN.
    return static_cast<float>(m_main->loop && length > 0 ? std::fmod(elapsed, length) : elapsed);
}

void AudioSource::OnDisable() {
    Stop();
}

bool AudioSource::canPlay() const {
    if (isActiveAndEnabled()) {
        return true;
    }
    Log::Warning("[AUDIO] not played: the audio source on \"" + gameObject().name() +
                 "\" is inactive");
    return false;
}

AudioSource::Sound AudioSource::start(const AudioClip& clip, float volumeScale, bool loop) const {
    AudioDevice::Voice voice = AudioDevice::kNoVoice;
    AudioDevice* device = AudioDevice::Current();
    if (device && clip.handle != AudioClip::kNoHandle) {
        voice = device->play(clip.handle, effectiveVolume(volumeScale), loop);
    }
    // The record keeps the clip's address, so the clip must outlive the sound.
    return Sound{voice, &clip, volumeScale, loop, now(), false, 0.0};
}

void AudioSource::pauseSound(Sound& sound, double t) const {
    if (!sound.paused) {
        sound.paused = true;
        sound.pausedAt = t;
        tellDevice(sound.voice, &AudioDevice::pause);
    }
}

void AudioSource::resumeSound(Sound& sound, double t) const {
    if (sound.paused) {
        sound.paused = false;
        // Moves the start forward by the time spent paused: started at 10, paused at 12 and
        // resumed at 15, the sound now starts at 13, so 2 seconds have elapsed, just as when it
        // paused.
        sound.startedAt += t - sound.pausedAt;
        tellDevice(sound.voice, &AudioDevice::resume);
    }
}

void AudioSource::applyVolume() const {
    AudioDevice* device = AudioDevice::Current();
    if (!device) {
        return;
    }
    // Each sound keeps its own scale, so a one-shot at scale 0.5 drops from 0.5 to 0.25 when the
    // source's volume goes from 1 to 0.5.
    auto apply = [&](const Sound& sound) {
        if (sound.voice != AudioDevice::kNoVoice) {
            device->setVolume(sound.voice, effectiveVolume(sound.volumeScale));
        }
    };
    if (m_main) {
        apply(*m_main);
    }
    std::for_each(m_oneShots.begin(), m_oneShots.end(), apply);
}

float AudioSource::effectiveVolume(float volumeScale) const {
    // The scale may exceed 1, so the product is clamped again: volume 0.5 at scale 3 gives 1, not
    // 1.5.
    return m_mute ? 0.0f : std::clamp(m_volume * volumeScale, 0.0f, 1.0f);
}

// Sounds that ran their length on the clock are simply forgotten: the device
// ends them by itself.
void AudioSource::dropEnded(double t) {
    if (m_main && m_main->ended(t)) {
        m_main.reset();
    }
    std::erase_if(m_oneShots, [t](const Sound& sound) { return sound.ended(t); });
}

void AudioSource::stopMain() {
    if (m_main) {
        tellDevice(m_main->voice, &AudioDevice::stop);
        m_main.reset();
    }
}

void AudioSource::silence() {
    stopMain();
    for (const Sound& sound : m_oneShots) {
        tellDevice(sound.voice, &AudioDevice::stop);
    }
    m_oneShots.clear();
}

}  // namespace orchard
