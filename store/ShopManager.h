#pragma once

#include <optional>
#include <string>

#include "meta/scenes/EngineSingleton.h"
#include "platform/engine/Routine.h"
#include "platform/services/InAppStore.h"
#include "store/IAPProductData.h"

namespace orchard {

// The long-lived shop service: reads the product table, registers its
// products with the device's store, starts purchases and grants what a
// bought product carries once the store confirms it.
class ShopManager : public EngineSingleton<ShopManager> {
public:
    // How long after the tap the store is asked, so the dialog that asked
    // has slid away first.
    static constexpr float kPurchaseDelaySeconds = 1.0f;

    void Start() override;

    // Once per run: loads the product table.
    void Initialize();
    // Connects with the store, registering every product of the table.
    void InitializePurchasing();
    const IAPProductData* GetProductData(PRODUCT_ID id) const;
    bool IsInitialized() const;
    std::optional<InAppStore::Product> GetProduct(PRODUCT_ID id) const;
    // The store's price text; empty when the store has no such product.
    std::string GetProductPrice(PRODUCT_ID id) const;
    void BuyProductID(PRODUCT_ID id);
    void BuyProductID(const std::string& productID);
    // The connecting note, once the shop dialog has gone.
    void ShowConnectingStorePopup();

    void OnInitialized();
    void OnInitializeFailed(InAppStore::InitializationFailureReason reason);
    void ProcessPurchase(const InAppStore::Product& product);
    void OnPurchaseFailed(const std::string& productID, InAppStore::PurchaseFailureReason reason);
    void PurchaseFailed();
    void OnPurchaseIAPSuccess(PRODUCT_ID productID);

    // Whether a purchase was asked for and the store has not answered yet.
    bool IsAwaitingStore() const { return m_awaitingStore; }

private:
    Routine delayedPurchase(std::string productID);
    Routine connectingStorePopup();
    // The success note, then what shows coins is refreshed.
    Routine HandleUi();
    Routine IEHandleUIPiggy();
    Routine successNote();
    Routine failedNote();
    void grant(const IAPProductData& product);

    IAPProductDataList m_IAPDatas;
    bool m_isInit = false;
    bool m_storeConnected = false;
    bool m_awaitingStore = false;
};

}  // namespace orchard
