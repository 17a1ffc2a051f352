#pragma once

#include <string>
#include <vector>

#include "platform/engine/Vec2.h"

namespace orchard {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;  // screen pixels, origin at the bottom-left
    TouchPhase phase = TouchPhase::Began;
};

// This frame's input. Backends feed raw events between frames; the engine
// turns them into the per-frame state at the input step.
class Input {
public:
    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    static Input& Current();

    // Game-side queries, Unity-style.
    static bool touchSupported() { return Current().m_touchSupported; }
    static int touchCount() { return static_cast<int>(Current().m_touches.size()); }
    static const Touch& GetTouch(int index) { return Current().m_touches.at(index); }
    static const std::vector<Touch>& touches() { return Current().m_touches; }
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition() { return Current().m_mousePosition; }
    // How far the wheel turned this frame, in notches: y > 0 away from the
    // player (towards the top of a list), x > 0 to the right.
    static Vec2 mouseScrollDelta() { return Current().m_scrollDelta; }
    // The Android back key (Escape on desktop) went down this frame.
    static bool backPressed() { return Current().m_backPressed; }

    // Text entry, for the field that has the focus: the text typed this
    // frame (UTF-8), how many characters the player erased before it
    // (backspace) and whether Return was pressed. A field asks for the
    // keyboard while it has the focus (a phone shows its own then) and lets
    // it go when it loses it.
    static const std::string& inputString() { return Current().m_text; }
    static int backspaceCount() { return Current().m_backspaces; }
    static bool returnPressed() { return Current().m_returnPressed; }
    static void StartTextInput() { Current().m_textInputWanted = true; }
    static void StopTextInput() { Current().m_textInputWanted = false; }
    static bool textInputActive() { return Current().m_textInputWanted; }
    // Text as if the player had typed it, for the next frame (headless runs
    // and scripts).
    static void InjectText(const std::string& text) { Current().feedText(text); }

    // Backend side.
    void setTouchSupported(bool supported) { m_touchSupported = supported; }
    void feedTouch(int fingerId, Vec2 position, TouchPhase phase);
    void feedMouseButton(int button, bool down);
    void feedMousePosition(Vec2 position) { m_mousePosition = position; }
    void feedScroll(Vec2 notches) { m_scrollQueued = m_scrollQueued + notches; }
    void feedBack() { m_backQueued = true; }
    void feedText(const std::string& text) { m_textQueued += text; }
    void feedBackspace() { ++m_backspacesQueued; }
    void feedReturn() { m_returnQueued = true; }
    // The input step of the frame: queued events become this frame's state.
    void beginFrame();

private:
    static constexpr int kButtons = 3;
    struct Pending {
        int fingerId;
        Vec2 position;
        TouchPhase phase;
    };

    bool m_touchSupported = false;
    std::vector<Touch> m_touches;
    std::vector<Pending> m_pending;
    bool m_buttonHeld[kButtons] = {};
    bool m_buttonDown[kButtons] = {};
    bool m_buttonUp[kButtons] = {};
    bool m_pressQueued[kButtons] = {};
    bool m_releaseQueued[kButtons] = {};
    Vec2 m_mousePosition;
    Vec2 m_scrollQueued;
    Vec2 m_scrollDelta;
    bool m_backQueued = false;
    bool m_backPressed = false;
    std::string m_textQueued;
    std::string m_text;
    int m_backspacesQueued = 0;
    int m_backspaces = 0;
    bool m_returnQueued = false;
    bool m_returnPressed = false;
    bool m_textInputWanted = false;
    Input* m_previous;
};

}  // namespace orchard
