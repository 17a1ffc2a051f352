#pragma once

#include "platform/engine/DateTime.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vec2.h"

namespace orchard {

class GameObject;

// Small shared operations: scene objects by tag or name, moves over time,
// the device clock and the unlimited-lives test.
struct Utility {
    // Each answers nullptr when no such object is in the scene.
    static GameObject* FindBoard();
    static GameObject* FindHeaderBarGroup();
    static GameObject* FindMapSceneManager();
    static GameObject* FindMenuBarGroup();
    static GameObject* FindDailyRewardPopup();
    static GameObject* FindCanvas();
    static GameObject* FindGameUI();
    static GameObject* FindSingleBoosterUI();
    static GameObject* FindHorizontalBoosterUI();
    static GameObject* FindVerticalBoosterUI();

    // Routines that end when the object has arrived (or is gone). The
    // plain forms move the world position, the ForUi forms the position
    // relative to the parent.
    static Routine MoveOverSpeed(GameObject* objectToMove, Vec2 end, float speed);
    static Routine MoveOverSeconds(GameObject* objectToMove, Vec2 end, float seconds);
    static Routine MoveOverSpeedForUi(GameObject* objectToMove, Vec2 end, float speed);
    static Routine MoveOverSecondsForUi(GameObject* objectToMove, Vec2 end, float seconds);

    // The device clock, local time.
    static DateTime Now();
    // Seconds to recover one life.
    static int LifeRecoveryTime();
    // Also refreshes the game manager's LifeUnlimitedTimeLeft.
    static bool IsLifeUnlimited();
    // Unlimited lives from now for `hours`; replaces any time still left.
    static void AddLifeUnlimited(float hours);

    static bool CanShowAd() { return true; }
    // The current local time under "PrefsLastAdTime", written at once.
    static void SaveLastAdTime();
};

}  // namespace orchard
