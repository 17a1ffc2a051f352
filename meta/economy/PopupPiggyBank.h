#pragma once

#include <any>
#include <array>

#include "meta/popups/UIPopup.h"

namespace orchard {

class GameObject;
class UIImage;
class UIText;

// The piggy bank: the coins the player's wins dropped into it, bought out
// with an in-app purchase once it holds enough. Its other view announces
// the bank when a win first unlocks it.
class PopupPiggyBank : public UIPopup {
public:
    // The buy button's pictures: 0 cannot buy yet, 1 can buy.
    static constexpr std::array<const char*, 2> m_sprButtonBuy = {"UI/ButtonBlue",
                                                                  "UI/ButtonGreen"};

    // 0: the bank, 1: the bank just unlocked.
    std::array<GameObject*, 2> m_objDisplay{};
    UIImage* m_btnBuy = nullptr;
    UIText* m_txtPiggyPrice = nullptr;
    UIText* m_txtCoin = nullptr;
    // 0: not yet buyable, 1: buyable.
    std::array<GameObject*, 2> m_objTextDisplayStatus{};
    GameObject* m_vfxPiggyFull = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    // The board's end-of-level opening shows the unlocked view; every
    // other opening the bank itself.
    void Show() override;
    void Show(bool isUnlocked);
    void UpdatePrice(const std::any& sender);
    void OnButtonBuy();
    void OnButtonClose();
    // The store has paid the bank out: the dialog slides away at once and
    // leaves for good once the purchase's note has gone.
    void OnBought();

    bool IsUnlockedView() const { return m_isUnlocked; }

private:
    bool m_isUnlocked = false;
};

}  // namespace orchard
