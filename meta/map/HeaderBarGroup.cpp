/*
 * Keeps the header's coins and piggy bank in step with GameManager and answers taps on its panels.
 * Start places the panels and fills them; Update then compares the amounts each frame, so code
 * that changes them need not tell the bar. The widget references are checked before use, which
 * lets a bar do without some of them.
 */
#include "meta/map/HeaderBarGroup.h"

#include <string>

#include "meta/popups/UIPopupManager.h"
#include "meta/sound/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/render/RectTransform.h"
#include "platform/render/UIText.h"
#include "state/GameConfig.h"
#include "state/GameManager.h"
#include "state/LifeManager.h"

namespace orchard {

void HeaderBarGroup::Start() {
    SetupHeader();
    SetupPiggyBankStatus();
}

void HeaderBarGroup::Update() {
    // Purchases and rewards change the coins from anywhere; the bar follows.
    UpdateCoinAmount();
    // m_shownPiggyCoin holds the amount last drawn, so the bank's label and effects are touched
    // only when it differs, and only while the panel is active.
    if (m_objPiggy && m_objPiggy->activeSelf() &&
        GameManager::Instance()->PiggyBankCoin() != m_shownPiggyCoin) {
        SetupPiggyBankStatus();
    }
}

void HeaderBarGroup::UpdateCoinAmount() {
    if (!coinText) {
        return;
    }
    const std::string coins = std::to_string(GameManager::Instance()->Coin());
    if (coinText->text != coins) {
        coinText->text = coins;
    }
}

void HeaderBarGroup::SetupHeader() {
    const bool piggy = GameManager::Instance()->IsEnablePiggyBank();
    if (m_objPiggy) {
        m_objPiggy->SetActive(piggy);
    }
    // Without the bank, the life panel goes to x = 200 and the coin panel to -200. With it, both
    // keep the places they have.
    if (!piggy) {
        if (m_transformLife) {
            m_transformLife->transform().localPosition = {kPanelsApartX, kPanelsY};
        }
        if (m_transfromCoin) {
            m_transfromCoin->transform().localPosition = {-kPanelsApartX, kPanelsY};
        }
    }
    UpdateCoinAmount();
}

void HeaderBarGroup::SetupPiggyBankStatus() {
    GameManager& game = *GameManager::Instance();
    const int coins = game.PiggyBankCoin();
    m_shownPiggyCoin = coins;
    if (m_vfxPiggyBankReady) {
        m_vfxPiggyBankReady->SetActive(game.CanBuyPiggyBank());
    }
    // An amount above the limit also counts as full, so the label never shows a number past it.
    const bool full = coins >= GameConfig::PiggyBankMaxCoin;
    if (m_objNotiPiggyFull) {
        m_objNotiPiggyFull->SetActive(full);
    }
    if (m_txtPiggyBankCoin) {
        m_txtPiggyBankCoin->text = full ? ResourcePrefab::StringFull : std::to_string(coins);
    }
}

void HeaderBarGroup::BuyCoinButtonOnClick() {
    SoundManager::Instance()->playButtonClick();
    UIPopupManager::Instance()->CreatePopup(ResourcePrefab::ResourceShopPopup);
}

void HeaderBarGroup::OnButtonLifePanel() {
    auto* lives = GetComponent<LifeManager>();
    if (lives && GameManager::Instance()->LifeCount() < GameConfig::MaxLife) {
        lives->AskForLifeButtonOnClick();
        return;
    }
    SoundManager::Instance()->playButtonClick();
    if (!m_objLifeNote) {
        return;
    }
    m_objLifeNote->SetActive(true);
    // Ends the earlier timer, so each tap gives the note its full time. After taps at 0 and 1
    // second it hides at 2.5, where the first timer would have hidden it at 1.5.
    m_hideLifeNote.cancel();
    const Ref<GameObject> note = m_objLifeNote;
    m_hideLifeNote = Invoke(
        [note] {
            if (note) {
                note->SetActive(false);
            }
        },
        kLifeNoteSeconds);
}

void HeaderBarGroup::OnButtonPiggyBank() {
    SoundManager::Instance()->playButtonClick();
    UIPopupManager::Instance()->CreatePopup(m_piggyBankPopupTemplate);
}

}  // namespace orchard
