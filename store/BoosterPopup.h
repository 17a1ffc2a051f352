#pragma once

#include "meta/popups/UIPopup.h"
#include "specials/BoosterManager.h"

namespace orchard {

class GameObject;
class UIText;

// The offer of a pack of three in-play boosters of one kind for coins,
// opened when the player taps a booster button with none left. Buying
// arms the booster at once; with too few coins the shop opens instead.
class BoosterPopup : public UIPopup {
public:
    BoosterManager::BoosterType Type = BoosterManager::BoosterType::NONE;
    UIText* coinText = nullptr;

    // The price of a pack of `type`; 0 for NONE.
    static int CostOf(BoosterManager::BoosterType type);

    void Show() override;
    void BuyButtonOnClick();
    int GetCost() const { return CostOf(Type); }
    void AddBooster();
    void CloseButtonOnClick();
    // The player's coins, after a purchase here or in the shop.
    void UpdateCoinText();
};

}  // namespace orchard
