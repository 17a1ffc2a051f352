/*
 * Draws a sprite as one textured, tinted quad and reports its size and bounds in the world. The
 * same local corners, laid out around the pivot, feed both bounds() and render(), so flips and
 * pivots affect them alike. Drawing maps the corners to output pixels, pairs them with texture
 * coordinates in matching order and adds the quad to the batch with the mask's clip shape, if
 * there is one.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/render/RenderBatch.h"
#include "platform/render/RenderContext.h"

namespace orchard {

Vec2 SpriteRenderer::size() const {
    const Vec2 scale = transform().lossyScale();
    // Absolute scales keep the size positive for mirrored objects. Rotation is not considered
    // here, unlike in bounds().
    return sprite.worldSize() * Vec2{std::fabs(scale.x), std::fabs(scale.y)};
}

// The pivot sits at the local origin, and corners run bottom-left, bottom-right, top-right,
// top-left before flipping. A 2x1 sprite with pivot (0.5, 0) spans x -1 to 1 and y 0 to 1.
void SpriteRenderer::localCorners(Vec2 (&corners)[4]) const {
    const Vec2 size = sprite.worldSize();
    const float x0 = -sprite.pivot.x * size.x;
    const float y0 = -sprite.pivot.y * size.y;
    const float x1 = x0 + size.x;
    const float y1 = y0 + size.y;
    // Flipping negates coordinates, which mirrors about the pivot rather than the sprite's middle.
    // The corner order stays the same, so each corner keeps its texture coordinate and the picture
    // turns over.
    const float fx = flipX ? -1.0f : 1.0f;
    const float fy = flipY ? -1.0f : 1.0f;
    corners[0] = {x0 * fx, y0 * fy};
    corners[1] = {x1 * fx, y0 * fy};
    corners[2] = {x1 * fx, y1 * fy};
    corners[3] = {x0 * fx, y1 * fy};
}

Rect SpriteRenderer::bounds() const {
    if (sprite.empty()) {
        // An empty sprite still has a place: a zero-sized rectangle at its position.
        const Vec2 at = transform().position();
        return {at.x, at.y, 0, 0};
    }
    Vec2 corners[4];
    localCorners(corners);
    const Affine2 toWorld = LocalToWorld(transform());
    Vec2 min = toWorld.apply(corners[0]);
    Vec2 max = min;
    // All four corners are needed, because under rotation any of them can be the extreme one.
    for (Vec2 corner : corners) {
        const Vec2 p = toWorld.apply(corner);
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

void SpriteRenderer::render(RenderContext& context) {
    // Invisible sprites leave before the texture is asked for.
    if (sprite.empty() || color.a <= 0) {
        return;
    }
    const TextureId texture = sprite.texture();
    const ClipRegion* clip = nullptr;
    // The texture is tested first, so no mask region is built for a sprite that cannot be drawn.
    if (texture == 0 || !clipRegion(context, clip)) {
        return;
    }
    Vec2 corners[4];
    localCorners(corners);
    const Vec2 uv0 = sprite.uvMin();
    const Vec2 uv1 = sprite.uvMax();
    // Image rows run downwards, so the bottom of the sprite is the larger v.
    const Vec2 uvs[4] = {{uv0.x, uv1.y}, {uv1.x, uv1.y}, {uv1.x, uv0.y}, {uv0.x, uv0.y}};
    const Affine2 toOutput = context.objectToOutput(transform());
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        quad[i] = {toOutput.apply(corners[i]), color, uvs[i]};
    }
    context.batch.addQuad(texture, quad, clip);
}

}  // namespace orchard
