/*
 * Sells one package of a begin booster for coins and builds the dialog that offers it. The text
 * form of Show turns its parameter into a booster type and hands it to the typed Show, which keeps
 * it in m_type and fills in picture, texts and price. Cost, stock and analytics label of a
 * purchase then all follow m_type. Buying takes the coins, adds the boosters, refreshes the places
 * that show them and closes the dialog; with too few coins it opens the shop popup instead.
 */
#include "meta/economy/PopupBeginBoosterShop.h"

#include <charconv>

#include "ads/AnalyticsEventID.h"
#include "ads/GameAnalyser.h"
#include "meta/level/LevelTargetPopup.h"
#include "meta/map/HeaderBarGroup.h"
#include "meta/popups/DialogKit.h"
#include "meta/popups/PopupManager.h"
#include "meta/popups/UIPopupManager.h"
#include "meta/sound/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TemplateRegistration.h"
#include "platform/render/Sprites.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIImage.h"
#include "platform/render/UIText.h"
#include "state/GameConfig.h"
#include "state/GameManager.h"
#include "state/ResourcePrefab.h"
#include "state/Utility.h"

namespace orchard {

namespace {

// These words go out with the show and buy events, so a changed spelling changes the reported
// data.
const char* typeName(BeginBoosterType type) {
    switch (type) {
        case BeginBoosterType::STRIPED:
            return "STRIPED";
        case BeginBoosterType::WRAPPED:
            return "WRAPPED";
        case BeginBoosterType::BOMB:
            return "BOMB";
        case BeginBoosterType::NONE:
            break;
    }
    return "NONE";
}

void refreshHeaderCoins() {
    // Outside the map scene the header bar is not even looked for.
    if (SceneManager::GetActiveScene() != ResourcePrefab::SceneMap) {
        return;
    }
    if (GameObject* header = Utility::FindHeaderBarGroup()) {
        if (auto* bar = header->GetComponent<HeaderBarGroup>()) {
            bar->UpdateCoinAmount();
        }
    }
}

void refreshLevelTargetPopup() {
    // Each link from the entry to the component can be null, and then there is nothing to refresh;
    // the purchase itself does not depend on it.
    const PopupObject* entry =
        GameManager::Instance()->GetPopupObject(PopupObjectType::LevelTargetPopup);
    PopupManager* manager = entry ? entry->Popup() : nullptr;
    GameObject* root = manager ? manager->Popup.get() : nullptr;
    if (auto* target = root ? root->GetComponent<LevelTargetPopup>() : nullptr) {
        target->RefreshBoosterStatus();
    }
}

}  // namespace

void PopupBeginBoosterShop::Show(const std::string& paramName) {
    int type = 0;
    // The whole text must be a number from 1 to 3. An empty text fails by error, "2x" by end, and
    // "4" by the range.
    const auto [end, error] =
        std::from_chars(paramName.data(), paramName.data() + paramName.size(), type);
    if (error != std::errc() || end != paramName.data() + paramName.size() || type < 1 ||
        type > 3) {
        Log::Error("[BEGIN BOOSTER SHOP] no begin booster \"" + paramName +
                   "\" to sell; the shop stays closed");
        // Popup->Show has not been called at this point, so the popup is removed rather than
        // hidden.
        Popup->Destroy();
        return;
    }
    Show(static_cast<BeginBoosterType>(type));
}

void PopupBeginBoosterShop::Show(BeginBoosterType boosterType) {
    // Set before the rest, because GetCost below reads it.
    m_type = boosterType;
    UpdateUICoin();
    // The type must be one of the three on sale. Their values start at 1 and the tables at 0, so
    // type 1 reads entry 0 and type 3 reads entry 2.
    const auto index = static_cast<std::size_t>(static_cast<int>(boosterType) - 1);
    m_imgBooster->sprite = Sprites::Get(m_sprBoosters[index]);
    m_txtTitle->text = m_strTitles[index];
    m_txtDescription->text = m_txtContentDescription[index];
    m_txtCost->text = std::to_string(GetCost());
    Popup->Show();
    GameAnalyser::Instance()->LogEvent(AnalyticsEventID::BEGIN_BOOSTER_POPUP_SHOW,
                                       typeName(boosterType));
}

int PopupBeginBoosterShop::GetCost() const {
    switch (m_type) {
        case BeginBoosterType::STRIPED:
            return GameConfig::BeginBoosterStrippedCost;
        case BeginBoosterType::BOMB:
            return GameConfig::BeginBoosterBombCost;
        case BeginBoosterType::WRAPPED:
            return GameConfig::BeginBoosterWrappedCost;
        case BeginBoosterType::NONE:
            break;
    }
    // NONE ends here with a price of 0; the three types on sale have returned above.
    return 0;
}

void PopupBeginBoosterShop::OnButtonBuy() {
    PlayButtonClick();
    // Without this, another tap while the dialog is closing would pay for a second package.
    if (IsClosing()) {
        return;
    }
    GameManager& game = *GameManager::Instance();
    const int cost = GetCost();
    // A balance equal to the cost is enough. With less, nothing is taken and this method leaves
    // the dialog open.
    if (game.Coin() < cost) {
        UIPopupManager::Instance()->CreatePopup(ResourcePrefab::ResourceShopPopup);
        return;
    }
    game.setCoin(game.Coin() - cost);
    refreshHeaderCoins();
    AddBooster();
    game.SetSessionID();
    UpdateUICoin();
    HideOnce();
    // Comes after AddBooster, so the refresh runs with the new stock in place.
    refreshLevelTargetPopup();
    GameAnalyser::Instance()->LogEvent(AnalyticsEventID::BEGIN_BOOSTER_POPUP_BUY, typeName(m_type),
                                       static_cast<std::int64_t>(game.PlayingLevel()));
    // A purchase also counts as a close; "buy" tells it apart from the "normal" of OnButtonClose.
    GameAnalyser::Instance()->LogEvent(AnalyticsEventID::BEGIN_BOOSTER_POPUP_CLOSE, "buy");
}

void PopupBeginBoosterShop::AddBooster() {
    GameManager& game = *GameManager::Instance();
    switch (m_type) {
        case BeginBoosterType::STRIPED:
            game.setBeginBoosterStripped(game.BeginBoosterStripped() +
                                         GameConfig::BoosterInPackage);
            break;
        case BeginBoosterType::WRAPPED:
            game.setBeginBoosterWrapped(game.BeginBoosterWrapped() + GameConfig::BoosterInPackage);
            break;
        case BeginBoosterType::BOMB:
            game.setBeginBoosterBomb(game.BeginBoosterBomb() + GameConfig::BoosterInPackage);
            break;
        case BeginBoosterType::NONE:
            // Returns instead of breaking out, so no sound plays when nothing was added.
            return;
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->playBuyBooster();
    }
}

void PopupBeginBoosterShop::UpdateUICoin() {
    // Reads the balance afresh and keeps no copy, so it has to be called after each change, as
    // OnButtonBuy does once it has taken the price.
    m_txtCoin->text = std::to_string(GameManager::Instance()->Coin());
}

void PopupBeginBoosterShop::OnButtonClose() {
    PlayButtonClick();
    // When BeginClosing says no, neither the hide nor the close event follows.
    if (!BeginClosing()) {
        return;
    }
    Popup->Hide();
    GameAnalyser::Instance()->LogEvent(AnalyticsEventID::BEGIN_BOOSTER_POPUP_CLOSE, "normal");
}

namespace {

using namespace DialogKit;

GameObject* buildPopupBeginBoosterShop(Transform* parent) {
    GameObject* root = GameObject::Create("Popup BeginBooster Shop", parent);
    auto* popup = root->AddComponent<PopupBeginBoosterShop>();
    PopupManager* manager = Frame(root, *popup, PopupObjectType::PopupBeginBoosterShop, {600, 800});
    Transform* panel = &manager->transform();
    Ribbon(panel, "Booster Shop", 520, {0, 400});
    CloseButton(panel, {278, 370}, [popup] { popup->OnButtonClose(); });
    // The player's coins, top left of the panel.
    Inset(panel, {200, 64}, {0, 280});
    Icon("UI/Coin", panel, 56, {-70, 280});
    popup->m_txtCoin = Label("Coins", panel, "0", 34, {130, 52}, {25, 280}, kDarkBrown);
    Icon("Economy/Rays", panel, 340, {0, 110});
    // The first picture only fills the place. Show puts in the one for the chosen type, and
    // likewise fills the title, description and price, which start empty.
    popup->m_imgBooster = Icon(PopupBeginBoosterShop::m_sprBoosters[0], panel, 170, {0, 110});
    // Set once from the same constant that AddBooster adds, so the number shown and the number
    // given agree.
    Label("Count", panel, "x" + std::to_string(GameConfig::BoosterInPackage), 44, {100, 56},
          {110, 40}, kDarkBrown)
        ->outline = false;
    popup->m_txtTitle = Label("Title", panel, "", 44, {520, 60}, {0, -40}, kDarkBrown);
    Inset(panel, {520, 110}, {0, -145});
    popup->m_txtDescription = Label("Description", panel, "", 30, {480, 96}, {0, -145});
    UIButton* buy = TextButton("Buy Button", panel, "", ButtonColor::Green, {300, 110}, {0, -290},
                               [popup] { popup->OnButtonBuy(); });
    Icon("UI/Coin", &buy->transform(), 64, {-55, 5});
    // The button's empty caption becomes the price text, moved to x = 35 to leave room for the
    // coin at −55.
    popup->m_txtCost = buy->gameObject().GetComponentsInChildren<UIText>().front();
    popup->m_txtCost->transform().localPosition = {35, 5};
    return root;
}

// Ties the builder to its resource name during static initialisation; the builder itself runs only
// when the template is used.
const TemplateRegistration kPopupBeginBoosterShop{ResourcePrefab::ResourcePopupBeginBoosterShop,
                                                  buildPopupBeginBoosterShop};

}  // namespace

}  // namespace orchard
