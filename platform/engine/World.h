#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace orchard {

class Component;
class GameObject;
class Transform;

// The scene tree: root objects, the update list and deferred destruction.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world of the running engine.
    static World& Current();
    // Tells worlds apart over the whole run, even one made where an earlier
    // one lived.
    std::uint64_t serial() const { return m_serial; }

    GameObject* create(std::string name, Transform* parent);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return m_roots; }

    // Start (once) and Update of every enabled component on an active object,
    // in the order the components were added.
    void update();
    // Runs OnDestroy and frees everything destroyed this frame.
    void destroyPending();
    // Destroys every root object not kept across loads, at once.
    void destroyScene();

    void markDestroyed(GameObject* object);
    void markDestroyed(Component* component);
    void keepAcrossLoads(GameObject* object);

    void notifyApplicationPause(bool paused);
    void notifyApplicationQuit();

    // The first component of type T, in the order they were added, on an
    // active object. A final class is looked up among its own kind only.
    template <class T>
    T* FindObjectOfType() const;
    std::size_t componentCount() const { return m_all.size(); }
    // True while some enabled component on an active object waits for its
    // Start (it runs at the next frame's update step).
    bool hasPendingStarts() const;

private:
    friend class GameObject;
    friend class Transform;

    void registerComponent(Component* component);
    // A component on an active object (that starts or updates) is walked
    // each frame; one on an inactive object is not looked at at all.
    void list(Component* component);
    void unlist(Component* component);
    void mergeListed();
    std::vector<std::unique_ptr<GameObject>>& siblingsOf(GameObject* parent);
    std::unique_ptr<GameObject> detach(GameObject* object);
    void markSubtree(GameObject& object);
    void runOnDestroy(GameObject& object);
    void retire(Component& component);

    std::uint64_t m_serial;
    std::vector<std::unique_ptr<GameObject>> m_roots;
    std::vector<Component*> m_all;
    // The same components by their own class, each list in m_all's order.
    std::unordered_map<std::type_index, std::vector<Component*>> m_byClass;
    // Components that still have to start, or that update every frame, on
    // active objects, in the order they were added.
    std::vector<Component*> m_updateList;
    std::vector<Component*> m_toList;  // joining at the next update step
    std::uint64_t m_nextOrder = 0;
    // Components not started yet (pruned after an update step that started
    // some, and as they go).
    std::vector<Component*> m_unstarted;
    std::vector<GameObject*> m_pendingObjects;
    std::vector<Component*> m_pendingComponents;
    bool m_updateListDirty = false;
    World* m_previous = nullptr;
};

}  // namespace orchard

#include "platform/engine/GameObject.h"

template <class T>
T* orchard::World::FindObjectOfType() const {
    if constexpr (std::is_final_v<T>) {
        const auto kind = m_byClass.find(std::type_index(typeid(T)));
        if (kind == m_byClass.end()) {
            return nullptr;
        }
        for (Component* component : kind->second) {
            if (component->gameObject().activeInHierarchy()) {
                return static_cast<T*>(component);
            }
        }
        return nullptr;
    } else {
        for (Component* component : m_all) {
            if (!component) {
                continue;
            }
            if (auto* typed = dynamic_cast<T*>(component);
                typed && component->gameObject().activeInHierarchy()) {
                return typed;
            }
        }
        return nullptr;
    }
}
