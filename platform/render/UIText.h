#pragma once

#include <string>

#include "platform/engine/Vec2.h"
#include "platform/render/TextLayout.h"
#include "platform/render/UIGraphic.h"

namespace orchard {

// Text in the object's rectangle, aligned horizontally and vertically in
// it; fontSize is the line height in canvas units. With `wrap`, lines break
// between words to stay within the rectangle's width; with `bestFit`, the
// size shrinks (down to minFontSize at most) until the text fits the
// rectangle. An empty font uses the default face (Fonts).
class UIText : public UIGraphic {
public:
    std::string text;
    std::string font;
    float fontSize = 40.0f;
    TextAlignment alignment = TextAlignment::Center;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
    bool wrap = false;
    bool bestFit = false;
    float minFontSize = 14.0f;

    bool outline = false;
    Color outlineColor = Color::Black();
    float outlineWidth = 2.0f;
    bool shadow = false;
    Color shadowColor{0, 0, 0, 0.5f};
    Vec2 shadowOffset{2.0f, -2.0f};

    // The line height last drawn at: fontSize, or less after fitting.
    float drawnFontSize() const { return m_fit.size; }

    void renderUI(RenderContext& context, const UIFrame& frame) override;

private:
    struct Fit {
        std::string text;
        std::string fontPath;
        float fontSize = 0;
        float minFontSize = 0;
        bool wrap = false;
        bool bestFit = false;
        Vec2 box;
        int pixelSize = 0;
        float size = 0;  // the answer
        bool sameQuestion(const Fit& other) const;
    };

    float fittedSize(Graphics& graphics, const TextLayout::Block& block, Vec2 box);

    Fit m_fit;
};

}  // namespace orchard
