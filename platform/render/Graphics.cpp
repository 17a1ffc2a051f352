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

}  // namespace orchard
