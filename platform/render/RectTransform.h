#pragma once

#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Vec2.h"
#include "platform/render/UILayout.h"

namespace orchard {

// The rectangle of a UI object, in canvas units. Its pivot (a fraction of
// its size from the bottom-left) sits at the anchor point of the parent's
// rectangle plus the transform's local position.
class RectTransform : public Component {
public:
    Vec2 anchor{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size{100.0f, 100.0f};
    // Covers the parent's rectangle exactly (anchor, pivot and size unused).
    bool fillParent = false;

    // Where the rectangle is this frame; none outside a canvas.
    std::optional<UIFrame> frame() const { return UILayout::FrameOf(gameObject()); }
    bool containsScreenPoint(Vec2 screen) const;
    // The pivot's position in screen pixels (origin bottom-left).
    Vec2 screenPosition() const;
};

}  // namespace orchard
