#include "platform/render/UIText.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Fonts.h"
#include "platform/render/RenderContext.h"
#include "platform/render/UILayout.h"

namespace orchard {

namespace {

constexpr int kMaxPixelSize = 512;
// Each try at fitting shrinks the text by this much.
constexpr float kFitStep = 0.94f;
// Canvas units a line may overhang its box before it counts as too big.
constexpr float kFitSlack = 0.5f;

int pixelSizeFor(float size, float outputPerUnit) {
    return std::clamp(static_cast<int>(std::lround(size * outputPerUnit)), 1, kMaxPixelSize);
}

}  // namespace

bool UIText::Fit::sameQuestion(const Fit& o) const {
    return text == o.text && fontPath == o.fontPath && fontSize == o.fontSize &&
           minFontSize == o.minFontSize && wrap == o.wrap && bestFit == o.bestFit && box == o.box &&
           pixelSize == o.pixelSize;
}

// Measured at the nominal pixel size only and scaled: the widths of a text
// grow in proportion to its size, so no other size needs rendering.
float UIText::fittedSize(Graphics& graphics, const TextLayout::Block& nominal, Vec2 box) {
    Fit question{text, nominal.fontPath, fontSize, minFontSize,
                 wrap, bestFit,          box,      nominal.pixelSize};
    if (m_fit.sameQuestion(question)) {
        return m_fit.size;
    }
    float size = fontSize;
    if (bestFit) {
        const float smallest = std::min(fontSize, std::max(1.0f, minFontSize));
        TextLayout::Block block = nominal;
        while (true) {
            block.unitsPerPixel = size / block.pixelSize;
            const Vec2 measured = TextLayout::Measure(graphics, block);
            if ((measured.x <= box.x + kFitSlack && measured.y <= box.y + kFitSlack) ||
                size <= smallest) {
                break;
            }
            size = std::max(smallest, size * kFitStep);
        }
    }
    question.size = size;
    m_fit = question;
    return size;
}

void UIText::renderUI(RenderContext& context, const UIFrame& frame) {
    const Color tint = color * frame.tint;
    if (text.empty() || fontSize <= 0 || tint.a <= 0) {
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
    block.pixelSize = pixelSizeFor(fontSize, outputPerUnit);
    block.alignment = alignment;
    block.verticalAlignment = verticalAlignment;
    block.left = r.x;
    block.right = r.x + r.width;
    block.bottom = r.y;
    block.top = r.y + r.height;
    block.wrapWidth = wrap ? std::max(1.0f, r.width) : 0.0f;

    const float size = fittedSize(context.graphics, block, {r.width, r.height});
    block.pixelSize = pixelSizeFor(size, outputPerUnit);
    block.unitsPerPixel = size / block.pixelSize;
    const TextLayout layout(context.graphics, block);
    if (shadow) {
        layout.draw(context, toOutput, shadowColor.withAlpha(shadowColor.a * tint.a), shadowOffset,
                    frame.clip);
    }
    if (outline) {
        const Color edge = outlineColor.withAlpha(outlineColor.a * tint.a);
        const float w = outlineWidth;
        const Vec2 offsets[8] = {{-w, 0},  {w, 0},  {0, -w}, {0, w},
                                 {-w, -w}, {w, -w}, {-w, w}, {w, w}};
        for (Vec2 offset : offsets) {
            layout.draw(context, toOutput, edge, offset, frame.clip);
        }
    }
    layout.draw(context, toOutput, tint, {}, frame.clip);
}

}  // namespace orchard
