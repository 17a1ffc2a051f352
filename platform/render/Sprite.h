#pragma once

#include <memory>
#include <string>

#include "platform/engine/Rect.h"
#include "platform/engine/Vec2.h"
#include "platform/render/Graphics.h"
#include "platform/render/TextureSource.h"

namespace orchard {

// A picture cut from a texture: its source rectangle in pixels (x, y the
// top-left corner in the image), the pivot as a fraction of its size measured
// from its bottom-left corner, and how many pixels make one world unit.
// A sprite whose name was not found keeps the name but is empty and draws
// nothing; a default sprite has no name at all.
struct Sprite {
    std::string name;
    Rect rect;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    // The size of the atlas copy the sprite comes from against the full-size
    // art: 0.5 in a half-size copy.
    float scale = 1.0f;
    std::shared_ptr<const TextureSource> source;

    bool empty() const { return !source || rect.width <= 0 || rect.height <= 0; }
    // 0 with no Graphics (headless) or when the image could not be read.
    TextureId texture() const { return source ? source->texture() : 0; }
    // Size in world units at scale 1.
    Vec2 worldSize() const;
    // The height in pixels of the full-size art, whichever copy of the atlas
    // the sprite comes from: the unit sliced borders are given in.
    float artHeight() const { return rect.height / (scale > 0 ? scale : 1.0f); }
    // Texture coordinates of the rectangle's corners, v growing downwards.
    Vec2 uvMin() const;
    Vec2 uvMax() const;
};

}  // namespace orchard
