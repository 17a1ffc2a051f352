#pragma once

#include <cstdint>

namespace orchard {

// The engine clock. Game time advances by the frame's delta times the time
// scale; while the scheduler runs a timed wake-up, `now` is that wake-up's
// own moment, so everything started from it is timed exactly the same
// whatever the frame rate.
class Clock {
public:
    Clock();
    ~Clock();
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

    static Clock& Current();

    // Starts a frame of `realSeconds`; returns the game time it ends at.
    double beginFrame(double realSeconds);

    double now() const { return m_now; }
    double frameTime() const { return m_frameTime; }
    void setNow(double t) { m_now = t; }

    float deltaTime() const { return m_deltaTime; }
    float unscaledDeltaTime() const { return m_unscaledDeltaTime; }
    double unscaledTime() const { return m_unscaledTime; }
    float timeScale() const { return m_timeScale; }
    void setTimeScale(float scale) { m_timeScale = scale < 0 ? 0 : scale; }
    std::int64_t frameCount() const { return m_frameCount; }

private:
    double m_now = 0;
    double m_frameTime = 0;
    double m_unscaledTime = 0;
    float m_deltaTime = 0;
    float m_unscaledDeltaTime = 0;
    float m_timeScale = 1;
    std::int64_t m_frameCount = 0;
    Clock* m_previous;
};

// Read-only access to the running engine's clock, in the engine's terms.
struct Time {
    static float time() { return static_cast<float>(Clock::Current().now()); }
    static float deltaTime() { return Clock::Current().deltaTime(); }
    static float unscaledDeltaTime() { return Clock::Current().unscaledDeltaTime(); }
    static float unscaledTime() { return static_cast<float>(Clock::Current().unscaledTime()); }
    static float realtimeSinceStartup() { return unscaledTime(); }
    static std::int64_t frameCount() { return Clock::Current().frameCount(); }
    static float timeScale() { return Clock::Current().timeScale(); }
    static void setTimeScale(float scale) { Clock::Current().setTimeScale(scale); }
};

}  // namespace orchard
