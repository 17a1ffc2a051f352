#pragma once

#include "meta/popups/UIPopup.h"

namespace orchard {

// "Level complete!" while the bonus plays out; it slides away after a
// second but stays registered until the win dialog replaces it.
class WinMessagePopup : public UIPopup {
public:
    void Show() override;
};

}  // namespace orchard
