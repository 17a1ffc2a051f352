#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace orchard {

// Who stays the instance when a second object of a scene service wakes.
enum class SceneServiceClaim {
    OnlyOne,  // the first stays; a later one destroys its own object
    Newest,   // the latest takes over; none is destroyed
};

// A service that lives and dies with its scene (Board, LevelLoader,
// Configuration, TargetManager, EffectManager, BoosterManager,
// TutorialController, and the screen and daily-reward watchers), reached
// through the static T::Instance. The object claims it when it wakes and
// clears it when destroyed, so Instance is null between scenes. A class
// that wakes or goes with more work of its own starts its Awake with
// `if (!ClaimInstance()) return;` and calls SceneService::OnDestroy().
// T derives from SceneService<T>.
template <class T, SceneServiceClaim claim = SceneServiceClaim::OnlyOne>
class SceneService : public Component {
public:
    static inline T* Instance = nullptr;

    void Awake() override { ClaimInstance(); }
    void OnDestroy() override {
        if (Instance == static_cast<T*>(this)) {
            Instance = nullptr;
        }
    }

protected:
    // Whether this object is the instance now; false when it is a second
    // copy that has just destroyed its own object.
    bool ClaimInstance() {
        T* self = static_cast<T*>(this);
        if (claim == SceneServiceClaim::OnlyOne && Instance && Instance != self) {
            Destroy(&gameObject());
            return false;
        }
        Instance = self;
        return true;
    }
};

}  // namespace orchard
