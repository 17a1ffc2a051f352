/*
 * Routes each SDL event by its type to a helper that feeds the engine's Input or, for pauses,
 * notifies the World. Pointer positions pass through fromLogical() first, which turns SDL's
 * downward y into the engine's upward y. Two flags outlast a single event: one records that the
 * left mouse button is standing in for a finger, the other that the application is paused. Nothing
 * is queued here, so the engine gets its input in the order the events are handed in.
 */
#include "platform/sdl/SdlEventTranslator.h"

#include "platform/engine/Engine.h"

namespace orchard {

namespace {

// The engine numbers buttons 0 left, 1 right, 2 middle.
int engineButton(Uint8 sdlButton) {
    // SDL numbers the middle button 2 and the right one 3, so the values are mapped case by case.
    // Extra buttons give -1, which handleMouseButton() passes on as it is.
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

TouchPhase fingerPhase(Uint32 type) {
    switch (type) {
        case SDL_FINGERDOWN:
            return TouchPhase::Began;
        case SDL_FINGERUP:
            return TouchPhase::Ended;
        // handle() sends only three finger event types this way, so what is left here is
        // SDL_FINGERMOTION.
        default:
            return TouchPhase::Moved;
    }
}

// A mouse stands in for a finger only where there is no touch screen; on a
// touch screen SDL also makes mouse events from the fingers themselves.
bool mouseActsAsTouch(Uint32 mouseId) {
    return mouseId != SDL_TOUCH_MOUSEID && SDL_GetNumTouchDevices() == 0;
}

}  // namespace

SdlEventTranslator::SdlEventTranslator(Engine& engine, int logicalWidth, int logicalHeight)
    : m_engine(engine), m_width(logicalWidth), m_height(logicalHeight) {
    // This is only the starting value: handleFinger() turns it on later if a finger arrives
    // although no device was counted here.
    m_engine.input().setTouchSupported(SDL_GetNumTouchDevices() > 0);
}

Vec2 SdlEventTranslator::fromLogical(float x, float y) const {
    // With a height of 1280, the centre of the top mouse row (0.5) becomes 1279.5 and that of the
    // bottom row (1279.5) becomes 0.5.
    return {x, static_cast<float>(m_height) - y};
}

bool SdlEventTranslator::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            return false;
        case SDL_KEYDOWN:
            handleKey(event.key);
            break;
        // Typed characters come from here and not from SDL_KEYDOWN, so keyboard layout and input
        // methods have already been applied.
        case SDL_TEXTINPUT:
            m_engine.input().feedText(event.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            handleMouseButton(event.button);
            break;
        case SDL_MOUSEMOTION:
            handleMouseMotion(event.motion);
            break;
        case SDL_MOUSEWHEEL:
            handleMouseWheel(event.wheel);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            handleFinger(event.tfinger);
            break;
        case SDL_WINDOWEVENT:
            handleWindow(event.window);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            setPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            setPaused(false);
            break;
        default:
            break;
    }
    return true;
}

void SdlEventTranslator::handleKey(const SDL_KeyboardEvent& key) {
    Input& input = m_engine.input();
    switch (key.keysym.scancode) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            // A held key sends repeated key-down events; without this check one long press would
            // go back several times.
            if (!key.repeat) {
                input.feedBack();
            }
            break;
        // Held down, these repeat as a typed key does.
        case SDL_SCANCODE_BACKSPACE:
            input.feedBackspace();
            break;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            if (!key.repeat) {
                input.feedReturn();
            }
            break;
        default:
            break;
    }
}

void SdlEventTranslator::handleMouseButton(const SDL_MouseButtonEvent& button) {
    const bool down = button.type == SDL_MOUSEBUTTONDOWN;
    // Pixel centres, so the top row is just below the screen's height.
    const Vec2 position =
        fromLogical(static_cast<float>(button.x) + 0.5f, static_cast<float>(button.y) + 0.5f);
    Input& input = m_engine.input();
    // The position goes in before the button, so Input already holds the place of the click when
    // the button changes.
    input.feedMousePosition(position);
    input.feedMouseButton(engineButton(button.button), down);
    if (button.button != SDL_BUTTON_LEFT || !mouseActsAsTouch(button.which)) {
        return;
    }
    if (down) {
        m_mouseTouching = true;
        input.feedTouch(kMouseFingerId, position, TouchPhase::Began);
    } else if (m_mouseTouching) {
        // Ended is sent only after a Began, so a release whose press was not taken as a touch ends
        // nothing.
        m_mouseTouching = false;
        input.feedTouch(kMouseFingerId, position, TouchPhase::Ended);
    }
}

void SdlEventTranslator::handleMouseMotion(const SDL_MouseMotionEvent& motion) {
    const Vec2 position =
        fromLogical(static_cast<float>(motion.x) + 0.5f, static_cast<float>(motion.y) + 0.5f);
    m_engine.input().feedMousePosition(position);
    // Moving the mouse with no button held is hovering, which a finger cannot do, so it feeds the
    // position but no touch.
    if (m_mouseTouching && mouseActsAsTouch(motion.which)) {
        m_engine.input().feedTouch(kMouseFingerId, position, TouchPhase::Moved);
    }
}

void SdlEventTranslator::handleMouseWheel(const SDL_MouseWheelEvent& wheel) {
    // Touchpads turn the wheel by fractions of a notch.
    Vec2 notches{wheel.preciseX, wheel.preciseY};
    // A flipped wheel reports its values with the sign reversed; negating them, say -1.5 to 1.5,
    // gives both settings the same meaning.
    if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
        notches = -notches;
    }
    m_engine.input().feedScroll(notches);
}

// On a 720 by 1280 screen, a finger at (0.25, 0.25) lands at x 180 and y 1280 - 320 = 960. The
// fractions are not pixel indices, so no half pixel is added as for the mouse.
void SdlEventTranslator::handleFinger(const SDL_TouchFingerEvent& finger) {
    // SDL gives finger positions in [0, 1] across the logical viewport.
    const Vec2 position = fromLogical(finger.x * static_cast<float>(m_width),
                                      finger.y * static_cast<float>(m_height));
    m_engine.input().setTouchSupported(true);
    m_engine.input().feedTouch(static_cast<int>(finger.fingerId), position,
                               fingerPhase(finger.type));
}

void SdlEventTranslator::handleWindow(const SDL_WindowEvent& window) {
    if (window.event == SDL_WINDOWEVENT_MINIMIZED) {
        setPaused(true);
    } else if (window.event == SDL_WINDOWEVENT_RESTORED) {
        setPaused(false);
    }
}

void SdlEventTranslator::setPaused(bool paused) {
    // Restoring a maximised window is no return from a pause; mobiles send
    // both the window and the application events for one change.
    if (paused == m_paused) {
        return;
    }
    // Set before the notification, so paused() already gives the new state to whatever runs during
    // it.
    m_paused = paused;
    m_engine.world().notifyApplicationPause(paused);
}

}  // namespace orchard
