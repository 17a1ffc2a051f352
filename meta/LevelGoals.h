#pragma once

#include <array>

#include "platform/engine/Vec2.h"
#include "state/LevelType.h"

namespace orchard {

class GameObject;
class Transform;

// The goal pictures the level dialogs show, one per level type, with a
// line saying what the level asks for.
namespace LevelGoals {

// Order, chocolate, hidden objects, boss.
using Objects = std::array<GameObject*, 4>;

Objects Build(Transform* parent, Vec2 position, float pictureSide);
// Shows the object of `type` and hides the other three (None shows none).
void ShowFor(const Objects& goals, LevelType type);

}  // namespace LevelGoals

}  // namespace orchard
