#pragma once

#include <mutex>
#include <string>

#include "meta/SingletonSupport.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace orchard {

// The services' singleton: the one instance of T, found in the loaded
// scenes or created (and kept across scene loads) on first use. Once the
// instance has been destroyed at the end of the app, late callers get
// null instead of a new object. T derives from Singleton<T>.
template <class T>
class Singleton : public Component {
public:
    static T* Instance() {
        using Shared = SingletonSupport::Shared<T>;
        const std::string typeName = SingletonSupport::TypeName(typeid(T));
        if (Shared::Current().applicationIsQuitting) {
            Log::Warning("[SINGLETON] Instance '" + typeName +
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
                    "[SINGLETON] Something went really wrong  - there should never be more than 1 "
                    "singleton! Reopening the scene might fix it.");
            }
            if (!found.empty()) {
                shared.instance = found.front();
                Log::Info("[SINGLETON] Using instance already created: " +
                          found.front()->gameObject().name());
            } else {
                GameObject* singleton = GameObject::Create(typeName + " - [Singleton]");
                shared.instance = singleton->AddComponent<T>();
                DontDestroyOnLoad(singleton);
                Log::Info("[SINGLETON] An instance of " + typeName +
                          " is needed in the scene, so '" + singleton->name() +
                          "' was created with DontDestroyOnLoad.");
            }
        }
        return shared.instance.get();
    }

    // The instance going away means the app is ending: no new one after it.
    void OnDestroy() override {
        SingletonSupport::Shared<T>::Current().applicationIsQuitting = true;
    }

private:
    static std::mutex& _lock() {
        static std::mutex lock;
        return lock;
    }
};

}  // namespace orchard
