/*
 * Registers each canvas with the render system for its lifetime and converts between screen pixels
 * and canvas units. Both conversions and the size rest on scaleFactor(), so they agree with each
 * other.
 */
#include "platform/render/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Screen.h"
#include "platform/render/RenderSystem.h"

namespace orchard {

namespace {
std::uint64_t s_created = 0;
}

Canvas::Canvas() : m_creationIndex(++s_created) {
    RenderSystem::Current().add(*this);
}

Canvas::~Canvas() {
    RenderSystem::Current().remove(*this);
}

float Canvas::scaleFactor() const {
    // Guards the logarithms and divisions below against zero sizes.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || Screen::width() <= 0 ||
        Screen::height() <= 0) {
        return 1.0f;
    }
    const float byWidth = std::log2(Screen::width() / referenceResolution.x);
    const float byHeight = std::log2(Screen::height() / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms makes doubling and halving cancel out. With width ratio 2, height ratio
    // 1 and match 0.5, the scale is about 1.41, not 1.5.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

Vec2 Canvas::size() const {
    const float scale = scaleFactor();
    return scale > 0 ? Vec2{Screen::width() / scale, Screen::height() / scale} : Vec2{};
}

Vec2 Canvas::ScreenToCanvasPoint(Vec2 screen) const {
    const Vec2 centre{Screen::width() * 0.5f, Screen::height() * 0.5f};
    const float scale = scaleFactor();
    return scale > 0 ? (screen - centre) / scale : Vec2{};
}

// The inverse of ScreenToCanvasPoint(); neither flips the y axis.
Vec2 Canvas::CanvasToScreenPoint(Vec2 canvas) const {
    const Vec2 centre{Screen::width() * 0.5f, Screen::height() * 0.5f};
    return centre + canvas * scaleFactor();
}

}  // namespace orchard
