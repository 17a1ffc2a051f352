/*
 * Compares the object's on-screen size with the last one at each Update and fires
 * windowResizeEvent when it differs; Start takes the first measure.
 */
#include "meta/scenes/WindowChange.h"

#include "platform/render/UILayout.h"

namespace orchard {

void WindowChange::Start() {
    m_size = screenSize();
}

void WindowChange::Update() {
    const Vec2 size = screenSize();
    if (size == m_size) {
        return;
    }
    m_size = size;
    windowResizeEvent.Invoke();
}

Vec2 WindowChange::screenSize() const {
    const auto frame = UILayout::FrameOf(gameObject());
    if (!frame) {
        return {};
    }
    // Lengths of the transformed sides, so a rotation alone is no change.
    const Vec2 across = frame->toScreen.applyVector({frame->size.x, 0});
    const Vec2 up = frame->toScreen.applyVector({0, frame->size.y});
    return {across.length(), up.length()};
}

}  // namespace orchard
