#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

namespace orchard {

struct RenderContext;
struct UIFrame;

// Something a canvas draws in its object's rectangle. A raycast target
// catches touches: the topmost one under a touch decides which button (if
// any) gets it, so a popup's background shields what lies behind it.
class UIGraphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    virtual void renderUI(RenderContext& context, const UIFrame& frame) = 0;
};

}  // namespace orchard
