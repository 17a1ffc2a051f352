#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Rect.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace orchard {

// Draws a sprite at its object: its size in the world is the sprite's pixel
// size over its pixels per unit, times the transform's scale, turned with the
// transform and placed by the sprite's pivot. Flipping mirrors around the
// pivot.
class SpriteRenderer : public Renderer {
public:
    Sprite sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    // The sprite's size in the world, scale included.
    Vec2 size() const;
    // The world-space box around the drawn sprite.
    Rect bounds() const;

    void render(RenderContext& context) override;

private:
    // The corners in local space, counter-clockwise from bottom-left.
    void localCorners(Vec2 (&corners)[4]) const;
};

}  // namespace orchard
