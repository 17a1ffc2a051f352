#pragma once

#include <optional>
#include <vector>

#include "platform/engine/Affine2.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vec2.h"

namespace orchard {

class Canvas;
class GameObject;
class World;

// Where a UI object's rectangle is this frame. Local units are canvas units
// with the origin at the object's pivot; `toScreen` maps them to screen
// pixels (origin bottom-left).
struct UIFrame {
    Affine2 toScreen;
    Vec2 size;
    Vec2 pivot{0.5f, 0.5f};
    // Screen pixels per canvas unit, before any transform's scale.
    float canvasScale = 1.0f;

    // The rectangle in local units.
    Rect rect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
    bool contains(Vec2 screen) const;
};

// One UI object in draw order, with its frame.
struct UIEntry {
    GameObject* object;
    UIFrame frame;
};

// Lays out the canvases' objects. An object with a RectTransform is placed
// by its anchor, pivot and size inside its parent's rectangle, offset by its
// transform's local position and turned and scaled by it; an object without
// one shares its parent's rectangle, moved by its transform.
class UILayout {
public:
    static UIFrame CanvasFrame(const Canvas& canvas);
    // With `pressedLook`, a pressed button is shrunk as it is drawn; touches
    // are tested against the unshrunk layout, so a press released where it
    // started still lands.
    static UIFrame ChildFrame(const UIFrame& parent, const GameObject& child,
                              bool pressedLook = false);
    // `object`'s frame inside its canvas; none when it is under no canvas.
    static std::optional<UIFrame> FrameOf(const GameObject& object);
    // Every active object of every active canvas of `world`, in draw order:
    // canvases by sortingOrder, each depth first, parents before children.
    static void Collect(const World& world, std::vector<UIEntry>& out, bool pressedLook = false);
};

}  // namespace orchard
