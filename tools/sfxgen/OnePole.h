#pragma once

namespace orchard {

// One-pole filter (6 dB per octave). The same state serves as a low-pass or,
// by subtracting it from the input, as a high-pass; the cutoff may change
// every sample for sweeps.
class OnePole {
public:
    explicit OnePole(int sampleRate);

    void setCutoff(double hz);
    float lowpass(float x);
    float highpass(float x);

private:
    double m_sampleRate;
    double m_coefficient = 0.0;
    double m_state = 0.0;
};

}  // namespace orchard
