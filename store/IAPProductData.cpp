/*
 * Turns the JSON product table into typed products, sorting faults into two grades. A text without
 * a ListProductData array yields no table at all, while a bad entry is reported with its index and
 * skipped, so the others still load.
 */
#include "store/IAPProductData.h"

#include <cstdint>

#include <nlohmann/json.hpp>

namespace orchard {

namespace {

constexpr int kLastProduct = static_cast<int>(PRODUCT_ID::PACK_6);
constexpr int kLastItemType = static_cast<int>(IAPItemType::BoosterAll);

// A number written as 2.0 is not an integer to the JSON library and fails. The comparison is made
// in long long, so a value too large for int is rejected before the callers narrow it.
bool isWholeIn(const nlohmann::json& value, int low, int high) {
    return value.is_number_integer() && value.get<long long>() >= low &&
           value.get<long long>() <= high;
}

}  // namespace

std::optional<IAPProductDataList> IAPProductDataList::FromJson(std::string_view text,
                                                               std::vector<std::string>& faults) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so ends in the fault below.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    const auto list = json.is_object() ? json.find("ListProductData") : json.end();
    if (!json.is_object() || list == json.end() || !list->is_array()) {
        faults.push_back("ListProductData: a list of products expected");
        return std::nullopt;
    }
    IAPProductDataList table;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string where = "ListProductData[" + std::to_string(i) + "]: ";
        const nlohmann::json& entry = (*list)[i];
        if (!entry.is_object() || !entry.contains("ID") ||
            !isWholeIn(entry["ID"], 0, kLastProduct)) {
            faults.push_back(where + "ID: a product number from 0 to " +
                             std::to_string(kLastProduct) + " expected");
            continue;
        }
        IAPProductData product;
        product.ID = static_cast<PRODUCT_ID>(entry["ID"].get<int>());
        const auto rewards = entry.find("ListRewarded");
        // ListRewarded may be absent: the loop below then does not run and the product is kept
        // with no rewards. Present but not an array, it costs the whole entry.
        if (rewards != entry.end() && !rewards->is_array()) {
            faults.push_back(where + "ListRewarded: a list expected");
            continue;
        }
        bool fine = true;
        for (std::size_t k = 0; rewards != entry.end() && k < rewards->size(); ++k) {
            const nlohmann::json& line = (*rewards)[k];
            if (!line.is_object() || !line.contains("ItemType") || !line.contains("Value") ||
                !isWholeIn(line["ItemType"], 0, kLastItemType) ||
                !isWholeIn(line["Value"], INT32_MIN, INT32_MAX)) {
                faults.push_back(where + "ListRewarded[" + std::to_string(k) +
                                 "]: an ItemType from 0 to " + std::to_string(kLastItemType) +
                                 " and a whole Value expected");
                // One bad reward line drops the product, including lines already read, so a
                // product never enters the table with part of its rewards.
                fine = false;
                break;
            }
            product.ListRewarded.push_back(
                {static_cast<IAPItemType>(line["ItemType"].get<int>()), line["Value"].get<int>()});
        }
        if (fine) {
            table.ListProductData.push_back(std::move(product));
        }
    }
    return table;
}

}  // namespace orchard
