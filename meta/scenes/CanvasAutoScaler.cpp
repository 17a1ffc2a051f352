/*
 * Sets the match of the canvas on the same object once, in Awake.
 */
#include "meta/scenes/CanvasAutoScaler.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/render/Canvas.h"

namespace orchard {

float CanvasAutoScaler::MatchFor(int screenWidth, int screenHeight) {
    if (screenWidth <= 0) {
        return 1.0f;
    }
    // A 720 x 1280 screen gives about 1.78, so 0 (width); 768 x 1024 gives 1.33, so 1 (height).
    const float ratio = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
    return ratio < kTallRatio ? 1.0f : 0.0f;
}

void CanvasAutoScaler::Awake() {
    if (auto* canvas = GetComponent<Canvas>()) {
        canvas->matchWidthOrHeight = MatchFor(Screen::width(), Screen::height());
    }
}

}  // namespace orchard
