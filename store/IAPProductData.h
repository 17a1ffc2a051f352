#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/IAPProductIDExtension.h"

namespace orchard {

// What one reward line of a product gives.
enum class IAPItemType : int {
    None = 0,
    Coin = 1,
    Life = 2,
    UnlimitedLife = 3,
    BeginBoosterAll = 4,
    BoosterAll = 5,
};

struct IAPProductRewardedItem {
    IAPItemType ItemType = IAPItemType::None;
    int Value = 0;
};

// One product of the table and what it grants.
struct IAPProductData {
    PRODUCT_ID ID = PRODUCT_ID::NONE;
    std::vector<IAPProductRewardedItem> ListRewarded;
};

// The product table: only the products listed are sold.
struct IAPProductDataList {
    std::vector<IAPProductData> ListProductData;

    // Nothing when the text is not a table; faults of single entries are
    // appended to `faults` ("ListProductData[2]: ID: …") and those entries
    // left out.
    static std::optional<IAPProductDataList> FromJson(std::string_view text,
                                                      std::vector<std::string>& faults);
};

}  // namespace orchard
