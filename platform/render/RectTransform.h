#pragma once

#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Vec2.h"
#include "platform/render/UILayout.h"

namespace orchard {

// The rectangle of a UI object, in canvas units, inside its parent's.
// anchorMin and anchorMax are fractions of the parent's rectangle (from its
// bottom-left): where they are equal the rectangle has its own `size`;
// along an axis where they differ it stretches between them, `size` then
// being added to that span (negative: smaller). The pivot (a fraction of
// the rectangle from its bottom-left) sits at the anchors' point for it,
// moved by the transform's local position.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size{100.0f, 100.0f};

    // Anchored at one point of the parent's rectangle.
    void SetAnchor(Vec2 point) { anchorMin = anchorMax = point; }
    // Covers the parent's rectangle, inset by these canvas units.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // Where the rectangle is this frame; none outside a canvas.
    std::optional<UIFrame> frame() const { return UILayout::FrameOf(gameObject()); }
    bool containsScreenPoint(Vec2 screen) const;
    // The pivot's position in screen pixels (origin bottom-left).
    Vec2 screenPosition() const;
};

}  // namespace orchard
