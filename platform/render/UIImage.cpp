#include "platform/render/UIImage.h"

#include <algorithm>

#include "platform/render/RenderBatch.h"
#include "platform/render/RenderContext.h"
#include "platform/render/UILayout.h"

namespace orchard {

void UIImage::SetSliced(float left, float bottom, float right, float top) {
    type = Type::Sliced;
    border = {left, bottom, right, top};
}

void UIImage::renderUI(RenderContext& context, const UIFrame& frame) {
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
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
    if (type == Type::Sliced && hasSprite) {
        drawSliced(context, frame, texture, uv0, uv1, tint);
        return;
    }
    const Rect r = frame.rect();
    if (fillKeepingShape && hasSprite && r.width > 0 && r.height > 0 && sprite.rect.width > 0 &&
        sprite.rect.height > 0) {
        // The part of the picture with the rectangle's shape, about its centre.
        const float shape = (r.width / r.height) / (sprite.rect.width / sprite.rect.height);
        const Vec2 shown = shape > 1 ? Vec2{1, 1 / shape} : Vec2{shape, 1};
        const Vec2 centre = (uv0 + uv1) * 0.5f;
        const Vec2 half = (uv1 - uv0) * 0.5f;
        uv0 = {centre.x - half.x * shown.x, centre.y - half.y * shown.y};
        uv1 = {centre.x + half.x * shown.x, centre.y + half.y * shown.y};
    }
    const float x1 = r.x + r.width * fill;
    const float u1 = uv0.x + (uv1.x - uv0.x) * fill;
    const Affine2 toOutput = context.screenToOutput * frame.toScreen;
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
    // The border in the sprite's own pixels, and in local units.
    const float texels = sprite.scale > 0 ? sprite.scale : 1.0f;
    const Border inSprite{border.left * texels, border.bottom * texels, border.right * texels,
                          border.top * texels};
    const float unitsPerPixel =
        sprite.pixelsPerUnit > 0 ? frame.referencePixelsPerUnit / sprite.pixelsPerUnit : 1.0f;
    float left = inSprite.left * unitsPerPixel;
    float right = inSprite.right * unitsPerPixel;
    float bottom = inSprite.bottom * unitsPerPixel;
    float top = inSprite.top * unitsPerPixel;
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
    const float spriteWidth = std::max(1.0f, sprite.rect.width);
    const float spriteHeight = std::max(1.0f, sprite.rect.height);
    const float du = uv1.x - uv0.x;
    const float dv = uv1.y - uv0.y;  // v grows downwards: uv0.y is the top
    const float xs[4] = {r.x, r.x + left, r.x + width - right, r.x + width};
    const float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    const float us[4] = {uv0.x, uv0.x + du * inSprite.left / spriteWidth,
                         uv1.x - du * inSprite.right / spriteWidth, uv1.x};
    const float vs[4] = {uv1.y, uv1.y - dv * inSprite.bottom / spriteHeight,
                         uv0.y + dv * inSprite.top / spriteHeight, uv0.y};
    const Affine2 toOutput = context.screenToOutput * frame.toScreen;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const float x0 = xs[column];
            const float x1 = xs[column + 1];
            const float y0 = ys[row];
            const float y1 = ys[row + 1];
            if (x1 <= x0 || y1 <= y0) {
                continue;
            }
            const Vertex quad[4] = {
                {toOutput.apply({x0, y0}), tint, {us[column], vs[row]}},
                {toOutput.apply({x1, y0}), tint, {us[column + 1], vs[row]}},
                {toOutput.apply({x1, y1}), tint, {us[column + 1], vs[row + 1]}},
                {toOutput.apply({x0, y1}), tint, {us[column], vs[row + 1]}},
            };
            context.batch.addQuad(texture, quad, frame.clip);
        }
    }
}

}  // namespace orchard
