#include "platform/render/TextLayout.h"

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/RenderBatch.h"
#include "platform/render/RenderContext.h"

namespace orchard {

namespace {

// The lines of one paragraph that fit `width` local units, words kept whole.
std::vector<std::string> wrapped(Graphics& graphics, const TextLayout::Block& block,
                                 const std::string& paragraph, float width) {
    const auto fits = [&](const std::string& line) {
        Vec2 sizePx;
        graphics.textTexture(line, block.fontPath, block.pixelSize, &sizePx);
        return sizePx.x * block.unitsPerPixel <= width;
    };
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < paragraph.size()) {
        const std::size_t space = paragraph.find(' ', at);
        const std::size_t end = space == std::string::npos ? paragraph.size() : space;
        const std::string word = paragraph.substr(at, end - at);
        at = end + 1;
        if (line.empty()) {
            line = word;
        } else if (fits(line + " " + word)) {
            line += " " + word;
        } else {
            lines.push_back(std::move(line));
            line = word;
        }
    }
    lines.push_back(std::move(line));
    return lines;
}

}  // namespace

TextLayout::TextLayout(Graphics& graphics, const Block& block) {
    if (block.text.empty() || block.pixelSize <= 0) {
        return;
    }
    std::vector<std::string> texts;
    std::string_view rest = block.text;
    while (true) {
        const std::size_t end = rest.find('\n');
        const std::string paragraph(rest.substr(0, end));
        if (block.wrap && block.right > block.left && !paragraph.empty()) {
            for (std::string& line :
                 wrapped(graphics, block, paragraph, block.right - block.left)) {
                texts.push_back(std::move(line));
            }
        } else {
            texts.push_back(paragraph);
        }
        if (end == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(end + 1);
    }
    std::vector<std::pair<TextureId, Vec2>> lines;
    float total = 0;
    for (const std::string& line : texts) {
        Vec2 sizePx{0, static_cast<float>(block.pixelSize)};
        TextureId texture = 0;
        if (!line.empty()) {
            texture = graphics.textTexture(line, block.fontPath, block.pixelSize, &sizePx);
        }
        lines.emplace_back(texture, sizePx * block.unitsPerPixel);
        total += sizePx.y * block.unitsPerPixel;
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
