#pragma once

namespace orchard {

// The keys of the save library and the product table's resource path.
struct GameDataFilePaths {
    static constexpr const char* OLD_USER_DATA = "data.txt";
    static constexpr const char* USER_DATA = "UserData";
    static constexpr const char* REMOTE_CONFIG_PATH = "RemoteConfigData";
    static constexpr const char* IAP_PRODUCT_DATA = "Data/IAPProductData";
};

}  // namespace orchard
