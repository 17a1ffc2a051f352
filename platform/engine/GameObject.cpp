/*
 * Builds and searches the scene tree and tells components when their object is switched on or off.
 * Searches start at the current world's roots. Switching an object first refreshes the stored
 * hierarchy flags of its whole subtree, then runs the component hooks, so a hook reads the new
 * state. Destruction and scene persistence are handed to the world that owns the object.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/World.h"

namespace orchard {

namespace {

// Takes one path segment per level: "A/B/C" matches "A" here and leaves "B/C" to Transform::Find.
// When a matching object lacks the rest of the path, the loop goes on to the next sibling of the
// same name.
GameObject* findChildPath(const std::vector<std::unique_ptr<GameObject>>& level,
                          std::string_view path) {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& object : level) {
        if (object->isDestroyed() || object->name() != head) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return object.get();
        }
        if (Transform* found = object->transform().Find(path.substr(slash + 1))) {
            return &found->gameObject();
        }
    }
    return nullptr;
}

// An inactive or destroyed object cuts off its whole subtree. Parents are listed before their
// children, so FindWithTag returns the first match in that order.
void collectTagged(GameObject& object, std::string_view tag, std::vector<GameObject*>& out) {
    if (!object.activeSelf() || object.isDestroyed()) {
        return;
    }
    if (object.CompareTag(tag)) {
        out.push_back(&object);
    }
    for (std::size_t i = 0; i < object.transform().childCount(); ++i) {
        collectTagged(object.transform().GetChild(i)->gameObject(), tag, out);
    }
}

}  // namespace

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return World::Current().create(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view path) {
    GameObject* found = findChildPath(World::Current().roots(), path);
    return found && found->activeInHierarchy() ? found : nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    const auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (const auto& root : World::Current().roots()) {
        collectTagged(*root, tag, out);
    }
    return out;
}

GameObject::GameObject(World& world, std::string name) : m_world(world), m_name(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::refreshActiveInHierarchy() {
    // The parent's flag must be up to date before this runs, hence the walk from the top down: an
    // active child under an inactive parent gets false.
    m_activeInHierarchy = m_active && (!m_parent || m_parent->m_activeInHierarchy);
    for (auto& child : m_children) {
        child->refreshActiveInHierarchy();
    }
}

void GameObject::SetActive(bool active) {
    if (m_active == active) {
        return;
    }
    const bool parentActive = !m_parent || m_parent->activeInHierarchy();
    m_active = active;
    refreshActiveInHierarchy();
    // Under an inactive parent only the flags change. The hooks run later, when
    // propagateActivation comes down from an ancestor.
    if (parentActive) {
        propagateActivation(active);
    }
}

void GameObject::attach(std::unique_ptr<Component> component, bool updates) {
    Component* raw = component.get();
    raw->m_gameObject = this;
    raw->m_updates = updates;
    m_components.push_back(std::move(component));
    m_world.registerComponent(raw);
    // On an inactive object Awake waits for the first activation.
    if (activeInHierarchy()) {
        raw->m_awoken = true;
        raw->Awake();
        // Awake may have destroyed the component or switched the object off, and then OnEnable
        // must not follow.
        if (!raw->m_destroyed && activeInHierarchy()) {
            raw->m_enabledNotified = true;
            raw->OnEnable();
        }
    }
}

void GameObject::propagateActivation(bool becameActive) {
    // Index loops: a hook may add components or children while we walk.
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        Component* component = m_components[i].get();
        if (component->m_destroyed) {
            continue;
        }
        if (becameActive) {
            m_world.list(component);
            if (!component->m_awoken) {
                component->m_awoken = true;
                component->Awake();
            }
            // This flag pairs the hooks: OnDisable runs only after an OnEnable, and neither runs
            // twice in a row.
            if (!component->m_enabledNotified) {
                component->m_enabledNotified = true;
                component->OnEnable();
            }
        } else if (component->m_enabledNotified) {
            m_world.unlist(component);
            component->m_enabledNotified = false;
            component->StopAllRoutines();
            component->OnDisable();
        }
    }
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        GameObject* child = m_children[i].get();
        // A child switched off by itself stays inactive either way, so its subtree is skipped.
        if (child->m_active) {
            child->propagateActivation(becameActive);
        }
    }
}

void Destroy(GameObject* object) {
    if (object) {
        object->world().markDestroyed(object);
    }
}

void Destroy(Component* component) {
    if (component) {
        component->gameObject().world().markDestroyed(component);
    }
}

void DontDestroyOnLoad(GameObject* object) {
    if (object) {
        object->world().keepAcrossLoads(object);
    }
}

}  // namespace orchard
