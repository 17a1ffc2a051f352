#pragma once

#include "meta/popups/UIPopup.h"

namespace orchard {

// The note that a purchase went through; the shop's manager closes it.
class PurchaseSuccessPopup : public UIPopup {
public:
    void Show() override;
};

}  // namespace orchard
