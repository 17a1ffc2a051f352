#pragma once

#include <string>
#include <vector>

#include "platform/engine/Affine2.h"
#include "platform/engine/Color.h"
#include "platform/engine/Vec2.h"
#include "platform/render/Graphics.h"

namespace orchard {

class ClipRegion;
struct RenderContext;

enum class TextAlignment { Left, Center, Right };

// Text laid out as one textured quad per line, from the backend's rendered
// line textures. Lines are split at '\n' (and, with `wrap`, between words
// where a line would be wider than its span) and stacked around a middle
// line.
class TextLayout {
public:
    struct Block {
        std::string text;
        std::string fontPath;
        int pixelSize = 32;
        // Local units one texture pixel spans.
        float unitsPerPixel = 1.0f;
        TextAlignment alignment = TextAlignment::Center;
        // The horizontal span lines align in, and the vertical middle.
        float left = 0.0f;
        float right = 0.0f;
        float middle = 0.0f;
        // Break lines between words to keep them within left..right; a
        // single word wider than that keeps a line of its own.
        bool wrap = false;
    };

    TextLayout(Graphics& graphics, const Block& block);

    // `toOutput` maps the block's local units to output pixels; `offset`
    // shifts the whole block (shadows, outlines), in local units.
    void draw(RenderContext& context, const Affine2& toOutput, Color color, Vec2 offset = {},
              const ClipRegion* clip = nullptr) const;

private:
    struct Line {
        TextureId texture;
        Vec2 min;  // local units
        Vec2 max;
    };
    std::vector<Line> m_lines;
};

}  // namespace orchard
