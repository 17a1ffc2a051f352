#include "platform/render/TextLayout.h"

#include <string_view>

#include "platform/render/RenderBatch.h"
#include "platform/render/RenderContext.h"

namespace orchard {

TextLayout::TextLayout(Graphics& graphics, const Block& block) {
    if (block.text.empty() || block.pixelSize <= 0) {
        return;
    }
    std::vector<std::pair<TextureId, Vec2>> lines;
    float total = 0;
    std::string_view rest = block.text;
    while (true) {
        const std::size_t end = rest.find('\n');
        const std::string line(rest.substr(0, end));
        Vec2 sizePx{0, static_cast<float>(block.pixelSize)};
        TextureId texture = 0;
        if (!line.empty()) {
            texture = graphics.textTexture(line, block.fontPath, block.pixelSize, &sizePx);
        }
        lines.emplace_back(texture, sizePx * block.unitsPerPixel);
        total += sizePx.y * block.unitsPerPixel;
        if (end == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(end + 1);
    }
    float top = block.middle + total * 0.5f;
    for (const auto& [texture, size] : lines) {
        const float bottom = top - size.y;
        float x0 = block.left;
        if (block.alignment == TextAlignment::Center) {
            x0 = (block.left + block.right - size.x) * 0.5f;
        } else if (block.alignment == TextAlignment::Right) {
            x0 = block.right - size.x;
        }
        if (texture != 0) {
            m_lines.push_back({texture, {x0, bottom}, {x0 + size.x, top}});
        }
        top = bottom;
    }
}

void TextLayout::draw(RenderContext& context, const Affine2& toOutput, Color color, Vec2 offset,
                      const ClipRegion* clip) const {
    if (color.a <= 0) {
        return;
    }
    for (const Line& line : m_lines) {
        const Vec2 a = line.min + offset;
        const Vec2 b = line.max + offset;
        const Vertex quad[4] = {
            {toOutput.apply(a), color, {0, 1}},
            {toOutput.apply({b.x, a.y}), color, {1, 1}},
            {toOutput.apply(b), color, {1, 0}},
            {toOutput.apply({a.x, b.y}), color, {0, 0}},
        };
        context.batch.addQuad(line.texture, quad, clip);
    }
}

}  // namespace orchard
