#pragma once

#include "platform/render/Sprite.h"
#include "platform/render/UIGraphic.h"

namespace orchard {

// A sprite stretched over the object's rectangle, or a plain colour when no
// sprite is set. fillAmount shows only the left part (bars).
class UIImage : public UIGraphic {
public:
    Sprite sprite;
    float fillAmount = 1.0f;

    void renderUI(RenderContext& context, const UIFrame& frame) override;
};

}  // namespace orchard
