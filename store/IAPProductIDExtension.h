#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orchard {

// The products the game sells.
enum class PRODUCT_ID : int {
    NONE = 0,
    BASIC_COIN_1 = 1,
    BASIC_COIN_2 = 2,
    BASIC_COIN_3 = 3,
    BASIC_COIN_4 = 4,
    BASIC_COIN_5 = 5,
    BASIC_COIN_6 = 6,
    PIGGY_BANK = 7,
    PACK_1 = 8,
    PACK_2 = 9,
    PACK_3 = 10,
    PACK_4 = 11,
    PACK_5 = 12,
    PACK_6 = 13,
};

// The store identifiers of the products, indexed by PRODUCT_ID: the
// package name followed by a fixed suffix.
struct IAPProductIDExtension {
    static const std::vector<std::string>& ProductNames();
    static std::string GetProductName(PRODUCT_ID id);
    // NONE for "none" and for an identifier not in the list.
    static PRODUCT_ID GetProductID(std::string_view productName);
    static bool IsValidProduct(std::string_view productName);
    // The enumerator's name ("PIGGY_BANK").
    static const char* EnumName(PRODUCT_ID id);
};

}  // namespace orchard
