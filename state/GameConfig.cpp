/*
 * Fetches the store page addresses from the build settings on each call and keeps no copy.
 */
#include "state/GameConfig.h"

#include "state/BuildSettings.h"

namespace orchard {

std::string GameConfig::GoogleStoreURL() {
    return BuildSettings::Current().GoogleStoreURL;
}

std::string GameConfig::AppleStoreURL() {
    return BuildSettings::Current().AppleStoreURL;
}

}  // namespace orchard
