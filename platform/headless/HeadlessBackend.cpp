#include "platform/headless/HeadlessBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/sdl/SdlGraphics.h"

namespace orchard {

// The surface drawn into, the software renderer over it and the Graphics
// over that; they go in the reverse order.
struct HeadlessBackend::Offscreen {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlGraphics> graphics;

    Offscreen() = default;
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;
    ~Offscreen() {
        graphics.reset();
        if (renderer) {
            SDL_DestroyRenderer(renderer);
        }
        if (surface) {
            SDL_FreeSurface(surface);
        }
    }
};

HeadlessBackend::HeadlessBackend(Engine& engine, std::optional<DateTime> deviceClockStart)
    : m_engine(engine) {
    m_engine.input().setTouchSupported(true);
    if (deviceClockStart) {
        m_previousDeviceClock = DeviceClock::StartVirtual(*deviceClockStart);
    }
}

HeadlessBackend::~HeadlessBackend() {
    disableOffscreen();
    if (m_previousDeviceClock) {
        DeviceClock::Restore(*m_previousDeviceClock);
    }
}

void HeadlessBackend::setSimulation(bool on) {
    m_engine.presentation().setShown(!on);
}

bool HeadlessBackend::simulation() const {
    return !m_engine.presentation().shown();
}

void HeadlessBackend::step(double dt) {
    if (m_beforeFrame) {
        m_beforeFrame();
    }
    m_engine.step(dt);
    ++m_steps;
}

void HeadlessBackend::stepFixed(double dt) {
    step(dt);
}

double HeadlessBackend::realSecondsUntil(double gameTime) const {
    const Clock& clock = m_engine.clock();
    const double scale = clock.timeScale();
    if (gameTime <= clock.frameTime()) {
        return 0.0;
    }
    // The clock adds dt × scale to the frame time; round dt up until that
    // sum reaches the wake-up, or it would be missed by an ulp and cost a
    // step of its own.
    double dt = (gameTime - clock.frameTime()) / scale;
    while (clock.frameTime() + dt * scale < gameTime) {
        dt = std::nextafter(dt, std::numeric_limits<double>::infinity());
    }
    return dt;
}

std::optional<double> HeadlessBackend::warpDelta(double fallbackDt) {
    if (m_beforeFrame) {
        m_beforeFrame();
    }
    const Scheduler& scheduler = m_engine.scheduler();
    // Work that needs frames rather than time: routines waiting a frame or
    // a condition, and actions other threads queued for the main thread.
    // Asked only where it decides something (the dispatcher takes a lock).
    const auto frameWork = [&] {
        return scheduler.hasFrameWaiters() || m_engine.dispatcher().pendingCount() > 0;
    };
    // New components start at the next update step: give them that frame
    // before jumping, so what they set up is timed from their creation.
    if (m_engine.world().hasPendingStarts() && m_zeroSteps < kMaxZeroSteps) {
        ++m_zeroSteps;
        return 0.0;
    }
    const double next = scheduler.nextWakeTime();
    if (next == Scheduler::kNever && !frameWork()) {
        return std::nullopt;
    }
    // With the clock stopped no timed wake-up comes nearer: frames only.
    if (next == Scheduler::kNever || m_engine.clock().timeScale() <= 0.0f) {
        m_zeroSteps = 0;
        return fallbackDt;
    }
    double dt = realSecondsUntil(next);
    if (dt <= 0.0) {
        // Something is due now: a zero-length frame runs it, unless that
        // keeps happening.
        if (m_zeroSteps < kMaxZeroSteps) {
            ++m_zeroSteps;
            return 0.0;
        }
        dt = fallbackDt;
    }
    m_zeroSteps = 0;
    return dt > fallbackDt && frameWork() ? fallbackDt : dt;
}

bool HeadlessBackend::warpStep(double fallbackDt) {
    const std::optional<double> dt = warpDelta(fallbackDt);
    if (!dt) {
        return false;
    }
    step(*dt);
    return true;
}

void HeadlessBackend::runFor(double seconds, Mode mode) {
    if (!mode.warp) {
        if (mode.dt <= 0.0) {
            Log::Error("[HEADLESS] a fixed frame must be longer than 0 s");
            return;
        }
        // The small margin keeps 1 s at 1/60 s per frame to 60 frames.
        const auto frames = static_cast<std::int64_t>(std::ceil(seconds / mode.dt - 1e-9));
        for (std::int64_t i = 0; i < frames; ++i) {
            step(mode.dt);
        }
        return;
    }
    const double end = m_engine.clock().unscaledTime() + seconds;
    for (;;) {
        const double remaining = end - m_engine.clock().unscaledTime();
        if (remaining <= 0.0) {
            return;
        }
        const std::optional<double> dt = warpDelta(mode.dt);
        if (!dt || *dt >= remaining) {
            step(remaining);
            return;
        }
        step(*dt);
    }
}

bool HeadlessBackend::runUntil(const std::function<bool()>& done, double maxSeconds, Mode mode) {
    if (!mode.warp && mode.dt <= 0.0) {
        Log::Error("[HEADLESS] a fixed frame must be longer than 0 s");
        return done();
    }
    const double end = m_engine.clock().unscaledTime() + maxSeconds;
    while (!done()) {
        const double remaining = end - m_engine.clock().unscaledTime();
        if (remaining <= 0.0) {
            return false;
        }
        if (!mode.warp) {
            step(mode.dt);
            continue;
        }
        const std::optional<double> dt = warpDelta(mode.dt);
        if (!dt) {
            return false;
        }
        step(std::min(*dt, remaining));
    }
    return true;
}

void HeadlessBackend::touch(int fingerId, Vec2 screenPos, TouchPhase phase) {
    m_engine.input().feedTouch(fingerId, screenPos, phase);
}

void HeadlessBackend::back() {
    m_engine.input().feedBack();
}

void HeadlessBackend::click(Vec2 screenPos, int fingerId) {
    touch(fingerId, screenPos, TouchPhase::Began);
    step(kFrameSeconds);
    touch(fingerId, screenPos, TouchPhase::Ended);
    step(kFrameSeconds);
}

void HeadlessBackend::drag(Vec2 from, Vec2 to, int moves, int fingerId) {
    touch(fingerId, from, TouchPhase::Began);
    step(kFrameSeconds);
    for (int i = 1; i <= moves; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        touch(fingerId, Vec2::Lerp(from, to, t), TouchPhase::Moved);
        step(kFrameSeconds);
    }
    touch(fingerId, to, TouchPhase::Ended);
    step(kFrameSeconds);
}

bool HeadlessBackend::enableOffscreen(int width, int height) {
    disableOffscreen();
    auto offscreen = std::make_unique<Offscreen>();
    offscreen->surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    offscreen->renderer =
        offscreen->surface ? SDL_CreateSoftwareRenderer(offscreen->surface) : nullptr;
    if (!offscreen->renderer) {
        Log::Error("[HEADLESS] cannot render offscreen at " + std::to_string(width) + "x" +
                   std::to_string(height) + ": " + std::string(SDL_GetError()));
        return false;
    }
    // A picture wider than the game's widest shape gets bars at its sides.
    const Screen::Frame frame = Screen::FrameFor(width, height);
    const SDL_Rect viewport{frame.x, frame.y, frame.width, frame.height};
    SDL_RenderSetViewport(offscreen->renderer, &viewport);
    offscreen->graphics =
        std::make_unique<SdlGraphics>(offscreen->renderer, SdlGraphics::Target::Offscreen);
    Graphics::SetCurrent(offscreen->graphics.get());
    m_offscreen = std::move(offscreen);
    m_engine.screen().setSize(frame.width, frame.height);
    return true;
}

void HeadlessBackend::disableOffscreen() {
    if (m_offscreen && Graphics::Current() == m_offscreen->graphics.get()) {
        Graphics::SetCurrent(nullptr);
    }
    m_offscreen.reset();
}

SdlGraphics* HeadlessBackend::graphics() {
    return m_offscreen ? m_offscreen->graphics.get() : nullptr;
}

std::optional<std::string> HeadlessBackend::screenshot(const std::string& path,
                                                       const std::function<void()>& render) {
    SdlGraphics* const target = graphics();
    if (!target) {
        Log::Error("[HEADLESS] a screenshot needs enableOffscreen first: " + path);
        return "nothing is drawn offscreen";
    }
    if (render) {
        render();
    } else {
        target->beginFrame(Color::Black());
        target->endFrame();
    }
    return target->savePng(path);
}

}  // namespace orchard
