/*
 * Turns one image into textured quads in the render batch. renderUI first settles whether there is
 * anything to draw, returning early for an empty fill, a transparent tint or a sprite without a
 * texture. It then adds a single quad cut to the fill, or hands a sliced sprite to drawSliced,
 * which splits the rectangle into a three by three grid. Both work in the frame's local units, map
 * corners to output space through screenToOutput * toScreen, and pass the frame's clip along with
 * the quads.
 */
#include "platform/render/UIImage.h"

#include <algorithm>
#include <cmath>

#include "platform/render/RenderBatch.h"
#include "platform/render/RenderContext.h"
#include "platform/render/UILayout.h"

namespace orchard {

namespace {
// The largest piece of a sliced image, in output pixels along each side.
constexpr float kMaxPiecePixels = 160.0f;
}  // namespace

// Switches the type too, since a simple image ignores the border. The values follow Border's
// member order: left, bottom, right, top.
void UIImage::SetSliced(float left, float bottom, float right, float top) {
    type = Type::Sliced;
    border = {left, bottom, right, top};
}

void UIImage::renderUI(RenderContext& context, const UIFrame& frame) {
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    // Zero alpha can be deliberate: UIScrollView::Create adds such an image just to catch presses,
    // and it adds no quad here.
    const Color tint = color * frame.tint;
    if (fill <= 0 || tint.a <= 0) {
        return;
    }
    // A named sprite that could not be found or loaded draws nothing; only an
    // image without a sprite is a plain colour.
    TextureId texture = 0;
    Vec2 uv0{0, 0};
    Vec2 uv1{1, 1};
    const bool hasSprite = !sprite.name.empty() || sprite.source;
    if (hasSprite) {
        texture = sprite.empty() ? 0 : sprite.texture();
        if (texture == 0) {
            return;
        }
        uv0 = sprite.uvMin();
        uv1 = sprite.uvMax();
    }
    // A sliced image without a sprite has no art to cut, so it falls through to the plain quad.
    if (type == Type::Sliced && hasSprite) {
        drawSliced(context, frame, texture, uv0, uv1, tint);
        return;
    }
    const Rect r = frame.rect();
    const float x1 = r.x + r.width * fill;
    // The texture is cut in the same proportion as the width, so the picture is not squeezed: at
    // fill 0.25 a rectangle 200 wide draws 50 units with the first quarter of the u range.
    const float u1 = uv0.x + (uv1.x - uv0.x) * fill;
    const Affine2 toOutput = context.screenToOutput * frame.toScreen;
    // Corners run bottom left, bottom right, top right, top left. Local y grows upwards but v
    // downwards, so the bottom corners take uv1.y.
    const Vertex quad[4] = {
        {toOutput.apply({r.x, r.y}), tint, {uv0.x, uv1.y}},
        {toOutput.apply({x1, r.y}), tint, {u1, uv1.y}},
        {toOutput.apply({x1, r.y + r.height}), tint, {u1, uv0.y}},
        {toOutput.apply({r.x, r.y + r.height}), tint, {uv0.x, uv0.y}},
    };
    context.batch.addQuad(texture, quad, frame.clip);
}

// Nine quads: fixed corners, edges stretched along one axis, the middle
// along both.
void UIImage::drawSliced(RenderContext& context, const UIFrame& frame, TextureId texture, Vec2 uv0,
                         Vec2 uv1, Color tint) const {
    const Rect r = frame.rect();
    const float width = r.width * std::clamp(fillAmount, 0.0f, 1.0f);
    // The border in this sprite's own pixels: fewer in a smaller atlas.
    const float scale = sprite.scale;
    const Border pixels{border.left * scale, border.bottom * scale, border.right * scale,
                        border.top * scale};
    // With a reference of 64, a border of 16 is 16 units for a sprite at scale 1 and 64 pixels per
    // unit. At scale 0.5 and 32 per unit it is 8 pixels of 2 units each, again 16.
    const float unitsPerPixel =
        sprite.pixelsPerUnit > 0 ? frame.referencePixelsPerUnit / sprite.pixelsPerUnit : 1.0f;
    float left = pixels.left * unitsPerPixel;
    float right = pixels.right * unitsPerPixel;
    float bottom = pixels.bottom * unitsPerPixel;
    float top = pixels.top * unitsPerPixel;
    // Both ends shrink by one factor, keeping their ratio: 30 and 10 in a width of 20 become 15
    // and 5, which leaves the middle column no room.
    if (left + right > width && left + right > 0) {
        const float shrink = width / (left + right);
        left *= shrink;
        right *= shrink;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        const float shrink = r.height / (bottom + top);
        bottom *= shrink;
        top *= shrink;
    }
    // At least 1, because the texture cuts below divide by these.
    const float spriteWidth = std::max(1.0f, sprite.rect.width);
    const float spriteHeight = std::max(1.0f, sprite.rect.height);
    const float du = uv1.x - uv0.x;
    const float dv = uv1.y - uv0.y;  // v grows downwards: uv0.y is the top
    const float xs[4] = {r.x, r.x + left, r.x + width - right, r.x + width};
    const float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    // The cuts use the unshrunk pixel borders, so a corner that had to shrink still shows all of
    // its art, only smaller.
    const float us[4] = {uv0.x, uv0.x + du * pixels.left / spriteWidth,
                         uv1.x - du * pixels.right / spriteWidth, uv1.x};
    const float vs[4] = {uv1.y, uv1.y - dv * pixels.bottom / spriteHeight,
                         uv0.y + dv * pixels.top / spriteHeight, uv0.y};
    const Affine2 toOutput = context.screenToOutput * frame.toScreen;
    // Output pixels per local unit, along each axis.
    const float scaleX = std::hypot(toOutput.a, toOutput.b);
    const float scaleY = std::hypot(toOutput.c, toOutput.d);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const float x0 = xs[column];
            const float x1 = xs[column + 1];
            const float y0 = ys[row];
            const float y1 = ys[row + 1];
            // Skips cells without area: a side with no border, or a middle used up by shrunken
            // borders.
            if (x1 <= x0 || y1 <= y0) {
                continue;
            }
            // A big slice goes in pieces: the software renderer samples a
            // large triangle from the wrong place in a large texture.
            const int across =
                std::max(1, static_cast<int>(std::ceil((x1 - x0) * scaleX / kMaxPiecePixels)));
            // A side of 400 output pixels gives ceil(2.5) = 3 pieces of about 133 each.
            const int up =
                std::max(1, static_cast<int>(std::ceil((y1 - y0) * scaleY / kMaxPiecePixels)));
            // Position and texture coordinate are interpolated by the same fractions, so the
            // pieces join into the same picture as one quad. Neighbours compute their shared edge
            // from the same fraction, which leaves no gap between them.
            for (int j = 0; j < up; ++j) {
                const float t0 = static_cast<float>(j) / up;
                const float t1 = static_cast<float>(j + 1) / up;
                const float py0 = y0 + (y1 - y0) * t0;
                const float py1 = y0 + (y1 - y0) * t1;
                const float pv0 = vs[row] + (vs[row + 1] - vs[row]) * t0;
                const float pv1 = vs[row] + (vs[row + 1] - vs[row]) * t1;
                for (int i = 0; i < across; ++i) {
                    const float s0 = static_cast<float>(i) / across;
                    const float s1 = static_cast<float>(i + 1) / across;
                    const float px0 = x0 + (x1 - x0) * s0;
                    const float px1 = x0 + (x1 - x0) * s1;
                    const float pu0 = us[column] + (us[column + 1] - us[column]) * s0;
                    const float pu1 = us[column] + (us[column + 1] - us[column]) * s1;
                    const Vertex quad[4] = {
                        {toOutput.apply({px0, py0}), tint, {pu0, pv0}},
                        {toOutput.apply({px1, py0}), tint, {pu1, pv0}},
                        {toOutput.apply({px1, py1}), tint, {pu1, pv1}},
                        {toOutput.apply({px0, py1}), tint, {pu0, pv1}},
                    };
                    context.batch.addQuad(texture, quad, frame.clip);
                }
            }
        }
    }
}

}  // namespace orchard
