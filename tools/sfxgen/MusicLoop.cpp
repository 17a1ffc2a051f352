/*
 * Turns beat positions into frames and mixes synthesised notes and hits into a buffer whose length
 * is fixed at construction. line() walks a melody and hands its sounding notes to play(), which,
 * like hit(), adds to that shared buffer. The Synth is held by reference and must outlive the
 * loop.
 */
#include "tools/sfxgen/MusicLoop.h"

#include <cmath>
#include <stdexcept>

namespace orchard {

MusicLoop::MusicLoop(const Synth& synth, double bpm, double beats)
    : m_synth(synth),
      m_secondsPerBeat(60.0 / bpm),
      m_mix(synth.sampleRate(),
            static_cast<std::size_t>(std::lround(beats * 60.0 / bpm * synth.sampleRate()))) {
    if (m_mix.size() == 0) {
        throw std::invalid_argument("a music loop needs at least one beat");
    }
}

std::size_t MusicLoop::frameOfBeat(double beat) const {
    return static_cast<std::size_t>(std::lround(beat * m_secondsPerBeat * m_synth.sampleRate()));
}

void MusicLoop::play(Synth::Tone voice, double midiNote, double beat, double lengthBeats,
                     double gain) {
    voice.hz = Synth::midiToHz(midiNote);
    voice.gate = lengthBeats * m_secondsPerBeat;
    m_mix.mixLooped(m_synth.tone(voice), frameOfBeat(beat), gain);
}

void MusicLoop::hit(const Synth::Noise& noise, double beat, double gain) {
    m_mix.mixLooped(m_synth.noise(noise), frameOfBeat(beat), gain);
}

double MusicLoop::line(const Synth::Tone& voice, std::span<const Step> steps, double startBeat,
                       double legato, double gain) {
    double beat = startBeat;
    for (const Step& step : steps) {
        if (step.midiNote >= 0.0) {
            play(voice, step.midiNote, beat, step.beats * legato, gain);
        }
        // Advances by the full step even for a rest or when legato shortens the note, so timing
        // holds.
        beat += step.beats;
    }
    return beat;
}

}  // namespace orchard
