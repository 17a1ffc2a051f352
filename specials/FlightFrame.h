#pragma once

#include "platform/engine/Vec2.h"

namespace orchard {

class Transform;

// The frame a flying effect is turned into for its flight: its local up axis
// points from the start at the target. Angles are degrees measured clockwise
// from straight up, so the object itself is turned by −angle. Offsets are in
// world units whatever the scale of the object's parent, so a flight bends
// the same on a board shrunk to fit a small screen.
struct FlightFrame {
    FlightFrame(Vec2 from, Vec2 to);

    // The direction from p1 to p2, clockwise from straight up.
    static float getAngle(Vec2 p1, Vec2 p2);
    // The rotation that points an object's up axis along `motion`.
    static float headingOf(Vec2 motion);
    // Turns `transform` to face the way it moved since `lastPosition`, and
    // remembers where it is now.
    static void faceMotion(Transform& transform, Vec2& lastPosition);
    // The side a control point bends to for a flight at `angle`: to the
    // right of straight up, else against the turn.
    static float bendSide(float angle);

    // A point given in the flight's frame, in world space.
    Vec2 toWorld(Vec2 local) const { return origin + right * local.x + up * local.y; }

    Vec2 origin;
    Vec2 up;
    Vec2 right;
    float angle;
    float distance;
};

}  // namespace orchard
