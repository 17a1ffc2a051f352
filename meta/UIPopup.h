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
};

}  // namespace orchard
