/*
 * Follows one press at a time, from a finger or the mouse, and reports what happened to it in a
 * frame as events. Touches are handled before the mouse, and the caller's test decides whether a
 * press at a point is taken. Once taken, the press blocks others until it is released or canceled.
 * The last frame number and the fingers seen then carry over between calls, so a quiet frame must
 * still be recorded through the idle check or a full update.
 */
#include "platform/render/UIPointer.h"

#include <algorithm>

#include "platform/engine/Clock.h"
#include "platform/engine/Input.h"

namespace orchard {

// True means there is nothing to follow and the frame is already recorded, so the next frame still
// counts as continuous.
bool UIPointer::idleFrame() {
    if (m_source != Source::None || Input::touchCount() != 0 || Input::GetMouseButtonDown(0)) {
        return false;
    }
    m_lastFrame = Time::frameCount();
    m_fingers.clear();
    return true;
}

UIPointer::Events UIPointer::update(const std::function<bool(Vec2)>& startsOn) {
    const std::int64_t frame = Time::frameCount();
    // After a gap the finger list is out of date, and an unknown ended touch may have begun during
    // the gap.
    const bool continuous = m_lastFrame == frame - 1;
    m_lastFrame = frame;
    Events events;
    updateTouches(startsOn, continuous, events);
    updateMouse(startsOn, events);
    return events;
}

void UIPointer::begin(Source source, int finger, Vec2 at, Events& events) {
    m_source = source;
    m_finger = finger;
    m_position = m_pressPosition = at;
    events.pressed = true;
}

void UIPointer::moveTo(Vec2 at, Events& events) {
    if (at != m_position) {
        m_position = at;
        events.moved = true;
    }
}

void UIPointer::updateTouches(const std::function<bool(Vec2)>& startsOn, bool continuous,
                              Events& events) {
    std::vector<int> seen;
    for (const Touch& touch : Input::touches()) {
        seen.push_back(touch.fingerId);
        const bool ours = m_source == Source::Touch && m_finger == touch.fingerId;
        switch (touch.phase) {
            case TouchPhase::Began:
                // Only the Began phase can take a held finger, so one that was refused here is not
                // picked up when it later moves.
                if (m_source == Source::None && startsOn(touch.position)) {
                    begin(Source::Touch, touch.fingerId, touch.position, events);
                }
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (ours) {
                    moveTo(touch.position, events);
                }
                break;
            case TouchPhase::Ended: {
                // A tap that began and ended within one frame arrives as an
                // ended touch never seen before.
                const bool tapped = m_source == Source::None && continuous &&
                                    std::find(m_fingers.begin(), m_fingers.end(), touch.fingerId) ==
                                        m_fingers.end() &&
                                    startsOn(touch.position);
                // Pressed and released are then both set in the same events.
                if (tapped) {
                    begin(Source::Touch, touch.fingerId, touch.position, events);
                }
                // `ours` was worked out before begin ran, so a tap needs its own test. Moving
                // first makes the release happen at the final position.
                if (ours || tapped) {
                    moveTo(touch.position, events);
                    m_source = Source::None;
                    events.released = true;
                }
                break;
            }
            case TouchPhase::Canceled:
                if (ours) {
                    m_source = Source::None;
                    events.canceled = true;
                }
                break;
        }
    }
    // Refused fingers are remembered too, so their later end is not mistaken for a quick tap.
    m_fingers = std::move(seen);
}

void UIPointer::updateMouse(const std::function<bool(Vec2)>& startsOn, Events& events) {
    const Vec2 at = Input::mousePosition();
    if (m_source == Source::None && Input::touchCount() == 0 && Input::GetMouseButtonDown(0) &&
        startsOn(at)) {
        begin(Source::Mouse, 0, at, events);
    }
    // A press begun just above passes this test, so a click that starts and ends in one frame
    // reports both events.
    if (m_source != Source::Mouse) {
        return;
    }
    moveTo(at, events);
    if (Input::GetMouseButtonUp(0)) {
        m_source = Source::None;
        events.released = true;
    }
}

}  // namespace orchard
