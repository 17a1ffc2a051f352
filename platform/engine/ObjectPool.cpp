/*
 * Hands out copies of templates and takes them back for reuse, keeping one record per template
 * name and one per copy it built. Spawn() prefers a waiting copy over building a new one, places
 * it, then activates it; Despawn() deactivates it and queues it on its template's record. A
 * generation number on the copy's record ties a delayed despawn to the spawn it was meant for.
 * Pools nest: the newest one is current until it is destroyed, so they have to go in reverse order
 * of creation.
 */
#include "platform/engine/ObjectPool.h"

#include <cassert>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Presentation.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scheduler.h"

namespace orchard {

namespace {

ObjectPool* s_current = nullptr;

}  // namespace

ObjectPool::ObjectPool() : m_previous(s_current) {
    s_current = this;
}

ObjectPool::~ObjectPool() {
    Destroy(m_container.get());
    s_current = m_previous;
}

ObjectPool& ObjectPool::Current() {
    assert(s_current && "no engine is running");
    return *s_current;
}

Transform& ObjectPool::container() {
    // Made on first use: the pool exists before the engine's world does.
    if (!m_container || m_container->isDestroyed()) {
        m_container = GameObject::Create("Object Pool");
        DontDestroyOnLoad(m_container.get());
    }
    return m_container->transform();
}

GameObject* ObjectPool::Spawn(std::string_view name, Vec2 position, float rotation,
                              Transform* parent) {
    auto found = m_kinds.find(name);
    // A record may exist without the template ever being checked, because setLifetime() and
    // setShowOnly() create one by name. try_emplace then keeps those settings.
    if (found == m_kinds.end() || !found->second.known) {
        if (!Resources::HasTemplate(name)) {
            Log::Error("[POOL] no template named " + Quoted(name) + "; nothing spawned");
            return nullptr;
        }
        found = m_kinds.try_emplace(std::string(name)).first;
        found->second.known = true;
    }
    Kind& kind = found->second;
    // Tested after the template lookup, so a wrong name is logged with the presentation off too.
    if (!Presentation::Shown() && kind.showOnly) {
        return nullptr;
    }
    GameObject* object = takeFree(kind);
    if (object) {
        object->transform().SetParent(parent);
    } else if (!(object = build(name, kind, parent))) {
        return nullptr;
    }
    // Position and rotation are world values, so they are set once the parent is settled.
    Transform& transform = object->transform();
    transform.setPosition(position);
    transform.setRotation(rotation);
    // Cannot miss: build() has just added the record, and a waiting copy keeps its own while it
    // lives.
    Instance& instance = *find(object);
    instance.spawned = true;
    // Raised before despawnLater() below copies it. A timer from spawn 1 finds 2 after a respawn
    // and does nothing.
    ++instance.generation;
    if (kind.lifetime > 0) {
        despawnLater(object, kind.lifetime, true);
    }
    object->SetActive(true);
    return object;
}

ObjectPool::Kind& ObjectPool::kindOf(std::string_view name) {
    auto it = m_kinds.find(name);
    if (it == m_kinds.end()) {
        it = m_kinds.try_emplace(std::string(name)).first;
    }
    return it->second;
}

// Takes the most recently despawned copy first and drops handles to copies that were destroyed
// while they waited.
GameObject* ObjectPool::takeFree(Kind& kind) {
    auto& waiting = kind.waiting;
    while (!waiting.empty()) {
        GameObject* object = waiting.back().get();
        waiting.pop_back();
        if (object && !object->isDestroyed()) {
            return object;
        }
    }
    return nullptr;
}

GameObject* ObjectPool::build(std::string_view name, Kind& kind, Transform* parent) {
    // Clearing out dead records here ties the cost to building a copy; a spawn that reuses one
    // skips it.
    prune();
    GameObject* object = Resources::Instantiate(name, parent);
    if (!object) {
        return nullptr;
    }
    if (object->transform().parent() != parent) {
        object->transform().SetParent(parent);
    }
    m_instances.insert_or_assign(object, Instance{Ref<GameObject>(object), &kind});
    return object;
}

void ObjectPool::Despawn(GameObject* object) {
    if (!object) {
        Log::Warning("[POOL] despawn of a missing object ignored");
        return;
    }
    Instance* instance = find(object);
    if (!instance) {
        Log::Warning("[POOL] " + Quoted(object->name()) +
                     " was not spawned by the pool; left as it is");
        return;
    }
    if (!instance->spawned) {
        Log::Warning("[POOL] " + Quoted(object->name()) + " is already despawned");
        return;
    }
    // Cleared before SetActive(), so a despawn triggered by the deactivation just warns instead of
    // queuing the copy twice.
    instance->spawned = false;
    if (object->isDestroyed()) {
        m_instances.erase(object);  // on its way out: nothing to reuse
        return;
    }
    Kind& kind = *instance->kind;
    object->SetActive(false);
    object->transform().SetParent(&container());
    // Queued last: a spawn that runs during the deactivation cannot be given this half-returned
    // copy.
    kind.waiting.emplace_back(object);
}

void ObjectPool::Despawn(GameObject* object, float delaySeconds) {
    if (delaySeconds <= 0) {
        Despawn(object);
    } else {
        despawnLater(object, delaySeconds, false);
    }
}

// A copy that is already back when the timer fires still has the same generation. Lifetime timers
// pass quietWhenBack and then end silently; a delay the caller asked for goes on to Despawn(),
// which logs the warning.
void ObjectPool::despawnLater(GameObject* object, float delaySeconds, bool quietWhenBack) {
    const Instance* instance = object ? find(object) : nullptr;
    if (!instance || !instance->spawned) {
        Despawn(object);  // logs why
        return;
    }
    Scheduler::Current().invoke(
        [pool = Ref<ObjectPool>(this), target = Ref<GameObject>(object),
         generation = instance->generation, quietWhenBack] {
            if (!pool || !target) {
                return;
            }
            const Instance* now = pool->find(target.get());
            if (!now || now->generation != generation || (quietWhenBack && !now->spawned)) {
                return;  // despawned since, and maybe serving a new spawn
            }
            pool->Despawn(target.get());
        },
        delaySeconds, nullptr);
}

bool ObjectPool::IsSpawned(const GameObject* object) const {
    // The pointer is looked up by address before anything is read through it, so null or a
    // destroyed object gives false.
    const Instance* instance = find(object);
    return instance && instance->spawned && !object->isDestroyed();
}

void ObjectPool::setLifetime(std::string name, float seconds) {
    kindOf(name).lifetime = seconds;
}

void ObjectPool::setShowOnly(std::string name) {
    kindOf(name).showOnly = true;
}

ObjectPool::Instance* ObjectPool::find(const GameObject* object) {
    const auto it = m_instances.find(object);
    // An entry whose handle went empty belonged to a destroyed object whose
    // address may since have been reused.
    return it != m_instances.end() && it->second.object.get() == object ? &it->second : nullptr;
}

const ObjectPool::Instance* ObjectPool::find(const GameObject* object) const {
    return const_cast<ObjectPool*>(this)->find(object);
}

void ObjectPool::prune() {
    // Copies merely marked for destruction still have a handle and stay here; takeFree() skips
    // them.
    std::erase_if(m_instances, [](const auto& entry) { return !entry.second.object; });
    for (auto& [name, kind] : m_kinds) {
        std::erase_if(kind.waiting, [](const Ref<GameObject>& object) { return !object; });
    }
}

}  // namespace orchard
