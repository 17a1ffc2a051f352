#pragma once

#include <mutex>
#include <string>

#include "meta/SingletonSupport.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace orchard {

// The engine-side singleton of the sound, shop and pool services: found or
// created on first use like Singleton<T>, and, besides, an object that
// starts while another instance is known destroys itself, so a scene may
// carry its own copy. T derives from EngineSingleton<T>.
template <class T>
class EngineSingleton : public Component {
public:
    static T* Instance() {
        using Shared = SingletonSupport::Shared<T>;
        const std::string typeName = SingletonSupport::TypeName(typeid(T));
        if (Shared::Current().applicationIsQuitting) {
            Log::Warning("[Singleton] Instance '" + typeName +
                         "' already destroyed on application quit. Won't create again - "
                         "returning null.");
            return nullptr;
        }
        std::lock_guard lock(_lock());
        Shared& shared = Shared::Current();
        if (!shared.instance) {
            const auto found = SingletonSupport::FindAll<T>();
            if (found.size() > 1) {
                Log::Error(
                    "[Singleton] Something went really wrong  - there should never be more than 1 "
                    "singleton! Reopening the scene might fix it.");
            }
            if (!found.empty()) {
                shared.instance = found.front();
                Log::Info("[Singleton] Using instance already created: " +
                          found.front()->gameObject().name());
            } else {
                GameObject* singleton = GameObject::Create("(singleton) " + typeName);
                shared.instance = singleton->AddComponent<T>();
                DontDestroyOnLoad(singleton);
                Log::Info("[Singleton] An instance of " + typeName +
                          " is needed in the scene, so '" + singleton->name() +
                          "' was created with DontDestroyOnLoad.");
            }
        }
        return shared.instance.get();
    }

    // The first object to start claims the service; a later one goes.
    void Start() override {
        std::lock_guard lock(_lock());
        auto& shared = SingletonSupport::Shared<T>::Current();
        if (!shared.instance) {
            shared.instance = static_cast<T*>(this);
            DontDestroyOnLoad(&gameObject());
        } else if (shared.instance.get() != this) {
            Destroy(&gameObject());
        }
    }

private:
    static std::mutex& _lock() {
        static std::mutex lock;
        return lock;
    }
};

}  // namespace orchard
