/*
 * Translates between product numbers, store identifiers and enumerator names. A product's number
 * is its index in both name lists, so the order of the enum, the names table and the identifier
 * builder must change together.
 */
#include "store/IAPProductIDExtension.h"

#include <algorithm>

#include "state/BuildSettings.h"

namespace orchard {

namespace {

// Indexed by PRODUCT_ID; a new enumerator needs its name at the same position.
constexpr const char* kEnumNames[] = {
    "NONE",         "BASIC_COIN_1", "BASIC_COIN_2", "BASIC_COIN_3", "BASIC_COIN_4",
    "BASIC_COIN_5", "BASIC_COIN_6", "PIGGY_BANK",   "PACK_1",       "PACK_2",
    "PACK_3",       "PACK_4",       "PACK_5",       "PACK_6"};

std::vector<std::string> buildNames() {
    const std::string& package = BuildSettings::Current().PackageName;
    std::vector<std::string> names{"none"};
    for (int k = 1; k <= 6; ++k) {
        names.push_back(package + std::to_string(k));
    }
    // The list runs "none" at 0, the package name with 1 to 6 at indices 1 to 6, the piggy bank at
    // 7 and the packs at 8 to 13. For instance ".pack2" lands at 9, which is PACK_2.
    names.push_back(package + ".piggybank");
    for (int k = 1; k <= 6; ++k) {
        names.push_back(package + ".pack" + std::to_string(k));
    }
    return names;
}

}  // namespace

const std::vector<std::string>& IAPProductIDExtension::ProductNames() {
    // Built on the first call and kept, so the package name is read once.
    static const std::vector<std::string> names = buildNames();
    return names;
}

std::string IAPProductIDExtension::GetProductName(PRODUCT_ID id) {
    // A negative id becomes a huge unsigned index and fails the bound check too, giving an empty
    // string.
    const auto index = static_cast<std::size_t>(id);
    return index < ProductNames().size() ? ProductNames()[index] : std::string();
}

PRODUCT_ID IAPProductIDExtension::GetProductID(std::string_view productName) {
    const auto& names = ProductNames();
    const auto it = std::find(names.begin(), names.end(), productName);
    return it == names.end() ? PRODUCT_ID::NONE
                             : static_cast<PRODUCT_ID>(std::distance(names.begin(), it));
}

// Tells an unknown identifier from "none", which GetProductID both answers with NONE.
bool IAPProductIDExtension::IsValidProduct(std::string_view productName) {
    const auto& names = ProductNames();
    return !productName.empty() &&
           std::find(names.begin(), names.end(), productName) != names.end();
}

const char* IAPProductIDExtension::EnumName(PRODUCT_ID id) {
    const auto index = static_cast<std::size_t>(id);
    return index < std::size(kEnumNames) ? kEnumNames[index] : "NONE";
}

}  // namespace orchard
