/*
 * Loads clip catalogues from temporary folders and checks what they hold, what they warn about and
 * what they hand to the audio device. Building an AudioClips object reads the index and makes it
 * the current catalogue, which the static lookups then use; destroying it gives the place back to
 * the one before. Log captures therefore have to exist before the catalogue when its loading
 * warnings matter. Unusable entries are expected to be left out while the usable ones stay.
 */
#include "platform/audio/AudioClips.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/headless/RecordingAudioDevice.h"
#include "tests/platform/audio/ClipFolder.h"

namespace orchard {
namespace {

constexpr const char* kIndex = R"({
  "sampleRate": 44100,
  "clips": {
    "combo1": {"file": "combo1.wav", "seconds": 0.25, "loop": false},
    "combo2": {"file": "combo2.wav", "seconds": 0.5, "loop": false},
    "menubg": {"file": "menubg.wav", "seconds": 16.0, "loop": true}
  },
  "arrays": {"comboSound": ["combo1", "combo2"]}
})";

TEST(AudioClipsTest, ReadsLengthsAndArraysWithNoDevice) {
    // The current device is global, so this also fails if something run earlier left one
    // installed; the handle check below depends on it.
    ASSERT_EQ(AudioDevice::Current(), nullptr);
    ClipFolder folder(kIndex);
    AudioClips clips(folder.path());
    EXPECT_EQ(AudioClips::Current(), &clips);
    ASSERT_EQ(clips.size(), 3u);

    const AudioClip* menu = AudioClips::Get("menubg");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->name, "menubg");
    EXPECT_FLOAT_EQ(menu->length, 16.0f);
    EXPECT_EQ(menu->file, folder.path() / "menubg.wav");
    EXPECT_EQ(menu->handle, AudioClip::kNoHandle);

    const std::vector<const AudioClip*> combo = AudioClips::GetArray("comboSound");
    ASSERT_EQ(combo.size(), 2u);
    EXPECT_EQ(combo[0]->name, "combo1");
    EXPECT_EQ(combo[1]->name, "combo2");
    EXPECT_FLOAT_EQ(combo[1]->length, 0.5f);

    {
        // A nested catalogue takes over as the current one, and its lookups do not fall back to
        // the outer catalogue, which does know "menubg". When the block ends, the outer one is
        // current again.
        ClipFolder empty;
        LogCapture log;
        AudioClips inner(empty.path());
        EXPECT_EQ(AudioClips::Current(), &inner);
        EXPECT_EQ(AudioClips::Get("menubg"), nullptr);
    }
    EXPECT_EQ(AudioClips::Current(), &clips);
}

TEST(AudioClipsTest, UnknownNamesAreWarnedOnceEachAndReturnNothing) {
    ClipFolder folder(kIndex);
    AudioClips clips(folder.path());
    LogCapture log;
    // Five failed lookups below use three different names, so three warnings are expected: repeats
    // stay silent, and an array name is reported in its own words.
    EXPECT_EQ(AudioClips::Get("stripd"), nullptr);
    EXPECT_EQ(AudioClips::Get("stripd"), nullptr);
    EXPECT_EQ(AudioClips::Get("explosin"), nullptr);
    EXPECT_TRUE(AudioClips::GetArray("continuousMatch").empty());
    EXPECT_TRUE(AudioClips::GetArray("continuousMatch").empty());
    const std::vector<std::string> expected = {"[AUDIO] unknown clip \"stripd\"",
                                               "[AUDIO] unknown clip \"explosin\"",
                                               "[AUDIO] unknown clip array \"continuousMatch\""};
    // Stops the test on a wrong count, because the loop indexes the entries by the expected size.
    ASSERT_EQ(log.entries().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(log.entries()[i].level, Log::Level::Warning);
        // Compares just the start, so the message may go on with further detail.
        EXPECT_TRUE(log.entries()[i].message.starts_with(expected[i])) << log.entries()[i].message;
    }
}

// Each row gives an index text, the number of clips and the comboSound length that should remain,
// and a fragment of the warning.
TEST(AudioClipsTest, BrokenIndexesLeaveWhatIsUsableWithAWarning) {
    struct Case {
        const char* label;
        const char* index;  // null: no clips.json at all
        std::size_t clips;
        std::size_t comboLength;
        const char* warning;
    };
    // A bad entry costs itself and not its neighbours: without a length "a" is dropped but "b"
    // stays, giving 1 clip. In the array ["a", "zz", 4, "a"] the unknown name and the number fall
    // out while the repeated "a" is kept twice, giving length 2.
    const Case cases[] = {
        {"no index", nullptr, 0, 0, "no clip catalogue at"},
        {"not json", "{\"clips\": {", 0, 0, "is not a JSON object"},
        {"a list", "[1, 2]", 0, 0, "is not a JSON object"},
        {"no clips", R"({"arrays": {}})", 0, 0, "has no \"clips\" object"},
        {"no length",
         R"({"clips": {"a": {"file": "a.wav"}, "b": {"file": "b.wav", "seconds": 1}}})", 1, 0,
         "clip \"a\""},
        {"negative length", R"({"clips": {"a": {"file": "a.wav", "seconds": -1}}})", 0, 0,
         "clip \"a\""},
        {"file not text", R"({"clips": {"a": {"file": 3, "seconds": 1}}})", 0, 0, "clip \"a\""},
        {"array names a missing clip",
         R"({"clips": {"a": {"file": "a.wav", "seconds": 1}},
             "arrays": {"comboSound": ["a", "zz", 4, "a"]}})",
         1, 2, "names a clip \"zz\""},
        {"array not a list",
         R"({"clips": {"a": {"file": "a.wav", "seconds": 1}}, "arrays": {"comboSound": "a"}})", 1,
         0, "is not a list"},
    };
    for (const Case& c : cases) {
        ClipFolder folder(c.index ? c.index : "");
        // Must come before the catalogue, whose constructor logs the warnings.
        LogCapture log;
        AudioClips clips(folder.path());
        EXPECT_EQ(clips.size(), c.clips) << c.label;
        EXPECT_TRUE(log.contains(Log::Level::Warning, c.warning)) << c.label;
        EXPECT_EQ(clips.array("comboSound").size(), c.comboLength) << c.label;
    }
}

TEST(AudioClipsTest, LoadsEveryClipIntoTheInstalledDevice) {
    Engine engine;
    RecordingAudioDevice device;
    // The device has to be current before the catalogue is built, since clips get their handles
    // while loading.
    AudioDevice::SetCurrent(&device);
    ClipFolder folder(kIndex);
    AudioClips clips(folder.path());
    for (const char* name : {"combo1", "combo2", "menubg"}) {
        const AudioClip* clip = clips.find(name);
        ASSERT_NE(clip, nullptr) << name;
        ASSERT_NE(clip->handle, AudioClip::kNoHandle) << name;
        // Playing through the handle and reading back the recorded name proves that the handle
        // belongs to this clip and not to another.
        const AudioDevice::Voice voice = device.play(clip->handle, 1.0f, false);
        ASSERT_EQ(device.calls().size(), 1u) << name;
        EXPECT_EQ(device.calls().back().clip, name);
        device.stop(voice);
        // Empties the record so that the next round again expects exactly one call.
        device.clear();
    }
}

}  // namespace
}  // namespace orchard
