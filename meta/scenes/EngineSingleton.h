#pragma once

#include <mutex>

#include "meta/scenes/SingletonSupport.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace orchard {

// The engine-side singleton of the sound, shop and pool services: found or
// created on first use like Singleton<T>, and, besides, an object that
// starts while another instance is known destroys itself, so a scene may
// carry its own copy. T derives from EngineSingleton<T>.
template <class T>
class EngineSingleton : public Component {
public:
    static T* Instance() {
        return SingletonSupport::FindOrCreate<T>("[Singleton]", "(singleton) ", "");
    }

    // The instance when there is one; never creates one.
    static T* Existing() { return SingletonSupport::Known<T>(); }

    // The first object to start claims the service; a later one goes.
    void Start() override {
        std::lock_guard lock(SingletonSupport::LockOf<T>());
        auto& shared = SingletonSupport::Shared<T>::Current();
        if (!shared.instance) {
            shared.instance = static_cast<T*>(this);
            DontDestroyOnLoad(&gameObject());
        } else if (shared.instance.get() != this) {
            Destroy(&gameObject());
        }
    }
};

}  // namespace orchard
