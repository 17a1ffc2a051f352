/*
 * Holds the recipes for the game's sounds and music, and renders them into finished clips. Small
 * voice builders fill in tone and noise settings; each recipe renders such voices through the
 * synth and mixes them into one signal at a start time in seconds and a gain. Music recipes
 * instead place notes by beat on a loop. The catalogue ties every recipe to a name, a kind and a
 * peak level, and rendering runs the recipe, cleans up the result according to its kind and sets
 * its peak last. Gains inside a recipe therefore set the balance between layers, not the final
 * loudness.
 */
#include "tools/sfxgen/Clips.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "tools/sfxgen/MusicLoop.h"

namespace orchard {
namespace {

using Tone = Synth::Tone;
using Noise = Synth::Noise;
using Waveform = Synth::Waveform;
using Step = MusicLoop::Step;

// A pause in a melody table still takes up its beats, so the notes after it keep their place.
constexpr double kRest = MusicLoop::kRest;

// Notes are MIDI numbers, where 69 is 440 Hz and 12 more doubles the frequency. The recipes rely
// on this to add intervals: 7 for a fifth, 12 for an octave.
double hz(double midiNote) {
    return Synth::midiToHz(midiNote);
}

// ---- Voices -----------------------------------------------------------------

// Struck FM sine with a harmonic partial: a round, friendly "ding".
Tone bell(double midiNote, double ring) {
    // The note is held for four times the ring, so a ring of 0.1 gives 0.4 s, and the FM
    // brightness fades over 0.04 s, sooner than the note itself. A ratio of 2 keeps the added
    // partials on whole multiples of the pitch.
    return {.hz = hz(midiNote),
            .gate = ring * 4.0,
            .envelope = Envelope::percussive(0.002, ring, 0.05),
            .fmRatio = 2.0,
            .fmIndex = 1.6,
            .fmDecay = ring * 0.4};
}

// Inharmonic partial: glassy and sparkling.
Tone chime(double midiNote, double ring) {
    // A ratio of 3.5 puts the first side tones at 2.5 and 4.5 times the pitch, off the harmonic
    // series, which gives the glassy colour.
    return {.hz = hz(midiNote),
            .gate = ring * 4.0,
            .envelope = Envelope::percussive(0.001, ring, 0.04),
            .fmRatio = 3.5,
            .fmIndex = 1.2,
            .fmDecay = ring * 0.5};
}

// Short bright strike that settles into a pure tone: wooden bars.
Tone mallet(double midiNote, double ring) {
    // The FM decay is fixed instead of following the ring, so long notes get the same short knock
    // as brief ones.
    return {.hz = hz(midiNote),
            .gate = ring * 4.0,
            .envelope = Envelope::percussive(0.001, ring, 0.04),
            .fmRatio = 4.0,
            .fmIndex = 2.4,
            .fmDecay = 0.015};
}

// A short percussive pitch sweep: pops, ticks, thumps and zaps.
Tone blip(Waveform waveform, double fromHz, double toHz, double seconds, double decay) {
    // The direction of the sweep follows from the two frequencies: a higher end rises like a
    // bubble, a lower one falls like a knock. The decay is set apart from the length, so the sound
    // can fade well before the sweep ends.
    return {.waveform = waveform,
            .hz = fromHz,
            .endHz = toHz,
            .gate = seconds,
            .envelope = Envelope::percussive(0.001, decay, 0.02)};
}

// A deep falling sine under impacts.
Tone thump(double fromHz, double toHz, double decay) {
    // All times hang on the decay: 0.12 gives a glide of 0.24 s inside a note of 0.36 s, so the
    // pitch reaches its lowest point before the note is let go.
    return {.hz = fromHz,
            .endHz = toHz,
            .glide = decay * 2.0,
            .gate = decay * 3.0,
            .envelope = Envelope::percussive(0.002, decay, 0.06)};
}

// A very short bright noise grain: crackle, crumbs and clicks.
Noise grain(double seconds, std::uint32_t seed) {
    // The band from 1500 to 8000 Hz leaves out the low end, which lets grains sit on top of a
    // thump without muddying it.
    return {.gate = seconds,
            .envelope = Envelope::percussive(0.0005, seconds * 0.5, 0.01),
            .lowpassHz = 8000.0,
            .highpassHz = 1500.0,
            .seed = seed};
}

// Noise rumbling down from bright to dark: the body of every explosion.
Noise boom(double seconds, double fromHz, double toHz, std::uint32_t seed) {
    // Only the low-pass moves, and no high-pass is set, so the rumble keeps its lowest part.
    // Callers pass a high start and a low end.
    return {.gate = seconds,
            .envelope = Envelope(0.002, seconds * 0.3, 0.0, 0.15),
            .lowpassHz = fromHz,
            .lowpassEndHz = toHz,
            .seed = seed};
}

// Band noise that swells and sweeps: the air of swipes and popups.
Noise whoosh(double seconds, double fromHz, double toHz, std::uint32_t seed) {
    // The envelope is scaled to the length, so the swell peaks halfway through whether the sound
    // is short or long. The high-pass stays at 400 Hz, so both sweep ends should lie above that;
    // the lowest one used here is 700.
    return {.gate = seconds,
            .envelope = Envelope(seconds * 0.5, seconds * 0.5, 0.6, seconds * 0.6),
            .lowpassHz = fromHz,
            .lowpassEndHz = toHz,
            .highpassHz = 400.0,
            .seed = seed};
}

// High airy noise layered over magic sounds.
Noise shimmer(double seconds, std::uint32_t seed) {
    // Only a high-pass is set, which leaves just the hiss above 5000 Hz.
    return {.gate = seconds,
            .envelope = Envelope(0.03, seconds * 0.5, 0.3, seconds * 0.5),
            .highpassHz = 5000.0,
            .seed = seed};
}

void arpeggio(Signal& out, const Synth& s, std::span<const double> notes, double step, double ring,
              double gain) {
    for (std::size_t i = 0; i < notes.size(); ++i) {
        // Comparing i + 1 with the size avoids subtracting from an unsigned zero; an empty list
        // simply adds nothing. The last note rings 2.5 times as long and closes the run.
        const bool last = i + 1 == notes.size();
        out.mix(s.tone(chime(notes[i], last ? ring * 2.5 : ring)), step * static_cast<double>(i),
                gain);
    }
}

// ---- Board sounds -----------------------------------------------------------

// Combo steps climb the major scale: root, fifth and octave struck in quick
// succession, with more sparkle the longer the cascade runs.
Signal combo(const Synth& s, int step) {
    static constexpr std::array<int, 8> kScale{0, 2, 4, 5, 7, 9, 11, 12};
    // The step must be 0 to 7, since it indexes the scale without a check. Step 3 gives 72 + 5 =
    // 77, followed by 84 and 89; step 7 starts an octave above step 0.
    const double root = 72.0 + kScale[static_cast<std::size_t>(step)];
    Signal out(s.sampleRate());
    out.mix(s.tone(bell(root, 0.1)), 0.0, 0.8);
    out.mix(s.tone(bell(root + 7.0, 0.1)), 0.06, 0.6);
    out.mix(s.tone(bell(root + 12.0, 0.16)), 0.12, 0.55);
    // The gain grows with the step, from silence at step 0 to 0.28 at step 7.
    out.mix(s.noise(shimmer(0.25, 11)), 0.0, 0.04 * step);
    return out;
}

// A rising major arpeggio that grows one note with each step.
Signal continuousMatch(const Synth& s, int step) {
    static constexpr std::array<double, 4> kRoots{72.0, 74.0, 76.0, 77.0};
    // The step must be 0 to 3: it picks the root here and the number of chord notes below.
    const double root = kRoots[static_cast<std::size_t>(step)];
    const std::array<double, 7> chord{root,        root + 4.0,  root + 7.0, root + 12.0,
                                      root + 16.0, root + 19.0, root + 24.0};
    Signal out(s.sampleRate());
    // Takes the first step + 4 notes. Step 0 plays 72, 76, 79 and 84; step 3 plays all seven, from
    // 77 up to 101, with the last struck at 0.3 s. One more step would ask for more notes than the
    // chord has.
    arpeggio(out, s, std::span(chord).first(static_cast<std::size_t>(step) + 4), 0.05, 0.08, 0.6);
    out.mix(s.noise(shimmer(0.3, 12)), 0.0, 0.15);
    return out;
}

Signal specialCreated(const Synth& s) {
    Signal out(s.sampleRate());
    // The sweep climbs to three times its starting pitch, and the first chime enters at 0.18 s,
    // before the sweep is let go at 0.22 s, so there is no gap between them.
    out.mix(s.tone({.waveform = Waveform::Triangle,
                    .hz = 520.0,
                    .endHz = 1560.0,
                    .gate = 0.22,
                    .envelope = Envelope(0.01, 0.15, 0.6, 0.12)}),
            0.0, 0.45);
    out.mix(s.tone(chime(88.0, 0.12)), 0.18, 0.55);
    out.mix(s.tone(chime(95.0, 0.16)), 0.24, 0.45);
    out.mix(s.noise(shimmer(0.3, 21)), 0.05, 0.2);
    return out;
}

Signal striped(const Synth& s) {
    Signal out(s.sampleRate());
    // Tone and noise fall together, the pitch from 2200 to 260 Hz and the noise's upper limit from
    // 9000 to 900 Hz, so they are heard as one zap. An FM ratio of 0.5 adds partials at half steps
    // of the pitch, which roughens it.
    out.mix(s.tone({.waveform = Waveform::Triangle,
                    .hz = 2200.0,
                    .endHz = 260.0,
                    .gate = 0.28,
                    .envelope = Envelope(0.002, 0.15, 0.4, 0.08),
                    .fmRatio = 0.5,
                    .fmIndex = 1.0}),
            0.0, 0.6);
    out.mix(s.noise({.gate = 0.25,
                     .envelope = Envelope(0.002, 0.1, 0.2, 0.1),
                     .lowpassHz = 9000.0,
                     .lowpassEndHz = 900.0,
                     .highpassHz = 400.0,
                     .seed = 31}),
            0.0, 0.7);
    return out;
}

Signal explosion(const Synth& s) {
    Signal out(s.sampleRate());
    // A gain above 1 is fine here, because the peak is set after mixing; it only makes the rumble
    // dominate the other two layers.
    out.mix(s.noise(boom(0.7, 5000.0, 180.0, 41)), 0.0, 1.6);
    out.mix(s.tone(thump(140.0, 42.0, 0.12)), 0.0, 0.9);
    out.mix(s.noise(grain(0.05, 42)), 0.0, 0.4);
    return out;
}

// A soft wooden tick; the sound manager plays it twice per landing.
Signal dropItem(const Synth& s) {
    Signal out(s.sampleRate());
    out.mix(s.tone(blip(Waveform::Sine, 650.0, 390.0, 0.05, 0.018)), 0.0, 0.8);
    // Both ends are twice those of the tick above, so this quiet layer stays an octave over it
    // through the whole fall.
    out.mix(s.tone(blip(Waveform::Triangle, 1300.0, 780.0, 0.03, 0.01)), 0.0, 0.15);
    return out;
}

// A juicy pop: a rising bubble, a crisp splash and a little body.
Signal itemCrushed(const Synth& s) {
    Signal out(s.sampleRate());
    // The rising sweep carries the pop, while the lower layer falls at the same time and gives it
    // weight.
    out.mix(s.tone(blip(Waveform::Sine, 320.0, 1100.0, 0.07, 0.03)), 0.0, 0.8);
    out.mix(s.noise(grain(0.03, 51)), 0.0, 0.5);
    out.mix(s.tone(blip(Waveform::Sine, 180.0, 120.0, 0.08, 0.04)), 0.0, 0.4);
    return out;
}

// ---- Special pieces ---------------------------------------------------------

Signal colorBombIdle(const Synth& s) {
    Signal out(s.sampleRate());
    // Climbs two octaves, from 220 to 880 Hz, and has a short release, so the sound builds up and
    // then stops rather than fading out.
    out.mix(s.tone({.hz = 220.0,
                    .endHz = 880.0,
                    .gate = 0.42,
                    .envelope = Envelope(0.15, 0.3, 0.9, 0.08),
                    .fmRatio = 1.5,
                    .fmIndex = 0.8,
                    .vibratoHz = 10.0,
                    .vibratoCents = 35.0}),
            0.0, 0.6);
    // This attack is twice as long as the tone's, so the hiss keeps growing after the tone has
    // reached its height.
    out.mix(s.noise({.gate = 0.42,
                     .envelope = Envelope(0.3, 0.2, 0.8, 0.08),
                     .lowpassHz = 9000.0,
                     .highpassHz = 3000.0,
                     .seed = 61}),
            0.0, 0.5);
    return out;
}

Signal colorBombHit(const Synth& s) {
    static constexpr std::array<double, 4> kFalling{96.0, 91.0, 88.0, 84.0};
    Signal out(s.sampleRate());
    // The C major notes from the top down, 0.03 s apart: all four are struck within 0.09 s and
    // blur into one glittering fall.
    arpeggio(out, s, kFalling, 0.03, 0.1, 0.5);
    out.mix(s.tone(blip(Waveform::Sine, 1200.0, 300.0, 0.15, 0.06)), 0.0, 0.4);
    out.mix(s.noise({.gate = 0.1,
                     .envelope = Envelope::percussive(0.001, 0.06, 0.05),
                     .highpassHz = 2500.0,
                     .seed = 62}),
            0.0, 0.4);
    return out;
}

Signal colorBombDie(const Synth& s) {
    static constexpr std::array<double, 4> kSparkle{84.0, 88.0, 91.0, 96.0};
    Signal out(s.sampleRate());
    out.mix(s.noise(boom(1.0, 7000.0, 250.0, 63)), 0.0, 1.4);
    out.mix(s.tone(thump(110.0, 38.0, 0.18)), 0.0, 0.9);
    // The same four notes as in the hit sound, now going up. They begin at 0.04 s, just after the
    // blast starts, and the last comes at 0.19 s.
    for (std::size_t i = 0; i < kSparkle.size(); ++i) {
        out.mix(s.tone(bell(kSparkle[i], 0.3)), 0.04 + 0.05 * static_cast<double>(i), 0.25);
    }
    return out;
}

Signal coloringCandyIdle(const Synth& s) {
    Signal out(s.sampleRate());
    const Tone wobble{.waveform = Waveform::Triangle,
                      .hz = 392.0,
                      .endHz = 784.0,
                      .gate = 0.42,
                      .envelope = Envelope(0.12, 0.3, 0.85, 0.08),
                      .vibratoHz = 7.0,
                      .vibratoCents = 60.0};
    out.mix(s.tone(wobble), 0.0, 0.6);
    // Copying the whole tone keeps envelope and wobble in step with the original; doubling both
    // ends of the sweep holds the copy exactly an octave above it.
    Tone octave = wobble;
    octave.waveform = Waveform::Sine;
    octave.hz *= 2.0;
    octave.endHz *= 2.0;
    out.mix(s.tone(octave), 0.0, 0.2);
    return out;
}

Signal coloringCandyHit(const Synth& s) {
    static constexpr std::array<double, 3> kBling{91.0, 95.0, 98.0};
    Signal out(s.sampleRate());
    // A G major chord spread upwards in steps of 0.04 s, quick enough to sound like a single
    // strike.
    for (std::size_t i = 0; i < kBling.size(); ++i) {
        out.mix(s.tone(mallet(kBling[i], 0.15)), 0.04 * static_cast<double>(i), 0.5);
    }
    out.mix(s.noise(whoosh(0.12, 3000.0, 9000.0, 71)), 0.0, 0.3);
    return out;
}

Signal coloringCandyDie(const Synth& s) {
    static constexpr std::array<double, 3> kChord{84.0, 88.0, 91.0};
    Signal out(s.sampleRate());
    // The fast vibrato of 14 Hz makes about five or six swings within the 0.4 s fall, which is
    // heard as a warble.
    out.mix(s.tone({.waveform = Waveform::Triangle,
                    .hz = 1600.0,
                    .endHz = 400.0,
                    .gate = 0.4,
                    .envelope = Envelope(0.005, 0.25, 0.5, 0.15),
                    .vibratoHz = 14.0,
                    .vibratoCents = 50.0}),
            0.0, 0.5);
    out.mix(s.noise({.gate = 0.45,
                     .envelope = Envelope(0.01, 0.2, 0.0, 0.2),
                     .lowpassHz = 8000.0,
                     .lowpassEndHz = 1000.0,
                     .highpassHz = 600.0,
                     .seed = 72}),
            0.0, 0.6);
    // The whole chord is struck at once, slightly after the noise begins, so its attack is not
    // buried under the burst.
    for (const double note : kChord) {
        out.mix(s.tone(mallet(note, 0.3)), 0.05, 0.3);
    }
    return out;
}

Signal squareIdle(const Synth& s) {
    Signal out(s.sampleRate());
    // Rises to a little over twice its starting pitch and is cut short by a small release.
    out.mix(s.tone({.waveform = Waveform::Triangle,
                    .hz = 300.0,
                    .endHz = 650.0,
                    .gate = 0.25,
                    .envelope = Envelope(0.05, 0.2, 0.8, 0.05),
                    .fmRatio = 2.0,
                    .fmIndex = 0.6}),
            0.0, 0.5);
    return out;
}

Signal squareHit(const Synth& s) {
    static constexpr std::array<double, 3> kChord{81.0, 85.0, 88.0};
    Signal out(s.sampleRate());
    out.mix(s.tone(thump(200.0, 70.0, 0.06)), 0.0, 0.8);
    // An A major chord on the same instant as the thump and the grain, so the three read as one
    // blow.
    for (const double note : kChord) {
        out.mix(s.tone(bell(note, 0.15)), 0.0, 0.3);
    }
    out.mix(s.noise(grain(0.04, 81)), 0.0, 0.4);
    return out;
}

Signal crosswiseBig(const Synth& s) {
    Signal out(s.sampleRate());
    Tone zap{.waveform = Waveform::Triangle,
             .hz = 2400.0,
             .endHz = 220.0,
             .gate = 0.4,
             .envelope = Envelope(0.002, 0.3, 0.6, 0.1),
             .fmRatio = 0.5,
             .fmIndex = 1.0};
    // The tone is rendered at this call, so the settings can be changed afterwards for the second
    // zap. That one starts lower and 0.06 s later, which keeps the two sweeps apart to the ear.
    out.mix(s.tone(zap), 0.0, 0.45);
    zap.hz = 1800.0;
    zap.endHz = 180.0;
    out.mix(s.tone(zap), 0.06, 0.4);
    out.mix(s.noise({.gate = 0.45,
                     .envelope = Envelope(0.002, 0.18, 0.2, 0.15),
                     .lowpassHz = 9000.0,
                     .lowpassEndHz = 700.0,
                     .highpassHz = 500.0,
                     .seed = 91}),
            0.0, 0.6);
    out.mix(s.tone(thump(120.0, 45.0, 0.1)), 0.0, 0.6);
    return out;
}

Signal wrappedBig(const Synth& s) {
    Signal out(s.sampleRate());
    out.mix(s.noise(boom(0.6, 5000.0, 200.0, 101)), 0.0, 1.3);
    // The second blast is a noise and a thump that share the 0.18 s offset; moving one means
    // moving the other. Both are lower and quieter than the first pair, and the separate noise
    // seed keeps the blast from being a plain repeat.
    out.mix(s.noise(boom(0.6, 4000.0, 160.0, 102)), 0.18, 1.0);
    out.mix(s.tone(thump(150.0, 40.0, 0.12)), 0.0, 0.8);
    out.mix(s.tone(thump(130.0, 36.0, 0.14)), 0.18, 0.7);
    out.mix(s.tone(blip(Waveform::Sine, 600.0, 1400.0, 0.08, 0.04)), 0.0, 0.4);
    return out;
}

// ---- Blockers ---------------------------------------------------------------

// Frosting: a soft wobbly squish.
Signal mochi(const Synth& s) {
    Signal out(s.sampleRate());
    out.mix(s.noise({.gate = 0.12,
                     .envelope = Envelope(0.004, 0.06, 0.0, 0.06),
                     .lowpassHz = 2200.0,
                     .lowpassEndHz = 350.0,
                     .seed = 111}),
            0.0, 1.2);
    // At 25 Hz the vibrato makes three swings within the 0.12 s note, which turns the fall into a
    // wobble.
    out.mix(s.tone({.hz = 300.0,
                    .endHz = 170.0,
                    .gate = 0.12,
                    .envelope = Envelope::percussive(0.002, 0.05, 0.04),
                    .vibratoHz = 25.0,
                    .vibratoCents = 80.0}),
            0.0, 0.6);
    return out;
}

// Crisp cracks settling into a dull snap.
Signal chocolate(const Synth& s) {
    static constexpr std::array<double, 4> kTimes{0.0, 0.025, 0.06, 0.1};
    static constexpr std::array<double, 4> kGains{1.0, 0.7, 0.55, 0.35};
    Signal out(s.sampleRate());
    // Times and gains are read by the same index, so both tables need equal lengths. The cracks
    // get weaker and further apart, and each has its own seed so that it does not repeat the one
    // before.
    for (std::size_t i = 0; i < kTimes.size(); ++i) {
        out.mix(s.noise(grain(0.012, 121 + static_cast<std::uint32_t>(i))), kTimes[i], kGains[i]);
    }
    out.mix(s.tone(blip(Waveform::Sine, 190.0, 90.0, 0.06, 0.03)), 0.0, 0.5);
    return out;
}

// Honey: gooey bloops that wobble up in pitch.
Signal gooeyBloops(const Synth& s, double fromHz, double toHz, double wobbleHz, double hold) {
    Signal out(s.sampleRate());
    const Tone bloop{.hz = fromHz,
                     .endHz = toHz,
                     .gate = hold,
                     .envelope = Envelope(0.01, 0.1, 0.5, 0.1),
                     .vibratoHz = wobbleHz,
                     .vibratoCents = 70.0};
    out.mix(s.tone(bloop), 0.0, 0.8);
    // A second, shorter bloop starts 30 per cent higher and ends 15 per cent higher. For the first
    // honey sound it runs from 260 to 483 Hz and starts at 0.126 s, before the first bloop is let
    // go at 0.18 s.
    Tone echo = bloop;
    echo.hz *= 1.3;
    echo.endHz *= 1.15;
    echo.gate *= 0.7;
    out.mix(s.tone(echo), hold * 0.7, 0.5);
    out.mix(s.noise({.gate = hold,
                     .envelope = Envelope::percussive(0.005, 0.05, 0.05),
                     .lowpassHz = 900.0,
                     .seed = 131}),
            0.0, 0.6);
    return out;
}

Signal honey(const Synth& s) {
    return gooeyBloops(s, 200.0, 420.0, 11.0, 0.18);
}

Signal honey2(const Synth& s) {
    // Lower, slower in its wobble and longer than the first honey sound, so the two are told apart
    // though the recipe and its noise are shared.
    return gooeyBloops(s, 160.0, 300.0, 9.0, 0.22);
}

// A glass clink and a little splash.
Signal milk(const Synth& s) {
    Signal out(s.sampleRate());
    // The two chimes are a fifth apart and nearly together, forming the clink; the splash follows
    // 0.03 s after the first.
    out.mix(s.tone(chime(91.0, 0.12)), 0.0, 0.6);
    out.mix(s.tone(chime(98.0, 0.1)), 0.02, 0.3);
    out.mix(s.noise({.gate = 0.2,
                     .envelope = Envelope(0.01, 0.08, 0.2, 0.12),
                     .lowpassHz = 6000.0,
                     .lowpassEndHz = 1200.0,
                     .highpassHz = 700.0,
                     .seed = 141}),
            0.03, 0.7);
    return out;
}

// Sugar crystals tinkling on a pentatonic scale.
Signal sugar(const Synth& s) {
    static constexpr std::array<double, 6> kTimes{0.0, 0.04, 0.07, 0.12, 0.16, 0.22};
    static constexpr std::array<double, 6> kNotes{100.0, 96.0, 103.0, 98.0, 105.0, 100.0};
    Signal out(s.sampleRate());
    for (std::size_t i = 0; i < kTimes.size(); ++i) {
        // The table is written an octave above what is heard: 100 plays as 88. The uneven times
        // keep the crystals from forming a steady rhythm.
        out.mix(s.tone(chime(kNotes[i] - 12.0, 0.08)), kTimes[i], 0.4);
    }
    out.mix(s.noise(grain(0.03, 151)), 0.0, 0.25);
    return out;
}

// Two metallic clanks and the latch springing open.
Signal lockExplosion(const Synth& s) {
    Signal out(s.sampleRate());
    // Without an end frequency the clank holds its pitch. The ratio of 1.414 matches no simple
    // harmonic, and the strong, fast-fading FM gives the hard metallic strike.
    Tone clank{.hz = 620.0,
               .gate = 0.25,
               .envelope = Envelope::percussive(0.001, 0.07, 0.05),
               .fmRatio = 1.414,
               .fmIndex = 3.5,
               .fmDecay = 0.04};
    out.mix(s.tone(clank), 0.0, 0.6);
    // The second clank is the same tone at a lower pitch. Its grain further down uses the same
    // 0.08 s offset, and the latch follows at 0.12 s.
    clank.hz = 470.0;
    out.mix(s.tone(clank), 0.08, 0.45);
    out.mix(s.noise(grain(0.03, 161)), 0.0, 0.5);
    out.mix(s.noise(grain(0.03, 162)), 0.08, 0.4);
    out.mix(s.tone(blip(Waveform::Triangle, 900.0, 1800.0, 0.08, 0.04)), 0.12, 0.25);
    return out;
}

// Crumbs scattered over a short dull bite.
Signal biscuit(const Synth& s) {
    static constexpr std::array<double, 7> kTimes{0.0, 0.018, 0.04, 0.055, 0.08, 0.11, 0.14};
    Signal out(s.sampleRate());
    for (std::size_t i = 0; i < kTimes.size(); ++i) {
        Noise crumb = grain(0.01, 171 + static_cast<std::uint32_t>(i));
        // Narrows the grain's band to 900 to 5000 Hz, which makes the crumbs duller than the usual
        // bright click.
        crumb.lowpassHz = 5000.0;
        crumb.highpassHz = 900.0;
        // The gain drops by 0.1 per crumb, from 1.0 to 0.4 over the seven. A table of more than
        // ten entries would reach zero and then turn negative.
        out.mix(s.noise(crumb), kTimes[i], 1.0 - 0.1 * static_cast<double>(i));
    }
    out.mix(s.tone(blip(Waveform::Sine, 220.0, 130.0, 0.05, 0.025)), 0.0, 0.5);
    return out;
}

// ---- Board feedback ---------------------------------------------------------

Signal hint(const Synth& s) {
    Signal out(s.sampleRate());
    Tone soft = bell(81.0, 0.2);
    soft.fmIndex = 0.8;
    out.mix(s.tone(soft), 0.0, 0.6);
    // Building a new bell brings back its normal FM index of 1.6, so the softer value has to be
    // set again for the second note.
    soft = bell(88.0, 0.25);
    soft.fmIndex = 0.8;
    out.mix(s.tone(soft), 0.14, 0.5);
    return out;
}

// The "no more moves" glide, down when it appears and up when it leaves.
Signal nomatch(const Synth& s, double fromHz, double toHz, double airFrom, double airTo) {
    Signal out(s.sampleRate());
    // The pitch and the noise sweep take their ends from the caller, so one recipe serves both
    // directions.
    out.mix(s.tone({.waveform = Waveform::Triangle,
                    .hz = fromHz,
                    .endHz = toHz,
                    .gate = 0.5,
                    .envelope = Envelope(0.05, 0.3, 0.7, 0.15),
                    .vibratoHz = 5.0,
                    .vibratoCents = 25.0}),
            0.0, 0.45);
    out.mix(s.noise(whoosh(0.5, airFrom, airTo, 181)), 0.0, 0.6);
    return out;
}

Signal nomatchIn(const Synth& s) {
    return nomatch(s, 720.0, 320.0, 5000.0, 700.0);
}

Signal nomatchOut(const Synth& s) {
    // Both pairs are the opening sound's values swapped, so it mirrors that sound; change the two
    // together.
    return nomatch(s, 320.0, 720.0, 700.0, 5000.0);
}

Signal swipe(const Synth& s) {
    Signal out(s.sampleRate());
    // The noise opens upwards and nothing else is mixed in, so the gain does not matter: the peak
    // is set later from the catalogue.
    out.mix(s.noise(whoosh(0.12, 900.0, 6500.0, 191)), 0.0, 1.0);
    return out;
}

// A gentle "uh-oh": two falling triangle notes over a soft sub.
Signal wrongMove(const Synth& s) {
    Signal out(s.sampleRate());
    Tone note{.waveform = Waveform::Triangle,
              .hz = 329.6,
              .endHz = 320.0,
              .gate = 0.09,
              .envelope = Envelope(0.004, 0.08, 0.6, 0.05)};
    // The first note is held for 0.09 s with a release of 0.05 s, so it has faded just as the next
    // begins at 0.14 s.
    out.mix(s.tone(note), 0.0, 0.6);
    note.hz = 261.6;
    note.endHz = 245.0;
    note.gate = 0.14;
    out.mix(s.tone(note), 0.14, 0.6);
    note.waveform = Waveform::Sine;
    // Halving both ends puts the sine an octave under the second note, and it starts with that
    // note at the same 0.14 s.
    note.hz /= 2.0;
    note.endHz /= 2.0;
    out.mix(s.tone(note), 0.14, 0.3);
    return out;
}

// ---- Interface --------------------------------------------------------------

Signal buttonClick(const Synth& s) {
    Signal out(s.sampleRate());
    // The whole click is held for only 0.02 s, too short for the fall to be heard as a melody; it
    // comes across as a tap.
    out.mix(s.tone(blip(Waveform::Sine, 1700.0, 950.0, 0.02, 0.008)), 0.0, 0.8);
    out.mix(s.noise(grain(0.004, 201)), 0.0, 0.25);
    return out;
}

Signal popupIn(const Synth& s) {
    Signal out(s.sampleRate());
    out.mix(s.noise(whoosh(0.14, 800.0, 5500.0, 211)), 0.0, 0.7);
    // The pop comes at 0.12 s, near the end of the air sweep, as though the popup lands. The
    // closing sound turns this round, with a falling pop first and the air sweeping down.
    out.mix(s.tone(blip(Waveform::Sine, 420.0, 950.0, 0.06, 0.035)), 0.12, 0.6);
    return out;
}

Signal popupOut(const Synth& s) {
    Signal out(s.sampleRate());
    out.mix(s.tone(blip(Waveform::Sine, 900.0, 400.0, 0.05, 0.03)), 0.0, 0.5);
    out.mix(s.noise(whoosh(0.16, 5500.0, 800.0, 221)), 0.0, 0.7);
    return out;
}

// The classic two-step coin: a short B, then a ringing E above it.
Signal buyCoin(const Synth& s) {
    Signal out(s.sampleRate());
    out.mix(s.tone({.waveform = Waveform::SoftSquare,
                    .hz = hz(83.0),
                    .gate = 0.07,
                    .envelope = Envelope(0.002, 0.2, 0.8, 0.02)}),
            0.0, 0.45);
    // The E enters at 0.075 s, just after the B is let go at 0.07 s, so the two sound like
    // separate steps. The chime starts with it, an octave higher.
    out.mix(s.tone({.waveform = Waveform::SoftSquare,
                    .hz = hz(88.0),
                    .gate = 0.35,
                    .envelope = Envelope::percussive(0.002, 0.15, 0.08)}),
            0.075, 0.45);
    out.mix(s.tone(chime(100.0, 0.1)), 0.075, 0.2);
    return out;
}

Signal buyBooster(const Synth& s) {
    static constexpr std::array<double, 4> kRising{84.0, 88.0, 91.0, 96.0};
    Signal out(s.sampleRate());
    arpeggio(out, s, kRising, 0.06, 0.15, 0.55);
    // The low-pass starts at 2000 Hz, under the high-pass of 3000 Hz, so little gets through at
    // first; the hiss opens up as the limit climbs to 10000 Hz.
    out.mix(s.noise({.gate = 0.4,
                     .envelope = Envelope(0.1, 0.2, 0.5, 0.2),
                     .lowpassHz = 2000.0,
                     .lowpassEndHz = 10000.0,
                     .highpassHz = 3000.0,
                     .seed = 231}),
            0.0, 0.6);
    out.mix(s.tone({.hz = 500.0,
                    .endHz = 2000.0,
                    .gate = 0.25,
                    .envelope = Envelope(0.05, 0.2, 0.5, 0.1)}),
            0.0, 0.15);
    return out;
}

Signal boosterSingle(const Synth& s) {
    Signal out(s.sampleRate());
    out.mix(s.noise(whoosh(0.12, 1000.0, 4000.0, 241)), 0.0, 0.5);
    // The layers of the blow share this offset, so they must stay together, while the air sweep
    // starts at zero and leads into them.
    constexpr double kImpact = 0.14;
    out.mix(s.tone(thump(190.0, 48.0, 0.09)), kImpact, 1.0);
    out.mix(s.noise(boom(0.2, 4000.0, 400.0, 242)), kImpact, 1.0);
    out.mix(s.tone({.hz = 520.0,
                    .gate = 0.2,
                    .envelope = Envelope::percussive(0.001, 0.05, 0.05),
                    .fmRatio = 1.414,
                    .fmIndex = 2.5,
                    .fmDecay = 0.03}),
            kImpact, 0.3);
    return out;
}

Signal boosterRow(const Synth& s) {
    Signal out(s.sampleRate());
    out.mix(s.tone({.waveform = Waveform::Triangle,
                    .hz = 250.0,
                    .endHz = 2200.0,
                    .gate = 0.12,
                    .envelope = Envelope(0.01, 0.2, 0.8, 0.02)}),
            0.0, 0.4);
    // Starts at 0.12 s on the 2200 Hz where the rising tone ends, so the two join into one sweep
    // up and back down.
    out.mix(s.tone({.waveform = Waveform::Triangle,
                    .hz = 2200.0,
                    .endHz = 300.0,
                    .gate = 0.45,
                    .envelope = Envelope(0.002, 0.25, 0.4, 0.1),
                    .fmRatio = 0.5,
                    .fmIndex = 0.8}),
            0.12, 0.5);
    out.mix(s.noise({.gate = 0.5,
                     .envelope = Envelope(0.01, 0.25, 0.4, 0.12),
                     .lowpassHz = 9000.0,
                     .lowpassEndHz = 800.0,
                     .highpassHz = 600.0,
                     .seed = 251}),
            0.1, 0.6);
    return out;
}

// ---- Jingles ----------------------------------------------------------------

// A soft sustained voice for chords under the jingles.
Tone pad(double midiNote, double hold) {
    // The slow start and long release let chord notes melt together and fade on after the held
    // time.
    return {.waveform = Waveform::Triangle,
            .hz = hz(midiNote),
            .gate = hold,
            .envelope = Envelope(0.03, 0.4, 0.6, 0.5)};
}

Tone jingleLead(double midiNote, double hold) {
    // Starts much faster than the pad, and the light vibrato helps the melody stand out from the
    // chords.
    return {.waveform = Waveform::Triangle,
            .hz = hz(midiNote),
            .gate = hold,
            .envelope = Envelope(0.005, 0.25, 0.6, 0.12),
            .vibratoHz = 5.0,
            .vibratoCents = 12.0};
}

Signal bonusTime(const Synth& s) {
    static constexpr std::array<double, 7> kRun{72.0, 76.0, 79.0, 84.0, 88.0, 91.0, 96.0};
    static constexpr std::array<double, 3> kChord{84.0, 88.0, 91.0};
    Signal out(s.sampleRate());
    for (std::size_t i = 0; i < kRun.size(); ++i) {
        // The last of the seven notes falls at 0.42 s, so the closing chord at 0.5 s arrives
        // roughly one step later and keeps the rhythm.
        out.mix(s.tone(mallet(kRun[i], 0.12)), 0.07 * static_cast<double>(i), 0.6);
    }
    for (const double note : kChord) {
        out.mix(s.tone(bell(note, 0.3)), 0.5, 0.35);
    }
    out.mix(s.tone(pad(60.0, 0.4)), 0.5, 0.3);
    return out;
}

// Up the C major arpeggio to a ringing top C over the full chord.
Signal levelCompleted(const Synth& s) {
    static constexpr std::array<double, 3> kArpeggio{72.0, 76.0, 79.0};
    static constexpr std::array<double, 3> kChord{60.0, 64.0, 67.0};
    static constexpr std::array<double, 3> kSparkle{88.0, 91.0, 96.0};
    constexpr double kStep = 0.14;
    // The top note falls where a fourth arpeggio step would be, at 0.42 s. The chord, bass and
    // bell share this time, so changing the step moves them all along.
    constexpr double kTop = kStep * 3.0;
    Signal out(s.sampleRate());
    for (std::size_t i = 0; i < kArpeggio.size(); ++i) {
        const double at = kStep * static_cast<double>(i);
        // Holding each note for 0.8 of a step, 0.112 s out of 0.14, separates it from the next.
        out.mix(s.tone(jingleLead(kArpeggio[i], kStep * 0.8)), at, 0.5);
        out.mix(s.tone(mallet(kArpeggio[i], 0.12)), at, 0.35);
    }
    out.mix(s.tone(jingleLead(84.0, 0.9)), kTop, 0.55);
    out.mix(s.tone(bell(84.0, 0.35)), kTop, 0.35);
    for (const double note : kChord) {
        out.mix(s.tone(pad(note, 0.9)), kTop, 0.2);
    }
    out.mix(s.tone({.hz = hz(48.0), .gate = 0.9, .envelope = Envelope(0.01, 0.4, 0.6, 0.4)}), kTop,
            0.5);
    for (std::size_t i = 0; i < kSparkle.size(); ++i) {
        // The sparkles wait half a second after the top note and so come at 0.92, 1.0 and 1.08 s,
        // over the fading chord.
        out.mix(s.tone(chime(kSparkle[i], 0.25)), kTop + 0.5 + 0.08 * static_cast<double>(i), 0.25);
    }
    return out;
}

// Down the C minor scale, slowing into a low, wavering tonic.
Signal levelFailed(const Synth& s) {
    static constexpr std::array<double, 3> kFalling{67.0, 63.0, 62.0};
    static constexpr std::array<double, 3> kChord{48.0, 51.0, 55.0};
    constexpr double kStep = 0.3;
    // The tonic comes one even step after the third falling note, at 0.9 s. The notes are G, E
    // flat, D and then C.
    constexpr double kLast = kStep * 3.0;
    Signal out(s.sampleRate());
    for (std::size_t i = 0; i < kFalling.size(); ++i) {
        out.mix(s.tone(jingleLead(kFalling[i], 0.22)), kStep * static_cast<double>(i), 0.6);
    }
    Tone tonic = jingleLead(60.0, 0.8);
    // Roughly twice the lead's usual vibrato, and a longer release, make the last note waver and
    // fade slowly.
    tonic.vibratoCents = 25.0;
    tonic.envelope = Envelope(0.01, 0.4, 0.5, 0.4);
    out.mix(s.tone(tonic), kLast, 0.6);
    for (const double note : kChord) {
        out.mix(s.tone(pad(note, 0.8)), kLast, 0.18);
    }
    return out;
}

// ---- Music ------------------------------------------------------------------

struct Chord {
    double bass;
    std::array<double, 3> notes;
    double beats;
};

Tone musicLead() {
    // As in the other music voices, no pitch or length is set here; the loop supplies both for
    // each note it plays.
    return {.envelope = Envelope(0.005, 0.25, 0.35, 0.12),
            .fmRatio = 2.0,
            .fmIndex = 1.2,
            .fmDecay = 0.15,
            .vibratoHz = 5.0,
            .vibratoCents = 6.0};
}

Tone musicMarimba() {
    // A sustain of zero lets the note die away even when held, as a struck bar does; the very
    // short FM decay adds the knock.
    return {.envelope = Envelope(0.002, 0.22, 0.0, 0.1),
            .fmRatio = 4.0,
            .fmIndex = 2.2,
            .fmDecay = 0.02};
}

Tone musicBass() {
    return {.envelope = Envelope(0.005, 0.2, 0.6, 0.06),
            .fmRatio = 1.0,
            .fmIndex = 0.6,
            .fmDecay = 0.1};
}

Tone musicStab() {
    // The quick decay to a low level keeps the off-beat chords short and out of the melody's way.
    return {.waveform = Waveform::Triangle, .envelope = Envelope(0.004, 0.08, 0.3, 0.06)};
}

Tone musicHarp() {
    return {.envelope = Envelope(0.002, 0.3, 0.0, 0.15),
            .fmRatio = 2.0,
            .fmIndex = 0.8,
            .fmDecay = 0.05};
}

Noise shaker() {
    return {.gate = 0.02,
            .envelope = Envelope::percussive(0.002, 0.012, 0.02),
            .highpassHz = 6000.0,
            .seed = 301};
}

// Root on the beat, a bounce up the octave, the fifth and back to the root.
void bouncingBass(MusicLoop& loop, std::span<const Chord> chords, double gain) {
    double beat = 0.0;
    for (const Chord& chord : chords) {
        loop.play(musicBass(), chord.bass, beat, 0.9, gain);
        // The octave enters on the off-beat at 1.5 and ends by 1.9, so it still fits inside a
        // chord of two beats.
        loop.play(musicBass(), chord.bass + 12.0, beat + 1.5, 0.4, gain * 0.7);
        // Only chords of at least four beats get the second half; in a shorter one these notes
        // would sound over the next harmony. A bass of 43 plays 43, 55, 50 and 43 at beats 0, 1.5,
        // 2 and 3.
        if (chord.beats >= 4.0) {
            loop.play(musicBass(), chord.bass + 7.0, beat + 2.0, 0.9, gain);
            loop.play(musicBass(), chord.bass, beat + 3.0, 0.8, gain);
        }
        beat += chord.beats;
    }
}

// Short chords on every off-beat.
void offbeatStabs(MusicLoop& loop, std::span<const Chord> chords, double gain) {
    double beat = 0.0;
    for (const Chord& chord : chords) {
        // Four beats give stabs at 0.5, 1.5, 2.5 and 3.5, and two beats give two. The gain applies
        // to each of the three notes, which is why callers pass small values.
        for (double offbeat = 0.5; offbeat < chord.beats; offbeat += 1.0) {
            for (const double note : chord.notes) {
                loop.play(musicStab(), note, beat + offbeat, 0.3, gain);
            }
        }
        beat += chord.beats;
    }
}

// Chord tones broken into rolling eighths, up and back down.
void brokenChords(MusicLoop& loop, std::span<const Chord> chords, double gain) {
    static constexpr std::array<std::size_t, 4> kOrder{0, 1, 2, 1};
    double beat = 0.0;
    for (const Chord& chord : chords) {
        // There are two notes per beat, so four beats give eight. The order 0, 1, 2, 1 starts
        // afresh with each chord: 65, 69, 72 plays as 65, 69, 72, 69, twice.
        for (int i = 0; i < static_cast<int>(chord.beats * 2.0); ++i) {
            const double note = chord.notes[kOrder[static_cast<std::size_t>(i) % kOrder.size()]];
            loop.play(musicHarp(), note, beat + 0.5 * i, 0.45, gain);
        }
        beat += chord.beats;
    }
}

void shakerEighths(MusicLoop& loop, double beats, double gain) {
    for (int i = 0; i < static_cast<int>(beats * 2.0); ++i) {
        // Odd steps are the off-beats and get the full gain, even ones 0.6 of it. For 32 beats
        // that makes 64 hits.
        loop.hit(shaker(), 0.5 * i, i % 2 == 1 ? gain : gain * 0.6);
    }
}

// Title screen: C major, relaxed, bell melody over off-beat chords.
Signal menuMusic(const Synth& s) {
    static constexpr std::array<Chord, 4> kChords{{{48.0, {60.0, 64.0, 67.0}, 4.0},
                                                   {45.0, {60.0, 64.0, 69.0}, 4.0},
                                                   {41.0, {60.0, 65.0, 69.0}, 4.0},
                                                   {43.0, {59.0, 62.0, 67.0}, 4.0}}};
    static constexpr auto kMelody = std::to_array<Step>({
        {76, 1}, {79, 0.5}, {81, 0.5}, {79, 1}, {76, 1},     // C
        {84, 1}, {83, 0.5}, {81, 0.5}, {76, 2},              // Am
        {77, 1}, {81, 0.5}, {84, 0.5}, {81, 1}, {77, 1},     // F
        {79, 1}, {83, 0.5}, {86, 0.5}, {83, 1}, {kRest, 1},  // G
    });
    // The 16 beats must match both the four chords and the melody, whose rows add up to four beats
    // each. Any change to a table has to keep that sum.
    MusicLoop loop(s, 100.0, 16.0);
    loop.line(musicLead(), kMelody, 0.0, 0.85, 0.5);
    offbeatStabs(loop, kChords, 0.09);
    bouncingBass(loop, kChords, 0.45);
    return loop.signal();
}

// Map: F major, gentle marimba over a rolling harp.
Signal mapMusic(const Synth& s) {
    static constexpr std::array<Chord, 4> kChords{{{41.0, {65.0, 69.0, 72.0}, 4.0},
                                                   {38.0, {62.0, 65.0, 69.0}, 4.0},
                                                   {46.0, {62.0, 65.0, 70.0}, 4.0},
                                                   {48.0, {64.0, 67.0, 72.0}, 4.0}}};
    static constexpr auto kMelody = std::to_array<Step>({
        {72, 0.5}, {77, 0.5}, {81, 1},   {79, 0.5},  {77, 0.5}, {81, 1},  // F
        {74, 0.5}, {77, 0.5}, {81, 1},   {84, 1},    {81, 1},             // Dm
        {82, 1},   {81, 0.5}, {79, 0.5}, {77, 1},    {74, 1},             // Bb
        {76, 1},   {79, 1},   {84, 1},   {kRest, 1},                      // C
    });
    MusicLoop loop(s, 96.0, 16.0);
    loop.line(musicMarimba(), kMelody, 0.0, 0.9, 0.55);
    brokenChords(loop, kChords, 0.14);
    // The bass begins each bar on the chord's root, under the harp's first note, so both have to
    // read the same chord table.
    bouncingBass(loop, kChords, 0.4);
    return loop.signal();
}

// Play: G major, brisker, with a shaker to keep the board moving.
Signal gameplayMusic(const Synth& s) {
    // Nine chords fill eight bars, because the seventh bar is split between C and D with two beats
    // each; the bass leaves out its second half there.
    static constexpr std::array<Chord, 9> kChords{{{43.0, {62.0, 67.0, 71.0}, 4.0},
                                                   {40.0, {64.0, 67.0, 71.0}, 4.0},
                                                   {48.0, {64.0, 67.0, 72.0}, 4.0},
                                                   {50.0, {62.0, 66.0, 69.0}, 4.0},
                                                   {43.0, {62.0, 67.0, 71.0}, 4.0},
                                                   {40.0, {64.0, 67.0, 71.0}, 4.0},
                                                   {48.0, {64.0, 67.0, 72.0}, 2.0},
                                                   {50.0, {62.0, 66.0, 69.0}, 2.0},
                                                   {43.0, {62.0, 67.0, 71.0}, 4.0}}};
    static constexpr auto kMelody = std::to_array<Step>({
        {71, 0.5}, {74, 0.5}, {79, 1},   {78, 0.5},  {79, 0.5},  {74, 1},  // G
        {76, 0.5}, {79, 0.5}, {83, 1},   {81, 0.5},  {79, 0.5},  {76, 1},  // Em
        {72, 0.5}, {76, 0.5}, {79, 1},   {76, 0.5},  {79, 0.5},  {84, 1},  // C
        {83, 0.5}, {81, 0.5}, {78, 1},   {74, 1},    {kRest, 1},           // D
        {71, 0.5}, {74, 0.5}, {79, 1},   {78, 0.5},  {79, 0.5},  {83, 1},  // G
        {81, 0.5}, {79, 0.5}, {76, 1},   {79, 1},    {83, 1},              // Em
        {84, 1},   {83, 0.5}, {81, 0.5}, {81, 1},    {78, 1},              // C D
        {79, 2},   {74, 0.5}, {71, 0.5}, {kRest, 1},                       // G
    });
    // Chords, melody and shaker all cover these 32 beats, so the length given to the shaker has to
    // change with the loop's.
    MusicLoop loop(s, 120.0, 32.0);
    loop.line(musicLead(), kMelody, 0.0, 0.8, 0.5);
    offbeatStabs(loop, kChords, 0.08);
    bouncingBass(loop, kChords, 0.45);
    shakerEighths(loop, 32.0, 0.12);
    return loop.signal();
}

// ---- Catalogue --------------------------------------------------------------

std::vector<Clips::Entry> buildCatalogue() {
    using Kind = Clips::Kind;
    std::vector<Clips::Entry> entries;
    // The limits here and in the next loop equal the sizes of the scale and root tables, which the
    // recipes index without checks. Names count from 1 while steps count from 0.
    for (int i = 0; i < 8; ++i) {
        entries.push_back({"combo" + std::to_string(i + 1), "comboSound", Kind::Effect, -4.0,
                           [i](const Synth& s) { return combo(s, i); }});
    }
    for (int i = 0; i < 4; ++i) {
        entries.push_back({"continuousMatch" + std::to_string(i + 1), "continuousMatch",
                           Kind::Effect, -4.0,
                           [i](const Synth& s) { return continuousMatch(s, i); }});
    }
    // Covers recipes that need nothing but a synth, so a plain function pointer is enough. The
    // reference to the list is only used inside this function.
    const auto effect = [&entries](const char* name, double peakDb,
                                   Signal (*recipe)(const Synth&)) {
        entries.push_back({name, "", Kind::Effect, peakDb, recipe});
    };
    effect("specialCreated", -4.0, specialCreated);
    effect("striped", -4.0, striped);
    effect("explosion", -3.0, explosion);
    // The peaks set how loud clips are against each other: at -12 dB this tick has about a third
    // of the amplitude of the explosion at -3 dB.
    effect("dropItem", -12.0, dropItem);
    effect("itemCrushed", -8.0, itemCrushed);
    effect("colorBombIdle", -6.0, colorBombIdle);
    effect("colorBombHit", -4.0, colorBombHit);
    effect("colorBombDie", -3.0, colorBombDie);
    effect("coloringCandyIdle", -6.0, coloringCandyIdle);
    effect("coloringCandyHit", -4.0, coloringCandyHit);
    effect("coloringCandyDie", -3.0, coloringCandyDie);
    effect("squareIdle", -6.0, squareIdle);
    effect("squareHit", -4.0, squareHit);
    effect("crosswiseBig", -3.0, crosswiseBig);
    effect("wrappedBig", -3.0, wrappedBig);
    effect("mochi", -6.0, mochi);
    effect("chocolate", -6.0, chocolate);
    effect("honey", -6.0, honey);
    effect("honey2", -6.0, honey2);
    effect("milk", -6.0, milk);
    effect("sugar", -7.0, sugar);
    effect("lockExplosion", -5.0, lockExplosion);
    effect("biscuit", -6.0, biscuit);
    effect("hint", -9.0, hint);
    effect("nomatchIn", -6.0, nomatchIn);
    effect("nomatchOut", -6.0, nomatchOut);
    effect("swipe", -9.0, swipe);
    effect("wrongMove", -6.0, wrongMove);
    effect("buttonClick", -10.0, buttonClick);
    effect("popupIn", -8.0, popupIn);
    effect("popupOut", -8.0, popupOut);
    effect("buyCoin", -5.0, buyCoin);
    effect("buyBooster", -4.0, buyBooster);
    effect("bonusTime", -3.0, bonusTime);
    effect("levelCompleted", -3.0, levelCompleted);
    effect("levelFailed", -3.0, levelFailed);
    effect("boosterSingle", -3.0, boosterSingle);
    effect("boosterRow", -3.0, boosterRow);
    // The music kind matters beyond the label: rendering leaves out trimming and edge fades for
    // it.
    entries.push_back({"menubg", "", Kind::Music, -9.0, menuMusic});
    entries.push_back({"mapBg", "", Kind::Music, -9.0, mapMusic});
    entries.push_back({"gameplayBg", "", Kind::Music, -9.0, gameplayMusic});
    return entries;
}

}  // namespace

const std::vector<Clips::Entry>& Clips::catalogue() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls cost nothing.
    static const std::vector<Entry> entries = buildCatalogue();
    return entries;
}

Signal Clips::render(const Entry& entry) {
    const Synth synth(kSampleRate);
    Signal clip = entry.recipe(synth);
    if (entry.kind == Kind::Music) {
        // A loop has to keep its exact length and its level at both ends; trimming or fading it
        // would leave a gap at the seam.
        clip.centre();
    } else {
        // The order matters. A constant offset would keep a silent tail from looking silent, so it
        // goes first, and the fades come after trimming because they must lie on the final ends.
        clip.removeDc();
        clip.trimTail(60.0);
        clip.fadeEdges(0.002, 0.01);
    }
    // Comes last because the steps before it can change the highest sample, and the catalogue's
    // peak is meant for the finished clip.
    clip.normalisePeak(entry.peakDb);
    return clip;
}

}  // namespace orchard
