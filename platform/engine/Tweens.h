#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Easing.h"
#include "platform/engine/MoveLegs.h"
#include "platform/engine/Object.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Vec2.h"

namespace orchard {

class Transform;

// Creating tweens, on the current engine's tween manager. A tween starts now
// (or after its delay) from wherever its target is at that moment, and dies
// silently with its target: the object of a transform, or the owner given to
// To(). Durations are seconds of game time; a tween uses the default ease
// unless told otherwise.
namespace tween {

Tween LocalMove(Transform& transform, Vec2 to, float duration);
Tween LocalMoveX(Transform& transform, float x, float duration);
Tween LocalMoveY(Transform& transform, float y, float duration);
// To a world position, wherever the parent is.
Tween Move(Transform& transform, Vec2 worldTo, float duration);
Tween Scale(Transform& transform, Vec2 to, float duration);
Tween Scale(Transform& transform, float to, float duration);
// To a world angle in degrees, counted from the current angle as plain
// numbers: from 350 to 10 turns back 340 degrees; a full spin is current + 360.
Tween Rotate(Transform& transform, float degrees, float duration);
Tween LocalRotate(Transform& transform, float degrees, float duration);
// Along a path from the current position through every point (see PathTrack).
Tween LocalPath(Transform& transform, std::vector<Vec2> points, float duration,
                PathType type = PathType::CatmullRom);
Tween Path(Transform& transform, std::vector<Vec2> worldPoints, float duration,
           PathType type = PathType::CatmullRom);
// Along the legs, starting from the current local position (see MoveLegs),
// linear in time: each leg keeps its own ease.
Tween LocalMoveLegs(Transform& transform, MoveLegs legs);

// Any value behind accessors, for as long as `owner` lives: sprite fades,
// slider values, colours.
Tween To(Ref<Object> owner, std::function<float()> get, std::function<void(float)> set, float to,
         float duration);
Tween To(Ref<Object> owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
         float duration);
Tween To(Ref<Object> owner, std::function<Color()> get, std::function<void(Color)> set, Color to,
         float duration);

orchard::Sequence Sequence();

// The ease of tweens created afterwards (OutQuad to begin with).
void SetDefaultEase(Ease ease);

// Kills the tweens running on their own whose target is `target` (the tweens
// of a transform target its object); tweens inside sequences are left to
// their sequence. With `complete` they jump to their end and fire
// OnComplete first. Returns how many were killed.
int Kill(const Object& target, bool complete = false);
int Kill(const Transform& target, bool complete = false);

}  // namespace tween

}  // namespace orchard
