/*
 * Turns pointer events into the OnPointer hooks that subclasses override, and keeps m_over, which
 * with isPressed() decides the pressed look. Once begun, a press stays with the widget while
 * m_over follows the pointer on and off it. Since interactable is tested at each hook, switching
 * it off during a press silences the hooks without dropping the press.
 */
#include "platform/render/UISelectable.h"

#include "platform/engine/GameObject.h"
#include "platform/render/UIRaycaster.h"

namespace orchard {

float UISelectable::visualScale() const {
    return interactable && isPressed() && m_over ? pressedScale : 1.0f;
}

Color UISelectable::visualTint() const {
    if (!interactable) {
        return disabledTint;
    }
    return isPressed() && m_over ? pressedTint : Color::White();
}

void UISelectable::CancelPress() {
    m_pointer.reset();
    m_over = false;
}

void UISelectable::CancelPressesBelow(const GameObject& root) {
    for (UISelectable* widget : root.GetComponentsInChildren<UISelectable>()) {
        widget->CancelPress();
    }
}

void UISelectable::Update() {
    // Spares idle widgets the hit test, which collects the UI entries on each call.
    if (m_pointer.idleFrame()) {
        return;
    }
    const UIPointer::Events events =
        m_pointer.update([this](Vec2 at) { return AcceptsPress() && hits(at); });
    const Vec2 at = m_pointer.position();
    // A tap within one frame sets pressed and released together, so these are separate tests, with
    // down handled before up.
    if (events.pressed) {
        m_over = true;
        if (interactable) {
            OnPointerDown(m_pointer.pressPosition());
        }
    }
    if (events.moved) {
        m_over = hits(at);
        if (interactable) {
            OnPointerDrag(at);
        }
    }
    if (events.released) {
        const bool over = hits(at);
        m_over = false;
        if (interactable) {
            OnPointerUp(at, over);
        }
    }
    // No hook runs for a cancel: a subclass must not count on OnPointerUp following each
    // OnPointerDown.
    if (events.canceled) {
        m_over = false;
    }
}

void UISelectable::OnDisable() {
    CancelPress();
}

bool UISelectable::hits(Vec2 screen) const {
    return UIRaycaster::SelectableAt(screen) == this;
}

}  // namespace orchard
