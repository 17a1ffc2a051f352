#pragma once

#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Dispatcher.h"
#include "platform/engine/Input.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Presentation.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SaveStore.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Screen.h"
#include "platform/engine/TweenManager.h"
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
    // Nothing is waiting to happen: no routine or delayed call pending, no
    // frame or condition waiter, no tween with an end to come. From a quiet
    // moment on the game stands still until input, so what follows does
    // not depend on when exactly the input comes.
    bool quiet() const;

    Application& application() { return m_application; }
    Clock& clock() { return m_clock; }
    Screen& screen() { return m_screen; }
    Input& input() { return m_input; }
    Scheduler& scheduler() { return m_scheduler; }
    TweenManager& tweens() { return m_tweens; }
    Dispatcher& dispatcher() { return m_dispatcher; }
    Random& random() { return m_random; }
    Prefs& prefs() { return m_prefs; }
    SaveStore& saveStore() { return m_saveStore; }
    Resources& resources() { return m_resources; }
    ObjectPool& pool() { return m_pool; }
    SceneManager& sceneManager() { return m_sceneManager; }
    World& world() { return m_world; }
    Presentation& presentation() { return m_presentation; }

private:
    // Declaration order is teardown order reversed: the scene tree goes
    // first, while every service it may call is still alive.
    Application m_application;
    Clock m_clock;
    Screen m_screen;
    Presentation m_presentation;
    Input m_input;
    Scheduler m_scheduler{m_clock};
    TweenManager m_tweens{m_clock};
    Dispatcher m_dispatcher;
    Random m_random;
    Prefs m_prefs;
    SaveStore m_saveStore;
    Resources m_resources;
    ObjectPool m_pool;
    SceneManager m_sceneManager;
    World m_world;
};

}  // namespace orchard
