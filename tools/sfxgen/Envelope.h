#pragma once

namespace orchard {

// Attack-decay-sustain-release shape of one note. The attack rises linearly,
// the decay falls exponentially towards the sustain level (`decay` is its time
// constant) and the release eases to exactly zero, so a note never ends in a
// click.
class Envelope {
public:
    Envelope() = default;
    Envelope(double attack, double decay, double sustain, double release);

    // A struck sound: no sustain, it only rings down.
    static Envelope percussive(double attack, double decay, double release = 0.02);

    // Level (0..1) at `t` seconds after note-on for a note released at `gate`.
    [[nodiscard]] double level(double t, double gate) const;
    [[nodiscard]] double release() const { return m_release; }

private:
    [[nodiscard]] double heldLevel(double t) const;

    double m_attack = 0.005;
    double m_decay = 0.2;
    double m_sustain = 0.7;
    double m_release = 0.05;
};

}  // namespace orchard
