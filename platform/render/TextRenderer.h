#pragma once

#include <string>

#include "platform/engine/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextLayout.h"

namespace orchard {

// Text in the world, aligned around its object's origin (left: it starts
// there; right: it ends there) and centred vertically on it. `size` is the
// height of a line in world units; an empty font uses the default face.
class TextRenderer : public Renderer {
public:
    std::string text;
    std::string font;
    float size = 0.5f;
    Color color = Color::White();
    TextAlignment alignment = TextAlignment::Center;

    void render(RenderContext& context) override;
};

}  // namespace orchard
