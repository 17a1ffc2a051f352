#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Vec2.h"

namespace orchard {

class GameObject;
class Transform;

// Short-lived pieces and effects by template name (the Resources templates):
// a despawned copy is deactivated, waits in the pool's container and is
// handed out again by the next spawn of its template. The pool only holds
// checked handles, so a copy destroyed by someone else (with its scene, say)
// simply drops out.
class ObjectPool : public Object {
public:
    ObjectPool();
    ~ObjectPool() override;
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    static ObjectPool& Current();

    // An active copy of template `name` under `parent` (nullptr: the scene
    // root) at a world position and rotation (degrees). nullptr, with an
    // error in the log, when there is no such template; nullptr, quietly, for
    // a template that only shows while the presentation is off.
    GameObject* Spawn(std::string_view name, Vec2 position, float rotation,
                      Transform* parent = nullptr);
    // Back to the pool. Despawning an object twice, or one the pool did not
    // spawn, only logs a warning.
    void Despawn(GameObject* object);
    // Back to the pool after `delaySeconds` of game time, unless it was
    // despawned (and perhaps spawned again) before then.
    void Despawn(GameObject* object, float delaySeconds);
    bool IsSpawned(const GameObject* object) const;

    // Copies of `name` spawned from now on come back by themselves after
    // `seconds` (0: only when despawned).
    void setLifetime(std::string name, float seconds);
    // Copies of `name` only show: with the presentation off none is made.
    void setShowOnly(std::string name);

    // Where despawned copies wait; also a parent for effects that belong to
    // no scene object. Kept across scene loads.
    Transform& container();

private:
    // What the pool knows of one template: how its copies live and which
    // of them wait to be spawned again.
    struct Kind {
        float lifetime = 0;     // seconds until a copy comes back by itself; 0: never
        bool showOnly = false;  // not made while the presentation is off
        bool known = false;     // the template exists (templates are never removed)
        std::vector<Ref<GameObject>> waiting;
    };
    struct Instance {
        Ref<GameObject> object;
        Kind* kind = nullptr;
        bool spawned = false;
        std::uint64_t generation = 0;  // counts spawns, so stale delayed despawns can tell
    };

    Instance* find(const GameObject* object);
    const Instance* find(const GameObject* object) const;
    Kind& kindOf(std::string_view name);
    static GameObject* takeFree(Kind& kind);
    GameObject* build(std::string_view name, Kind& kind, Transform* parent);
    void despawnLater(GameObject* object, float delaySeconds, bool quietWhenBack);
    void prune();

    std::unordered_map<const GameObject*, Instance> m_instances;
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const noexcept {
            return std::hash<std::string_view>{}(name);
        }
    };
    // Nodes stay put, so instances keep pointers to their kind.
    std::unordered_map<std::string, Kind, NameHash, std::equal_to<>> m_kinds;
    Ref<GameObject> m_container;
    ObjectPool* m_previous;
};

}  // namespace orchard
