#pragma once

#include <cstdint>

#include "tools/sfxgen/Envelope.h"
#include "tools/sfxgen/Signal.h"

namespace orchard {

// Renders single voices: pitched tones (with glide, vibrato and FM) and
// filtered noise bursts. Every clip is built by mixing these.
class Synth {
public:
    enum class Waveform { Sine, Triangle, SoftSquare };

    struct Tone {
        Waveform waveform = Waveform::Sine;
        double hz = 440.0;
        // Glide target; 0 keeps the pitch. The glide is exponential and takes
        // `glide` seconds, or the whole held part when that is 0.
        double endHz = 0.0;
        double glide = 0.0;
        // Seconds held before the release starts.
        double gate = 0.2;
        Envelope envelope;
        // Phase modulation by a sine at hz * fmRatio; the index rings down
        // with time constant fmDecay (0 holds it), which gives bells and
        // mallets their bright strike.
        double fmRatio = 0.0;
        double fmIndex = 0.0;
        double fmDecay = 0.0;
        double vibratoHz = 0.0;
        double vibratoCents = 0.0;
        double gain = 1.0;
    };

    struct Noise {
        double gate = 0.2;
        Envelope envelope;
        // Two-pole low-pass, swept exponentially to lowpassEndHz over the
        // held part; 0 leaves the noise bright.
        double lowpassHz = 0.0;
        double lowpassEndHz = 0.0;
        double highpassHz = 0.0;
        double gain = 1.0;
        std::uint32_t seed = 1;
    };

    explicit Synth(int sampleRate);

    [[nodiscard]] int sampleRate() const { return m_sampleRate; }
    [[nodiscard]] Signal tone(const Tone& tone) const;
    [[nodiscard]] Signal noise(const Noise& noise) const;

    [[nodiscard]] static double midiToHz(double note);

private:
    [[nodiscard]] std::size_t framesFor(double gate, const Envelope& envelope) const;

    int m_sampleRate;
};

}  // namespace orchard
