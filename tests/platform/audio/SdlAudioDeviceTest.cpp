/*
 * Opens the SDL audio device on chosen output drivers and checks its voices, its failed loads and
 * its failed opens. The driver is picked through the SDL_AUDIODRIVER variable, so an AudioDriver
 * guard has to stand before the Open call it should affect. The voice test builds a WAV in memory,
 * writes it to a clip folder, loads it and plays it several times over. Failures are expected as a
 * logged warning and an empty result: no device, no handle or no voice.
 */
#include "platform/sdl/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Log.h"
#include "tests/platform/audio/ClipFolder.h"

namespace orchard {
namespace {

// Sets SDL's audio driver for one test and puts the old setting back.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) {
        // The value is copied into a string before setenv runs, since the pointer from getenv need
        // not stay valid once the variable changes.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) {
            m_previous = old;
        }
        ::setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        if (m_previous) {
            ::setenv("SDL_AUDIODRIVER", m_previous->c_str(), 1);
        } else {
            ::unsetenv("SDL_AUDIODRIVER");
        }
    }
    AudioDriver(const AudioDriver&) = delete;
    AudioDriver& operator=(const AudioDriver&) = delete;

private:
    // Empty means the variable was not set at all, which the destructor restores by unsetting it;
    // an empty value would be a different setting.
    std::optional<std::string> m_previous;
};

// Writes the lowest byte first whatever the host's byte order: 8000 is 0x1F40, so with 4 bytes it
// gives 40 1F 00 00.
void putLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

// 8-bit mono silence, long enough that it cannot end during the test.
std::string silentWav(std::uint32_t seconds) {
    constexpr std::uint32_t kRate = 8000;
    const std::uint32_t samples = kRate * seconds;
    std::string wav = "RIFF";
    // The RIFF size counts all that follows it: 4 bytes of "WAVE", 24 of format chunk and 8 of
    // data header make 36, plus the samples. For 30 seconds that is 240000 + 36 = 240036.
    putLittleEndian(wav, 36 + samples, 4);
    wav += "WAVEfmt ";
    // The length of the six format fields that follow: 2 + 2 + 4 + 4 + 2 + 2.
    putLittleEndian(wav, 16, 4);
    putLittleEndian(wav, 1, 2);  // PCM
    putLittleEndian(wav, 1, 2);  // mono
    putLittleEndian(wav, kRate, 4);
    putLittleEndian(wav, kRate, 4);  // bytes per second
    putLittleEndian(wav, 1, 2);      // block align
    putLittleEndian(wav, 8, 2);      // bits per sample
    wav += "data";
    putLittleEndian(wav, samples, 4);
    // 8-bit WAV samples are unsigned, so silence is the midpoint 128; zeros would be the lowest
    // extreme.
    wav.append(samples, static_cast<char>(128));
    return wav;
}

TEST(SdlAudioDeviceTest, VoicesOnTheMixerNeverReachANewerSoundOnTheSameChannel) {
    AudioDriver driver("dummy");
    std::unique_ptr<SdlAudioDevice> device = SdlAudioDevice::Open();
    ASSERT_NE(device, nullptr) << "SDL's dummy audio driver is always built in";
    {
        LogCapture log;
        EXPECT_EQ(SdlAudioDevice::Open(), nullptr) << "only one device at a time";
        EXPECT_TRUE(log.contains(Log::Level::Warning, "[AUDIO] the audio output is already open"));
    }

    ClipFolder folder;
    folder.write("long.wav", silentWav(30));
    const AudioClip clip{"long", folder.path() / "long.wav", 30.0f};
    const AudioClip::Handle handle = device->load(clip);
    ASSERT_NE(handle, AudioClip::kNoHandle);

    const AudioDevice::Voice music = device->play(handle, 0.5f, true);
    const AudioDevice::Voice first = device->play(handle, 1.0f, false);
    ASSERT_NE(music, AudioDevice::kNoVoice);
    ASSERT_NE(first, AudioDevice::kNoVoice);
    EXPECT_TRUE(device->isPlaying(music));
    EXPECT_TRUE(device->isPlaying(first));

    device->stop(first);
    EXPECT_FALSE(device->isPlaying(first));
    // The freed channel goes to the next sound; the old voice id must not.
    const AudioDevice::Voice second = device->play(handle, 1.0f, false);
    // Voice ids must differ even when the channel is the same, or the stop and pause of `first`
    // below would hit `second`.
    ASSERT_NE(second, first);
    device->stop(first);
    device->pause(first);
    EXPECT_TRUE(device->isPlaying(second));

    // A paused voice reads as not playing but is not finished: resume brings the same id back.
    device->pause(music);
    EXPECT_FALSE(device->isPlaying(music));
    EXPECT_TRUE(device->isPlaying(second));
    device->resume(music);
    EXPECT_TRUE(device->isPlaying(music));
}

TEST(SdlAudioDeviceTest, AMissingFileOrOutputIsAWarningAndSilence) {
    {
        AudioDriver driver("dummy");
        std::unique_ptr<SdlAudioDevice> device = SdlAudioDevice::Open();
        ASSERT_NE(device, nullptr);
        ClipFolder folder;
        LogCapture log;
        const AudioClip clip{"gone", folder.path() / "gone.wav", 1.0f};
        EXPECT_EQ(device->load(clip), AudioClip::kNoHandle);
        EXPECT_TRUE(log.contains(Log::Level::Warning, "[AUDIO] cannot load clip \"gone\""));
        EXPECT_EQ(device->play(AudioClip::kNoHandle, 1.0f, false), AudioDevice::kNoVoice);
        // No load on this device has returned a handle, so 7 stands for one that was never given
        // out.
        EXPECT_EQ(device->play(7, 1.0f, false), AudioDevice::kNoVoice);
        EXPECT_FALSE(device->isPlaying(AudioDevice::kNoVoice));
    }
    // The block above has already closed its device, so this Open fails for want of a driver and
    // not because another device is open.
    AudioDriver driver("no-such-audio-driver");
    LogCapture log;
    EXPECT_EQ(SdlAudioDevice::Open(), nullptr);
    EXPECT_TRUE(log.contains(Log::Level::Warning, "[AUDIO] no audio output"));
}

// Without a sound card the sound library would print each step of its
// search on the terminal; the game's one warning says it all, and the
// steps go to the log.
TEST(SdlAudioDeviceTest, NoSoundCardIsTheGamesOwnWarningAlone) {
    AudioDriver driver("alsa");
    LogCapture log;
    testing::internal::CaptureStderr();
    std::unique_ptr<SdlAudioDevice> device = SdlAudioDevice::Open();
    // Capture ends before the first expectation, so a failure's own text is not swallowed.
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("ALSA lib"), std::string::npos) << err;
    // On a machine with a sound card Open may succeed, and then only the quiet stderr is checked.
    if (!device) {
        EXPECT_TRUE(log.contains(Log::Level::Warning, "the game runs silent"));
    }
}

}  // namespace
}  // namespace orchard
