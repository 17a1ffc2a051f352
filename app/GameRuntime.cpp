/*
 * Builds and takes down what one run of the game needs: services, sound, save folder, engine,
 * window and headless backend. The objects are owned here, while other code reaches several of
 * them through process-wide current pointers, which are therefore cleared before their objects go.
 * The constructor opens the services once and then calls open() for the rest. restart() closes and
 * reopens only that rest, so the local services live on across it as they would outside the app.
 * The destructor closes everything and puts the earlier preference and save folders back.
 */
#include "app/GameRuntime.h"

#include <filesystem>
#include <utility>

#include "app/NetworkServices.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioDevice.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SaveStore.h"
#include "platform/render/Fonts.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/services/Cloud.h"
#include "platform/services/HttpAnalytics.h"
#include "platform/services/HttpClient.h"
#include "platform/services/LocalServices.h"
#include "platform/services/SocialNetwork.h"
#include "social/LocalSignInSheet.h"
#include "state/BuildSettings.h"
#include "state/GameManager.h"

namespace orchard {

// The folders in force are noted before open() can change them, for the destructor to restore.
GameRuntime::GameRuntime(Options options)
    : m_options(std::move(options)),
      m_previousPrefsDir(Prefs::Directory()),
      m_previousSaveDir(SaveStore::Directory()) {
    openServices();
    open();
}

// Settles once which services the run uses. For usable network settings it only sets a flag, and
// open() makes the connection anew at each start; a bad setting is logged and falls through to the
// local services.
void GameRuntime::openServices() {
    const BuildSettings& settings = BuildSettings::Current();
    if (settings.SocialService == "network") {
        const std::optional<std::string> problem = NetworkServices::SettingsProblem(settings);
        if (!problem) {
            m_useNetwork = true;
            return;
        }
        Log::Error("[SERVICES] the network's social network and cloud cannot be used: " + *problem +
                   "; the game uses the local ones");
    } else if (settings.SocialService != "local") {
        Log::Error("[SERVICES] SocialService: \"local\" or \"network\", got \"" +
                   settings.SocialService + "\"; the game uses the local services");
    }
    m_services = LocalServices::Open(m_options.servicesDir, m_servicesError);
    if (!m_services) {
        Log::Error("[SERVICES] the local social network and cloud cannot be opened: " +
                   m_servicesError + "; the game plays offline");
        return;
    }
    // The remembered login is sealed like the player's progress.
    m_services->setSaveSettings(GameManager::Es2SaveSetting());
    m_services->setDialogs(LocalSignInSheet::Dialogs());
    if (!m_options.window) {
        // Headless runs are replays and pictures: every answer comes the
        // frame after its request, whatever the frame length.
        m_services->setLatency(0);
    }
    // Installed last, once sealing, dialogs and latency are set. These are plain pointers into
    // m_services, so closeServices() must clear them before it frees the object.
    SocialNetwork::Install(&m_services->social());
    CloudAuth::Install(&m_services->auth());
    CloudDatabase::Install(&m_services->database());
}

void GameRuntime::closeServices() {
    SocialNetwork::Install(nullptr);
    CloudAuth::Install(nullptr);
    CloudDatabase::Install(nullptr);
    m_services.reset();
}

// Called from open() after the save folder is set, because the collector is handed the current
// SaveStore. Without a URL no collector is made.
void GameRuntime::openCollector() {
    const std::string& url = BuildSettings::Current().AnalyticsCollectorURL;
    if (url.empty()) {
        return;
    }
    HttpAnalytics::Options options;
    options.url = url;
    // The queue holds what the player did; it is sealed like their progress.
    options.seal = GameManager::Es2SaveSetting();
    m_collector =
        std::make_unique<HttpAnalytics>(HttpClient::Default(), SaveStore::Current(), options);
    Analytics::Install(m_collector.get());
}

// Waits for the local services only; without them it returns at once.
void GameRuntime::waitForServices() {
    if (m_services) {
        m_services->WaitIdle();
    }
}

void GameRuntime::open() {
    if (m_options.sound) {
        m_audio = SdlAudioDevice::Open();
        AudioDevice::SetCurrent(m_audio.get());
    }
    m_clips = std::make_unique<AudioClips>(Resources::AssetPath("sfx"));
    // An empty folder leaves the Prefs and SaveStore directories as they were.
    if (!m_options.saveDir.empty()) {
        Prefs::SetDirectory(m_options.saveDir);
        SaveStore::SetDirectory(m_options.saveDir);
    }
    m_engine = std::make_unique<Engine>();
    openCollector();
    SpriteAtlas::SetFolder(std::filesystem::path(Resources::AssetPath("atlas.json")).parent_path());
    Fonts::SetFolder(Resources::AssetPath("fonts"));
    if (m_options.window) {
        m_window = std::make_unique<SdlBackend>(*m_engine);
        // The window may fail to open, and then there is no pixel height to choose an atlas by.
        if (m_window->isOpen()) {
            chooseAtlas(m_window->pixelHeight());
        }
    }
    // A window keeps the device clock on the system's; headless runs get
    // a virtual one starting now, or when the caller says.
    m_headless =
        m_options.window
            ? std::make_unique<HeadlessBackend>(*m_engine, std::nullopt)
            : std::make_unique<HeadlessBackend>(
                  *m_engine, m_options.deviceClockStart.value_or(DeviceClock::SystemNow()));
    if (m_options.offscreen) {
        m_headless->enableOffscreen(m_options.offscreenWidth, m_options.offscreenHeight);
        // Comes after the window's choice, so with both in use the offscreen height decides.
        chooseAtlas(m_options.offscreenHeight);
    }
    if (!m_options.window) {
        // With zero latency and this wait before each frame, an answer lands in the same frame on
        // a fast or a slow machine.
        m_headless->setBeforeFrame([this] { waitForServices(); });
    }
    // The local services were already passed over in openServices(), so a failure here means
    // playing offline.
    if (m_useNetwork) {
        std::string error;
        m_network = NetworkServices::Open(BuildSettings::Current(), error);
        if (!m_network) {
            Log::Error("[SERVICES] the network's social network and cloud cannot be used: " +
                       error + "; the game plays offline");
        }
    }
}

// Plays the app's end and next start: pause, then quit, while the world still exists. `world`
// refers into the engine and must not be used after close().
void GameRuntime::restart(std::optional<DateTime> deviceClockStart) {
    World& world = m_engine->world();
    world.notifyApplicationPause(true);
    world.notifyApplicationQuit();
    // Nothing the closed app asked for may land in the next one's frames.
    waitForServices();
    close();
    // Without a value the new start takes the system's time, not the start time of the first run.
    m_options.deviceClockStart = deviceClockStart;
    open();
}

void GameRuntime::chooseAtlas(int screenHeightPixels) {
    // The scenes' cameras show this many world units from top to bottom.
    constexpr float kWorldUnitsHigh = 20.0f;
    // A screen 1280 pixels high gives 1280 / 20 = 64 pixels per unit.
    SpriteAtlas::SetDisplayPixelsPerUnit(static_cast<float>(screenHeightPixels) / kWorldUnitsHigh);
}

GameRuntime::~GameRuntime() {
    waitForServices();
    close();
    closeServices();
    // Restored last, so whatever is saved during closing still goes to this run's folder.
    Prefs::SetDirectory(m_previousPrefsDir);
    SaveStore::SetDirectory(m_previousSaveDir);
}

// Also fits a run in which some parts were never made, since resetting an empty pointer does
// nothing.
void GameRuntime::close() {
    // The scene's sound sources stop their voices as they go, so the engine
    // goes before the sound device, and the device before the window, whose
    // end shuts SDL down.
    m_network.reset();
    // Uninstalled first, so no event can reach a collector that is already gone.
    Analytics::Install(nullptr);
    m_collector.reset();
    m_engine.reset();
    m_clips.reset();
    AudioDevice::SetCurrent(nullptr);
    m_audio.reset();
    m_headless.reset();
    m_window.reset();
}

std::filesystem::path GameRuntime::DefaultSaveDir() {
    return SdlBackend::userDataPath();
}

std::filesystem::path GameRuntime::DefaultServicesDir() {
    const std::filesystem::path data = DefaultSaveDir();
    // An empty data folder stays empty; joining it would give a "services" folder relative to the
    // working directory.
    return data.empty() ? data : data / "services";
}

void GameRuntime::runWindow() {
    // Returns at once in a headless run.
    if (m_window) {
        m_window->run([] { RenderSystem::Current().render(); });
    }
}

std::optional<std::string> GameRuntime::screenshot(const std::string& path) {
    // open() makes m_headless for windowed runs too, so it can be used here without a test.
    return m_headless->screenshot(path, [] { RenderSystem::Current().render(); });
}

}  // namespace orchard
