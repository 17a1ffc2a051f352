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
enum class VerticalAlignment { Top, Middle, Bottom };

// Text laid out as one textured quad per line, from the backend's rendered
// line textures. Lines break at '\n' and, with a wrap width, between words
// (a word wider than the width keeps a line of its own). The block sits at
// the top, middle or bottom of its vertical span.
class TextLayout {
public:
    struct Block {
        std::string text;
        std::string fontPath;
        int pixelSize = 32;
        // Local units one texture pixel spans.
        float unitsPerPixel = 1.0f;
        TextAlignment alignment = TextAlignment::Center;
        VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
        // The horizontal span lines align in, and the vertical one.
        float left = 0.0f;
        float right = 0.0f;
        float bottom = 0.0f;
        float top = 0.0f;
        // Local units; 0 breaks at '\n' only.
        float wrapWidth = 0.0f;
    };

    TextLayout(Graphics& graphics, const Block& block);

    // The lines `block.text` breaks into, and the size they take, in local
    // units; measured without rendering where the backend can.
    static std::vector<std::string> BreakLines(Graphics& graphics, const Block& block);
    static Vec2 Measure(Graphics& graphics, const Block& block);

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
