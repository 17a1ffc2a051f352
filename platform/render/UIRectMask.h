#pragma once

#include "platform/engine/Component.h"

namespace orchard {

// Cuts everything below its object to the object's rectangle, for drawing
// and for touches alike: a scroll view's viewport shows, and lets the player
// press, only what lies inside it.
class UIRectMask : public Component {};

}  // namespace orchard
