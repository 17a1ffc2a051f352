#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"

namespace orchard::SingletonSupport {

// The class's own name, without its namespace ("GameManager").
std::string TypeName(const std::type_info& type);

// TypeName of T, worked out once.
template <class T>
const std::string& NameOf() {
    static const std::string name = TypeName(typeid(T));
    return name;
}

// Every live component of type T in the loaded scenes, in tree order.
template <class T>
std::vector<T*> FindAll() {
    std::vector<T*> found;
    for (const auto& root : World::Current().roots()) {
        if (root->isDestroyed()) {
            continue;
        }
        for (T* component : root->template GetComponentsInChildren<T>()) {
            found.push_back(component);
        }
    }
    return found;
}

// What a singleton kind shares per type: the instance and the quitting
// flag. Each engine has its own, so tests can run one engine after another.
template <class T>
struct Shared {
    std::uint64_t world = 0;
    Ref<T> instance;
    bool applicationIsQuitting = false;

    // This engine's entry, fresh for a new engine.
    static Shared& Current() {
        static Shared shared;
        const std::uint64_t world = World::Current().serial();
        if (shared.world != world) {
            shared = Shared{};
            shared.world = world;
        }
        return shared;
    }
};

// The lock of T's singleton. A service may ask for itself while it wakes,
// on the thread that is creating it, so the lock can be taken again there.
template <class T>
std::recursive_mutex& LockOf() {
    static std::recursive_mutex lock;
    return lock;
}

// The instance of T when there is one; never creates one and never logs.
template <class T>
T* Known() {
    std::lock_guard lock(LockOf<T>());
    return Shared<T>::Current().instance.get();
}

// The instance of T: the one found in the loaded scenes, or a new object
// named `namePrefix` + T's name + `nameSuffix` and kept across scene loads;
// null once the app is ending. Every log line starts with `tag`. Asking
// for a known instance builds no text: services are asked for every frame.
template <class T>
T* FindOrCreate(const char* tag, const char* namePrefix, const char* nameSuffix) {
    const std::string& typeName = NameOf<T>();
    if (Shared<T>::Current().applicationIsQuitting) {
        Log::Warning(std::string(tag) + " Instance '" + typeName +
                     "' already destroyed on application quit. Won't create again - "
                     "returning null.");
        return nullptr;
    }
    std::lock_guard lock(LockOf<T>());
    Shared<T>& shared = Shared<T>::Current();
    if (!shared.instance) {
        const auto found = FindAll<T>();
        if (found.size() > 1) {
            Log::Error(std::string(tag) +
                       " Something went really wrong  - there should never be more than 1 "
                       "singleton! Reopening the scene might fix it.");
        }
        if (!found.empty()) {
            shared.instance = found.front();
            Log::Info(std::string(tag) +
                      " Using instance already created: " + found.front()->gameObject().name());
        } else {
            // Known before it wakes, so its own start-up can reach it.
            GameObject* singleton = GameObject::Create(namePrefix + typeName + nameSuffix);
            singleton->SetActive(false);
            shared.instance = singleton->template AddComponent<T>();
            DontDestroyOnLoad(singleton);
            singleton->SetActive(true);
            Log::Info(std::string(tag) + " An instance of " + typeName +
                      " is needed in the scene, so '" + singleton->name() +
                      "' was created with DontDestroyOnLoad.");
        }
    }
    return shared.instance.get();
}

}  // namespace orchard::SingletonSupport
