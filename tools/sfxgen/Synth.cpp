/*
 * Renders one voice per call into a new Signal. Both tone() and noise() size the clip with
 * framesFor(), then walk it frame by frame, multiplying a source by the envelope level and the
 * gain. sweep() drives the pitch glide in one and the low-pass cutoff in the other. Phases,
 * filters and the noise source are local to a call, so voices share only the sample rate.
 */
#include "tools/sfxgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/sfxgen/NoiseSource.h"
#include "tools/sfxgen/OnePole.h"

namespace orchard {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// `cycles` is the phase in whole periods; every shape starts at zero.
double waveAt(Synth::Waveform waveform, double cycles) {
    switch (waveform) {
        case Synth::Waveform::Sine:
            return std::sin(kTwoPi * cycles);
        case Synth::Waveform::Triangle: {
            // The quarter-period shift makes the shape start at zero: cycles 0 gives 4 * 0.25 - 1
            // = 0, 0.25 gives 1 and 0.75 gives -1. Using floor also wraps the negative phases that
            // modulation can produce.
            const double shifted = cycles - 0.25;
            return 4.0 * std::abs(shifted - std::floor(shifted) - 0.5) - 1.0;
        }
        case Synth::Waveform::SoftSquare: {
            // A driven sine: square-ish and hollow, without the aliasing of a
            // hard edge.
            constexpr double kDrive = 4.0;
            // Dividing by tanh(kDrive) brings the peaks back to exactly ±1.
            return std::tanh(kDrive * std::sin(kTwoPi * cycles)) / std::tanh(kDrive);
        }
    }
    return 0.0;
}

// Moves by equal ratios, so 800 to 200 is at 400 halfway. Progress beyond 1 holds the end value,
// and a non-positive end means no sweep.
double sweep(double from, double to, double progress) {
    if (to <= 0.0 || from <= 0.0) {
        return from;
    }
    return from * std::pow(to / from, std::clamp(progress, 0.0, 1.0));
}

}  // namespace

Synth::Synth(int sampleRate) : m_sampleRate(sampleRate) {}

// Note 69 is 440 Hz and 12 notes make an octave, so 81 gives 880; fractional notes work too.
double Synth::midiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// Covers the held part plus the release, rounding up: 0.5625 s at 1000 Hz makes 563 frames.
std::size_t Synth::framesFor(double gate, const Envelope& envelope) const {
    return static_cast<std::size_t>(std::ceil((gate + envelope.release()) * m_sampleRate));
}

Signal Synth::tone(const Tone& tone) const {
    Signal out(m_sampleRate, framesFor(tone.gate, tone.envelope));
    const double dt = 1.0 / m_sampleRate;
    const double glide = tone.glide > 0.0 ? tone.glide : tone.gate;
    double phase = 0.0;
    double modPhase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) * dt;
        double hz = sweep(tone.hz, tone.endHz, t / glide);
        if (tone.vibratoCents > 0.0) {
            const double cents = tone.vibratoCents * std::sin(kTwoPi * tone.vibratoHz * t);
            hz *= std::pow(2.0, cents / 1200.0);
        }
        double modulation = 0.0;
        if (tone.fmRatio > 0.0) {
            const double index =
                tone.fmIndex * (tone.fmDecay > 0.0 ? std::exp(-t / tone.fmDecay) : 1.0);
            // The index is in radians while waveAt() takes periods, hence the division: an index
            // of 2 shifts the phase by at most 0.32 of a period.
            modulation = index * std::sin(kTwoPi * modPhase) / kTwoPi;
        }
        const double level = tone.envelope.level(t, tone.gate);
        out[i] = static_cast<float>(tone.gain * level * waveAt(tone.waveform, phase + modulation));
        // Phase is summed frame by frame because hz can change; computing hz * t would make the
        // phase jump during a glide. Dropping whole periods keeps precision and leaves the
        // waveform unchanged.
        phase += hz * dt;
        modPhase += hz * tone.fmRatio * dt;
        phase -= std::floor(phase);
        modPhase -= std::floor(modPhase);
    }
    return out;
}

Signal Synth::noise(const Noise& noise) const {
    Signal out(m_sampleRate, framesFor(noise.gate, noise.envelope));
    NoiseSource source(noise.seed);
    OnePole lowA(m_sampleRate);
    OnePole lowB(m_sampleRate);
    OnePole high(m_sampleRate);
    high.setCutoff(noise.highpassHz);
    const double dt = 1.0 / m_sampleRate;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) * dt;
        double x = source.next();
        if (noise.lowpassHz > 0.0) {
            const double cutoff = sweep(noise.lowpassHz, noise.lowpassEndHz, t / noise.gate);
            // Both stages get the same cutoff every frame, since the sweep moves it; past the gate
            // it stays at the end value.
            lowA.setCutoff(cutoff);
            lowB.setCutoff(cutoff);
            x = lowB.lowpass(lowA.lowpass(static_cast<float>(x)));
        }
        if (noise.highpassHz > 0.0) {
            x = high.highpass(static_cast<float>(x));
        }
        out[i] = static_cast<float>(noise.gain * noise.envelope.level(t, noise.gate) * x);
    }
    return out;
}

}  // namespace orchard
