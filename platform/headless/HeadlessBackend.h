#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/engine/DeviceClock.h"
#include "platform/engine/Input.h"
#include "platform/engine/Vec2.h"

namespace orchard {

class Engine;
class SdlGraphics;

// Drives an engine with no window: tests, replays, bots and screenshots.
// Frames are stepped on demand, either at a fixed length or by time-warp:
// jumping straight to the next pending wake-up of a routine, delayed call or
// tween event. Both give the same game, because every wake-up runs at its own
// moment whatever the frame length. Touches are injected between frames; the
// engine reports touch support. Drawing is off unless enableOffscreen() asks
// for SDL's software renderer on a surface (no display, no video driver).
// The device clock is virtual while the backend lives: it starts at the
// given local time (the system's by default) and moves with the frames;
// nullopt leaves the system clock in place (a window drives the game).
// In simulation mode nothing that only shows is made (see Presentation):
// the same game, at the speed of its rules.
class HeadlessBackend {
public:
    // The frame length of the input helpers and the default warp fallback.
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    // Zero-length warp steps in a row before warp takes a fallback frame.
    static constexpr int kMaxZeroSteps = 8;

    // How runFor and runUntil advance the game.
    struct Mode {
        bool warp = false;
        // Fixed: every frame's length. Warp: the frame taken while routines
        // wait a frame or a condition, or the main-thread dispatcher holds
        // actions: the longest jump then, so per-frame work still sees
        // frames.
        double dt = kFrameSeconds;

        static Mode Fixed(double dt) { return {false, dt}; }
        static Mode Warp(double fallbackDt = kFrameSeconds) { return {true, fallbackDt}; }
    };

    explicit HeadlessBackend(Engine& engine,
                             std::optional<DateTime> deviceClockStart = DeviceClock::SystemNow());
    ~HeadlessBackend();
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    Engine& engine() { return m_engine; }
    // Off by default.
    void setSimulation(bool on);
    bool simulation() const;
    // Frames stepped through this backend so far.
    std::int64_t steps() const { return m_steps; }
    // Runs before every frame, and before a warp decides how far to jump:
    // a replay waits there for the answers of services running on threads
    // of their own, so they reach the game at the same frame on every run.
    void setBeforeFrame(std::function<void()> hook) { m_beforeFrame = std::move(hook); }

    void stepFixed(double dt);
    // One frame ending at the next pending wake-up (see Mode for frame and
    // condition waiters). False, with no frame run, when nothing is pending.
    bool warpStep(double fallbackDt = kFrameSeconds);
    // Plays `seconds` of real (unscaled) time. Fixed mode runs whole frames,
    // ending at or just after; warp ends exactly there.
    void runFor(double seconds, Mode mode);
    // Steps until `done` holds (checked before every frame): true then;
    // false after `maxSeconds` of real time, or in warp mode as soon as
    // nothing is pending, since then nothing would change.
    bool runUntil(const std::function<bool()>& done, double maxSeconds, Mode mode);

    // Input for the next frame.
    void touch(int fingerId, Vec2 screenPos, TouchPhase phase);
    void back();
    // Press and release in two frames of kFrameSeconds.
    void click(Vec2 screenPos, int fingerId = 0);
    // Press at `from`, `moves` frames moving evenly to `to`, release there.
    void drag(Vec2 from, Vec2 to, int moves = 4, int fingerId = 0);

    // Draws into a width × height RGBA surface from now on: the Graphics is
    // installed as Graphics::Current(), the screen is the game's frame
    // within it (Screen::FrameFor: no wider than 3:4, bars beside it) and a
    // saved picture holds the whole surface.
    bool enableOffscreen(int width, int height);
    // Null while drawing is off.
    SdlGraphics* graphics();
    // `render` draws one whole frame through Graphics::Current() (black when
    // empty); the frame is saved as a PNG. Answers why it was not, or
    // nothing.
    std::optional<std::string> screenshot(const std::string& path,
                                          const std::function<void()>& render);

private:
    struct Offscreen;

    void step(double dt);
    std::optional<double> warpDelta(double fallbackDt);
    double realSecondsUntil(double gameTime) const;
    void disableOffscreen();

    Engine& m_engine;
    std::optional<DeviceClock::Token> m_previousDeviceClock;
    std::int64_t m_steps = 0;
    int m_zeroSteps = 0;
    std::function<void()> m_beforeFrame;
    std::unique_ptr<Offscreen> m_offscreen;
};

}  // namespace orchard
