/*
 * Opens the SDL window and renderer and drives the engine's main loop. open works in stages and
 * returns at the first one it cannot do without, so the destructor checks what exists before
 * releasing it. Each turn of run handles events, steps the engine by the elapsed time, draws,
 * carries out what the game asked of the platform and waits for the next deadline. Drawing, the
 * engine's screen and the event translator share one logical size, fixed when the window opens.
 */
#include "platform/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/sdl/SdlEventTranslator.h"
#include "platform/sdl/SdlGraphics.h"

namespace orchard {

namespace {

constexpr int kDefaultRefreshRate = 60;
// The window takes at most this share of the display's usable height.
constexpr double kWindowShareOfDisplay = 0.9;

std::string sdlError() {
    return SDL_GetError();
}

#if defined(__linux__) && !defined(__ANDROID__)
// Whether the Wayland compositor named by the environment is there. Without
// this check its client library prints a complaint of its own on the
// terminal when XDG_RUNTIME_DIR is unset.
bool waylandReachable() {
    // The variable holds either an absolute socket path or a name inside XDG_RUNTIME_DIR:
    // wayland-0 with /run/user/1000 gives /run/user/1000/wayland-0. Only the path's existence is
    // tested; no connection is made.
    const char* display = SDL_getenv("WAYLAND_DISPLAY");
    if (!display || !*display) {
        return false;
    }
    if (*display == '/') {
        return std::filesystem::exists(display);
    }
    const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
    return runtime && *runtime == '/' &&
           std::filesystem::exists(std::filesystem::path(runtime) / display);
}
#endif

// Picks the video driver the environment can serve; false when none can.
bool chooseVideoDriver() {
#if defined(__linux__) && !defined(__ANDROID__)
    // Without these SDL would only find a console or the offscreen driver.
    const bool x11 = SDL_getenv("DISPLAY") != nullptr;
    // No hint is set here, so the choice of driver stays with SDL.
    if (waylandReachable()) {
        return true;
    }
    if (!x11) {
        return false;
    }
    // Naming the driver keeps SDL from trying Wayland, which was just found absent.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
#endif
    return true;
}

}  // namespace

SdlBackend::SdlBackend(Engine& engine) : SdlBackend(engine, Options{}) {}

SdlBackend::SdlBackend(Engine& engine, const Options& options) : m_engine(engine) {
    open(options);
}

SdlBackend::~SdlBackend() {
    // The global pointer is cleared first so that it never outlives the graphics object; that
    // object in turn goes before the renderer it was built on. Another Graphics made current in
    // the meantime is left alone.
    if (Graphics::Current() == m_graphics.get()) {
        Graphics::SetCurrent(nullptr);
    }
    m_graphics.reset();
    if (m_renderer) {
        SDL_DestroyRenderer(m_renderer);
    }
    if (m_window) {
        SDL_DestroyWindow(m_window);
    }
    if (m_sdlStarted) {
        SDL_Quit();
    }
}

// Finds out by starting the video subsystem and stopping it again. A start that succeeds is not
// enough, because SDL's offscreen and dummy drivers start without a screen.
bool SdlBackend::hasDisplay() {
    if (!chooseVideoDriver()) {
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    const char* name = SDL_GetCurrentVideoDriver();
    const std::string_view driver = name ? name : "";
    const bool real = driver != "offscreen" && driver != "dummy" && SDL_GetNumVideoDisplays() > 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return real;
}

std::string SdlBackend::userDataPath() {
#if defined(__linux__) && !defined(__ANDROID__)
    // The XDG data folder, as every desktop program on Linux keeps it.
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // A relative XDG_DATA_HOME is ignored and HOME is used: /home/player gives
    // /home/player/.local/share/orchard/. The closing slash matches what SDL_GetPrefPath returns,
    // so a file name can be appended either way. These two branches only build the path and do not
    // create the folder.
    if (data && *data == '/') {
        return (std::filesystem::path(data) / "orchard").string() + "/";
    }
    if (home && *home) {
        return (std::filesystem::path(home) / ".local/share/orchard").string() + "/";
    }
#endif
    char* path = SDL_GetPrefPath("Orchard", "Orchard");
    if (!path) {
        Log::Error("[SDL] no user data folder: " + sdlError());
        return {};
    }
    std::string result(path);
    // SDL allocated the string, so it is copied and then released with SDL's own function.
    SDL_free(path);
    return result;
}

int SdlBackend::pixelHeight() const {
    return m_graphics ? m_graphics->pixelHeight() : 0;
}

void SdlBackend::open(const Options& options) {
    // The Android back key arrives as SDL_SCANCODE_AC_BACK instead of
    // closing the activity; phones keep the game upright.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    chooseVideoDriver();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("[SDL] cannot start video: " + sdlError());
        return;
    }
    m_sdlStarted = true;
    // Failing here is not fatal, unlike video: the game goes on without sound.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("[SDL] no audio device, playing silently: " + sdlError());
    }

    int height = options.designHeight;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        height = std::min(height, static_cast<int>(usable.h * kWindowShareOfDisplay));
    }
    // Width follows from the possibly reduced height to keep the design's shape. A 1080 by 1920
    // design on 1000 usable units opens 900 high and 506 wide.
    const int width = height * options.designWidth / options.designHeight;
    m_window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) {
        Log::Error("[SDL] cannot open the window: " + sdlError());
        return;
    }

    m_vSync = Screen::vSyncCount() > 0;
    const Uint32 vSyncFlag = m_vSync ? SDL_RENDERER_PRESENTVSYNC : 0;
    m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | vSyncFlag);
    if (!m_renderer) {
        Log::Warning("[SDL] no accelerated renderer, drawing in software: " + sdlError());
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE | vSyncFlag);
    }
    if (!m_renderer) {
        Log::Error("[SDL] cannot create a renderer: " + sdlError());
        return;
    }
    // Has to come after the renderer, whose output size in pixels it reads; on a high-density
    // display that differs from the window size.
    const Vec2 logical = logicalSize(options);
    const int logicalWidth = static_cast<int>(logical.x);
    const int logicalHeight = static_cast<int>(logical.y);
    SDL_RenderSetLogicalSize(m_renderer, logicalWidth, logicalHeight);

    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(m_window);
    const bool known =
        display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0;
    // SDL reports a rate of 0 when the display does not tell it, so such a display counts as 60
    // Hz.
    m_engine.screen().setRefreshRate(known ? mode.refresh_rate : kDefaultRefreshRate);
    m_engine.screen().setSize(logicalWidth, logicalHeight);

    m_events = std::make_unique<SdlEventTranslator>(m_engine, logicalWidth, logicalHeight);
    // SDL starts with text input on; the game turns it on for its fields.
    SDL_StopTextInput();
    m_graphics = std::make_unique<SdlGraphics>(m_renderer, SdlGraphics::Target::Window);
    Graphics::SetCurrent(m_graphics.get());
}

// Keeps the design's height and lets the width follow the screen's shape. With a 1080 by 1920
// design, a 1000 by 2000 frame gives 1920 * 1000 / 2000 = 960, so 960 by 1920. An output without a
// size falls back to the design.
Vec2 SdlBackend::logicalSize(const Options& options) const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(m_renderer, &width, &height);
    const Vec2 design{static_cast<float>(options.designWidth),
                      static_cast<float>(options.designHeight)};
    if (width <= 0 || height <= 0 || options.designHeight <= 0) {
        return design;
    }
    const Screen::Frame frame = Screen::FrameFor(width, height);
    const long across =
        std::lround(static_cast<double>(options.designHeight) * frame.width / frame.height);
    // A window opened at the design's shape, rounded to whole pixels, keeps
    // the design's size.
    if (std::abs(across - options.designWidth) <= kShapeSlack) {
        return design;
    }
    return {static_cast<float>(std::max(1L, across)), design.y};
}

void SdlBackend::run(const std::function<void()>& renderFrame) {
    if (!isOpen()) {
        return;
    }
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    m_nextFrame = last;
    m_running = true;
    while (m_running) {
        pollEvents();
        // A quit event ends the loop before another step is simulated.
        if (!m_running) {
            break;
        }
        if (m_events->paused()) {
            SDL_Event event;
            // While paused nothing is stepped or drawn; the loop sleeps until an event comes or
            // 250 ms pass.
            if (SDL_WaitEventTimeout(&event, 250) && !m_events->handle(event)) {
                m_running = false;
            }
            // Restarting both clocks keeps the time spent paused out of the next step and out of
            // the frame deadlines.
            last = SDL_GetPerformanceCounter();
            m_nextFrame = last;
            continue;
        }
        applyVSync();
        const Uint64 now = SDL_GetPerformanceCounter();
        const double elapsed = static_cast<double>(now - last) / frequency;
        last = now;
        // A long stall counts as kMaxFrameSeconds at most; the rest of the time is dropped, not
        // caught up.
        m_engine.step(std::min(elapsed, kMaxFrameSeconds));
        drawFrame(renderFrame);
        // Placed after the step so that links and text input the game asked for in this frame are
        // served in the same frame.
        openAskedURLs();
        followTextInput();
        if (Application::quitRequested()) {
            break;
        }
        waitForNextFrame();
    }
    // Reached both by a quit event and by the game's own request, but not when the window never
    // opened.
    m_engine.world().notifyApplicationQuit();
}

void SdlBackend::openAskedURLs() {
    for (const std::string& url : m_engine.application().takeOpenedURLs()) {
        if (SDL_OpenURL(url.c_str()) != 0) {
            Log::Warning("[SDL] could not open " + url + ": " + sdlError());
        }
    }
}

void SdlBackend::followTextInput() {
    const bool wanted = Input::textInputActive();
    // Compared with SDL's own state, so start and stop are called only on a change.
    if (wanted != static_cast<bool>(SDL_IsTextInputActive())) {
        if (wanted) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
}

void SdlBackend::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (!m_events->handle(event)) {
            // The loop still drains the queue after a quit, so the remaining events reach the
            // translator.
            m_running = false;
        }
    }
}

void SdlBackend::drawFrame(const std::function<void()>& renderFrame) {
    if (renderFrame) {
        renderFrame();
        return;
    }
    m_graphics->beginFrame(Color::Black());
    m_graphics->endFrame();
}

void SdlBackend::applyVSync() {
    const bool wanted = Screen::vSyncCount() > 0;
    // m_vSync changes only when SDL accepts the switch, so a refused one is tried again next
    // frame.
    if (wanted != m_vSync && SDL_RenderSetVSync(m_renderer, wanted ? 1 : 0) == 0) {
        m_vSync = wanted;
    }
}

int SdlBackend::frameRateCap() const {
    // The game's own rate wins (phones ignore the vertical-sync count);
    // otherwise every vSyncCount-th refresh, or 60 with no sync.
    if (Screen::targetFrameRate() > 0) {
        return Screen::targetFrameRate();
    }
    if (Screen::vSyncCount() > 0) {
        // At 120 Hz with a count of 2 the cap is 60. The lower bound of 1 matters when the count
        // exceeds the rate: the quotient would be 0, and waitForNextFrame divides by it.
        return std::max(1, Screen::refreshRate() / Screen::vSyncCount());
    }
    return kDefaultRefreshRate;
}

void SdlBackend::waitForNextFrame() {
    // Deadlines follow each other by exactly one period, so the rounding of
    // SDL_Delay to milliseconds does not add up; a frame that ran late does
    // not make the next ones rush.
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 period = frequency / static_cast<Uint64>(frameRateCap());
    const Uint64 now = SDL_GetPerformanceCounter();
    m_nextFrame += period;
    // More than one period behind, the schedule restarts from now. A smaller delay keeps it, and
    // the next frame simply waits less.
    if (m_nextFrame + period < now) {
        m_nextFrame = now;
        return;
    }
    // The counters are unsigned, so subtracting without this test would wrap to a huge delay. The
    // division rounds down: 5.5 ms left becomes a 5 ms sleep.
    if (m_nextFrame > now) {
        SDL_Delay(static_cast<Uint32>((m_nextFrame - now) * 1000 / frequency));
    }
}

}  // namespace orchard
