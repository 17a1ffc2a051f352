#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Vec2.h"

namespace orchard {

// A screen-space overlay for UI. Its units are those of a 720 x 1280
// reference screen, scaled to the real screen by its width, its height or
// in between (matchWidthOrHeight 0, 1 or a blend, averaged in log space):
// matching height keeps the canvas 1280 units tall and as wide as the
// screen's aspect makes it. Its origin is the centre of the screen.
// Canvases draw after the world, in sortingOrder, then in creation order.
class Canvas : public Component {
public:
    Canvas();
    ~Canvas() override;

    int sortingOrder = 0;
    Vec2 referenceResolution{720.0f, 1280.0f};
    float matchWidthOrHeight = 1.0f;
    // Sprite pixels per canvas unit at a sprite's own pixelsPerUnit of this
    // value: a sliced image's borders keep their drawn size.
    float referencePixelsPerUnit = 64.0f;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The whole screen in canvas units.
    Vec2 size() const;
    Vec2 ScreenToCanvasPoint(Vec2 screen) const;
    Vec2 CanvasToScreenPoint(Vec2 canvas) const;

    std::uint64_t creationIndex() const { return m_creationIndex; }

private:
    friend class RenderSystem;

    std::uint64_t m_creationIndex;
    std::size_t m_registryIndex = 0;
};

}  // namespace orchard
