/*
 * Owns the tree of game objects and takes their components from registration through Start and
 * Update to destruction. Registration puts a component in the lookup lists and, if its object is
 * active, queues it for the update list, which update merges in registration order before walking
 * it. Destroying only marks and queues; destroyPending later runs the hooks, drops the objects and
 * sweeps the lists. Between the two, lists may hold null or unlisted entries, so each walk checks
 * for them.
 */
#include "platform/engine/World.h"

#include <algorithm>
#include <cassert>

#include "platform/engine/Log.h"

namespace orchard {

namespace {
World* s_current = nullptr;
std::uint64_t s_worldsMade = 0;

// Component::isActiveAndEnabled, inlined for the walks made every frame.
bool activeAndEnabled(const Component& component) {
    return component.enabled && component.gameObject().activeInHierarchy();
}
}  // namespace

// Worlds nest: each remembers the one it replaced and the destructor puts that one back, so they
// must be destroyed in reverse order of creation.
World::World() : m_serial(++s_worldsMade), m_previous(s_current) {
    s_current = this;
}

World::~World() {
    // Tear down through the normal path so OnDestroy and handles behave.
    for (auto& root : m_roots) {
        // destroyScene passes over roots with this flag, so it is cleared to make the kept ones go
        // too.
        root->m_keepAcrossLoads = false;
    }
    destroyScene();
    s_current = m_previous;
}

World& World::Current() {
    assert(s_current && "no engine is running");
    return *s_current;
}

// The sibling list owns the new object; the pointer returned is only a view of it, valid until the
// object is detached and freed.
GameObject* World::create(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = object.get();
    GameObject* parentObject = parent ? &parent->gameObject() : nullptr;
    raw->m_parent = parentObject;
    raw->m_activeInHierarchy = !parentObject || parentObject->m_activeInHierarchy;
    siblingsOf(parentObject).push_back(std::move(object));
    return raw;
}

std::vector<std::unique_ptr<GameObject>>& World::siblingsOf(GameObject* parent) {
    return parent ? parent->m_children : m_roots;
}

// Hands ownership to the caller; dropping the result frees the object and its whole subtree.
std::unique_ptr<GameObject> World::detach(GameObject* object) {
    auto& siblings = siblingsOf(object->m_parent);
    // From the back: the objects that move most (pooled ones going back and
    // forth) were added last.
    auto it = std::find_if(siblings.rbegin(), siblings.rend(),
                           [object](const auto& p) { return p.get() == object; });
    assert(it != siblings.rend());
    std::unique_ptr<GameObject> owned = std::move(*it);
    // A reverse iterator's base is one element further on. For index 2, it.base() is index 3, so
    // stepping once more before taking the base gives index 2 again.
    siblings.erase(std::next(it).base());
    return owned;
}

void World::registerComponent(Component* component) {
    component->m_order = m_nextOrder++;
    m_all.push_back(component);
    // Keyed by the dynamic class, not by Component; retire looks it up by the same key.
    m_byClass[std::type_index(typeid(*component))].push_back(component);
    m_unstarted.push_back(component);
    if (component->gameObject().activeInHierarchy()) {
        list(component);
    }
}

// Two flags work together: m_listed says the component wants updates, m_present that an entry for
// it already exists in m_toList or m_updateList. One unlisted and listed again before the sweep
// reuses its old entry instead of getting a second.
void World::list(Component* component) {
    if (component->m_destroyed || (component->m_started && !component->m_updates)) {
        return;
    }
    component->m_listed = true;
    if (!component->m_present) {
        component->m_present = true;
        m_toList.push_back(component);
    }
}

void World::unlist(Component* component) {
    if (component->m_listed) {
        component->m_listed = false;
        m_updateListDirty = true;
    }
}

// Keeps m_updateList sorted by m_order, so components update in registration order however late
// they are activated. With orders 1, 4 and 9 present, 5 goes in before 9.
void World::mergeListed() {
    for (Component* component : m_toList) {
        const auto at = std::lower_bound(
            m_updateList.begin(), m_updateList.end(), component->m_order,
            [](const Component* c, std::uint64_t order) { return c && c->m_order < order; });
        m_updateList.insert(at, component);
    }
    m_toList.clear();
}

void World::update() {
    mergeListed();
    bool started = false;
    // Components listed during the walk wait in m_toList, so they get their Start and first Update
    // in a later call.
    const std::size_t count = m_updateList.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = m_updateList[i];
        if (!component || !component->m_listed || !activeAndEnabled(*component)) {
            continue;
        }
        if (!component->m_started) {
            // Set before the call, so hasPendingStarts no longer counts this component if asked
            // from inside its Start.
            component->m_started = true;
            started = true;
            component->Start();
            if (!component->m_updates) {
                unlist(component);  // nothing more to do each frame
                continue;
            }
            // Start may have switched the component or its object off.
            if (component->m_destroyed || !activeAndEnabled(*component)) {
                continue;
            }
        }
        component->Update();
    }
    if (started) {
        std::erase_if(m_unstarted, [](const Component* c) { return !c || c->m_started; });
    }
}

// Disabled components and those on inactive objects stay in m_unstarted but do not count here.
bool World::hasPendingStarts() const {
    // The object's activity first: most components waiting here sit on
    // parked (inactive) objects.
    return std::any_of(m_unstarted.begin(), m_unstarted.end(), [](const Component* c) {
        return c && c->gameObject().activeInHierarchy() && c->enabled && !c->m_started;
    });
}

void World::markDestroyed(GameObject* object) {
    if (!object->m_destroyPending) {
        object->m_destroyPending = true;
        m_pendingObjects.push_back(object);
    }
}

void World::markDestroyed(Component* component) {
    if (component->m_destroyed || component->gameObject().m_destroyPending) {
        return;
    }
    if (std::find(m_pendingComponents.begin(), m_pendingComponents.end(), component) ==
        m_pendingComponents.end()) {
        m_pendingComponents.push_back(component);
    }
}

// The flag is read on roots alone, so it goes on the topmost ancestor and the whole tree is kept.
void World::keepAcrossLoads(GameObject* object) {
    while (object->m_parent) {
        object = object->m_parent;
    }
    object->m_keepAcrossLoads = true;
}

// Runs the closing hooks once: OnDisable only if enabling was notified, OnDestroy only after
// Awake. Each flag changes before its hook, so a nested call does not repeat it.
void World::retire(Component& component) {
    if (component.m_destroyed) {
        return;
    }
    component.StopAllRoutines();
    if (component.m_enabledNotified) {
        component.m_enabledNotified = false;
        component.OnDisable();
    }
    component.m_destroyed = true;
    if (component.m_awoken) {
        component.OnDestroy();
    }
    component.m_listed = false;
    if (const auto kind = m_byClass.find(std::type_index(typeid(component)));
        kind != m_byClass.end()) {
        std::erase(kind->second, &component);
    }
    // Entries are nulled rather than erased, because a walk by index may be under way and erasing
    // would shift its positions.
    for (auto* list : {&m_all, &m_updateList, &m_toList, &m_unstarted}) {
        auto it = std::find(list->begin(), list->end(), &component);
        if (it != list->end()) {
            *it = nullptr;
            m_updateListDirty = true;
        }
    }
}

void World::markSubtree(GameObject& object) {
    // Marked before any hook runs, so no hook can queue a part of it again.
    object.m_destroyPending = true;
    for (auto& child : object.m_children) {
        markSubtree(*child);
    }
}

// Children go before their parent's own components. The loops use indexes and reread the size,
// since a hook may add to these vectors.
void World::runOnDestroy(GameObject& object) {
    for (std::size_t i = 0; i < object.m_children.size(); ++i) {
        runOnDestroy(*object.m_children[i]);
    }
    for (std::size_t i = 0; i < object.m_components.size(); ++i) {
        retire(*object.m_components[i]);
    }
}

void World::destroyPending() {
    // OnDestroy may destroy more; keep going until the frame is clean.
    while (!m_pendingObjects.empty() || !m_pendingComponents.empty()) {
        // Swapped out so that hooks can queue more while this batch is walked; the outer loop
        // picks those up.
        std::vector<Component*> components;
        components.swap(m_pendingComponents);
        for (Component* component : components) {
            GameObject& owner = component->gameObject();
            if (owner.m_destroyPending) {
                continue;  // goes with its object below
            }
            retire(*component);
            auto& list = owner.m_components;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [component](const auto& p) { return p.get() == component; }),
                       list.end());
        }
        std::vector<GameObject*> objects;
        objects.swap(m_pendingObjects);
        for (GameObject* object : objects) {
            bool ancestorPending = false;
            for (GameObject* p = object->m_parent; p; p = p->m_parent) {
                ancestorPending = ancestorPending || p->m_destroyPending;
            }
            if (ancestorPending) {
                continue;  // freed with its ancestor
            }
            markSubtree(*object);
            runOnDestroy(*object);
        }
        for (GameObject* object : objects) {
            bool ancestorPending = false;
            for (GameObject* p = object->m_parent; p; p = p->m_parent) {
                ancestorPending = ancestorPending || p->m_destroyPending;
            }
            if (!ancestorPending) {
                detach(object);
            }
        }
    }
    // The sweep shrinks m_updateList, while update relies on a count taken at its start, so this
    // must not be reached from inside that walk.
    if (m_updateListDirty) {
        std::erase(m_all, nullptr);
        std::erase_if(m_updateList, [](Component* c) {
            if (c && !c->m_listed) {
                // With its entry gone, a later list() must be able to queue the component again.
                c->m_present = false;
            }
            return !c || !c->m_listed;
        });
        std::erase(m_toList, nullptr);
        std::erase(m_unstarted, nullptr);
        m_updateListDirty = false;
    }
}

// Marking only queues, so m_roots does not change while it is walked. Anything queued earlier is
// destroyed along with the scene.
void World::destroyScene() {
    for (auto& root : m_roots) {
        if (!root->m_keepAcrossLoads) {
            markDestroyed(root.get());
        }
    }
    destroyPending();
}

// Reaches disabled and inactive components too, and those registered by a hook during the walk, as
// the size is reread.
void World::notifyApplicationPause(bool paused) {
    for (std::size_t i = 0; i < m_all.size(); ++i) {
        if (Component* c = m_all[i]; c && !c->m_destroyed) {
            c->OnApplicationPause(paused);
        }
    }
}

void World::notifyApplicationQuit() {
    for (std::size_t i = 0; i < m_all.size(); ++i) {
        if (Component* c = m_all[i]; c && !c->m_destroyed) {
            c->OnApplicationQuit();
        }
    }
}

}  // namespace orchard
