#include "platform/render/UIImage.h"

#include <algorithm>

#include "platform/render/RenderBatch.h"
#include "platform/render/RenderContext.h"
#include "platform/render/UILayout.h"

namespace orchard {

void UIImage::renderUI(RenderContext& context, const UIFrame& frame) {
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fill <= 0 || color.a <= 0) {
        return;
    }
    // A named sprite that could not be found or loaded draws nothing; only an
    // image without a sprite is a plain colour.
    TextureId texture = 0;
    Vec2 uv0{0, 0};
    Vec2 uv1{1, 1};
    if (!sprite.name.empty() || sprite.source) {
        texture = sprite.empty() ? 0 : sprite.texture();
        if (texture == 0) {
            return;
        }
        uv0 = sprite.uvMin();
        uv1 = sprite.uvMax();
    }
    const Rect r = frame.rect();
    const float x1 = r.x + r.width * fill;
    const float u1 = uv0.x + (uv1.x - uv0.x) * fill;
    const Affine2 toOutput = context.screenToOutput * frame.toScreen;
    const Vertex quad[4] = {
        {toOutput.apply({r.x, r.y}), color, {uv0.x, uv1.y}},
        {toOutput.apply({x1, r.y}), color, {u1, uv1.y}},
        {toOutput.apply({x1, r.y + r.height}), color, {u1, uv0.y}},
        {toOutput.apply({r.x, r.y + r.height}), color, {uv0.x, uv0.y}},
    };
    context.batch.addQuad(texture, quad);
}

}  // namespace orchard
