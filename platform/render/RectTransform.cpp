/*
 * Sets up stretched rectangles and answers screen queries from the rectangle's current frame.
 */
#include "platform/render/RectTransform.h"

#include "platform/engine/Transform.h"

namespace orchard {

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // With left 10, right 30 and a centred pivot, the width offset is -40 and the pivot moves by 5
    // - 15 = -10.
    size = {-(left + right), -(bottom + top)};
    // The pivot moves with the insets' share on its side.
    transform().localPosition = {left * (1 - pivot.x) - right * pivot.x,
                                 bottom * (1 - pivot.y) - top * pivot.y};
}

bool RectTransform::containsScreenPoint(Vec2 screen) const {
    // Outside a canvas there is no frame, so no point is inside.
    const auto placed = frame();
    return placed && placed->contains(screen);
}

Vec2 RectTransform::screenPosition() const {
    const auto placed = frame();
    return placed ? placed->toScreen.apply({0, 0}) : Vec2{};
}

}  // namespace orchard
