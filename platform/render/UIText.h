#pragma once

#include <string>

#include "platform/engine/Vec2.h"
#include "platform/render/TextLayout.h"
#include "platform/render/UIGraphic.h"

namespace orchard {

// Text in the object's rectangle, centred vertically and aligned
// horizontally; fontSize is the line height in canvas units. An empty font
// uses the default face (Fonts).
class UIText : public UIGraphic {
public:
    std::string text;
    std::string font;
    float fontSize = 40.0f;
    TextAlignment alignment = TextAlignment::Center;
    // Break long lines between words to stay inside the rect's width.
    bool wrap = false;

    bool outline = false;
    Color outlineColor = Color::Black();
    float outlineWidth = 2.0f;
    bool shadow = false;
    Color shadowColor{0, 0, 0, 0.5f};
    Vec2 shadowOffset{2.0f, -2.0f};

    void renderUI(RenderContext& context, const UIFrame& frame) override;
};

}  // namespace orchard
