/*
 * Runs the sound manager against its own small clip index and a recording device, so a test can
 * read which clips were played and in what order. Time moves only when a test steps the engine,
 * which makes delays and rate limits repeatable. The on and off flags live in the game manager,
 * and the tests call refresh() after changing one so that the sound manager takes it up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/sound/SoundManager.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/headless/RecordingAudioDevice.h"
#include "state/GameManager.h"
#include "tests/platform/audio/ClipFolder.h"

namespace orchard {
namespace {

// Five combo clips, two continuous-match clips and the clips the tests
// play, each one second long.
constexpr const char* kIndex = R"({"clips": {
    "c0": {"file": "x.wav", "seconds": 1}, "c1": {"file": "x.wav", "seconds": 1},
    "c2": {"file": "x.wav", "seconds": 1}, "c3": {"file": "x.wav", "seconds": 1},
    "c4": {"file": "x.wav", "seconds": 1}, "m0": {"file": "x.wav", "seconds": 1},
    "m1": {"file": "x.wav", "seconds": 1}, "striped": {"file": "x.wav", "seconds": 1},
    "mochi": {"file": "x.wav", "seconds": 1}, "gameplayBg": {"file": "x.wav", "seconds": 8}},
  "arrays": {"comboSound": ["c0", "c1", "c2", "c3", "c4"], "continuousMatch": ["m0", "m1"]}})";

// Makes the recording device the one the game plays through.
struct Installed {
    explicit Installed(AudioDevice* device) { AudioDevice::SetCurrent(device); }
    ~Installed() { AudioDevice::SetCurrent(nullptr); }
};

class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest() : m_folder(kIndex), m_installed(&m_device), m_clips(m_folder.path()) {}

    std::vector<std::string> played() const {
        std::vector<std::string> names;
        for (const auto& call : m_device.calls(RecordingAudioDevice::Command::Play)) {
            names.push_back(call.clip);
        }
        return names;
    }
    void run(double seconds) {
        // The step count is cut down to a whole number of 0.01 second steps: 0.05 seconds gives 5.
        for (int i = 0; i < static_cast<int>(seconds * 100); ++i) {
            m_engine.step(0.01);
        }
    }

    // Built from top to bottom, and the order counts: the clips read the folder's path, and the
    // manager is asked for only once device, clips and engine are in place. Teardown runs the
    // other way, so the engine ends before the device is taken away.
    ClipFolder m_folder;
    RecordingAudioDevice m_device;
    Installed m_installed;
    AudioClips m_clips;
    Engine m_engine;
    SoundManager& sound = *SoundManager::Instance();
};

TEST_F(SoundManagerTest, ComboSoundsPickTheirClipAndEveryOtherStepAContinuousMatch) {
    sound.playComboSound(5);
    sound.playComboSound(3);
    run(0.05);
    // 5 lies past the last index, 4, and gets the last clip, c4; 3 gets c3. The two calls together
    // bring one continuous match, m0.
    EXPECT_EQ(played(), (std::vector<std::string>{"c4", "c3", "m0"}));
}

TEST_F(SoundManagerTest, WithSoundOffTheStampStillMovesAndNothingPlays) {
    GameManager::Instance()->SoundOn = false;
    sound.refresh();
    sound.playStriped(0.2f);
    run(0.5);
    EXPECT_FLOAT_EQ(sound.stripedTime, 0.2f);
    EXPECT_TRUE(played().empty());
}

TEST_F(SoundManagerTest, ARateLimitedSoundPlaysOnceInAShortSpan) {
    run(1.0);  // stamps start at 0: nothing is limited once half a clip has passed
    sound.playMochi();
    run(0.1);
    sound.playMochi();
    run(0.5);
    // Comes 0.6 seconds after the first play, past the limit of half a one-second clip; the call
    // at 0.1 seconds was dropped.
    sound.playMochi();
    run(0.05);
    EXPECT_EQ(played(), (std::vector<std::string>{"mochi", "mochi"}));
}

TEST_F(SoundManagerTest, MusicPausesWhenSwitchedOffAndResumesTheSameClip) {
    sound.playGameplayMusic();
    // This clip lasts 8 seconds, so the music is still in the middle of it when it is switched
    // off.
    run(1.0);
    ASSERT_TRUE(sound.musicSound->isPlaying());
    GameManager::Instance()->MusicOn = false;
    sound.refresh();
    EXPECT_FALSE(sound.musicSound->isPlaying());
    GameManager::Instance()->MusicOn = true;
    sound.refresh();
    EXPECT_TRUE(sound.musicSound->isPlaying());
    EXPECT_EQ(sound.musicSound->clip(), AudioClips::Get("gameplayBg"));
    EXPECT_EQ(m_device.calls(RecordingAudioDevice::Command::Resume).size(), 1u);
}

}  // namespace
}  // namespace orchard
