#pragma once

#include "platform/engine/Vec2.h"

namespace orchard {

class GameObject;
class UIButton;

// Finds what a touch lands on: the topmost UI object under the point that
// catches touches (a raycast-target graphic, or a button's own rectangle).
class UIRaycaster {
public:
    // The topmost catching object under `screen` (pixels, origin
    // bottom-left), or nullptr.
    static GameObject* TargetAt(Vec2 screen);
    // The enabled button at or above that object, or nullptr when the touch
    // lands on nothing or on something outside any button.
    static UIButton* ButtonAt(Vec2 screen);
};

}  // namespace orchard
