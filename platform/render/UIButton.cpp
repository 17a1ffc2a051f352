#include "platform/render/UIButton.h"

#include <algorithm>

#include "platform/engine/Clock.h"
#include "platform/engine/Input.h"
#include "platform/render/UIRaycaster.h"

namespace orchard {

void UIButton::Update() {
    const std::int64_t frame = Time::frameCount();
    const bool continuous = m_lastFrame == frame - 1;
    m_lastFrame = frame;
    updateTouches(continuous);
    updateMouse();
}

void UIButton::OnDisable() {
    m_source = Source::None;
    m_lastFrame = -1;
}

void UIButton::updateTouches(bool continuous) {
    std::vector<int> seen;
    for (const Touch& touch : Input::touches()) {
        seen.push_back(touch.fingerId);
        const bool ours = m_source == Source::Touch && m_finger == touch.fingerId;
        switch (touch.phase) {
            case TouchPhase::Began:
                if (m_source == Source::None && hits(touch.position)) {
                    m_source = Source::Touch;
                    m_finger = touch.fingerId;
                }
                break;
            case TouchPhase::Ended: {
                // A tap that began and ended within one frame arrives as an
                // ended touch never seen before.
                const bool tapped = m_source == Source::None && continuous &&
                                    std::find(m_fingers.begin(), m_fingers.end(), touch.fingerId) ==
                                        m_fingers.end();
                if (ours) {
                    m_source = Source::None;
                }
                if ((ours || tapped) && hits(touch.position)) {
                    click();
                }
                break;
            }
            case TouchPhase::Canceled:
                if (ours) {
                    m_source = Source::None;
                }
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                break;
        }
    }
    m_fingers = std::move(seen);
}

void UIButton::updateMouse() {
    const Vec2 at = Input::mousePosition();
    if (Input::GetMouseButtonDown(0) && m_source == Source::None && hits(at)) {
        m_source = Source::Mouse;
    }
    if (m_source == Source::Mouse && Input::GetMouseButtonUp(0)) {
        m_source = Source::None;
        if (hits(at)) {
            click();
        }
    }
}

bool UIButton::hits(Vec2 screen) const {
    return UIRaycaster::ButtonAt(screen) == this;
}

void UIButton::click() {
    if (!interactable) {
        return;
    }
    const auto callback = onClick;
    if (callback) {
        callback();
    }
}

}  // namespace orchard
