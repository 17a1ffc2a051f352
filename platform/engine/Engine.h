#pragma once

#include "platform/engine/Clock.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"

namespace orchard {

// One running game: the clock, the services and the scene tree. Creating an
// Engine makes it the current one (the static accessors of Time, Input,
// Screen, World... read it); destroying it restores the previous one.
// Backends drive it: feed input, call step(), then draw.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One frame of `realSeconds` in the order documented in Scheduler.h.
    void step(double realSeconds);
    // Seconds of game time until the next timed wake-up, or infinity.
    double timeToNextWake() const;

    Clock& clock() { return m_clock; }
    Screen& screen() { return m_screen; }
    Input& input() { return m_input; }
    Scheduler& scheduler() { return m_scheduler; }
    World& world() { return m_world; }

private:
    // Declaration order is teardown order reversed: the scene tree goes
    // first, while every service it may call is still alive.
    Clock m_clock;
    Screen m_screen;
    Input m_input;
    Scheduler m_scheduler{m_clock};
    World m_world;
};

}  // namespace orchard
