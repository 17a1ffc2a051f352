#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Vec2.h"

struct SDL_Renderer;
struct SDL_Window;

namespace orchard {

class Engine;
class SdlEventTranslator;
class SdlGraphics;

// The game in a window: a resizable portrait window and the frame loop that
// feeds events to the engine, steps it and draws. The game sees a screen of
// the design's height, as wide as the window's shape when it opens (a
// phone's whole screen, up to a tablet's 3 : 4); SDL scales that to the
// window and letterboxes it when the window is resized or wider.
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
    // The window's output height in real pixels (0 when it did not open).
    int pixelHeight() const;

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
    // Units across a window this many off the design's width keep it.
    static constexpr long kShapeSlack = 2;

    void open(const Options& options);
    // The game's screen size for the renderer's output.
    Vec2 logicalSize(const Options& options) const;
    void pollEvents();
    // The addresses the game asked to open this frame, in the system's
    // browser or store app.
    void openAskedURLs();
    // Text input (and a phone's keyboard) is on only while a text field of
    // the game has the focus.
    void followTextInput();
    void drawFrame(const std::function<void()>& renderFrame);
    void applyVSync();
    int frameRateCap() const;
    void waitForNextFrame();

    Engine& m_engine;
    bool m_sdlStarted = false;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<SdlGraphics> m_graphics;
    std::unique_ptr<SdlEventTranslator> m_events;
    bool m_vSync = false;
    bool m_running = false;
    std::uint64_t m_nextFrame = 0;
};

}  // namespace orchard
