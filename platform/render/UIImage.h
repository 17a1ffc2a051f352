#pragma once

#include "platform/render/Sprite.h"
#include "platform/render/UIGraphic.h"

namespace orchard {

// A sprite over the object's rectangle, or a plain colour when no sprite is
// set. Simple stretches the whole sprite. Sliced keeps the sprite's border
// (in pixels of the art, whichever copy of the atlas the sprite comes from,
// drawn at the canvas's reference pixels per unit) unstretched and stretches its middle, so one
// panel picture fits any size; borders larger than the rectangle shrink to fit. fillAmount shows
// only the left part: a simple image is cut, a sliced one narrowed with its
// ends kept (bars).
class UIImage : public UIGraphic {
public:
    enum class Type { Simple, Sliced };
    struct Border {
        float left = 0;
        float bottom = 0;
        float right = 0;
        float top = 0;
    };

    Sprite sprite;
    Type type = Type::Simple;
    Border border;
    float fillAmount = 1.0f;

    void SetSliced(float all) { SetSliced(all, all, all, all); }
    void SetSliced(float left, float bottom, float right, float top);

    void renderUI(RenderContext& context, const UIFrame& frame) override;

private:
    void drawSliced(RenderContext& context, const UIFrame& frame, TextureId texture, Vec2 uv0,
                    Vec2 uv1, Color tint) const;
};

}  // namespace orchard
