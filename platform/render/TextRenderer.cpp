#include "platform/render/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Fonts.h"
#include "platform/render/RenderContext.h"

namespace orchard {

namespace {
constexpr int kMaxPixelSize = 512;
}

void TextRenderer::render(RenderContext& context) {
    if (text.empty() || size <= 0 || color.a <= 0) {
        return;
    }
    const ClipRegion* clip = nullptr;
    if (!clipRegion(context, clip)) {
        return;
    }
    TextLayout::Block block;
    block.text = text;
    block.fontPath = Fonts::Resolve(font);
    // Rasterised for the camera's zoom, not the object's scale, so a scale
    // animation does not ask the backend for a new texture each frame.
    block.pixelSize =
        std::clamp(static_cast<int>(std::lround(size * context.pixelsPerUnit)), 1, kMaxPixelSize);
    block.unitsPerPixel = size / block.pixelSize;
    block.alignment = alignment;
    const TextLayout layout(context.graphics, block);
    layout.draw(context, context.objectToOutput(transform()), color, {}, clip);
}

}  // namespace orchard
