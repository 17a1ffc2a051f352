#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace orchard {

class PopupManager;

// The base of every dialog's own component, on the dialog's root. A dialog
// that takes a parameter (where it was opened from) overrides Show(text).
// The framework asks the last three when the dialog has slid out: the
// out-of-moves and continue dialogs tell whether the lose dialog follows,
// the rating dialog whether the store page opens (asking clears it).
class UIPopup : public Component {
public:
    Ref<PopupManager> Popup;

    virtual void Show() {}
    virtual void Show(const std::string& /*paramName*/) {}

    virtual bool ShowLosePopup() const { return false; }
    virtual bool TakeOpenStoreURL() { return false; }

    // Whether the dialog is on its way out: a button that closes it, buys
    // or leaves the scene then does nothing more. Cleared as the panel
    // shows again (a pooled dialog comes back).
    bool IsClosing() const { return m_closing; }

protected:
    // The click every button of a dialog starts with.
    static void PlayButtonClick();
    // The dialog's way out, once: true for the first call only, so two taps
    // in one frame, or a tap while the panel slides out, act once.
    bool BeginClosing();
    // Slides the panel out on the first call; later calls do nothing.
    void HideOnce();

private:
    friend class PopupManager;

    bool m_closing = false;
};

}  // namespace orchard
