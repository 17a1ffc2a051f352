/*
 * Computes the game's centred frame and tracks the current screen; each instance restores the one
 * before it, so they must be destroyed in reverse order.
 */
#include "platform/engine/Screen.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace orchard {

namespace {
Screen* s_current = nullptr;
}

Screen::Frame Screen::FrameFor(int outputWidth, int outputHeight) {
    const int widest =
        static_cast<int>(std::lround(static_cast<double>(outputHeight) * kWidestAspect));
    // The inner max keeps clamp's bounds ordered when the output width is zero. 1920x1080 gives
    // width 810 and x 555.
    const int width = std::clamp(widest, 1, std::max(1, outputWidth));
    return {(outputWidth - width) / 2, 0, width, outputHeight};
}

Screen::Screen() : m_previous(s_current) {
    s_current = this;
}

Screen::~Screen() {
    s_current = m_previous;
}

Screen& Screen::Current() {
    assert(s_current && "no engine is running");
    return *s_current;
}

}  // namespace orchard
