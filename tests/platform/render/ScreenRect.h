#pragma once

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Rect.h"
#include "platform/render/UILayout.h"

namespace orchard::test {

// Where a UI object's rectangle, shrunk by `inset` canvas units on every
// side, is on the screen this frame, in pixels (origin bottom-left).
inline Rect ScreenRect(const GameObject& object, float inset = 0) {
    const UIFrame frame = *UILayout::FrameOf(object);
    const Rect r = frame.rect();
    const Vec2 a = frame.toScreen.apply({r.x + inset, r.y + inset});
    const Vec2 b = frame.toScreen.apply({r.x + r.width - inset, r.y + r.height - inset});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

inline Vec2 Middle(const Rect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

inline bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

}  // namespace orchard::test
