/*
 * Works out where UI objects lie on screen by passing frames down from each canvas to its
 * children. Collecting sorts a world's active canvases and walks each tree, recording an object
 * before its children and deriving each child's frame from its parent's. Masks met on the way add
 * clip regions to the output, and the frames below point into them, so the output must outlive any
 * use of those frames. A single object's frame comes from climbing to its canvas and applying the
 * same steps back down.
 */
#include "platform/render/UILayout.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/render/Canvas.h"
#include "platform/render/RectTransform.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/UIRectMask.h"
#include "platform/render/UISelectable.h"

namespace orchard {

namespace {

// `frame`'s rectangle in `space`, cut to the clip already in force.
const ClipRegion* maskBelow(const UIFrame& frame, const Affine2& space, UIEntries& out) {
    const Rect r = frame.rect();
    const Affine2 toSpace = space * frame.toScreen;
    const Vec2 corners[4] = {toSpace.apply({r.x, r.y}), toSpace.apply({r.x + r.width, r.y}),
                             toSpace.apply({r.x + r.width, r.y + r.height}),
                             toSpace.apply({r.x, r.y + r.height})};
    // Frames keep raw pointers to these regions. The deque leaves earlier elements in place when
    // it grows at the end; a vector could move them.
    ClipRegion& region = out.clips.emplace_back();
    if (!frame.clip) {
        region.addPolygon(corners, 4);
        return &region;
    }
    // Nested masks: what of this rectangle the outer clip keeps, triangle by
    // triangle (they never overlap, as a region's pieces must not).
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        // Only positions are read back from the clipped triangles, so colour and uv are fillers.
        quad[i] = {corners[i], Color::White(), {}};
    }
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    frame.clip->clip(quad, 4, vertices, indices);
    // If the outer clip returns no triangles, the region stays without polygons but is still set
    // on the frames, which differs from a null clip, meaning uncut.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec2 triangle[3] = {vertices[indices[i]].position, vertices[indices[i + 1]].position,
                                  vertices[indices[i + 2]].position};
        region.addPolygon(triangle, 3);
    }
    return &region;
}

void collectBelow(GameObject& object, const UIFrame& frame, bool pressedLook,
                  const Affine2& clipSpace, UIEntries& out) {
    // The object is recorded with its own frame, before the mask is applied, so a mask cuts its
    // children and not itself.
    out.entries.push_back({&object, frame});
    UIFrame parent = frame;
    if (const auto* mask = object.GetComponent<UIRectMask>(); mask && mask->enabled) {
        parent.clip = maskBelow(frame, clipSpace, out);
    }
    Transform& transform = object.transform();
    for (std::size_t i = 0; i < transform.childCount(); ++i) {
        GameObject& child = transform.GetChild(i)->gameObject();
        // A nested canvas draws on its own, in its own order.
        if (!child.activeSelf() || child.isDestroyed() || child.GetComponent<Canvas>()) {
            // Skips the child's whole subtree, not just the child.
            continue;
        }
        collectBelow(child, UILayout::ChildFrame(parent, child, pressedLook), pressedLook,
                     clipSpace, out);
    }
}

}  // namespace

// The clip test uses raw screen pixels, so it fits only frames collected with the identity clip
// space.
bool UIFrame::contains(Vec2 screen) const {
    return rect().contains(toScreen.inverse().apply(screen)) && (!clip || clip->contains(screen));
}

UIFrame UILayout::CanvasFrame(const Canvas& canvas) {
    const float scale = canvas.scaleFactor();
    // Local (0, 0) falls on the screen's centre: on a 1000 by 600 screen at scale 2, local (10, 0)
    // maps to (520, 300).
    const Vec2 centre{Screen::width() * 0.5f, Screen::height() * 0.5f};
    UIFrame frame{
        Affine2{scale, 0, 0, scale, centre.x, centre.y}, canvas.size(), {0.5f, 0.5f}, scale};
    frame.referencePixelsPerUnit = canvas.referencePixelsPerUnit;
    return frame;
}

UIFrame UILayout::ChildFrame(const UIFrame& parent, const GameObject& child, bool pressedLook) {
    const Transform& transform = child.transform();
    // Starts as a copy, so the clip, tint and canvas values pass down; without a RectTransform the
    // parent's size and pivot stay too.
    UIFrame frame = parent;
    Vec2 anchorPoint;
    if (const auto* rect = child.GetComponent<RectTransform>()) {
        // Anchors 0 and 1 in a parent 200 wide with a size of -20 give 180; equal anchors leave
        // just the size. A negative result is raised to zero next.
        frame.size = (rect->anchorMax - rect->anchorMin) * parent.size + rect->size;
        frame.size = {std::max(0.0f, frame.size.x), std::max(0.0f, frame.size.y)};
        frame.pivot = rect->pivot;
        // The point between the anchors that the pivot picks, measured from the parent's pivot.
        // With both anchors at 1, a parent pivot of 0.5 and a width of 200, it is 100: the
        // parent's right edge.
        const Vec2 anchor = rect->anchorMin + (rect->anchorMax - rect->anchorMin) * rect->pivot;
        anchorPoint = (anchor - parent.pivot) * parent.size;
    }
    Vec2 scale = transform.localScale;
    // Scale and tint go into the frame, so everything below the widget shrinks and is tinted with
    // it.
    if (const auto* widget = pressedLook ? child.GetComponent<UISelectable>() : nullptr) {
        scale = scale * widget->visualScale();
        frame.tint = frame.tint * widget->visualTint();
    }
    const Affine2 local =
        Affine2::TRS(anchorPoint + transform.localPosition, transform.localRotation, scale);
    frame.toScreen = parent.toScreen * local;
    return frame;
}

// Climbs to the nearest canvas, then applies the links in reverse, since each frame needs its
// parent's first. An object that carries a canvas itself gets that canvas's frame.
std::optional<UIFrame> UILayout::FrameOf(const GameObject& object) {
    std::vector<const GameObject*> chain;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const GameObject& link = t->gameObject();
        if (const Canvas* canvas = link.GetComponent<Canvas>()) {
            UIFrame frame = CanvasFrame(*canvas);
            for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
                frame = ChildFrame(frame, **it);
            }
            return frame;
        }
        chain.push_back(&link);
    }
    return std::nullopt;
}

// Appends to `out` without emptying it first.
void UILayout::Collect(const World& world, UIEntries& out, bool pressedLook,
                       const Affine2& clipSpace) {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : RenderSystem::Current().canvases()) {
        if (&canvas->gameObject().world() == &world && canvas->isActiveAndEnabled()) {
            canvases.push_back(canvas);
        }
    }
    // Lower orders come first and so lie underneath; creation order settles ties, which std::sort
    // alone would leave in no fixed order.
    std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->creationIndex() < b->creationIndex();
    });
    for (Canvas* canvas : canvases) {
        collectBelow(canvas->gameObject(), CanvasFrame(*canvas), pressedLook, clipSpace, out);
    }
}

}  // namespace orchard
