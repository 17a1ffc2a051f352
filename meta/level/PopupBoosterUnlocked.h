#pragma once

#include <array>

#include "meta/popups/UIPopup.h"
#include "specials/BoosterManager.h"

namespace orchard {

class GameObject;
class UIImage;
class UIText;

// The news after the win that unlocks a booster: the booster's picture,
// name and what it does. Closing it goes on to the win dialog; the unlock
// itself gives no boosters.
class PopupBoosterUnlocked : public UIPopup {
public:
    // Pictures by BoosterType − 1: hammer, horizontal, vertical.
    static constexpr std::array<const char*, 3> m_sprDemos = {"Items/Red", "Items/Blue_StripedH",
                                                              "Items/Green_StripedV"};
    static constexpr std::array<const char*, 3> m_sprIcons = {"Economy/Hammer", "Economy/RowRocket",
                                                              "Economy/ColumnRocket"};
    static constexpr std::array<const char*, 3> m_strTitles = {"Hammer", "Row Rocket",
                                                               "Column Rocket"};
    static constexpr std::array<const char*, 3> m_strDescriptions = {
        "Smash any one piece on the board!", "Clear a whole row of pieces!",
        "Clear a whole column of pieces!"};
    // Pictures by BeginBoosterType − 1: striped, wrapped, bomb.
    static constexpr std::array<const char*, 3> m_sprBeginBooster = {
        "Items/Red_StripedH", "Items/Blue_Wrapped", "Items/ColorBomb"};
    static constexpr std::array<const char*, 3> m_strBeginTitles = {"Striped Fruit",
                                                                    "Wrapped Fruit", "Color Bomb"};

    // 0: the in-play booster's view, 1: the begin booster's.
    std::array<GameObject*, 2> m_objBooster{};
    UIImage* m_imgDemo = nullptr;
    UIImage* m_imgIcon = nullptr;
    UIText* m_txtTitle = nullptr;
    UIText* m_txtDescription = nullptr;
    UIImage* m_imgBeginBooster = nullptr;
    UIText* m_txtBeginTitle = nullptr;

    void Setup(BoosterManager::BoosterType type);
    void Setup(BeginBoosterType type);
    void OnButtonClose();

private:
    void showView(int view);
};

}  // namespace orchard
