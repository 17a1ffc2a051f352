#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace orchard {

class Canvas;

// Keeps the header's texts on its plank. The plank is drawn in the world,
// which the camera shows at a fixed height, so it grows with the screen's
// height and is cut at the sides of a narrow screen; the texts are on a
// canvas that may follow the screen's width instead. The header takes the
// plank's size where the whole plank shows, and the screen's width where it
// does not.
class HeaderFit : public Component {
public:
    float designWidth = 720.0f;    // canvas units the header was laid out across
    float designHeight = 1280.0f;  // the height of the screen it was laid out on

    void Update() override;

private:
    // The canvas the header sits on, found once: the parents do not change.
    Ref<Canvas> m_canvas;
    bool m_canvasLooked = false;
};

}  // namespace orchard
