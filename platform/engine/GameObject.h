#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vec2.h"

namespace orchard {

class World;

// A named, tagged object in the scene tree. It owns its components and its
// children; destroying it destroys them with it at the end of the frame.
class GameObject : public Object {
public:
    // Creates an active object in the current engine's world, under `parent`
    // or at the scene root.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // The first active object along a '/'-separated path from a root.
    static GameObject* Find(std::string_view path);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    template <class T>
    static T* FindObjectOfType();

    GameObject(World& world, std::string name);
    ~GameObject() override;

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void setTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }

    bool activeSelf() const { return m_active; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);
    bool isDestroyed() const { return m_destroyPending; }

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    World& world() const { return m_world; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

private:
    friend class Transform;
    friend class World;

    void attach(std::unique_ptr<Component> component, bool updates);
    void propagateActivation(bool becameActive);
    // Recomputes the hierarchy flag of this object and its descendants.
    void refreshActiveInHierarchy();
    template <class T>
    void collectInChildren(std::vector<T*>& out) const;

    World& m_world;
    std::string m_name;
    std::string m_tag = "Untagged";
    bool m_active = true;
    bool m_activeInHierarchy = true;  // kept up to date on every change
    bool m_destroyPending = false;
    bool m_keepAcrossLoads = false;
    Transform m_transform{*this};
    GameObject* m_parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
};

// Destruction is deferred to the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Keeps a root object (and its children) when a new scene loads.
void DontDestroyOnLoad(GameObject* object);

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    // A class that inherits Component's empty Update is left out of the
    // per-frame walk once it has started.
    constexpr bool updates = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    attach(std::move(component), updates);
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : m_components) {
        if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->m_destroyed) {
            return typed;
        }
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}

template <class T>
T* GameObject::GetComponentInChildren() const {
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (const auto& child : m_children) {
        if (T* found = child->GetComponentInChildren<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren() const {
    std::vector<T*> out;
    collectInChildren(out);
    return out;
}

template <class T>
void GameObject::collectInChildren(std::vector<T*>& out) const {
    for (const auto& component : m_components) {
        if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->m_destroyed) {
            out.push_back(typed);
        }
    }
    for (const auto& child : m_children) {
        child->collectInChildren(out);
    }
}

}  // namespace orchard

#include "platform/engine/World.h"

template <class T>
T* orchard::GameObject::FindObjectOfType() {
    return World::Current().FindObjectOfType<T>();
}
