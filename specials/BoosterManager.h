#pragma once

#include "platform/engine/Component.h"

namespace orchard {

// The in-play boosters of the play scene. For now it holds the kinds the
// game manager's unlock checks answer with.
class BoosterManager : public Component {
public:
    enum class BoosterType : int { NONE = 0, HAMMER = 1, HORIZONTAL = 2, VERTICAL = 3 };
};

// The boosters a level can start with.
enum class BeginBoosterType : int { NONE = 0, STRIPED = 1, WRAPPED = 2, BOMB = 3 };

}  // namespace orchard
