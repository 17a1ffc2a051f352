#pragma once

#include <vector>

#include "meta/popups/PopupObject.h"
#include "meta/popups/PopupObjectType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Tween.h"

namespace orchard {

class UIPopup;

// Slides a dialog's panel in and out, keeps the board paused while any
// dialog is up, registers the dialog by its kind while it is shown, and
// decides by the dialog's type what happens once the panel has slid out.
// It sits on the animated panel below the dialog's root (Popup).
class PopupManager : public Component {
public:
    using PopupType = orchard::PopupType;
    enum class MoveDirection : int { TopToBottom = 0, RightToLeft = 1, None = 2 };

    static constexpr float kSlideSeconds = 0.6f;

    PopupType Type = PopupType::DestroyPopup;
    PopupObjectType ObjectType = PopupObjectType::SettingPopup;
    Ref<GameObject> Background;
    Ref<GameObject> Popup;
    MoveDirection Direction = MoveDirection::TopToBottom;

    // Keeps the veil and the panel out of sight until Show, for a dialog
    // that waits a moment before it slides in: until then the screen under
    // it stays as it was, and no half-filled panel is ever drawn.
    void Conceal();
    void Show();
    void Hide();
    void OnShow();
    void OnHide();
    void AddToGameManager();
    void RemoveFromGameManager();
    // Back to the pool, or destroyed when the pool did not make it.
    void Despawn();
    void Destroy();
    void DestroyPopup();

    // Whether the panel is sliding.
    bool IsMoving() const { return m_slide.IsActive(); }

private:
    UIPopup* popupComponent() const;
    void openLosePopup() const;

    Tween m_slide;
    bool m_concealed = false;
};

}  // namespace orchard
