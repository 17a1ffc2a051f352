#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdl/SdlEventTranslator.h"
#include "platform/sdl/SdlGraphics.h"

namespace orchard {

class Engine;

// The game in a window: a resizable portrait window, letterboxed so the game
// always sees the design size, and the frame loop that feeds events to the
// engine, steps it and draws.
//
//     SdlBackend backend(engine);
//     if (!backend.isOpen()) { ... }        // the error is in the log
//     backend.run([&] { renderSystem.render(); });
class SdlBackend {
public:
    struct Options {
        std::string title = "Orchard";
        int designWidth = 720;
        int designHeight = 1280;
    };

    explicit SdlBackend(Engine& engine);
    SdlBackend(Engine& engine, const Options& options);
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // True when a real display can be opened (not SDL's offscreen or dummy
    // drivers), so the caller can fall back to offscreen rendering.
    static bool hasDisplay();
    // The per-user folder for saves and preferences (created if needed),
    // ending in a separator; empty when the platform has none (logged).
    static std::string userDataPath();

    bool isOpen() const { return m_graphics != nullptr; }
    // Installed as Graphics::Current() while the backend lives.
    SdlGraphics* graphics() { return m_graphics.get(); }

    // Runs frames until the window closes, the platform quits the app or
    // quit() is called. Each frame: events become input, the engine steps
    // by the real time elapsed (at most kMaxFrameSeconds), `renderFrame`
    // draws one whole frame through Graphics::Current() (beginFrame ...
    // endFrame, which presents), then the loop waits to keep the frame rate.
    // With no renderFrame the window is cleared to black. Addresses the game
    // asked to open (Application::OpenURL) open after the frame. While the app is
    // minimised or in the background no frames run. Components hear
    // OnApplicationQuit when the loop ends.
    void run(const std::function<void()>& renderFrame);
    void quit() { m_running = false; }

    // A long stall (a dragged window, a debugger) is not one huge frame.
    static constexpr double kMaxFrameSeconds = 1.0 / 3.0;

private:
    void open(const Options& options);
    void pollEvents();
    // The addresses the game asked to open this frame, in the system's
    // browser or store app.
    void openAskedURLs();
    void drawFrame(const std::function<void()>& renderFrame);
    void applyVSync();
    int frameRateCap() const;
    void waitForNextFrame();

    Engine& m_engine;
    bool m_sdlStarted = false;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<SdlGraphics> m_graphics;
    std::optional<SdlEventTranslator> m_events;
    bool m_vSync = false;
    bool m_running = false;
    Uint64 m_nextFrame = 0;
};

}  // namespace orchard
