#pragma once

#include "meta/popups/UIPopup.h"

namespace orchard {

// The note that a purchase did not go through, so nothing was given; the
// shop's manager closes it.
class PurchaseFailedPopup : public UIPopup {
public:
    void Show() override;
};

}  // namespace orchard
