/*
 * Stores one corner and a size and derives every other point on request, so changing x or y moves
 * the whole rectangle.
 */
#pragma once

#include "platform/engine/Vec2.h"

namespace orchard {

// An axis-aligned rectangle given by its lower-left corner and its size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vec2 size() const { return {width, height}; }
    // All edges count as inside, so a rectangle of zero size still contains its own corner.
    constexpr bool contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    static constexpr Rect FromCenter(Vec2 c, Vec2 size) {
        return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
    }
};

}  // namespace orchard
