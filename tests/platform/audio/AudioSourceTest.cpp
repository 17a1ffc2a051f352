/*
 * Drives an audio source on a stepped engine clock and compares its own account of playback with
 * the commands a recording device received. A rig builds folder, device, clips, engine and source
 * in the order they depend on one another. The tests cover overlapping one-shots, delayed starts,
 * pausing, looping, muting, unusable clips and running with no device at all. Whether a clip is
 * playing follows from its length and the clock, so the tests can work out exact end times by
 * adding.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioClips.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/headless/RecordingAudioDevice.h"
#include "tests/platform/audio/ClipFolder.h"

namespace orchard {
namespace {

using Command = RecordingAudioDevice::Command;

// The lengths are exact in binary, which lets the tests compare clock times with == and without a
// tolerance.
constexpr const char* kIndex = R"({"clips": {
    "pop": {"file": "pop.wav", "seconds": 0.5},
    "ding": {"file": "ding.wav", "seconds": 1.25},
    "music": {"file": "music.wav", "seconds": 4.0}}})";

// The start-up order of the game: the device, then the clips, then the
// engine with an audio source. Lengths and steps are binary fractions so
// times add up exactly.
struct Rig {
    // Declaration order is construction order. The clips member is initialised through install, so
    // the device is already current when the catalogue loads, and the source is created once the
    // engine exists.
    ClipFolder folder{kIndex};
    RecordingAudioDevice device;
    AudioClips clips;
    Engine engine;
    AudioSource* source = GameObject::Create("sound")->AddComponent<AudioSource>();

    // With false the device object still exists but is not installed, so a test can show that it
    // received nothing.
    explicit Rig(bool withDevice = true)
        : clips(install(withDevice ? &device : nullptr, folder.path())) {}
    // Sets the device as a side effect and passes the folder through, so that both happen inside
    // the initialiser of clips. The returned reference points to the rig's own folder path.
    static const std::filesystem::path& install(AudioDevice* device,
                                                const std::filesystem::path& folder) {
        AudioDevice::SetCurrent(device);
        return folder;
    }
    const AudioClip* clip(const char* name) const { return clips.find(name); }
    // Stops at the first step that reaches or passes the time, so dt should divide it if the exact
    // moment matters. A dt of 0 would loop forever.
    void runUntil(double time, double dt) {
        while (engine.clock().now() < time) {
            engine.step(dt);
        }
    }
};

TEST(AudioSourceTest, OneShotsPlayOverOneAnotherAndBesideTheSourceClip) {
    Rig rig;
    rig.source->setVolume(0.8f);
    rig.source->PlayOneShot(rig.clip("pop"));
    // The 0.5 s pop is only 0.125 s in, so the next pop overlaps it.
    rig.engine.step(0.125);
    rig.source->PlayOneShot(rig.clip("pop"), 0.5f);
    rig.source->PlayOneShot(rig.clip("ding"), 2.0f);
    rig.source->setClip(rig.clip("music"));
    rig.source->Play();

    const auto plays = rig.device.calls(Command::Play);
    ASSERT_EQ(plays.size(), 4u);
    const std::vector<std::string> clips = {"pop", "pop", "ding", "music"};
    // Source volume times one-shot scale: 0.8 x 1, 0.8 x 0.5 = 0.4, 0.8 x 2 = 1.6 held to 1.0, and
    // the source's own clip at 0.8.
    const std::vector<float> volumes = {0.8f, 0.4f, 1.0f, 0.8f};
    std::set<AudioDevice::Voice> voices;
    for (std::size_t i = 0; i < plays.size(); ++i) {
        EXPECT_EQ(plays[i].clip, clips[i]) << i;
        EXPECT_FLOAT_EQ(plays[i].volume, volumes[i]) << i;
        EXPECT_FALSE(plays[i].loop) << i;
        EXPECT_TRUE(rig.device.isPlaying(plays[i].voice)) << i;
        voices.insert(plays[i].voice);
    }
    // A set drops duplicates, so equal sizes mean that the four sounds have four separate voices.
    EXPECT_EQ(voices.size(), plays.size());
    EXPECT_TRUE(rig.device.calls(Command::Stop).empty());
    EXPECT_TRUE(rig.source->isPlaying());

    // A second Play restarts only the source's own clip.
    rig.source->Play();
    const auto stops = rig.device.calls(Command::Stop);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].voice, plays[3].voice);
    EXPECT_TRUE(rig.device.isPlaying(plays[1].voice));
}

TEST(AudioSourceTest, PlayDelayedStartsAtItsOwnMomentWhateverTheStep) {
    struct Case {
        const char* label;
        double dt;  // 0: time-warp, straight to the next wake-up
    };
    for (const Case c : {Case{"60 fps", 1.0 / 64}, Case{"coarse", 0.375}, Case{"one step", 8.0},
                         Case{"warp", 0.0}}) {
        Rig rig;
        // Moves the clock off zero, so a delay wrongly measured from 0 would show: 0.25 + 0.5
        // gives a start at 0.75.
        rig.engine.step(0.25);
        rig.source->setClip(rig.clip("ding"));
        rig.source->PlayDelayed(0.75f);
        // Had the first request survived, it would have started a second play at 0.25 + 0.75 =
        // 1.0.
        rig.source->PlayDelayed(0.5f);  // replaces the first
        EXPECT_FALSE(rig.source->isPlaying()) << c.label;
        // Stays negative if no step ends between 0.75 and 2.0. The 8 s step jumps from 0.25 to
        // 8.25 and is never sampled, while the 0.375 steps reach 0.625 and then 1.0, where the
        // sample is taken.
        double sampledAt = -1;
        bool playingThen = false;
        while (rig.engine.clock().now() < 2.5) {
            const double dt = c.dt > 0 ? c.dt : rig.engine.timeToNextWake();
            // With nothing left to wake for, the time to the next wake-up is not finite; stepping
            // the remainder to 2.5 ends the loop.
            rig.engine.step(std::isfinite(dt) ? dt : 2.5 - rig.engine.clock().now());
            if (sampledAt < 0 && rig.engine.clock().now() >= 0.75 &&
                rig.engine.clock().now() < 2.0) {
                sampledAt = rig.engine.clock().now();
                playingThen = rig.source->isPlaying();
            }
        }
        const auto plays = rig.device.calls(Command::Play);
        ASSERT_EQ(plays.size(), 1u) << c.label;
        EXPECT_EQ(plays[0].clip, "ding") << c.label;
        // The recorded time is the due moment itself, even when the step that contains it ends
        // much later.
        EXPECT_DOUBLE_EQ(plays[0].time, 0.75) << c.label;
        if (sampledAt >= 0) {
            EXPECT_TRUE(playingThen) << c.label << " at " << sampledAt;
        }
        // 0.75 + 1.25: over by 2.0 on the clock, however coarse the step.
        EXPECT_FALSE(rig.source->isPlaying()) << c.label;
        EXPECT_FALSE(rig.device.isPlaying(plays[0].voice)) << c.label;
    }
}

TEST(AudioSourceTest, StopAndANewClipCancelAPendingDelayedStart) {
    Rig rig;
    rig.source->setClip(rig.clip("ding"));
    rig.source->PlayDelayed(0.5f);
    // Two separate cancellations: Stop ends the first request, and the change of clip ends the
    // second. Running to 2.0 goes well past both due times of 0.5.
    rig.source->Stop();
    rig.source->PlayDelayed(0.5f);
    rig.source->setClip(rig.clip("pop"));
    rig.runUntil(2.0, 0.25);
    EXPECT_TRUE(rig.device.calls(Command::Play).empty());

    // A source destroyed before its moment plays nothing either.
    rig.source->PlayDelayed(0.5f);
    // The start was due at 2.5 and the clock runs on to 3.0. The source pointer is not used again
    // after this.
    Destroy(&rig.source->gameObject());
    rig.runUntil(3.0, 0.25);
    EXPECT_TRUE(rig.device.calls(Command::Play).empty());
}

TEST(AudioSourceTest, IsPlayingAndTimeFollowTheClipLengthOnTheEngineClock) {
    // What the source should report at one moment on the clock.
    struct Check {
        double at;
        bool playing;
        float time;
    };
    struct Case {
        const char* label;
        bool loop;
        double pauseAt;   // negative: never
        double resumeAt;  // by UnPause; negative: never
        double stopAt;    // negative: never
        std::vector<Check> checks;
    };
    // Looping wraps the time: 10.5 is eight rounds of 1.25 plus 0.5. The paused clip has played
    // 0.5 when it stops, goes on at 2.5, stands at 1.0 by 3.0 and ends at 2.5 + 0.75 = 3.25.
    const std::vector<Case> cases = {
        {"once", false, -1, -1, -1, {{1.0, true, 1.0f}, {1.25, false, 0.0f}, {3.0, false, 0.0f}}},
        {"looping", true, -1, -1, -1, {{1.25, true, 0.0f}, {10.5, true, 0.5f}}},
        {"paused",
         false,
         0.5,
         2.5,
         -1,
         {{2.0, false, 0.5f}, {3.0, true, 1.0f}, {3.25, false, 0.0f}}},
        {"stopped", true, -1, -1, 0.75, {{0.5, true, 0.5f}, {0.75, false, 0.0f}}},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.source->setClip(rig.clip("ding"));
        rig.source->setLoop(c.loop);
        rig.source->Play();
        const AudioDevice::Voice voice = rig.device.calls(Command::Play).at(0).voice;
        for (const Check& check : c.checks) {
            // Actions due at the present moment are applied before the check, so the stop at 0.75
            // is already seen by the check at 0.75. The checks of a case must be in rising time
            // order, because the clock carries on from one to the next.
            for (;;) {
                const double now = rig.engine.clock().now();
                // Exact comparison works because steps of 0.25 add up without rounding. The clock
                // starts at 0, so a negative time is never met.
                if (now == c.pauseAt) {
                    rig.source->Pause();
                }
                if (now == c.resumeAt) {
                    rig.source->UnPause();
                }
                if (now == c.stopAt) {
                    rig.source->Stop();
                }
                if (now >= check.at) {
                    break;
                }
                rig.engine.step(0.25);
            }
            EXPECT_EQ(rig.source->isPlaying(), check.playing) << c.label << " at " << check.at;
            EXPECT_FLOAT_EQ(rig.source->time(), check.time) << c.label << " at " << check.at;
            // The recording device keeps the same books from the same clock.
            EXPECT_EQ(rig.device.isPlaying(voice), check.playing) << c.label << " at " << check.at;
        }
    }
}

TEST(AudioSourceTest, MuteVolumePauseAndResumeReachEveryVoiceOnTheDevice) {
    Rig rig;
    rig.source->setClip(rig.clip("music"));
    rig.source->setLoop(true);
    rig.source->Play();
    rig.source->PlayOneShot(rig.clip("ding"), 0.5f);
    rig.source->setMute(true);
    // Repeated on purpose: no further volume commands may follow.
    rig.source->setMute(true);
    // Started after muting, so it gets volume 0 in its Play command and needs no SetVolume.
    rig.source->PlayOneShot(rig.clip("pop"));
    rig.engine.step(0.25);
    EXPECT_TRUE(rig.source->isPlaying()) << "a muted source still plays";

    auto plays = rig.device.calls(Command::Play);
    // The order is music, ding, pop; the voices of these three calls are used to identify commands
    // down to the end of the test.
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_TRUE(plays[0].loop);
    EXPECT_FLOAT_EQ(plays[2].volume, 0.0f) << "played while muted";
    auto volumes = rig.device.calls(Command::SetVolume);
    ASSERT_EQ(volumes.size(), 2u) << "muting twice is muting once";
    EXPECT_EQ(volumes[0].voice, plays[0].voice);
    EXPECT_EQ(volumes[1].voice, plays[1].voice);
    EXPECT_FLOAT_EQ(volumes[0].volume, 0.0f);
    EXPECT_FLOAT_EQ(volumes[1].volume, 0.0f);

    rig.device.clear();
    rig.source->setMute(false);
    // Held to 1.0, or the ding would get 1.5 x 0.5 = 0.75. Unmuting and this call each send one
    // command per live voice, which makes the six below.
    rig.source->setVolume(1.5f);
    volumes = rig.device.calls(Command::SetVolume);
    ASSERT_EQ(volumes.size(), 6u);
    const std::vector<float> expected = {1.0f, 0.5f, 1.0f, 1.0f, 0.5f, 1.0f};
    for (std::size_t i = 0; i < volumes.size(); ++i) {
        EXPECT_FLOAT_EQ(volumes[i].volume, expected[i]) << i;
        // Both rounds address the voices in the order they were started, hence the remainder by 3.
        EXPECT_EQ(volumes[i].voice, plays[i % 3].voice) << i;
    }

    // The pop (0.5 s) is over by 0.75: only live voices are paused.
    rig.engine.step(0.5);
    rig.device.clear();
    rig.source->Pause();
    EXPECT_FALSE(rig.source->isPlaying());
    rig.engine.step(1.0);
    // Play takes up just the source's own paused clip; the ding waits for UnPause, so there are
    // two separate Resume commands.
    rig.source->Play();  // on a paused clip: resumes it
    rig.source->UnPause();
    const auto& calls = rig.device.calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].command, Command::Pause);
    EXPECT_EQ(calls[0].voice, plays[0].voice);
    EXPECT_EQ(calls[1].command, Command::Pause);
    EXPECT_EQ(calls[1].voice, plays[1].voice);
    EXPECT_EQ(calls[2].command, Command::Resume);
    EXPECT_EQ(calls[2].voice, plays[0].voice);
    // The clock stood at 0.25 + 0.5 = 0.75 at the pause, and one more second passed.
    EXPECT_DOUBLE_EQ(calls[2].time, 1.75);
    EXPECT_EQ(calls[3].command, Command::Resume);
    EXPECT_EQ(calls[3].voice, plays[1].voice);
    EXPECT_TRUE(rig.source->isPlaying());
    // The paused second does not count: the music had played 0.75 and has only just resumed.
    EXPECT_FLOAT_EQ(rig.source->time(), 0.75f);

    // Another clip stops the music; destroying the object silences the rest.
    rig.device.clear();
    rig.source->setClip(rig.clip("ding"));
    EXPECT_FALSE(rig.source->isPlaying());
    // The ding paused at 0.75 of its 1.25 s and resumed at 1.75, so it would run until 2.25. It is
    // still live and needs a Stop of its own.
    Destroy(&rig.source->gameObject());
    rig.engine.step(0.25);
    const auto stops = rig.device.calls(Command::Stop);
    ASSERT_EQ(stops.size(), 2u);
    EXPECT_EQ(stops[0].voice, plays[0].voice);
    EXPECT_EQ(stops[1].voice, plays[1].voice);
}

TEST(AudioSourceTest, UnknownClipsAndInactiveSourcesAreWarningsNotCrashes) {
    Rig rig;
    LogCapture log;
    const AudioClip* missing = AudioClips::Get("stripedd");
    EXPECT_EQ(missing, nullptr);
    // A failed lookup gives null, and passing that on must do nothing, neither at once nor when
    // the delay runs out.
    rig.source->PlayOneShot(missing);
    rig.source->setClip(missing);
    rig.source->Play();
    rig.source->PlayDelayed(0.25f);
    rig.runUntil(1.0, 0.25);
    EXPECT_FALSE(rig.source->isPlaying());
    EXPECT_FLOAT_EQ(rig.source->time(), 0.0f);
    EXPECT_TRUE(rig.device.calls().empty());
    EXPECT_TRUE(log.contains(Log::Level::Warning, "[AUDIO] unknown clip \"stripedd\""));

    rig.source->setClip(rig.clip("music"));
    // The clip is valid this time, so the inactive object is the reason that nothing plays.
    rig.source->gameObject().SetActive(false);
    rig.source->Play();
    rig.source->PlayOneShot(rig.clip("pop"));
    EXPECT_TRUE(rig.device.calls().empty());
    EXPECT_TRUE(log.contains(Log::Level::Warning, "[AUDIO] not played"));
}

TEST(AudioSourceTest, WithNoDeviceTheClockStillKeepsTime) {
    Rig rig(false);
    ASSERT_EQ(AudioDevice::Current(), nullptr);
    EXPECT_EQ(rig.clip("ding")->handle, AudioClip::kNoHandle);
    rig.source->setClip(rig.clip("ding"));
    rig.source->PlayDelayed(0.5f);
    // The start falls at 0.5, so by 1.0 the clip has played 0.5 s, and it ends at 0.5 + 1.25 =
    // 1.75.
    rig.runUntil(1.0, 0.25);
    EXPECT_TRUE(rig.source->isPlaying());
    EXPECT_FLOAT_EQ(rig.source->time(), 0.5f);
    rig.runUntil(1.75, 0.25);
    EXPECT_FALSE(rig.source->isPlaying());
    // The rig's device was built but not installed, so playback was tracked on the engine clock
    // without it.
    EXPECT_TRUE(rig.device.calls().empty());
}

}  // namespace
}  // namespace orchard
