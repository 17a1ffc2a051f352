/*
 * Provides scene lookups, object moves spread over frames, and the clock arithmetic behind
 * unlimited lives. Lookups go either by tag through the engine or by name through a depth-first
 * walk of the current world. The four moves share two routines, which receive functions for
 * reading and writing either the world or the local position. The unlimited-lives calls keep their
 * end time as text in the GameManager and compare it with the device clock.
 */
#include "state/Utility.h"

#include <string_view>

#include "platform/engine/Clock.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "state/GameConfig.h"
#include "state/GameManager.h"
#include "state/ResourcePrefab.h"

namespace orchard {

namespace {

using Position = Vec2 (*)(const Transform&);
using Place = void (*)(Transform&, Vec2);

// This function and the three after it form two pairs, one for world and one for local space. A
// move must be given both functions of the same pair, or it would read one coordinate space and
// write the other.
Vec2 worldPosition(const Transform& transform) {
    return transform.position();
}
void placeWorld(Transform& transform, Vec2 at) {
    transform.setPosition(at);
}
Vec2 localPosition(const Transform& transform) {
    return transform.localPosition;
}
void placeLocal(Transform& transform, Vec2 at) {
    transform.localPosition = at;
}

// The object is tested again on each pass because it may be destroyed while the routine waits for
// the next frame. Speed is in units per second and must be above 0 for the object to arrive.
Routine moveOverSpeed(Ref<GameObject> object, Vec2 end, float speed, Position get, Place set) {
    while (object && get(object->transform()) != end) {
        const Vec2 at = get(object->transform());
        // At speed 10 and a frame of 0.02 s the step is 0.2. From a distance of 1 the object
        // covers a fifth of the way; from 0.1 it is set exactly on the end, which lets the
        // comparison in the loop condition finish the move.
        const float step = speed * Time::deltaTime();
        const float distance = Vec2::Distance(at, end);
        set(object->transform(), distance <= step ? end : at + (end - at) * (step / distance));
        co_await wait::frame();
    }
}

Routine moveOverSeconds(Ref<GameObject> object, Vec2 end, float seconds, Position get, Place set) {
    if (!object) {
        co_return;
    }
    // Each position is interpolated from this one start, so rounding does not add up, and anything
    // else that moves the object meanwhile is overwritten.
    const Vec2 start = get(object->transform());
    float elapsed = 0;
    // With a duration of 0 or less the loop is skipped, which also avoids the division by zero,
    // and the object goes straight to its end.
    while (elapsed < seconds) {
        if (!object) {
            co_return;
        }
        set(object->transform(), Vec2::Lerp(start, end, elapsed / seconds));
        elapsed += Time::deltaTime();
        co_await wait::frame();
    }
    // The loop stops short of the end: for 1 s in frames of 0.3 s the fractions are 0, 0.3, 0.6
    // and 0.9. This last step closes the gap.
    if (object) {
        set(object->transform(), end);
    }
}

// The first active object of that name anywhere in the scene, as the
// design's by-name lookups expect (the engine's Find walks a path).
GameObject* findNamed(Transform& transform, std::string_view name) {
    // An inactive or destroyed object hides its whole subtree from the search, even children that
    // are active themselves.
    GameObject& object = transform.gameObject();
    if (!object.activeSelf() || object.isDestroyed()) {
        return nullptr;
    }
    if (object.name() == name) {
        return &object;
    }
    // Goes down into one child completely before trying the next, so with duplicate names the
    // earlier branch wins, even when a later one holds the name at a shallower level.
    for (std::size_t i = 0; i < transform.childCount(); ++i) {
        if (GameObject* found = findNamed(*transform.GetChild(i), name)) {
            return found;
        }
    }
    return nullptr;
}

GameObject* findNamed(std::string_view name) {
    for (const auto& root : World::Current().roots()) {
        if (GameObject* found = findNamed(root->transform(), name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

GameObject* Utility::FindBoard() {
    return GameObject::FindWithTag(ResourcePrefab::TagBoard);
}
GameObject* Utility::FindHeaderBarGroup() {
    return GameObject::FindWithTag(ResourcePrefab::TagHeaderBarGroup);
}
GameObject* Utility::FindMapSceneManager() {
    return GameObject::FindWithTag(ResourcePrefab::TagMapSceneManager);
}
GameObject* Utility::FindMenuBarGroup() {
    return GameObject::FindWithTag(ResourcePrefab::TagMenuBarGroup);
}
GameObject* Utility::FindDailyRewardPopup() {
    return GameObject::FindWithTag("DailyRewardPopup");
}
GameObject* Utility::FindCanvas() {
    return findNamed("Canvas");
}
GameObject* Utility::FindGameUI() {
    return findNamed("Game UI");
}
// The scene object's name differs from the method's, so renaming either has no effect on the
// other; the string must follow the scene.
GameObject* Utility::FindSingleBoosterUI() {
    return findNamed("Hammer Booster");
}
GameObject* Utility::FindHorizontalBoosterUI() {
    return findNamed("Horizontal Booster");
}
GameObject* Utility::FindVerticalBoosterUI() {
    return findNamed("Vertical Booster");
}

Routine Utility::MoveOverSpeed(GameObject* objectToMove, Vec2 end, float speed) {
    return moveOverSpeed(objectToMove, end, speed, worldPosition, placeWorld);
}
Routine Utility::MoveOverSeconds(GameObject* objectToMove, Vec2 end, float seconds) {
    return moveOverSeconds(objectToMove, end, seconds, worldPosition, placeWorld);
}
Routine Utility::MoveOverSpeedForUi(GameObject* objectToMove, Vec2 end, float speed) {
    return moveOverSpeed(objectToMove, end, speed, localPosition, placeLocal);
}
Routine Utility::MoveOverSecondsForUi(GameObject* objectToMove, Vec2 end, float seconds) {
    return moveOverSeconds(objectToMove, end, seconds, localPosition, placeLocal);
}

DateTime Utility::Now() {
    return DeviceClock::Now();
}

// The same sum as UserDataModel::MaxLifeTimer, here in whole seconds. Both come from GameConfig,
// so a change there reaches both.
int Utility::LifeRecoveryTime() {
    return GameConfig::LifeRecoveryHour * 3600 + GameConfig::LifeRecoveryMinute * 60 +
           GameConfig::LifeRecoverySecond;
}

bool Utility::IsLifeUnlimited() {
    GameManager& game = *GameManager::Instance();
    // Reset first, so that both early returns below leave 0 and not the remainder of an earlier
    // call.
    game.setLifeUnlimitedTimeLeft(0);
    const auto end = DateTime::Parse(game.LifeUnlimitedEndTime());
    if (!end) {
        return false;
    }
    // An end time equal to the present counts as over. Since both times come from the device,
    // changing its clock changes the result.
    const double left = end->SecondsSince(Now());
    if (left <= 0) {
        return false;
    }
    game.setLifeUnlimitedTimeLeft(static_cast<float>(left));
    return true;
}

void Utility::AddLifeUnlimited(float hours) {
    GameManager& game = *GameManager::Instance();
    // The end is stored as text that IsLifeUnlimited parses again, so ToString and Parse must
    // agree on the format. For 0.5 hours it lies 1800 seconds ahead. The record is saved straight
    // afterwards so that the grant survives a restart.
    game.setLifeUnlimitedEndTime(Now().AddSeconds(static_cast<double>(hours) * 3600).ToString());
    game.SaveUserDataLocal();
}

void Utility::SaveLastAdTime() {
    Prefs::SetString(ResourcePrefab::PrefsLastAdTime, Now().ToString());
    Prefs::Save();
}

}  // namespace orchard
