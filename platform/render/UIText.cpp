#include "platform/render/UIText.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Fonts.h"
#include "platform/render/RenderContext.h"
#include "platform/render/UILayout.h"

namespace orchard {

namespace {
constexpr int kMaxPixelSize = 512;
}

void UIText::renderUI(RenderContext& context, const UIFrame& frame) {
    if (text.empty() || fontSize <= 0 || color.a <= 0) {
        return;
    }
    const Affine2 toOutput = context.screenToOutput * frame.toScreen;
    // Rasterised at the canvas's pixel scale: sharp on any screen, and a
    // scale animation does not ask the backend for a new texture each frame.
    const float outputPerUnit = frame.canvasScale * std::fabs(context.screenToOutput.d);
    const Rect r = frame.rect();
    TextLayout::Block block;
    block.text = text;
    block.fontPath = Fonts::Resolve(font);
    block.pixelSize =
        std::clamp(static_cast<int>(std::lround(fontSize * outputPerUnit)), 1, kMaxPixelSize);
    block.unitsPerPixel = fontSize / block.pixelSize;
    block.alignment = alignment;
    block.left = r.x;
    block.right = r.x + r.width;
    block.middle = r.y + r.height * 0.5f;
    block.wrap = wrap;
    const TextLayout layout(context.graphics, block);
    if (shadow) {
        layout.draw(context, toOutput, shadowColor.withAlpha(shadowColor.a * color.a),
                    shadowOffset);
    }
    if (outline) {
        const Color edge = outlineColor.withAlpha(outlineColor.a * color.a);
        const float w = outlineWidth;
        const Vec2 offsets[8] = {{-w, 0},  {w, 0},  {0, -w}, {0, w},
                                 {-w, -w}, {w, -w}, {-w, w}, {w, w}};
        for (Vec2 offset : offsets) {
            layout.draw(context, toOutput, edge, offset);
        }
    }
    layout.draw(context, toOutput, color);
}

}  // namespace orchard
