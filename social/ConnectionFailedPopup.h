#pragma once

#include "meta/popups/UIPopup.h"

namespace orchard {

// Says that the social login did not go through; OK closes it.
class ConnectionFailedPopup : public UIPopup {
public:
    void Show() override;
    void OkButtonOnClick();
};

}  // namespace orchard
