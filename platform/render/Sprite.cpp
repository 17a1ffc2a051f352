/*
 * Derives a sprite's world size and texture coordinates from its pixel rectangle, with fallbacks
 * where a division by zero would occur.
 */
#include "platform/render/Sprite.h"

namespace orchard {

Vec2 Sprite::worldSize() const {
    if (empty() || pixelsPerUnit <= 0) {
        return {};
    }
    return Vec2{rect.width, rect.height} / pixelsPerUnit;
}

Vec2 Sprite::uvMin() const {
    const Vec2 size = source ? source->size() : Vec2{};
    // For x 64 and width 64 in a 256 pixel wide image, u runs from 0.25 here to 0.5 in uvMax.
    return size.x > 0 && size.y > 0 ? Vec2{rect.x / size.x, rect.y / size.y} : Vec2{};
}

Vec2 Sprite::uvMax() const {
    const Vec2 size = source ? source->size() : Vec2{};
    return size.x > 0 && size.y > 0
               ? Vec2{(rect.x + rect.width) / size.x, (rect.y + rect.height) / size.y}
               : Vec2{1, 1};
}

}  // namespace orchard
