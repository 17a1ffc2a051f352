#pragma once

#include <span>

#include "tools/sfxgen/Signal.h"
#include "tools/sfxgen/Synth.h"

namespace orchard {

// A bar-based loop: notes are placed on beats and anything ringing past the
// last beat wraps round to the first, so the clip repeats without a seam.
class MusicLoop {
public:
    // One note of a line played back to back; a negative note is a rest.
    struct Step {
        double midiNote;
        double beats;
    };
    static constexpr double kRest = -1.0;

    MusicLoop(const Synth& synth, double bpm, double beats);

    // Plays `voice` at `midiNote` from `beat`, held for `lengthBeats`.
    void play(Synth::Tone voice, double midiNote, double beat, double lengthBeats,
              double gain = 1.0);
    // A percussive noise hit on `beat`.
    void hit(const Synth::Noise& noise, double beat, double gain = 1.0);
    // Plays `steps` one after another from `startBeat`; each note is held for
    // `legato` of its length. Returns the beat after the last step.
    double line(const Synth::Tone& voice, std::span<const Step> steps, double startBeat,
                double legato, double gain = 1.0);

    [[nodiscard]] double secondsPerBeat() const { return m_secondsPerBeat; }
    [[nodiscard]] const Signal& signal() const { return m_mix; }

private:
    [[nodiscard]] std::size_t frameOfBeat(double beat) const;

    const Synth& m_synth;
    double m_secondsPerBeat;
    Signal m_mix;
};

}  // namespace orchard
