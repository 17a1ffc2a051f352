#pragma once

#include <SDL.h>

#include "platform/engine/Vec2.h"

namespace orchard {

class Engine;

// Turns SDL events into the engine's input and application notifications.
// Positions arrive in the renderer's logical coordinates (SDL maps them when
// a logical size is set) with y down; the engine's screen has y up.
class SdlEventTranslator {
public:
    // The touch that stands for the left mouse button on machines without a
    // touch screen.
    static constexpr int kMouseFingerId = 10;

    SdlEventTranslator(Engine& engine, int logicalWidth, int logicalHeight);

    // Feeds one event; false when it asks the application to quit.
    bool handle(const SDL_Event& event);
    bool paused() const { return m_paused; }

private:
    Vec2 fromLogical(float x, float y) const;
    void handleKey(const SDL_KeyboardEvent& key);
    void handleMouseButton(const SDL_MouseButtonEvent& button);
    void handleMouseMotion(const SDL_MouseMotionEvent& motion);
    void handleMouseWheel(const SDL_MouseWheelEvent& wheel);
    void handleFinger(const SDL_TouchFingerEvent& finger);
    void handleWindow(const SDL_WindowEvent& window);
    void setPaused(bool paused);

    Engine& m_engine;
    int m_width;
    int m_height;
    bool m_paused = false;
    bool m_mouseTouching = false;
};

}  // namespace orchard
