#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace orchard {

class GameObject;
class Transform;
struct RoutineState;

// A cancellable handle to a delayed call (`Invoke`).
class DelayedCall {
public:
    DelayedCall() = default;
    explicit DelayedCall(std::shared_ptr<bool> cancelled) : m_cancelled(std::move(cancelled)) {}
    void cancel() const {
        if (m_cancelled) {
            *m_cancelled = true;
        }
    }
    bool pending() const { return m_cancelled && !*m_cancelled; }

private:
    std::shared_ptr<bool> m_cancelled;
};

// A behaviour attached to a game object. The engine calls the hooks in a
// fixed order (see Scheduler.h): Awake when the object first becomes active,
// OnEnable/OnDisable on each activation change, Start before the first
// Update, Update once a frame while active, OnDestroy once at the end of the
// frame in which the object or component was destroyed.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;
    bool isActiveAndEnabled() const;
    // Destroyed, though perhaps not yet freed (that waits for the frame's end).
    bool isDestroyed() const { return m_destroyed; }

    bool enabled = true;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Starts `routine` now: it runs until its first wait before this returns.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    // True while a routine started on this component is still running.
    bool hasRunningRoutines() const;
    // Calls `action` after `delaySeconds` of game time, unless this component
    // is gone by then or the call was cancelled.
    DelayedCall Invoke(std::function<void()> action, float delaySeconds);

    template <class T>
    T* GetComponent() const;

private:
    friend class GameObject;
    friend class World;

    GameObject* m_gameObject = nullptr;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enabledNotified = false;
    bool m_destroyed = false;
    bool m_updates = true;      // the class has an Update of its own
    bool m_listed = false;      // the world should walk it each frame
    bool m_present = false;     // it is in the world's update list (or about to be)
    std::uint64_t m_order = 0;  // when it was added: the update order
    // Routines started here, pinned until they are seen to have ended.
    std::vector<RoutineState*> m_routines;
};

}  // namespace orchard

// GetComponent's definition needs the complete GameObject.
#include "platform/engine/GameObject.h"
