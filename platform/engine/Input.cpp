/*
 * Turns raw events fed between frames into one steady snapshot per frame. Touches and button edges
 * wait in queues until beginFrame moves them into the state that the static queries read through
 * the current instance. Until that step runs, those queries still answer for the previous frame.
 * Instances nest through m_previous, which relies on them being destroyed in reverse order of
 * creation.
 */
#include "platform/engine/Input.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace orchard {

namespace {
Input* s_current = nullptr;

// Guards the button arrays: an out-of-range button reads as not pressed, and feeding one is
// ignored.
bool validButton(int button) {
    return button >= 0 && button < 3;
}
}  // namespace

Input::Input() : m_previous(s_current) {
    s_current = this;
}

Input::~Input() {
    s_current = m_previous;
}

Input& Input::Current() {
    assert(s_current && "no engine is running");
    return *s_current;
}

bool Input::GetMouseButtonDown(int button) {
    return validButton(button) && Current().m_buttonDown[button];
}

bool Input::GetMouseButton(int button) {
    return validButton(button) && Current().m_buttonHeld[button];
}

bool Input::GetMouseButtonUp(int button) {
    return validButton(button) && Current().m_buttonUp[button];
}

void Input::feedTouch(int fingerId, Vec2 position, TouchPhase phase) {
    m_pending.push_back({fingerId, position, phase});
}

void Input::feedMouseButton(int button, bool down) {
    if (!validButton(button)) {
        return;
    }
    (down ? m_pressQueued : m_releaseQueued)[button] = true;
}

void Input::beginFrame() {
    // Touches that ended last frame leave; the others rest until moved.
    std::erase_if(m_touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& touch : m_touches) {
        touch.phase = TouchPhase::Stationary;
    }
    // A touch that begins and ends between two frames (a quick tap) is
    // seen beginning this frame and ending the next, so nothing that waits
    // for a touch to begin misses it.
    std::vector<Pending> later;
    for (const Pending& event : m_pending) {
        auto it = std::find_if(m_touches.begin(), m_touches.end(),
                               [&](const Touch& t) { return t.fingerId == event.fingerId; });
        const bool began = it != m_touches.end() && it->phase == TouchPhase::Began;
        // Once one event of a finger is held over, its later ones must follow it, or they would
        // overtake it.
        if (!later.empty() && std::any_of(later.begin(), later.end(), [&](const Pending& p) {
                return p.fingerId == event.fingerId;
            })) {
            later.push_back(event);
            continue;
        }
        // A repeated Began replaces the finger's old entry, which keeps one entry per finger id.
        if (event.phase == TouchPhase::Began || it == m_touches.end()) {
            if (it != m_touches.end()) {
                m_touches.erase(it);
            }
            m_touches.push_back({event.fingerId, event.position, TouchPhase::Began});
            continue;
        }
        if (began && (event.phase == TouchPhase::Ended || event.phase == TouchPhase::Canceled)) {
            later.push_back(event);
            continue;
        }
        // Began, Moved to (5, 5) and Ended queued together give Began at (5, 5) this frame, while
        // Ended waits in m_pending for the next.
        it->position = event.position;
        // A touch that began this frame reports Began until the next frame.
        if (!began) {
            it->phase = event.phase;
        }
    }
    m_pending = std::move(later);

    for (int b = 0; b < kButtons; ++b) {
        m_buttonDown[b] = m_pressQueued[b];
        m_buttonUp[b] = m_releaseQueued[b];
        // The press is applied before the release, so a click that fits between two frames reports
        // down and up together and leaves held false.
        if (m_pressQueued[b]) {
            m_buttonHeld[b] = true;
        }
        if (m_releaseQueued[b]) {
            m_buttonHeld[b] = false;
        }
        m_pressQueued[b] = m_releaseQueued[b] = false;
    }
    m_scrollDelta = m_scrollQueued;
    m_scrollQueued = {};
    m_backPressed = m_backQueued;
    m_backQueued = false;
    m_text = std::move(m_textQueued);
    // A moved-from string has unspecified content, so it is emptied before new text is appended.
    m_textQueued.clear();
    m_backspaces = m_backspacesQueued;
    m_backspacesQueued = 0;
    m_returnPressed = m_returnQueued;
    m_returnQueued = false;
}

}  // namespace orchard
