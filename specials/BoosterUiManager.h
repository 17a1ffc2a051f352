#pragma once

#include <array>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Sprite.h"
#include "specials/BoosterManager.h"

namespace orchard {

class GameObject;
class UIImage;
class UIText;

// One in-play booster button below the board: its picture (locked or
// not), the badge with the number owned or the "+" badge that sells a
// pack, and the glow shown while its booster is armed.
class BoosterUiManager : public Component {
public:
    // Shown when the player has none of this booster.
    GameObject* BuyItem = nullptr;
    // The badge with the number owned.
    GameObject* NumberBlock = nullptr;
    UIText* NumberText = nullptr;
    BoosterManager::BoosterType Type = BoosterManager::BoosterType::NONE;
    UIImage* m_imgItem = nullptr;
    // [0] the unlocked picture, [1] the locked one.
    std::array<Sprite, 2> m_sprBoosteers;
    // Shown while this booster is armed.
    std::vector<GameObject*> m_vfxBoosterUsing;
    // Unlocked: the button responds.
    bool IsActive = false;

    // Reads the number owned and shows the matching badge; runs once.
    void Init();
    void OnStatusBooster(bool isEnable);
    void OnBoosterUsed(bool isUse);
    // The badges for `count` owned: the number, or the buy badge at 0.
    void ShowCount(int count);

private:
    bool m_isInit = false;
    int m_number = 0;
};

}  // namespace orchard
