/*
 * Tests the pause menu in two settings. The first runs the app on a temporary save folder, flips
 * the sound and music switches and follows them into the game state, the preferences, the audio
 * sources and a recording device, then restarts the app on the same folder to see what was kept.
 * The second opens the menu over a started level and follows Home and Replay through the loading
 * scene to the scene asked for, checking lives, registered popups and the level's game-over event
 * on the way.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameRuntime.h"
#include "meta/economy/AskForLifePopup.h"
#include "meta/popups/PopupManager.h"
#include "meta/popups/UIPopupManager.h"
#include "meta/scenes/LoadingSceneManager.h"
#include "meta/settings/SettingPopup.h"
#include "meta/sound/SoundManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/headless/RecordingAudioDevice.h"
#include "platform/services/Analytics.h"
#include "state/GameManager.h"
#include "state/ResourcePrefab.h"
#include "tests/board/BoardFixture.h"
#include "tests/meta/popups/DialogButtons.h"

namespace orchard {
namespace {

using dialogtest::press;

SettingPopup* openSettings() {
    GameObject* root =
        UIPopupManager::Instance()->CreatePopupPool(ResourcePrefab::ResourceSetingPopup);
    return root ? root->GetComponent<SettingPopup>() : nullptr;
}

// Counts a face as shown only if its parents are active too; an empty reference counts as hidden.
bool shown(const Ref<UIButton>& face) {
    return face && face->gameObject().activeInHierarchy();
}

// The pause menu's switches on a save folder of this test alone, the app
// closed and started again on it, every sound going to a recording device.
class SettingSwitchesTest : public testing::Test {
protected:
    SettingSwitchesTest() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orchard-settings-XXXXXX").string();
        // mkdtemp writes the real name over the X's in place, so it needs the string's own buffer.
        // EXPECT is used because a failing ASSERT returns from the function, which googletest does
        // not support in a constructor.
        EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        startApp();
    }
    ~SettingSwitchesTest() override {
        // The app is closed while its folder still exists, so it never runs on a folder that is
        // gone.
        m_runtime.reset();
        std::filesystem::remove_all(m_dir);
    }

    void startApp() {
        // The old app ends before the new one begins, so the two never share the save folder. The
        // device's record is cleared after that, and play counts start from 0 again.
        m_runtime.reset();
        m_device.clear();
        // The runtime leaves the device to the test when it opens none.
        AudioDevice::SetCurrent(&m_device);
        m_runtime = std::make_unique<GameRuntime>(GameRuntime::Options{.saveDir = m_dir});
        m_runtime->headless().stepFixed(0);
    }
    void runFor(double seconds) {
        m_runtime->headless().runFor(seconds, HeadlessBackend::Mode::Fixed(1.0 / 60));
    }
    std::size_t plays() const { return m_device.calls(RecordingAudioDevice::Command::Play).size(); }

    std::filesystem::path m_dir;
    RecordingAudioDevice m_device;
    std::unique_ptr<GameRuntime> m_runtime;
};

TEST_F(SettingSwitchesTest, SoundOffMutesEffectsAtOnceAndBothSwitchesSurviveARestart) {
    // This reference belongs to the first run of the app. After startApp() it must not be used,
    // which is why the later lines call Instance() again.
    SoundManager& sound = *SoundManager::Instance();
    SettingPopup* popup = openSettings();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(shown(popup->SoundButton));
    EXPECT_FALSE(shown(popup->SoundOffButton));
    EXPECT_TRUE(shown(popup->MusicButton));
    EXPECT_FALSE(shown(popup->MusicOffButton));
    runFor(PopupManager::kSlideSeconds + 0.1);

    // A long effect is playing when the sound goes off: it goes silent at
    // once, and nothing plays after.
    sound.playLevelCompleted();
    ASSERT_EQ(m_device.calls(RecordingAudioDevice::Command::Play).back().clip, "levelCompleted");
    // The voice ties the later volume call to this one sound; a zero volume sent to some other
    // voice would not count.
    const AudioDevice::Voice effect =
        m_device.calls(RecordingAudioDevice::Command::Play).back().voice;
    press(popup, "Sound Button");
    EXPECT_FALSE(GameManager::Instance()->SoundOn);
    EXPECT_EQ(Prefs::GetInt(ResourcePrefab::PrefsSoundOn), 0);
    EXPECT_TRUE(sound.efxSound->mute());
    const auto volumes = m_device.calls(RecordingAudioDevice::Command::SetVolume);
    EXPECT_TRUE(std::any_of(volumes.begin(), volumes.end(), [&](const auto& call) {
        return call.voice == effect && call.volume == 0.0f;
    }));
    EXPECT_FALSE(shown(popup->SoundButton));
    EXPECT_TRUE(shown(popup->SoundOffButton));
    const std::size_t before = plays();
    sound.playButtonClick();
    sound.playLevelFailed();
    EXPECT_EQ(plays(), before);
    EXPECT_TRUE(GameManager::Instance()->MusicOn) << "the music has its own switch";

    press(popup, "Music Button");
    EXPECT_FALSE(GameManager::Instance()->MusicOn);
    EXPECT_TRUE(sound.musicSound->mute());
    EXPECT_TRUE(shown(popup->MusicOffButton));

    startApp();
    // Read from the game manager of the new run, so the value must have come back from the save
    // folder.
    EXPECT_FALSE(GameManager::Instance()->SoundOn);
    EXPECT_FALSE(GameManager::Instance()->MusicOn);
    EXPECT_TRUE(SoundManager::Instance()->efxSound->mute());
    popup = openSettings();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(shown(popup->SoundOffButton));
    EXPECT_TRUE(shown(popup->MusicOffButton));
    runFor(PopupManager::kSlideSeconds + 0.1);

    // On again: the off face flips back, and the next click is heard.
    press(popup, "Sound Off Button");
    EXPECT_TRUE(GameManager::Instance()->SoundOn);
    EXPECT_EQ(Prefs::GetInt(ResourcePrefab::PrefsSoundOn), 1);
    EXPECT_FALSE(SoundManager::Instance()->efxSound->mute());
    EXPECT_TRUE(shown(popup->SoundButton));
    const std::size_t quiet = plays();
    SoundManager::Instance()->playButtonClick();
    EXPECT_EQ(plays(), quiet + 1);
}

// The pause menu over a quiet board: leaving it ends the play for
// analytics once, and goes through the loading scene.
class SettingLeaveTest : public boardtest::BoardFixture {
protected:
    SettingLeaveTest() { Analytics::Install(&analytics); }
    ~SettingLeaveTest() override { Analytics::Install(nullptr); }

    // Counts the events instead of looking for one, because the play must end exactly once.
    long gameOvers() const {
        const std::string name = "level_gameover_" + std::to_string(kLevelNumber);
        return std::count_if(analytics.events().begin(), analytics.events().end(),
                             [&](const Analytics::Event& event) { return event.name == name; });
    }
    // Plays on until the scene a button asked for is up and started.
    void arrive() {
        // The loading scene is an active scene itself, so the end of a load is not enough and it
        // is ruled out by name. Pending starts are waited for too, so the new scene's objects have
        // started before anything is checked.
        runUntil([] {
            return !SceneManager::IsLoading() &&
                   SceneManager::GetActiveScene() != "Loading Scene" &&
                   !World::Current().hasPendingStarts();
        });
    }
    static std::vector<PopupObjectType> registeredKinds() {
        std::vector<PopupObjectType> kinds;
        for (const PopupObject& entry : GameManager::Instance()->PopupObjects()) {
            kinds.push_back(entry.Type());
        }
        return kinds;
    }

    LocalAnalytics analytics;
};

TEST_F(SettingLeaveTest, HomeAndReplayEndThePlayOnceAndLeaveThroughTheLoadingScene) {
    struct Case {
        const char* name;
        int lives;
        float unlimitedSeconds;
        const char* button;
        const char* scene;  // where it leaves for; none: it asks for lives first
        int livesAfter;
    };
    // Home costs no life. Replay takes one, 3 to 2, unless unlimited time is running, when even 0
    // lives will do. With neither, the menu asks for lives and the case goes on to leave by Home.
    const Case cases[] = {
        {"home", 3, 0, "Home Button", ResourcePrefab::SceneMap, 3},
        {"replay", 3, 0, "Replay Button", ResourcePrefab::ScenePlay, 2},
        {"replay, unlimited lives", 0, 600, "Replay Button", ResourcePrefab::ScenePlay, 0},
        {"replay, no lives", 0, 0, "Replay Button", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(start(boardtest::quietLevel()));
        GameManager& game = *GameManager::Instance();
        // The cases share one fixture, so popups, lives and events from the case before are reset
        // here.
        game.PopupObjects().clear();
        game.setLifeCount(c.lives);
        game.setLifeUnlimitedTimeLeft(c.unlimitedSeconds);
        analytics.clear();
        SettingPopup* popup = openSettings();
        ASSERT_NE(popup, nullptr);
        runFor(PopupManager::kSlideSeconds + 0.1);

        press(popup, c.button);
        if (!c.scene) {
            EXPECT_EQ(gameOvers(), 0) << "the play goes on until the player leaves it";
            auto* ask = World::Current().FindObjectOfType<AskForLifePopup>();
            ASSERT_NE(ask, nullptr);
            EXPECT_EQ(ask->location(), "setting");
            // The menu stays registered along with the request for lives, so once the request is
            // closed Home can still be pressed on it.
            EXPECT_EQ(registeredKinds(), (std::vector{PopupObjectType::SettingPopup,
                                                      PopupObjectType::AskForLifePopup}));
            press(ask, "Close Button");
            runFor(PopupManager::kSlideSeconds + 0.1);
            press(popup, "Home Button");
        }
        // A second tap that lands in the same frame changes nothing.
        press(popup, "Home Button");
        // In the replay cases the extra Home tap would send the player to the map if it counted;
        // the target scene checked below shows that the first tap stands.
        EXPECT_EQ(gameOvers(), 1);
        EXPECT_TRUE(registeredKinds().empty());
        runtime.headless().stepFixed(0);
        EXPECT_EQ(SceneManager::GetActiveScene(), "Loading Scene");
        EXPECT_EQ(game.TargetSceneName(), c.scene ? c.scene : ResourcePrefab::SceneMap);
        arrive();
        EXPECT_EQ(SceneManager::GetActiveScene(), c.scene ? c.scene : ResourcePrefab::SceneMap);
        EXPECT_EQ(game.LifeCount(), c.livesAfter);
        EXPECT_EQ(gameOvers(), 1);
        game.PopupObjects().clear();
    }
}

}  // namespace
}  // namespace orchard
