/*
 * Each frame the header is rescaled to the screen's shape, never above its laid-out size.
 */
#include "meta/HeaderFit.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"

namespace orchard {

void HeaderFit::Update() {
    const float height = static_cast<float>(Screen::height());
    if (height <= 0 || designWidth <= 0) {
        return;
    }
    // With the default sizes, a 1080 by 2400 screen gives 576 units across, so scale 0.8.
    const float across = static_cast<float>(Screen::width()) / height * designHeight;
    const float scale = std::min(1.0f, across / designWidth);
    transform().localScale = {scale, scale};
}

}  // namespace orchard
