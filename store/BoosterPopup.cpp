/*
 * Sells packs of one booster kind for coins, one dialog class serving three kinds that differ only
 * in the Offer handed to the builder. The registrations at the end tie each prefab name to that
 * builder, which sets Type before the dialog is shown; price, owned count, board button and
 * analytics then follow from Type. A purchase takes the coins, raises the owned count, updates the
 * board's button and arms the booster, in that order, and then closes the dialog. The price on the
 * buy button and the price charged both come from CostOf.
 */
#include "store/BoosterPopup.h"

#include <cstdint>
#include <string>

#include "ads/AnalyticsEventID.h"
#include "ads/GameAnalyser.h"
#include "meta/popups/DialogKit.h"
#include "meta/popups/PopupManager.h"
#include "meta/popups/UIPopupManager.h"
#include "meta/sound/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateRegistration.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIText.h"
#include "specials/BoosterUiManager.h"
#include "state/GameConfig.h"
#include "state/GameManager.h"
#include "state/ResourcePrefab.h"
#include "state/Utility.h"

namespace orchard {

namespace {

using Booster = BoosterManager::BoosterType;

// Finds the button on the board that belongs to a booster kind. The result is null for NONE, and
// the caller also copes with a lookup that finds nothing.
GameObject* buttonObjectOf(Booster type) {
    switch (type) {
        case Booster::HAMMER:
            return Utility::FindSingleBoosterUI();
        case Booster::HORIZONTAL:
            return Utility::FindHorizontalBoosterUI();
        case Booster::VERTICAL:
            return Utility::FindVerticalBoosterUI();
        case Booster::NONE:
            break;
    }
    return nullptr;
}

// Arms the booster just bought, as its button would.
void arm(Booster type) {
    // Without a booster manager nothing is armed, but the pack stays owned because AddBooster has
    // already stored the count.
    BoosterManager* boosters = BoosterManager::Instance;
    if (!boosters) {
        return;
    }
    switch (type) {
        case Booster::HAMMER:
            boosters->OnButtonHammer();
            break;
        case Booster::HORIZONTAL:
            boosters->OnButtonHorizontalChange();
            break;
        case Booster::VERTICAL:
            boosters->OnButtonVerticalChange();
            break;
        case Booster::NONE:
            break;
    }
}

}  // namespace

// There is no default case, so a booster type added to the enum costs 0 here until it gets a case
// of its own.
int BoosterPopup::CostOf(BoosterManager::BoosterType type) {
    switch (type) {
        case Booster::HAMMER:
            return GameConfig::SingleBoosterCost;
        case Booster::HORIZONTAL:
            return GameConfig::HorizontalBoosterCost;
        case Booster::VERTICAL:
            return GameConfig::VerticalBoosterCost;
        case Booster::NONE:
            break;
    }
    return 0;
}

void BoosterPopup::Show() {
    Popup->Show();
    // The template builds the label with "0", so the real balance has to be written each time the
    // dialog is shown.
    UpdateCoinText();
    GameAnalyser::Instance()->LogEvent(AnalyticsEventID::BOOSTER_POPUP_SHOW,
                                       std::string(BoosterManager::TypeName(Type)));
}

void BoosterPopup::UpdateCoinText() {
    if (coinText) {
        coinText->text = std::to_string(GameManager::Instance()->Coin());
    }
}

// Only adds the pack and takes no coins; the caller must have charged for it. With a pack of 3, a
// player owning 1 ends up with 4.
void BoosterPopup::AddBooster() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->playBuyBooster();
    }
    BoosterManager::SetOwnedCount(Type,
                                  BoosterManager::OwnedCount(Type) + GameConfig::BoosterInPackage);
}

void BoosterPopup::BuyButtonOnClick() {
    PlayButtonClick();
    // Once it is sliding out the pack is bought: a second tap buys none.
    if (IsClosing() || Type == Booster::NONE) {
        return;
    }
    GameManager& game = *GameManager::Instance();
    const int price = GetCost();
    // A balance equal to the price is enough: 100 coins against a price of 100 passes and leaves
    // 0. When coins are short this dialog stays open behind the shop, and ShopManager refreshes
    // its coin text after a successful purchase there.
    if (game.Coin() < price) {
        UIPopupManager::Instance()->CreatePopup(ResourcePrefab::ResourceShopPopup);
        return;
    }
    // Coins are taken and the pack stored before any display is touched, so a missing board button
    // can't lose the purchase.
    game.setCoin(game.Coin() - price);
    AddBooster();
    game.SetSessionID();
    UpdateCoinText();
    if (GameObject* object = buttonObjectOf(Type)) {
        if (BoosterUiManager* button = object->GetComponent<BoosterUiManager>()) {
            // The count is shown and stored before arming, because a booster button tapped with
            // none left leads back to this offer.
            button->ShowCount(BoosterManager::OwnedCount(Type));
            arm(Type);
        }
    }
    HideOnce();
    GameAnalyser::Instance()->LogEvent(AnalyticsEventID::BOOSTER_BUY,
                                       BoosterManager::TypeName(Type),
                                       static_cast<std::int64_t>(game.PlayingLevel()));
    GameAnalyser::Instance()->LogEvent(AnalyticsEventID::BOOSTER_POPUP_CLOSE, std::string("buy"));
}

void BoosterPopup::CloseButtonOnClick() {
    PlayButtonClick();
    // BeginClosing refuses once the dialog is already closing, so a repeated tap, or one after a
    // purchase, neither hides it again nor logs a second close event.
    if (!BeginClosing()) {
        return;
    }
    Popup->Hide();
    GameAnalyser::Instance()->LogEvent(AnalyticsEventID::BOOSTER_POPUP_CLOSE,
                                       std::string("normal"));
}

namespace {

using namespace DialogKit;

// What sets one booster dialog apart from another. The text members are plain pointers, so they
// must point at strings that outlive the dialog, as the literals below do.
struct Offer {
    const char* root;
    Booster type;
    PopupObjectType kind;
    const char* title;
    const char* picture;
    const char* pitch;
};

GameObject* buildBoosterPopup(Transform* parent, const Offer& offer) {
    GameObject* root = GameObject::Create(offer.root, parent);
    auto* popup = root->AddComponent<BoosterPopup>();
    // Set right after creation because Show, GetCost and the purchase all read it; left at NONE,
    // the buy button would do nothing.
    popup->Type = offer.type;
    PopupManager* manager = Frame(root, *popup, offer.kind, {620, 720});
    Transform* panel = &manager->transform();
    Ribbon(panel, offer.title, 520, {0, 360});
    CloseButton(panel, {288, 330}, [popup] { popup->CloseButtonOnClick(); });

    Inset(panel, {250, 80}, {150, 250});
    Icon("UI/Coin", panel, 70, {60, 252});
    popup->coinText = Label("Coins", panel, "0", 38, {150, 56}, {170, 250}, kDarkBrown);

    Icon(offer.picture, panel, 210, {-40, 80});
    Label("Pack", panel, "x" + std::to_string(GameConfig::BoosterInPackage), 84, {160, 110},
          {150, 60}, Color{0.2f, 0.6f, 0.15f, 1.0f})
        ->outline = true;
    Label("Pitch", panel, offer.pitch, 32, {520, 90}, {0, -90});
    // The price text is fixed when the dialog is built, whereas BuyButtonOnClick asks for the cost
    // again at the tap.
    UIButton* buy = TextButton(
        "Buy Button", panel, "Buy for " + std::to_string(BoosterPopup::CostOf(offer.type)),
        ButtonColor::Orange, {420, 110}, {0, -260}, [popup] { popup->BuyButtonOnClick(); });
    Icon("UI/Coin", &buy->transform(), 56, {172, 4});
    return root;
}

// The offers hold only constants, so they are ready before the registrations below are
// constructed, and the captureless lambdas can refer to them directly.
const Offer kHammer{"Single Booster Popup",
                    Booster::HAMMER,
                    PopupObjectType::SingleBoosterPopup,
                    "Hammer",
                    "UI/BoosterHammer",
                    "Smash any one piece or tile you tap!"};
const Offer kRow{"Horizontal Booster Popup",
                 Booster::HORIZONTAL,
                 PopupObjectType::HorizontalBoosterPopup,
                 "Row Rocket",
                 "UI/BoosterRow",
                 "Clear the whole row of the piece you tap!"};
const Offer kColumn{
    "Vertical Booster Popup", Booster::VERTICAL,  PopupObjectType::VerticalBoosterPopup,
    "Column Rocket",          "UI/BoosterColumn", "Clear the whole column of the piece you tap!"};

const TemplateRegistration kSingleBoosterPopup{
    ResourcePrefab::ResourceSingleBoosterPopup,
    [](Transform* parent) { return buildBoosterPopup(parent, kHammer); }};
const TemplateRegistration kHorizontalBoosterPopup{
    ResourcePrefab::ResourceHorizontalBoosterPopup,
    [](Transform* parent) { return buildBoosterPopup(parent, kRow); }};
const TemplateRegistration kVerticalBoosterPopup{
    ResourcePrefab::ResourceVerticalBoosterPopup,
    [](Transform* parent) { return buildBoosterPopup(parent, kColumn); }};

}  // namespace

}  // namespace orchard
