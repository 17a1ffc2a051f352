#include "platform/render/UILayout.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/render/Canvas.h"
#include "platform/render/RectTransform.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/UIButton.h"

namespace orchard {

namespace {

void collectBelow(GameObject& object, const UIFrame& frame, bool pressedLook,
                  std::vector<UIEntry>& out) {
    out.push_back({&object, frame});
    Transform& transform = object.transform();
    for (std::size_t i = 0; i < transform.childCount(); ++i) {
        GameObject& child = transform.GetChild(i)->gameObject();
        // A nested canvas draws on its own, in its own order.
        if (!child.activeSelf() || child.isDestroyed() || child.GetComponent<Canvas>()) {
            continue;
        }
        collectBelow(child, UILayout::ChildFrame(frame, child, pressedLook), pressedLook, out);
    }
}

}  // namespace

bool UIFrame::contains(Vec2 screen) const {
    return rect().contains(toScreen.inverse().apply(screen));
}

UIFrame UILayout::CanvasFrame(const Canvas& canvas) {
    const float scale = canvas.scaleFactor();
    const Vec2 centre{Screen::width() * 0.5f, Screen::height() * 0.5f};
    return {Affine2{scale, 0, 0, scale, centre.x, centre.y}, canvas.size(), {0.5f, 0.5f}, scale};
}

UIFrame UILayout::ChildFrame(const UIFrame& parent, const GameObject& child, bool pressedLook) {
    const Transform& transform = child.transform();
    Vec2 size = parent.size;
    Vec2 pivot = parent.pivot;
    Vec2 anchorPoint;
    if (const auto* rect = child.GetComponent<RectTransform>(); rect && !rect->fillParent) {
        size = rect->size;
        pivot = rect->pivot;
        anchorPoint = (rect->anchor - parent.pivot) * parent.size;
    }
    Vec2 scale = transform.localScale;
    if (const auto* button = pressedLook ? child.GetComponent<UIButton>() : nullptr) {
        scale = scale * button->visualScale();
    }
    const Affine2 local =
        Affine2::TRS(anchorPoint + transform.localPosition, transform.localRotation, scale);
    return {parent.toScreen * local, size, pivot, parent.canvasScale};
}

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

void UILayout::Collect(const World& world, std::vector<UIEntry>& out, bool pressedLook) {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : RenderSystem::Current().canvases()) {
        if (&canvas->gameObject().world() == &world && canvas->isActiveAndEnabled()) {
            canvases.push_back(canvas);
        }
    }
    std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->creationIndex() < b->creationIndex();
    });
    for (Canvas* canvas : canvases) {
        collectBelow(canvas->gameObject(), CanvasFrame(*canvas), pressedLook, out);
    }
}

}  // namespace orchard
