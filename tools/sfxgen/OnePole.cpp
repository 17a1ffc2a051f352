/*
 * Moves a stored state towards each input by a fraction derived from the cutoff.
 */
#include "tools/sfxgen/OnePole.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orchard {

OnePole::OnePole(int sampleRate) : m_sampleRate(sampleRate) {
    setCutoff(sampleRate * 0.25);
}

void OnePole::setCutoff(double hz) {
    const double limited = std::clamp(hz, 1.0, m_sampleRate * 0.49);
    m_coefficient = 1.0 - std::exp(-2.0 * std::numbers::pi * limited / m_sampleRate);
}

float OnePole::lowpass(float x) {
    m_state += m_coefficient * (x - m_state);
    return static_cast<float>(m_state);
}

float OnePole::highpass(float x) {
    // lowpass() advances the shared state, so call only one of the two per sample.
    return x - lowpass(x);
}

}  // namespace orchard
