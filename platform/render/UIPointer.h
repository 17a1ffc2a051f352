#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Vec2.h"

namespace orchard {

// Follows one press on a widget, by touch or by mouse, across frames. Call
// update once a frame. A touch tapped within one frame is a press and a
// release together; a touch already down when the widget first looked is
// never taken as its press. While touches are in play, new mouse presses
// are ignored: the window backend reports a mouse press as a touch as well.
class UIPointer {
public:
    struct Events {
        bool pressed = false;
        bool moved = false;
        bool released = false;
        bool canceled = false;
    };

    // `startsOn` tells whether a press at a screen point is the widget's.
    Events update(const std::function<bool(Vec2)>& startsOn);
    // The update of a frame in which nothing is pressed and nothing is
    // held, when this is one: true, and there is nothing to follow. Else
    // false, and update does the frame.
    bool idleFrame();
    // Forgets the press in progress; its release will do nothing.
    void reset() { m_source = Source::None; }

    bool held() const { return m_source != Source::None; }
    // Screen pixels, origin bottom-left: where the press is now (or ended),
    // and where it began.
    Vec2 position() const { return m_position; }
    Vec2 pressPosition() const { return m_pressPosition; }

private:
    enum class Source { None, Touch, Mouse };

    void begin(Source source, int finger, Vec2 at, Events& events);
    void moveTo(Vec2 at, Events& events);
    void updateTouches(const std::function<bool(Vec2)>& startsOn, bool continuous, Events& events);
    void updateMouse(const std::function<bool(Vec2)>& startsOn, Events& events);

    Source m_source = Source::None;
    int m_finger = 0;
    Vec2 m_position;
    Vec2 m_pressPosition;
    std::vector<int> m_fingers;  // touches seen last frame
    std::int64_t m_lastFrame = -1;
};

}  // namespace orchard
