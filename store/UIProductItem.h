#pragma once

#include <any>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "store/IAPProductData.h"

namespace orchard {

class ShopPopup;
class UIButton;
class UIText;

// One product of the shop dialog: what it carries and the store's price,
// bought with its button.
class UIProductItem : public Component {
public:
    PRODUCT_ID ID = PRODUCT_ID::NONE;
    UIButton* m_btnBuy = nullptr;
    UIText* m_txtPrice = nullptr;
    // What the product carries; an item shows only some of them.
    UIText* m_txtCoin = nullptr;
    UIText* m_txtBeginBooster = nullptr;
    UIText* m_txtBooster = nullptr;
    UIText* m_txtUnlimtedLife = nullptr;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnButtonPurchase();
    // The dialog closes on the tap too; the texts show the product's lines.
    void Setup(ShopPopup& shopPopup, const IAPProductData& productData);
    void UpdatePrice(const std::any& sender);

private:
    void listenToBuyButton();
    void onTap();

    Ref<ShopPopup> m_shopPopup;
};

}  // namespace orchard
