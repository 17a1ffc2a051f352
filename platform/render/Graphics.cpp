/*
 * Keeps a pointer to the installed backend, without owning it, and supplies the default text
 * measurement.
 */
#include "platform/render/Graphics.h"

namespace orchard {

namespace {
Graphics* s_current = nullptr;
}

Graphics* Graphics::Current() {
    return s_current;
}

void Graphics::SetCurrent(Graphics* graphics) {
    s_current = graphics;
}

Vec2 Graphics::textSize(const std::string& text, const std::string& fontPath, int pixelSize) {
    // Empty text keeps the line height with zero width.
    Vec2 size{0, static_cast<float>(pixelSize)};
    if (!text.empty()) {
        textTexture(text, fontPath, pixelSize, &size);
    }
    return size;
}

}  // namespace orchard
