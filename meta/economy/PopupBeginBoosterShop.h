#pragma once

#include <array>
#include <string>

#include "meta/popups/UIPopup.h"
#include "specials/BoosterManager.h"

namespace orchard {

class GameObject;
class UIImage;
class UIText;

// Three of one begin booster for coins, offered when the player picks a
// begin booster they have none of. Without the coins it opens the shop.
class PopupBeginBoosterShop : public UIPopup {
public:
    // By type − 1: striped, wrapped, bomb.
    static constexpr std::array<const char*, 3> m_sprBoosters = {
        "Items/Red_StripedH", "Items/Blue_Wrapped", "Items/ColorBomb"};
    static constexpr std::array<const char*, 3> m_txtContentDescription = {
        "Start the game with a random Striped Fruit on the board!",
        "Start the game with a Wrapped Fruit on the board!",
        "Start the game with a Color Bomb on the board!"};
    static constexpr std::array<const char*, 3> m_strTitles = {"Striped Fruit", "Wrapped Fruit",
                                                               "Color Bomb"};

    UIText* m_txtCoin = nullptr;
    UIImage* m_imgBooster = nullptr;
    UIText* m_txtTitle = nullptr;
    UIText* m_txtDescription = nullptr;
    UIText* m_txtCost = nullptr;

    // The type as its number ("1" striped, "2" wrapped, "3" bomb).
    void Show(const std::string& paramName) override;
    void Show(BeginBoosterType boosterType);
    int GetCost() const;
    void OnButtonBuy();
    void AddBooster();
    void UpdateUICoin();
    void OnButtonClose();

    BeginBoosterType Type() const { return m_type; }

private:
    BeginBoosterType m_type = BeginBoosterType::NONE;
};

}  // namespace orchard
