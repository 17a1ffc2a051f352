#pragma once

#include "meta/popups/UIPopup.h"

namespace orchard {

// Says that the login went through; once it has slid out, the screens
// know the outcome has been shown (CompleteUiHandle).
class ConnectSuccessPopup : public UIPopup {
public:
    void Show() override;
    void OkButtonOnClick();
};

}  // namespace orchard
