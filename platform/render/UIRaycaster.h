#pragma once

#include "platform/engine/Vec2.h"

namespace orchard {

class GameObject;
class UISelectable;

// Finds what a touch lands on: the topmost UI object under the point that
// catches touches (a raycast-target graphic, or a widget's own rectangle),
// within the masks above it.
class UIRaycaster {
public:
    // The topmost catching object under `screen` (pixels, origin
    // bottom-left), or nullptr.
    static GameObject* TargetAt(Vec2 screen);
    // The enabled widget at or above that object, or nullptr when the touch
    // lands on nothing or on something outside any widget.
    static UISelectable* SelectableAt(Vec2 screen);
    // Whether `object` is `root` or lies below it.
    static bool IsBelow(const GameObject& object, const GameObject& root);
};

}  // namespace orchard
