#pragma once

#include "platform/engine/Component.h"

namespace orchard {

// Sits on each canvas: on a tall phone screen (height at least 1.6 times
// the width) the canvas keeps the reference width, so nothing is cut at the
// sides; on a squarer screen (tablets) it keeps the reference height.
class CanvasAutoScaler : public Component {
public:
    static constexpr float kTallRatio = 1.6f;

    // The canvas's match for a screen: 1 (height) or 0 (width).
    static float MatchFor(int screenWidth, int screenHeight);

    void Awake() override;
};

}  // namespace orchard
