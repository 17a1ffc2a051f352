/*
 * Turns a block of text into placed line boxes and draws them as textured quads. The constructor
 * breaks the text into lines, asks the backend for a texture for each line that has text, and
 * stacks the boxes from the top down in the block's local units. Drawing then only maps those
 * stored boxes to output pixels, so one layout can be drawn several times with other colours and
 * offsets. Measuring shares the same line breaking but asks the backend for sizes, not textures.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <string_view>

#include "platform/render/RenderBatch.h"
#include "platform/render/RenderContext.h"

namespace orchard {

namespace {

// Converted to local units because wrapWidth is given in them.
float widthOf(Graphics& graphics, const TextLayout::Block& block, const std::string& text) {
    return graphics.textSize(text, block.fontPath, block.pixelSize).x * block.unitsPerPixel;
}

// Greedy word wrap of one paragraph; runs of spaces between words collapse
// into one where a line breaks.
void wrapParagraph(Graphics& graphics, const TextLayout::Block& block, std::string_view paragraph,
                   std::vector<std::string>& out) {
    std::string line;
    std::size_t at = 0;
    while (at < paragraph.size()) {
        const std::size_t start = paragraph.find_first_not_of(' ', at);
        if (start == std::string_view::npos) {
            break;
        }
        // With no further space find gives npos, which min turns into the paragraph's end.
        const std::size_t end = std::min(paragraph.find(' ', start), paragraph.size());
        const std::string word(paragraph.substr(start, end - start));
        const std::string candidate = line.empty() ? word : line + ' ' + word;
        // The empty check lets a first word through however wide it is. With a wrap width of 10,
        // if "aa bb" measures 7 and "aa bb cc" 11, "aa bb" is pushed and "cc" starts the next
        // line.
        if (!line.empty() && widthOf(graphics, block, candidate) > block.wrapWidth) {
            out.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
        at = end;
    }
    // Pushed even when empty, so a blank paragraph still takes up a line.
    out.push_back(line);
}

}  // namespace

std::vector<std::string> TextLayout::BreakLines(Graphics& graphics, const Block& block) {
    std::vector<std::string> lines;
    std::string_view rest = block.text;
    while (true) {
        // "a\n\nb" gives "a", "" and "b", and a trailing '\n' gives a last empty line. With no
        // '\n' left, substr takes the whole rest.
        const std::size_t end = rest.find('\n');
        const std::string_view paragraph = rest.substr(0, end);
        if (block.wrapWidth > 0) {
            wrapParagraph(graphics, block, paragraph, lines);
        } else {
            lines.emplace_back(paragraph);
        }
        if (end == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(end + 1);
    }
    return lines;
}

Vec2 TextLayout::Measure(Graphics& graphics, const Block& block) {
    if (block.text.empty() || block.pixelSize <= 0) {
        return {};
    }
    Vec2 size;
    for (const std::string& line : BreakLines(graphics, block)) {
        const Vec2 px = graphics.textSize(line, block.fontPath, block.pixelSize);
        size.x = std::max(size.x, px.x * block.unitsPerPixel);
        size.y += px.y * block.unitsPerPixel;
    }
    return size;
}

// Two passes, because the total height must be known before the first line can be placed for
// middle or bottom alignment.
TextLayout::TextLayout(Graphics& graphics, const Block& block) {
    if (block.text.empty() || block.pixelSize <= 0) {
        return;
    }
    std::vector<std::pair<TextureId, Vec2>> lines;
    float total = 0;
    for (const std::string& line : BreakLines(graphics, block)) {
        // A blank line gets no texture but keeps a height of pixelSize, so it still pushes later
        // lines down.
        Vec2 sizePx{0, static_cast<float>(block.pixelSize)};
        TextureId texture = 0;
        if (!line.empty()) {
            texture = graphics.textTexture(line, block.fontPath, block.pixelSize, &sizePx);
        }
        lines.emplace_back(texture, sizePx * block.unitsPerPixel);
        total += sizePx.y * block.unitsPerPixel;
    }
    // Half the total above the span's centre: for a span from 0 to 10 and a total of 4, the lines
    // run from 7 down to 3.
    float top = (block.top + block.bottom + total) * 0.5f;
    if (block.verticalAlignment == VerticalAlignment::Top) {
        top = block.top;
    } else if (block.verticalAlignment == VerticalAlignment::Bottom) {
        top = block.bottom + total;
    }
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
        // Shifted before the mapping, so the offset turns and scales with the block.
        const Vec2 a = line.min + offset;
        const Vec2 b = line.max + offset;
        // Starts at the bottom-left with v = 1, since v grows downwards in the texture while local
        // y grows upwards.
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
