/*
 * Checks the mapping between store identifiers and PRODUCT_ID values in both directions, and the
 * reading of the JSON product table. An identifier that is not known maps to NONE instead of
 * raising an error. The table reader drops broken entries, keeps the others and describes each
 * fault in a vector the caller passes in; a document of the wrong shape gives no table at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/IAPProductData.h"
#include "store/IAPProductIDExtension.h"

namespace orchard {
namespace {

TEST(IAPProductIDExtensionTest, IdentifiersAreThePackageNameAndASuffixAndUnknownOnesAreNone) {
    EXPECT_EQ(IAPProductIDExtension::GetProductName(PRODUCT_ID::NONE), "none");
    // Coin products end in a bare digit, while the piggy bank and the packs add a dot before their
    // suffix.
    EXPECT_EQ(IAPProductIDExtension::GetProductName(PRODUCT_ID::BASIC_COIN_3),
              "com.orchard.fruitpuzzle3");
    EXPECT_EQ(IAPProductIDExtension::GetProductName(PRODUCT_ID::PIGGY_BANK),
              "com.orchard.fruitpuzzle.piggybank");
    EXPECT_EQ(IAPProductIDExtension::GetProductName(PRODUCT_ID::PACK_6),
              "com.orchard.fruitpuzzle.pack6");
    // NONE is the answer both for its own name and for foreign or empty identifiers, so a caller
    // cannot tell these apart by the result.
    const std::pair<const char*, PRODUCT_ID> lookups[] = {
        {"com.orchard.fruitpuzzle.pack2", PRODUCT_ID::PACK_2},
        {"com.orchard.fruitpuzzle.piggybank", PRODUCT_ID::PIGGY_BANK},
        {"none", PRODUCT_ID::NONE},
        {"com.other.game.pack2", PRODUCT_ID::NONE},
        {"", PRODUCT_ID::NONE},
    };
    for (const auto& [name, id] : lookups) {
        SCOPED_TRACE(name);
        EXPECT_EQ(IAPProductIDExtension::GetProductID(name), id);
    }
    EXPECT_TRUE(IAPProductIDExtension::IsValidProduct("com.orchard.fruitpuzzle1"));
    EXPECT_FALSE(IAPProductIDExtension::IsValidProduct("com.other.game1"));
    EXPECT_FALSE(IAPProductIDExtension::IsValidProduct(""));
    EXPECT_STREQ(IAPProductIDExtension::EnumName(PRODUCT_ID::PACK_2), "PACK_2");
}

TEST(IAPProductDataTest, TheTableKeepsGoodEntriesAndNamesEachBrokenOne) {
    // Entries 0 and 1 are good, and an empty reward list is allowed. Entry 2 has an unknown ID,
    // entry 3 an unknown ItemType, and entry 4 text where a number belongs.
    std::vector<std::string> faults;
    const auto table = IAPProductDataList::FromJson(R"({"ListProductData":[
        {"ID":9,"ListRewarded":[{"ItemType":1,"Value":500},{"ItemType":4,"Value":2}]},
        {"ID":7,"ListRewarded":[]},
        {"ID":99,"ListRewarded":[]},
        {"ID":2,"ListRewarded":[{"ItemType":8,"Value":1}]},
        {"ID":3,"ListRewarded":[{"ItemType":1,"Value":"lots"}]}]})",
                                                    faults);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->ListProductData.size(), 2u);
    EXPECT_EQ(table->ListProductData[0].ID, PRODUCT_ID::PACK_2);
    ASSERT_EQ(table->ListProductData[0].ListRewarded.size(), 2u);
    EXPECT_EQ(table->ListProductData[0].ListRewarded[1].ItemType, IAPItemType::BeginBoosterAll);
    EXPECT_EQ(table->ListProductData[0].ListRewarded[1].Value, 2);
    EXPECT_EQ(table->ListProductData[1].ID, PRODUCT_ID::PIGGY_BANK);
    ASSERT_EQ(faults.size(), 3u);
    // rfind with position 0 matches only at the start, which fixes the location and leaves the
    // rest of the message free. The index counts entries in the JSON, not in the kept table.
    EXPECT_EQ(faults[0].rfind("ListProductData[2]: ID:", 0), 0u) << faults[0];
    EXPECT_EQ(faults[1].rfind("ListProductData[3]: ListRewarded[0]:", 0), 0u) << faults[1];
    EXPECT_EQ(faults[2].rfind("ListProductData[4]: ListRewarded[0]:", 0), 0u) << faults[2];

    // Emptied first because the whole vector is compared below.
    faults.clear();
    EXPECT_FALSE(IAPProductDataList::FromJson("[1,2]", faults));
    EXPECT_EQ(faults, std::vector<std::string>{"ListProductData: a list of products expected"});
}

}  // namespace
}  // namespace orchard
