#pragma once

#include <mutex>

#include "meta/scenes/SingletonSupport.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace orchard {

// The game's long-lived services (GameManager, LoadManager, EventManager,
// EventDispatcher, WorldClock): the one instance of T, found in the loaded
// scenes or created (and kept across scene loads) on first use. Once the
// instance has been destroyed at the end of the app, late callers get null
// instead of a new object; code that can run while the app shuts down
// (OnDestroy, OnApplicationQuit) checks for it. T derives from Singleton<T>.
template <class T>
class Singleton : public Component {
public:
    static T* Instance() {
        return SingletonSupport::FindOrCreate<T>("[SINGLETON]", "", " - [Singleton]");
    }

    // The instance when there is one, for callers that must not bring the
    // service back (shutting down, or only tidying up after themselves).
    static T* Existing() { return SingletonSupport::Known<T>(); }

    // The instance going away means the app is ending: no new one after it.
    // A stray copy that was never the instance leaves the service alone.
    void OnDestroy() override {
        std::lock_guard lock(SingletonSupport::LockOf<T>());
        auto& shared = SingletonSupport::Shared<T>::Current();
        if (shared.instance.get() == this) {
            shared.applicationIsQuitting = true;
        }
    }
};

}  // namespace orchard
