#pragma once

#include <string>

#include "meta/popups/UIPopup.h"

namespace orchard {

class UIText;

// The offer when the lives run out: a refill for coins, a life for a
// video, or asking friends. Opened from the map's header, the settings,
// the lose dialog and the level's start dialog; where it was opened from
// goes with its analytics.
class AskForLifePopup : public UIPopup {
public:
    static constexpr int RefillLives = 5;

    UIText* RefillTextMesh = nullptr;
    // The video offer's caption, with the lives it gives.
    UIText* videoText = nullptr;

    // Created, it waits for where it was opened from.
    using UIPopup::Show;
    void Show(const std::string& location) override;
    void CloseButtonOnClick();
    void BuyButtonOnClick();
    void AskButtonOnClick();
    void OnButtonAdRewardLife();

    const std::string& location() const { return m_location; }

private:
    std::string m_location;
};

}  // namespace orchard
