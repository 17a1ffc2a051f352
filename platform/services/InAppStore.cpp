/*
 * Picks the store the game talks to and runs the sandbox store, which sells from a text price
 * list. Initialize loads the list if none is set, remembers the registered identifiers and queues
 * its answer on the Dispatcher; GetProduct finds nothing until such an answer has succeeded.
 * Purchase settles its outcome at once and leaves the Scheduler to report it after
 * PURCHASE_SECONDS. Both outcomes are fixed at the call, so a failure setting changed while an
 * answer is pending affects only later calls.
 */
#include "platform/services/InAppStore.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/engine/Dispatcher.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scheduler.h"

namespace orchard {

namespace {

InAppStore* g_installed = nullptr;

// Built on the first call, so the sandbox store does not exist until something asks for it while
// nothing is installed.
LocalInAppStore& local() {
    static LocalInAppStore store;
    return store;
}

}  // namespace

InAppStore& InAppStore::Current() {
    return g_installed ? *g_installed : local();
}

void InAppStore::Install(InAppStore* store) {
    g_installed = store;
}

const char* InAppStore::ReasonName(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable:
            return "NoProductsAvailable";
    }
    return "Unknown";
}

const char* InAppStore::ReasonName(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailureReason::Unknown:
            // Leaves the switch to share the final return with values outside the enumeration.
            break;
    }
    return "Unknown";
}

void LocalInAppStore::setListing(std::map<std::string, std::string> prices) {
    m_listing = std::move(prices);
}

void LocalInAppStore::reset() {
    *this = LocalInAppStore();
}

void LocalInAppStore::loadListing() {
    // The empty list goes in before any check, so m_listing holds a value even when the resource
    // is missing or malformed. Initialize can then dereference it without a test and does not read
    // the resource again.
    m_listing.emplace();
    const auto text = Resources::LoadText(LISTING_PATH);
    if (!text) {
        Log::Warning(std::string("[STORE] no price list at ") + LISTING_PATH +
                     "; the local store sells nothing");
        return;
    }
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so ends in the error below.
    const nlohmann::json listing = nlohmann::json::parse(*text, nullptr, false);
    const auto products = listing.is_object() ? listing.find("Products") : listing.end();
    if (!listing.is_object() || products == listing.end() || !products->is_array()) {
        Log::Error(std::string(LISTING_PATH) +
                   ": Products: a list of {\"Id\", \"Price\"} expected");
        return;
    }
    for (std::size_t i = 0; i < products->size(); ++i) {
        const nlohmann::json& product = (*products)[i];
        // A bad entry is dropped on its own and the others still sell. When an Id is repeated, the
        // last price wins.
        if (!product.is_object() || !product.contains("Id") || !product["Id"].is_string() ||
            !product.contains("Price") || !product["Price"].is_string()) {
            Log::Error(std::string(LISTING_PATH) + ": Products[" + std::to_string(i) +
                       "]: a text Id and a text Price expected; left out");
            continue;
        }
        (*m_listing)[product["Id"].get<std::string>()] = product["Price"].get<std::string>();
    }
}

void LocalInAppStore::Initialize(const std::vector<std::string>& productIds,
                                 InitializeCallbacks callbacks) {
    if (!m_listing) {
        loadListing();
    }
    // Replaces the earlier registration instead of adding to it.
    m_registered = productIds;
    const auto failure = m_initializeFailure;
    // One match is enough to connect: with "a" and "b" registered and only "a" listed, the store
    // connects and GetProduct("b") finds nothing.
    const bool anySold =
        std::any_of(productIds.begin(), productIds.end(),
                    [this](const std::string& id) { return m_listing->contains(id); });
    Dispatcher::Current().Enqueue([this, failure, anySold, callbacks = std::move(callbacks)] {
        // A configured failure takes precedence; NoProductsAvailable is reported only when none
        // was set.
        if (failure || !anySold) {
            if (callbacks.onFailed) {
                callbacks.onFailed(
                    failure.value_or(InitializationFailureReason::NoProductsAvailable));
            }
            return;
        }
        // Set before the callback, so onInitialized can already read products. A failed connection
        // leaves the flag as it was.
        m_initialized = true;
        if (callbacks.onInitialized) {
            callbacks.onInitialized();
        }
    });
}

std::optional<InAppStore::Product> LocalInAppStore::GetProduct(const std::string& productId) const {
    if (!m_initialized || !m_listing ||
        std::find(m_registered.begin(), m_registered.end(), productId) == m_registered.end()) {
        return std::nullopt;
    }
    const auto price = m_listing->find(productId);
    if (price == m_listing->end()) {
        return std::nullopt;
    }
    return Product{productId, price->second, true};
}

void LocalInAppStore::Purchase(const std::string& productId, PurchaseCallbacks callbacks) {
    // Counted before any check, so refused purchases are included.
    ++m_purchasesStarted;
    // The configured failure is only the starting point: a missing connection or product overrides
    // it. With UserCancelled set, a connected store still answers ProductUnavailable for an
    // unlisted identifier.
    std::optional<PurchaseFailureReason> failure = m_purchaseFailure;
    std::optional<Product> product = GetProduct(productId);
    if (!m_initialized) {
        failure = PurchaseFailureReason::PurchasingUnavailable;
    } else if (!product) {
        failure = PurchaseFailureReason::ProductUnavailable;
    }
    Log::Info("[STORE] sandbox purchase of " + productId + " started");
    // The task holds copies of the product and the failure, so a listing replaced during the delay
    // does not change the price reported.
    Scheduler::Current().invoke(
        [productId, failure, product, callbacks = std::move(callbacks)] {
            if (failure) {
                Log::Info(std::string("[STORE] sandbox purchase of ") + productId +
                          " failed: " + ReasonName(*failure));
                if (callbacks.onFailed) {
                    callbacks.onFailed(productId, *failure);
                }
                return;
            }
            if (callbacks.onPurchased) {
                // The product is present here, because a missing one has set a failure above.
                callbacks.onPurchased(*product);
            }
        },
        PURCHASE_SECONDS, nullptr);
}

}  // namespace orchard
