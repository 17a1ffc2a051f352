/*
 * Checks three things: the bytes that WavWriter produces, the names and sound levels of the clip
 * catalogue, and the way a music loop wraps a long note. The small readers rebuild integers and
 * tags byte by byte from an encoded vector, so the header and sample tests compare against the WAV
 * layout itself. The clip tests walk the catalogue and render its entries, while the loop test
 * compares mixed frames with the same note rendered alone.
 */
#include "tools/sfxgen/WavWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "tools/sfxgen/Clips.h"
#include "tools/sfxgen/MusicLoop.h"

namespace orchard {
namespace {

// Joins two bytes with the low one first, as WAV stores them: 0x44 followed by 0xAC gives 0xAC44,
// which is 44100. The checked at() throws on a short vector, which fails the test and avoids a
// read past the end.
std::uint16_t u16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes.at(at) | (bytes.at(at + 1) << 8));
}

// The upper half is widened to 32 bits before the shift. Left as a 16-bit value it would be
// promoted to a signed int, and a half of 0x8000 or more would not fit after moving up 16 places.
std::uint32_t u32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return u16(bytes, at) | (static_cast<std::uint32_t>(u16(bytes, at + 2)) << 16);
}

// The iterators are not range checked, so at + 4 must lie within the vector. The header test
// asserts the total size before it reads a tag.
std::string tag(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return {bytes.begin() + static_cast<std::ptrdiff_t>(at),
            bytes.begin() + static_cast<std::ptrdiff_t>(at + 4)};
}

// A mono 16-bit frame takes two bytes, hence the factor of 2. The cast restores the sign, so the
// stored value 0xFFFF reads as -1.
std::int16_t pcmAt(const std::vector<std::uint8_t>& bytes, std::size_t frame) {
    return static_cast<std::int16_t>(u16(bytes, WavWriter::kHeaderBytes + 2 * frame));
}

// Covers the half-open range from..to. The range must hold at least one frame, since the sum is
// divided by its length.
double rmsOf(const Signal& clip, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        sum += static_cast<double>(clip[i]) * clip[i];
    }
    return std::sqrt(sum / static_cast<double>(to - from));
}

// Reads the header fields at their fixed offsets for a silent signal of three lengths. For 1001
// frames the data chunk must announce 2002 bytes.
TEST(WavWriterTest, HeaderDescribesMono16BitPcm) {
    struct Case {
        int rate;
        std::size_t frames;
    };
    // Zero frames must still give a complete header with a data size of 0.
    for (const Case c : {Case{44100, 0}, Case{22050, 1}, Case{44100, 1001}}) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.frames) + " frames");
        const std::vector<std::uint8_t> bytes = WavWriter::encode(Signal(c.rate, c.frames));
        ASSERT_EQ(bytes.size(), WavWriter::kHeaderBytes + 2 * c.frames);
        EXPECT_EQ(tag(bytes, 0), "RIFF");
        // The RIFF size leaves out the tag and the size field itself, which take eight bytes
        // together.
        EXPECT_EQ(u32(bytes, 4), bytes.size() - 8);
        EXPECT_EQ(tag(bytes, 8), "WAVE");
        EXPECT_EQ(tag(bytes, 12), "fmt ");
        EXPECT_EQ(u32(bytes, 16), 16u);
        EXPECT_EQ(u16(bytes, 20), 1u);  // PCM
        EXPECT_EQ(u16(bytes, 22), 1u);  // mono
        EXPECT_EQ(u32(bytes, 24), static_cast<std::uint32_t>(c.rate));
        // Bytes per second: two bytes for a mono frame, so 22050 Hz gives 44100. The next field is
        // the size of one frame in bytes.
        EXPECT_EQ(u32(bytes, 28), static_cast<std::uint32_t>(c.rate) * 2);
        EXPECT_EQ(u16(bytes, 32), 2u);
        EXPECT_EQ(u16(bytes, 34), 16u);
        EXPECT_EQ(tag(bytes, 36), "data");
        EXPECT_EQ(u32(bytes, 40), 2 * c.frames);
    }
}

// Pins the scale at 32767 in both directions, so -1.0 gives -32767 and not -32768. Halves round
// away from zero: 0.5 * 32767 = 16383.5 becomes 16384, and -0.25 * 32767 = -8191.75 becomes -8192.
// Values beyond full scale, infinity included, stop at the limit, and NaN turns into silence.
TEST(WavWriterTest, SamplesRoundTripClampedToFullScale) {
    struct Case {
        float sample;
        std::int16_t pcm;
    };
    const std::vector<Case> cases{
        {0.0f, 0},
        {0.5f, 16384},
        {-0.25f, -8192},
        {1.0f / 32767.0f, 1},
        {-1.0f / 32767.0f, -1},
        {1.0f, 32767},
        {-1.0f, -32767},
        {2.5f, 32767},
        {-3.0f, -32767},
        {std::numeric_limits<float>::infinity(), 32767},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    Signal signal(22050, cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        signal[i] = cases[i].sample;
    }
    const std::vector<std::uint8_t> bytes = WavWriter::encode(signal);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(pcmAt(bytes, i), cases[i].pcm) << "sample " << cases[i].sample;
    }
}

TEST(WavWriterTest, WritesTheEncodedBytesAndReportsAnUnwritablePath) {
    Signal signal(44100, 300);
    for (std::size_t i = 0; i < signal.size(); ++i) {
        signal[i] = static_cast<float>(std::sin(0.05 * static_cast<double>(i)) * 0.8);
    }
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "sfxgen_wav";
    std::filesystem::create_directories(dir);
    const std::filesystem::path path = dir / "tone.wav";
    WavWriter::write(path, signal);
    // Binary mode keeps the stream from translating bytes that happen to look like line ends.
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> onDisk{std::istreambuf_iterator<char>(file), {}};
    EXPECT_EQ(onDisk, WavWriter::encode(signal));

    // The folder "missing" is not created above, so the file cannot be opened and write has to
    // throw.
    EXPECT_THROW(WavWriter::write(dir / "missing" / "tone.wav", signal), std::runtime_error);
}

// Vectors compare element by element, so a clip that is added, dropped, renamed or moved fails
// this test until the list here is changed too.
TEST(ClipsTest, CatalogueHasEveryClipTheSoundManagerPlaysInOrder) {
    std::vector<std::string> expected;
    for (int i = 1; i <= 8; ++i) {
        expected.push_back("combo" + std::to_string(i));
    }
    for (int i = 1; i <= 4; ++i) {
        expected.push_back("continuousMatch" + std::to_string(i));
    }
    for (const char* name : {"specialCreated",
                             "striped",
                             "explosion",
                             "dropItem",
                             "itemCrushed",
                             "colorBombIdle",
                             "colorBombHit",
                             "colorBombDie",
                             "coloringCandyIdle",
                             "coloringCandyHit",
                             "coloringCandyDie",
                             "squareIdle",
                             "squareHit",
                             "crosswiseBig",
                             "wrappedBig",
                             "mochi",
                             "chocolate",
                             "honey",
                             "honey2",
                             "milk",
                             "sugar",
                             "lockExplosion",
                             "biscuit",
                             "hint",
                             "nomatchIn",
                             "nomatchOut",
                             "swipe",
                             "wrongMove",
                             "buttonClick",
                             "popupIn",
                             "popupOut",
                             "buyCoin",
                             "buyBooster",
                             "bonusTime",
                             "levelCompleted",
                             "levelFailed",
                             "boosterSingle",
                             "boosterRow",
                             "menubg",
                             "mapBg",
                             "gameplayBg"}) {
        expected.emplace_back(name);
    }
    std::vector<std::string> names;
    for (const Clips::Entry& entry : Clips::catalogue()) {
        names.push_back(entry.name);
        // The group follows from the name's prefix: "combo3" belongs to "comboSound", while
        // "coloringCandyIdle" does not start with "combo" and expects an empty group.
        const std::string group = entry.name.starts_with("combo")             ? "comboSound"
                                  : entry.name.starts_with("continuousMatch") ? "continuousMatch"
                                                                              : "";
        EXPECT_EQ(entry.group, group) << entry.name;
        // Comparing two booleans checks both directions: these three names must be music, and no
        // other entry may be.
        EXPECT_EQ(entry.kind == Clips::Kind::Music,
                  entry.name == "menubg" || entry.name == "mapBg" || entry.name == "gameplayBg")
            << entry.name;
    }
    EXPECT_EQ(names, expected);
}

// Every clip stays below -3 dBFS, is clearly audible, has no offset, and
// fades out on its own rather than being cut off. Music must repeat without a
// step at the seam.
TEST(ClipsTest, EveryClipIsCleanAndNeverClips) {
    // -3 dBFS is an amplitude of about 0.708. The tiny addition leaves room for float rounding.
    const double ceiling = std::pow(10.0, -3.0 / 20.0) + 1e-6;
    for (const Clips::Entry& entry : Clips::catalogue()) {
        SCOPED_TRACE(entry.name);
        const Signal clip = Clips::render(entry);
        ASSERT_TRUE(clip.sampleRate() == 44100 || clip.sampleRate() == 22050);
        // A fiftieth of a second is 882 frames at 44100 Hz and 441 at 22050 Hz. A clip longer than
        // that also has room for the 5 ms tail measured below.
        ASSERT_GT(clip.size(), static_cast<std::size_t>(clip.sampleRate() / 50));
        EXPECT_LE(clip.peak(), ceiling);
        EXPECT_GT(clip.peak(), 0.05);
        EXPECT_LT(std::abs(clip.mean()), 0.005);

        if (entry.kind == Clips::Kind::Music) {
            EXPECT_GE(clip.seconds(), 8.0);
            EXPECT_LE(clip.seconds(), 16.0);
            float largestStep = 0.0f;
            for (std::size_t i = 1; i < clip.size(); ++i) {
                largestStep = std::max(largestStep, std::abs(clip[i] - clip[i - 1]));
            }
            // The jump from the last frame back to the first may be no larger than the largest
            // jump inside the loop, so the seam does not stand out.
            EXPECT_LE(std::abs(clip[0] - clip[clip.size() - 1]), largestStep);
            EXPECT_LT(std::abs(clip[0]), 0.05);
        } else {
            EXPECT_LT(clip.seconds(), 3.0);
            EXPECT_LT(std::abs(clip[0]), 1e-3);
            EXPECT_LT(std::abs(clip[clip.size() - 1]), 1e-3);
            const std::size_t tail = clip.frameAt(0.005);
            // The last 5 ms are judged relative to the clip's own peak: with a peak of 0.5 their
            // RMS must stay below 0.01.
            EXPECT_LT(rmsOf(clip, clip.size() - tail, clip.size()), 0.02 * clip.peak());
        }
    }
}

// At 1000 frames a second and 60 beats a minute a beat lasts 1000 frames, so the four-beat loop
// has 4000. A note starting at beat 3.5 begins at frame 3500 and has 500 frames left before the
// end.
TEST(MusicLoopTest, NoteRingingPastTheEndWrapsToTheStart) {
    const Synth synth(1000);
    MusicLoop loop(synth, 60.0, 4.0);
    ASSERT_EQ(loop.signal().size(), 4000u);
    const Synth::Tone voice{.envelope = Envelope(0.01, 0.2, 0.5, 0.3)};
    loop.play(voice, 57.0, 3.5, 1.0);

    // The reference is the same voice without a loop. Its pitch and gate are filled in by hand
    // with what play should derive: one beat at this tempo is a gate of one second.
    Synth::Tone alone = voice;
    alone.hz = Synth::midiToHz(57.0);
    alone.gate = 1.0;
    const Signal note = synth.tone(alone);
    // With 500 frames or fewer nothing would wrap and the comparison would prove nothing.
    ASSERT_GT(note.size(), 500u);
    for (std::size_t i = 0; i < note.size(); ++i) {
        // Note frame 499 lands on loop frame 3999 and note frame 500 on loop frame 0.
        ASSERT_FLOAT_EQ(loop.signal()[(3500 + i) % 4000], note[i]) << "note frame " << i;
    }
    // Ten frames past the wrapped tail the loop must still be silent. A note of 1300 frames, for
    // example, ends at loop frame 799, and frame 810 is checked.
    EXPECT_EQ(loop.signal()[note.size() - 500 + 10], 0.0f);
}

}  // namespace
}  // namespace orchard
