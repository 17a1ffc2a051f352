#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "state/ResourcePrefab.h"

namespace orchard {

class GameObject;
class RectTransform;
class UIText;

// The header bar over the map: the lives with their countdown (its
// LifeManager), the coins with the shop button, and the piggy bank once it
// is enabled, "Full" when it holds all it can.
class HeaderBarGroup : public Component {
public:
    // Where the life and coin panels sit when there is no piggy bank
    // between them, from their own top corners.
    static constexpr float kPanelsApartX = 200.0f;
    static constexpr float kPanelsY = -57.0f;

    Ref<UIText> coinText;
    // The coin picture, where coins paid on the map fly to.
    Ref<GameObject> m_imgCoin;
    Ref<RectTransform> m_transfromCoin;
    Ref<RectTransform> m_transformLife;
    Ref<GameObject> m_objPiggy;
    Ref<UIText> m_txtPiggyBankCoin;
    std::string m_piggyBankPopupTemplate = ResourcePrefab::ResourcePopupPiggyBank;
    Ref<GameObject> m_vfxPiggyBankReady;
    Ref<GameObject> m_objNotiPiggyFull;
    // The note under the lives told by a tap on them while they are full.
    Ref<GameObject> m_objLifeNote;

    // How long the lives-full note stays.
    static constexpr float kLifeNoteSeconds = 1.5f;

    void Start() override;
    void Update() override;

    void UpdateCoinAmount();
    void SetupHeader();
    void SetupPiggyBankStatus();
    void BuyCoinButtonOnClick();
    void OnButtonPiggyBank();
    // The lives bar tapped: the ask-for-life dialog while a life is
    // missing, a short note that they are full otherwise.
    void OnButtonLifePanel();

private:
    int m_shownPiggyCoin = -1;
    DelayedCall m_hideLifeNote;
};

}  // namespace orchard
