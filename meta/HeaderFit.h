#pragma once

#include "platform/engine/Component.h"

namespace orchard {

// Keeps the header's texts on its plank on screens narrower than the one it
// was laid out for: the canvas is scaled by height, so a narrow screen has
// fewer canvas units across, and the header shrinks to fit them.
class HeaderFit : public Component {
public:
    float designWidth = 720.0f;    // canvas units the header was laid out across
    float designHeight = 1280.0f;  // the canvas's reference height

    void Update() override;
};

}  // namespace orchard
