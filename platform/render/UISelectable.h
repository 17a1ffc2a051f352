#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vec2.h"
#include "platform/render/UIPointer.h"

namespace orchard {

class GameObject;

// The base of the widgets the player presses: buttons, toggles, sliders. A
// press that starts on the widget (it is the nearest widget above the
// topmost object under the touch or the mouse) belongs to it until it ends.
// While the press is held over it the widget shows shrunk and darkened; a
// widget that is not interactable shows greyed, still shields what lies
// behind it and does nothing.
class UISelectable : public Component {
public:
    bool interactable = true;
    float pressedScale = 0.92f;
    Color pressedTint{0.86f, 0.86f, 0.86f, 1.0f};
    Color disabledTint{0.62f, 0.62f, 0.62f, 0.9f};

    bool isPressed() const { return m_pointer.held(); }
    // The scale and tint the layout applies on top of the object's own.
    float visualScale() const;
    Color visualTint() const;

    // Drops the press in progress: its release does nothing (a scroll view
    // took the drag over).
    void CancelPress();
    // CancelPress on every widget at or below `root`.
    static void CancelPressesBelow(const GameObject& root);

    void Update() override;
    void OnDisable() override;

protected:
    // Whether the widget takes presses at all; one that does not still
    // shields what lies behind it.
    virtual bool AcceptsPress() const { return true; }
    // Screen pixels, origin bottom-left. `over`: released over the widget.
    virtual void OnPointerDown(Vec2 /*screen*/) {}
    virtual void OnPointerDrag(Vec2 /*screen*/) {}
    virtual void OnPointerUp(Vec2 /*screen*/, bool /*over*/) {}

private:
    bool hits(Vec2 screen) const;

    UIPointer m_pointer;
    bool m_over = false;
};

}  // namespace orchard
