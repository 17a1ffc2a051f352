#pragma once

#include <array>

#include "meta/popups/UIPopup.h"
#include "platform/engine/Object.h"

namespace orchard {

class UIImage;

// Asks for a rating of one to five stars. A happy player (four or five)
// is sent to the app's store page once the dialog has slid out; any
// rating, or "do not ask again", ends the map's automatic prompts.
class RatePopup : public UIPopup {
public:
    static constexpr int kStars = 5;
    // The lowest rating that goes on to the store page.
    static constexpr int kStoreRating = 4;

    bool OpenStoreURL = false;
    // The five star buttons' pictures, from one star to five.
    std::array<Ref<UIImage>, kStars> Stars;

    void Show() override;
    bool TakeOpenStoreURL() override;

    void RateButtonOnClick(int rate);
    void DontShowAgainOnClick();
    void CloseButtonOnClick();

private:
    void fillStars(int rate);
};

}  // namespace orchard
