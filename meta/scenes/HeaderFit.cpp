/*
 * Scales the header each frame by the smaller of the screen's height and width ratios to the
 * design, divided by the canvas's own scale so that it does not count twice.
 */
#include "meta/scenes/HeaderFit.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/render/Canvas.h"

namespace orchard {

void HeaderFit::Update() {
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    if (width <= 0 || height <= 0 || designWidth <= 0 || designHeight <= 0) {
        return;
    }
    if (!m_canvasLooked) {
        m_canvasLooked = true;
        for (Transform* t = transform().parent(); t && !m_canvas; t = t->parent()) {
            m_canvas = t->gameObject().GetComponent<Canvas>();
        }
    }
    const Canvas* canvas = m_canvas.get();
    const float canvasScale = canvas ? canvas->scaleFactor() : height / designHeight;
    // Screen pixels per design unit: the plank's, or the screen's across.
    const float pixels = std::min(height / designHeight, width / designWidth);
    // With the default design on a 720 by 1600 screen, pixels is min(1.25, 1) = 1, and a canvas
    // scale of 1.25 gives 0.8.
    const float scale = canvasScale > 0 ? pixels / canvasScale : 1.0f;
    transform().localScale = {scale, scale};
}

}  // namespace orchard
