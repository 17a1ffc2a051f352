/*
 * Computes a note's level from time and gate alone, with no running state, so samples can be
 * evaluated in any order.
 */
#include "tools/sfxgen/Envelope.h"

#include <algorithm>
#include <cmath>

namespace orchard {

Envelope::Envelope(double attack, double decay, double sustain, double release)
    : m_attack(std::max(attack, 0.0)),
      m_decay(std::max(decay, 1e-4)),
      m_sustain(std::clamp(sustain, 0.0, 1.0)),
      m_release(std::max(release, 1e-4)) {}

Envelope Envelope::percussive(double attack, double decay, double release) {
    return Envelope(attack, decay, 0.0, release);
}

double Envelope::heldLevel(double t) const {
    if (t < m_attack) {
        return t / m_attack;
    }
    return m_sustain + (1.0 - m_sustain) * std::exp(-(t - m_attack) / m_decay);
}

double Envelope::level(double t, double gate) const {
    if (t < 0.0) {
        return 0.0;
    }
    if (t < gate) {
        return heldLevel(t);
    }
    // The release starts from the level held at the gate, so a note let go mid-attack does not
    // jump; halfway through, a quarter of that level is left.
    const double u = (t - gate) / m_release;
    if (u >= 1.0) {
        return 0.0;
    }
    return heldLevel(gate) * (1.0 - u) * (1.0 - u);
}

}  // namespace orchard
