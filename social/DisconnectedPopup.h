#pragma once

#include "meta/popups/UIPopup.h"

namespace orchard {

// Says that the player has logged out; their progress stays on this
// device. OK closes it.
class DisconnectedPopup : public UIPopup {
public:
    void Show() override;
    void OkButtonOnClick();
};

}  // namespace orchard
