#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"

namespace orchard {

class AudioClips;
class AudioDevice;
class HttpAnalytics;
class LocalServices;
class NetworkServices;
class SdlBackend;

// Everything one run of the game needs, set up in the right order: the
// sound device and clip catalogue, the engine and its services, the art,
// and a backend (a window, or headless with optional offscreen drawing).
class GameRuntime {
public:
    struct Options {
        bool window = false;       // a real window (else headless)
        bool offscreen = false;    // headless, drawing into an image
        int offscreenWidth = 720;  // the image's size in pixels
        int offscreenHeight = 1280;
        bool sound = false;  // open the sound device
        // Where the player's files (preferences, save database) are kept;
        // empty keeps them in memory for this run only.
        std::filesystem::path saveDir = {};
        // Headless: the device clock's local time at start (else now).
        std::optional<DateTime> deviceClockStart = {};
        // Where the local social network and cloud keep this computer's
        // profiles; empty keeps them in memory for this run only.
        std::filesystem::path servicesDir = {};
    };

    explicit GameRuntime(Options options);
    ~GameRuntime();
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;

    Engine& engine() { return *m_engine; }
    HeadlessBackend& headless() { return *m_headless; }
    // The local social network and cloud; null when their folder could not
    // be opened (servicesError says why) or the build settings choose the
    // network's services instead.
    LocalServices* localServices() { return m_services.get(); }
    // Why the local services could not be opened, or empty.
    const std::string& servicesError() const { return m_servicesError; }
    // Blocks until every answer the services were asked for so far waits in
    // the main thread's queue (headless runs do it before every frame).
    void waitForServices();

    // The app closed as a player closes it (to the background, then quit)
    // and started again on the same save folder, the device clock at
    // `deviceClockStart`. The engine is a new one.
    void restart(std::optional<DateTime> deviceClockStart);

    // Runs the window until the player closes it.
    void runWindow();
    // Draws the current frame offscreen into a PNG; answers why it was not
    // written, or nothing.
    std::optional<std::string> screenshot(const std::string& path);

    // The platform's user data folder ($XDG_DATA_HOME/orchard on Linux).
    static std::filesystem::path DefaultSaveDir();
    // The local services' folder of the game in a window: "services" in the
    // user data folder, beside the player's own files.
    static std::filesystem::path DefaultServicesDir();

private:
    void open();
    void close();
    // The social network and the cloud the game talks to, for the whole
    // run: a restart keeps them, as a phone keeps its accounts.
    void openServices();
    void closeServices();
    // The analytics collector, when the build settings name one; it keeps
    // its queue in this engine's save store, so it lives and goes with it.
    void openCollector();
    // Draws with the copy of the atlas nearest the screen's pixel size.
    static void chooseAtlas(int screenHeightPixels);

    Options m_options;
    std::filesystem::path m_previousPrefsDir;
    std::filesystem::path m_previousSaveDir;
    std::unique_ptr<AudioDevice> m_audio;
    std::unique_ptr<AudioClips> m_clips;
    std::unique_ptr<Engine> m_engine;
    std::unique_ptr<HeadlessBackend> m_headless;
    std::unique_ptr<SdlBackend> m_window;
    std::unique_ptr<LocalServices> m_services;
    std::string m_servicesError;
    // The network's clients answer through the running engine: they come
    // and go with it.
    bool m_useNetwork = false;
    std::unique_ptr<NetworkServices> m_network;
    std::unique_ptr<HttpAnalytics> m_collector;
};

}  // namespace orchard
