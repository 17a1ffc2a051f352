#pragma once

#include "meta/level/LevelGoals.h"
#include "meta/popups/UIPopup.h"

namespace orchard {

class UIText;

// The offer when the moves run out: five more for coins, beside what the
// goals still ask for. Declining, or closing, leads to the lose dialog;
// buying plays on.
class OutOfMovePopup : public UIPopup {
public:
    UIText* coinAmountText = nullptr;
    LevelGoals::Display missing;

    void Show() override;
    void BuyMoveButtonOnClick();
    void UpdateCoinAmount();
    void CloseButtonOnClick();

    bool ShowLosePopup() const override { return m_showLosePopup; }

private:
    bool m_showLosePopup = true;
};

}  // namespace orchard
