#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"

namespace orchard::SingletonSupport {

// The class's own name, without its namespace ("GameManager").
std::string TypeName(const std::type_info& type);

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

}  // namespace orchard::SingletonSupport
