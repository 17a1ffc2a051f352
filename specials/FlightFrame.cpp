/*
 * Gives flying effects their geometry: a frame along the straight line for placing path points,
 * and headings for turning objects. A flight from (0, 0) to (3, 0) has angle 90, up (1, 0) and
 * right (0, -1).
 */
#include "specials/FlightFrame.h"

#include "platform/engine/Transform.h"

#include <cmath>

namespace orchard {

namespace {

constexpr float kRadToDeg = 57.29578f;

}  // namespace

FlightFrame::FlightFrame(Vec2 from, Vec2 to)
    : origin(from), angle(getAngle(from, to)), distance(Vec2::Distance(from, to)) {
    const float radians = angle / kRadToDeg;
    up = {std::sin(radians), std::cos(radians)};
    right = {up.y, -up.x};
}

float FlightFrame::getAngle(Vec2 p1, Vec2 p2) {
    return std::atan2(p2.x - p1.x, p2.y - p1.y) * kRadToDeg;
}

void FlightFrame::faceMotion(Transform& transform, Vec2& lastPosition) {
    const Vec2 position = transform.position();
    // Without movement the old rotation stays; a zero motion would otherwise read as a heading of
    // -90.
    if (position != lastPosition) {
        transform.setRotation(headingOf(position - lastPosition));
        lastPosition = position;
    }
}

float FlightFrame::headingOf(Vec2 motion) {
    return std::atan2(motion.y, motion.x) * kRadToDeg - 90.0f;
}

float FlightFrame::bendSide(float angle) {
    if (angle == 0.0f) {
        return 1.0f;
    }
    return angle > 0.0f ? -1.0f : 1.0f;
}

}  // namespace orchard
