#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "platform/engine/Affine2.h"
#include "platform/engine/Color.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vec2.h"
#include "platform/render/ClipRegion.h"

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
    // The canvas's sprite pixels per unit (sliced images' borders).
    float referencePixelsPerUnit = 64.0f;
    // Multiplies the colours drawn here: pressed and disabled looks.
    Color tint = Color::White();
    // The masks above the object cut it to this region, in the space the
    // frames were collected for (see UILayout::Collect); none: uncut.
    const ClipRegion* clip = nullptr;

    // The rectangle in local units.
    Rect rect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
    // Inside the rectangle and its clip (the clip taken in screen pixels).
    bool contains(Vec2 screen) const;
};

// One UI object in draw order, with its frame.
struct UIEntry {
    GameObject* object;
    UIFrame frame;
};

// The UI objects of a frame and the clip regions their frames point into.
struct UIEntries {
    std::vector<UIEntry> entries;
    std::deque<ClipRegion> clips;
};

// Lays out the canvases' objects. An object with a RectTransform is placed
// by its anchors, pivot and size inside its parent's rectangle, offset by
// its transform's local position and turned and scaled by it; an object
// without one shares its parent's rectangle, moved by its transform. A
// UIRectMask cuts everything below its object to its rectangle.
class UILayout {
public:
    static UIFrame CanvasFrame(const Canvas& canvas);
    // With `pressedLook`, a pressed or disabled widget is shrunk and tinted
    // as it is drawn; touches are tested against the plain layout, so a
    // press released where it started still lands.
    static UIFrame ChildFrame(const UIFrame& parent, const GameObject& child,
                              bool pressedLook = false);
    // `object`'s frame inside its canvas, without clip; none when it is
    // under no canvas.
    static std::optional<UIFrame> FrameOf(const GameObject& object);
    // Every active object of every active canvas of `world`, in draw order:
    // canvases by sortingOrder, each depth first, parents before children.
    // Clips are built in `clipSpace` applied to screen pixels (identity for
    // touches; the output map for drawing).
    static void Collect(const World& world, UIEntries& out, bool pressedLook = false,
                        const Affine2& clipSpace = Affine2{});
};

}  // namespace orchard
