#include "platform/render/RectTransform.h"

namespace orchard {

bool RectTransform::containsScreenPoint(Vec2 screen) const {
    const auto placed = frame();
    return placed && placed->contains(screen);
}

Vec2 RectTransform::screenPosition() const {
    const auto placed = frame();
    return placed ? placed->toScreen.apply({0, 0}) : Vec2{};
}

}  // namespace orchard
