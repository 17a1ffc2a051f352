#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orchard {

// The device's in-app purchasing service as the game calls it: connect with
// the products the game sells, read a product's localised price, buy one.
// Answers come later, on the main thread. By default the game calls a
// LocalInAppStore, a sandbox store that sells from a local price list.
class InAppStore {
public:
    struct Product {
        std::string id;
        // The price as the store shows it to the player ("$1.99").
        std::string localizedPriceString;
        bool availableToPurchase = true;
    };
    enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable };
    enum class PurchaseFailureReason {
        PurchasingUnavailable,
        ProductUnavailable,
        UserCancelled,
        PaymentDeclined,
        Unknown,
    };
    // Exactly one of the two comes for each Initialize.
    struct InitializeCallbacks {
        std::function<void()> onInitialized;
        std::function<void(InitializationFailureReason)> onFailed;
    };
    // Exactly one of the two comes for each Purchase.
    struct PurchaseCallbacks {
        std::function<void(const Product&)> onPurchased;
        std::function<void(const std::string& productId, PurchaseFailureReason)> onFailed;
    };

    virtual ~InAppStore() = default;

    // The installed store, or the process's LocalInAppStore when none is.
    static InAppStore& Current();
    // nullptr goes back to the LocalInAppStore. The caller keeps `store`
    // alive while it is installed.
    static void Install(InAppStore* store);

    // Registers the products (consumables) by store identifier and connects.
    virtual void Initialize(const std::vector<std::string>& productIds,
                            InitializeCallbacks callbacks) = 0;
    virtual bool IsInitialized() const = 0;
    // A registered product the store knows; nothing before the store is
    // initialised or for an identifier it does not sell.
    virtual std::optional<Product> GetProduct(const std::string& productId) const = 0;
    // Buys one of a product; the purchase is consumed when it completes.
    virtual void Purchase(const std::string& productId, PurchaseCallbacks callbacks) = 0;

    static const char* ReasonName(InitializationFailureReason reason);
    static const char* ReasonName(PurchaseFailureReason reason);
};

// A sandbox store on the device: it sells the products of its price list
// (the resource "Data/StoreListing": {"Products": [{"Id": …, "Price": …}]})
// that the game registers. It connects on the next frame and completes a
// purchase after a short delay of game time, as a store's sandbox does.
// Tests can make it refuse to connect or fail purchases.
class LocalInAppStore : public InAppStore {
public:
    static constexpr const char* LISTING_PATH = "Data/StoreListing";
    static constexpr float PURCHASE_SECONDS = 0.5f;

    void Initialize(const std::vector<std::string>& productIds,
                    InitializeCallbacks callbacks) override;
    bool IsInitialized() const override { return m_initialized; }
    std::optional<Product> GetProduct(const std::string& productId) const override;
    void Purchase(const std::string& productId, PurchaseCallbacks callbacks) override;

    // The store identifiers and prices it sells; read from LISTING_PATH on
    // the first Initialize unless set before.
    void setListing(std::map<std::string, std::string> prices);
    // Why every later purchase fails; nothing: purchases succeed.
    void setPurchaseFailure(std::optional<PurchaseFailureReason> reason) {
        m_purchaseFailure = reason;
    }
    // Why the next connections fail; nothing: they succeed.
    void setInitializeFailure(std::optional<InitializationFailureReason> reason) {
        m_initializeFailure = reason;
    }
    // Back to a store that has never connected, with no listing.
    void reset();
    int purchasesStarted() const { return m_purchasesStarted; }

private:
    void loadListing();

    std::optional<std::map<std::string, std::string>> m_listing;
    std::vector<std::string> m_registered;
    bool m_initialized = false;
    std::optional<PurchaseFailureReason> m_purchaseFailure;
    std::optional<InitializationFailureReason> m_initializeFailure;
    int m_purchasesStarted = 0;
};

}  // namespace orchard
