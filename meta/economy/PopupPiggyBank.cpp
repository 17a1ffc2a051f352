/*
 * Builds and runs a dialog with two views stacked on one panel, of which each opening shows one.
 * The builders at the bottom fill the component's widget pointers, which both Show methods and the
 * button handlers rely on; UpdatePrice alone has to cope with a missing text. A price is written
 * when the store reports an update, and also on enabling and on opening if the store is ready by
 * then. Pressing buy merely starts the purchase, and OnBought takes the dialog away afterwards.
 */
#include "meta/economy/PopupPiggyBank.h"

#include <string>

#include "ads/AnalyticsEventID.h"
#include "ads/GameAnalyser.h"
#include "meta/popups/DialogKit.h"
#include "meta/popups/PopupManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TemplateRegistration.h"
#include "platform/engine/Tweens.h"
#include "platform/render/Sprites.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIImage.h"
#include "platform/render/UIText.h"
#include "social/EventDispatcher.h"
#include "state/GameConfig.h"
#include "state/GameManager.h"
#include "state/ResourcePrefab.h"
#include "store/ShopManager.h"

namespace orchard {

namespace {

// Where a dialog's panel slides out to, below the screen.
constexpr float kOffScreenY = -2000.0f;

}  // namespace

void PopupPiggyBank::OnEnable() {
    EventDispatcherExtension::RegisterListener(*this, EventID::IAPProductUpdate,
                                               &PopupPiggyBank::UpdatePrice);
    // The store may have sent its update before this listener was registered, so a store that is
    // already initialized is read right away.
    if (ShopManager* shop = ShopManager::Instance(); shop && shop->IsInitialized()) {
        UpdatePrice({});
    }
}

// Undoes OnEnable's registration with the same event, object and method, so a disabled dialog gets
// no price updates.
void PopupPiggyBank::OnDisable() {
    // At the end of the app the bus may be gone already.
    if (auto* bus = EventDispatcher::Existing()) {
        bus->RemoveListener(EventID::IAPProductUpdate, *this, &PopupPiggyBank::UpdatePrice);
    }
}

void PopupPiggyBank::UpdatePrice(const std::any& /*sender*/) {
    // The template enables the component before it builds the text.
    if (!m_txtPiggyPrice) {
        return;
    }
    if (ShopManager* shop = ShopManager::Instance()) {
        m_txtPiggyPrice->text = shop->GetProductPrice(PRODUCT_ID::PIGGY_BANK);
    }
}

// Both conditions must hold for the unlocked view: with the flag set but another scene active, the
// bank itself opens. The flag is read, not reset, here.
void PopupPiggyBank::Show() {
    GameManager& game = *GameManager::Instance();
    Show(game.IsFirstTimeShowPiggyUnlocked &&
         SceneManager::GetActiveScene() == ResourcePrefab::ScenePlay);
}

// Refreshes the bank view on each opening, as coins and price may have changed since the last one.
// For the unlocked view the buy button and status texts keep their old state, because they sit in
// the view just hidden.
void PopupPiggyBank::Show(bool isUnlocked) {
    GameManager& game = *GameManager::Instance();
    m_isUnlocked = isUnlocked;
    m_objDisplay[0]->SetActive(!isUnlocked);
    m_objDisplay[1]->SetActive(isUnlocked);
    std::string parameter = "first_time";
    if (!isUnlocked) {
        const bool canBuy = game.CanBuyPiggyBank();
        m_btnBuy->sprite = Sprites::Get(m_sprButtonBuy[canBuy ? 1 : 0]);
        // Greyed below the minimum, with the status text telling why.
        if (auto* press = m_btnBuy->GetComponent<UIButton>()) {
            press->interactable = canBuy;
        }
        m_objTextDisplayStatus[0]->SetActive(!canBuy);
        m_objTextDisplayStatus[1]->SetActive(canBuy);
        m_vfxPiggyFull->SetActive(canBuy);
        parameter = "normal";
    }
    // OnEnable may have run before the price text existed, so a price the store already had is
    // written again here.
    if (ShopManager* shop = ShopManager::Instance(); shop && shop->IsInitialized()) {
        UpdatePrice({});
    }
    GameAnalyser::Instance()->LogEvent(AnalyticsEventID::POPUP_PIGGY_SHOW, parameter);
    m_txtCoin->text =
        std::to_string(game.PiggyBankCoin()) + " / " + std::to_string(GameConfig::PiggyBankMaxCoin);
    Popup->Show();
}

// Asks CanBuyPiggyBank again instead of relying on the button's state from the last Show. The
// event is logged before the store is called, so it counts tries, not finished purchases.
void PopupPiggyBank::OnButtonBuy() {
    PlayButtonClick();
    if (!GameManager::Instance()->CanBuyPiggyBank()) {
        return;
    }
    GameAnalyser::Instance()->LogEvent(AnalyticsEventID::POPUP_PIGGY_BUY);
    if (ShopManager* shop = ShopManager::Instance()) {
        shop->BuyProductID(PRODUCT_ID::PIGGY_BANK);
    }
}

// BeginClosing guards this and OnBought alike: when it answers false, no second hide or slide
// starts and no close event is logged.
void PopupPiggyBank::OnButtonClose() {
    PlayButtonClick();
    if (!BeginClosing()) {
        return;
    }
    Popup->Hide();
    GameAnalyser::Instance()->LogEvent(AnalyticsEventID::POPUP_PIGGY_CLOSE, "normal");
}

void PopupPiggyBank::OnBought() {
    if (!BeginClosing()) {
        return;
    }
    // The bank's coins are the player's now; the dialog goes with the
    // connecting note rather than come back, stale, after the success note.
    // It stays registered, so what follows its closing waits for the note,
    // and the closing then runs at once: the panel is gone already.
    Popup->Direction = PopupManager::MoveDirection::None;
    tween::LocalMove(Popup->transform(), {0, kOffScreenY}, PopupManager::kSlideSeconds)
        .SetEase(Ease::InBack);
}

namespace {

using namespace DialogKit;

GameObject* buildBankView(PopupPiggyBank& popup, Transform* panel) {
    GameObject* view = Box("Bank", panel, {580, 760});
    Transform* v = &view->transform();
    popup.m_vfxPiggyFull = &Icon("Economy/Rays", v, 440, {0, 170})->gameObject();
    Icon("Economy/Piggy", v, 300, {0, 170})->transform().localScale = {1.0f, 0.875f};
    Inset(v, {300, 76}, {0, -10});
    Icon("UI/Coin", v, 64, {-110, -10});
    popup.m_txtCoin = Label("Coins", v, "0", 40, {200, 60}, {25, -10}, kDarkBrown);
    popup.m_objTextDisplayStatus[0] =
        &Label("Not Ready", v,
               "Win levels to fill your piggy bank!\nBreak it from " +
                   std::to_string(GameConfig::PiggyBankMinCoin) + " coins.",
               30, {520, 100}, {0, -110})
             ->gameObject();
    popup.m_objTextDisplayStatus[1] =
        &Label("Ready", v, "Your piggy bank is ready!\nBreak it to take every coin.", 30,
               {520, 100}, {0, -110}, Color{0.15f, 0.5f, 0.1f, 1.0f})
             ->gameObject();
    // popup is a reference, so the capture refers to the component itself, not to this function's
    // parameter, and stays valid after the builder returns for as long as the component lives.
    UIButton* buy = TextButton("Buy Button", v, "", ButtonColor::Green, {320, 110}, {0, -250},
                               [&popup] { popup.OnButtonBuy(); });
    popup.m_btnBuy = buy->gameObject().GetComponent<UIImage>();
    // The button starts with an empty label that UpdatePrice fills. front() takes the first text
    // it finds, so TextButton has to make one even for an empty string.
    popup.m_txtPiggyPrice = buy->gameObject().GetComponentsInChildren<UIText>().front();
    return view;
}

GameObject* buildUnlockedView(PopupPiggyBank& popup, Transform* panel) {
    GameObject* view = Box("Unlocked", panel, {580, 760});
    Transform* v = &view->transform();
    Icon("Economy/Rays", v, 440, {0, 170});
    Icon("Economy/Piggy", v, 300, {0, 170})->transform().localScale = {1.0f, 0.875f};
    Label("Unlocked Title", v, "Piggy Bank unlocked!", 44, {520, 60}, {0, -10}, kDarkBrown);
    Label("Unlocked Text", v,
          "Every new star you earn drops coins in it.\nBreak it when it is full!", 30, {520, 100},
          {0, -110});
    TextButton("Ok Button", v, "Great!", ButtonColor::Green, {320, 110}, {0, -250},
               [&popup] { popup.OnButtonClose(); });
    return view;
}

GameObject* buildPopupPiggyBank(Transform* parent) {
    GameObject* root = GameObject::Create("Popup Piggy Bank", parent);
    auto* popup = root->AddComponent<PopupPiggyBank>();
    PopupManager* manager = Frame(root, *popup, PopupObjectType::PopupPiggyBank, {620, 860});
    Transform* panel = &manager->transform();
    Ribbon(panel, "Piggy Bank", 520, {0, 430});
    CloseButton(panel, {288, 400}, [popup] { popup->OnButtonClose(); });
    // The indices are the ones Show switches. Both boxes are 580 by 760 in the same place, so one
    // of them has to be off.
    popup->m_objDisplay[0] = buildBankView(*popup, panel);
    popup->m_objDisplay[1] = buildUnlockedView(*popup, panel);
    return root;
}

const TemplateRegistration kPopupPiggyBank{ResourcePrefab::ResourcePopupPiggyBank,
                                           buildPopupPiggyBank};

}  // namespace

}  // namespace orchard
