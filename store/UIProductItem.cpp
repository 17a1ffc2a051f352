/*
 * Fills one product's row and turns a tap on it into a purchase. Setup hands over the dialog and
 * the reward lines, while the price comes apart from them out of ShopManager: at once when the
 * shop is already initialized, otherwise with the IAPProductUpdate event, which is heard only
 * between OnEnable and OnDisable. A tap buys first and then tells the dialog. Nothing here assigns
 * ID, so it has to be set before a price or a purchase is asked for.
 */
#include "store/UIProductItem.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIText.h"
#include "social/EventDispatcher.h"
#include "store/ShopManager.h"
#include "store/ShopPopup.h"

namespace orchard {

namespace {

// A label the item does not have is null, and its value is then dropped.
void setText(UIText* text, const std::string& value) {
    if (text) {
        text->text = value;
    }
}

}  // namespace

void UIProductItem::Start() {
    listenToBuyButton();
}

// Setup and Start both come here; the handler is assigned, not added, so one tap still runs onTap
// once.
void UIProductItem::listenToBuyButton() {
    if (m_btnBuy) {
        m_btnBuy->onClick = [this] { onTap(); };
    }
}

void UIProductItem::OnEnable() {
    EventDispatcherExtension::RegisterListener(*this, EventID::IAPProductUpdate,
                                               &UIProductItem::UpdatePrice);
    // The update may have gone out before this item was listening, so the price is also fetched
    // here.
    if (ShopManager* shop = ShopManager::Instance(); shop && shop->IsInitialized()) {
        UpdatePrice({});
    }
}

void UIProductItem::OnDisable() {
    // At the end of the app the bus may be gone already.
    if (auto* bus = EventDispatcher::Existing()) {
        bus->RemoveListener(EventID::IAPProductUpdate, *this, &UIProductItem::UpdatePrice);
    }
}

void UIProductItem::onTap() {
    // A second tap while the dialog slides away would buy twice.
    ShopPopup* shopPopup = m_shopPopup.get();
    // Without a dialog there is no closing to wait for, and the tap goes straight to the purchase.
    if (shopPopup && shopPopup->IsClosing()) {
        return;
    }
    OnButtonPurchase();
    if (shopPopup) {
        shopPopup->OnButtonBuyIAP();
    }
}

void UIProductItem::OnButtonPurchase() {
    if (ShopManager* shop = ShopManager::Instance()) {
        shop->BuyProductID(ID);
    }
}

void UIProductItem::Setup(ShopPopup& shopPopup, const IAPProductData& productData) {
    m_shopPopup = Ref<ShopPopup>(&shopPopup);
    // An item the dialog hides at once starts only when shown.
    listenToBuyButton();
    for (const IAPProductRewardedItem& line : productData.ListRewarded) {
        const std::string value = std::to_string(line.Value);
        switch (line.ItemType) {
            case IAPItemType::Coin:
                setText(m_txtCoin, value);
                break;
            case IAPItemType::UnlimitedLife:
                // Hours end in "h" and boosters begin with "x": a value of 2 gives "2h" here and
                // "x2" below. A second line of the same type overwrites the first.
                setText(m_txtUnlimtedLife, value + "h");
                break;
            case IAPItemType::BeginBoosterAll:
                setText(m_txtBeginBooster, "x" + value);
                break;
            case IAPItemType::BoosterAll:
                setText(m_txtBooster, "x" + value);
                break;
            // These lines have no label in the item and leave its texts as they are.
            case IAPItemType::Life:
            case IAPItemType::None:
                break;
        }
    }
    if (ShopManager* shop = ShopManager::Instance(); shop && shop->IsInitialized()) {
        UpdatePrice({});
    }
}

void UIProductItem::UpdatePrice(const std::any& /*sender*/) {
    // The template enables the item before it builds the text.
    if (!m_txtPrice) {
        return;
    }
    if (ShopManager* shop = ShopManager::Instance()) {
        m_txtPrice->text = shop->GetProductPrice(ID);
    }
}

}  // namespace orchard
