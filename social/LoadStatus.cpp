/*
 * Turns a load status into its name and into spaced text for display.
 */
#include "social/LoadStatus.h"

#include <array>
#include <regex>

namespace orchard {

namespace {

// Indexed by the enum's number, so the order must match LoadStatus exactly.
constexpr std::array<std::string_view, 16> kNames = {
    "Initial",
    "FacebookIsNotLoggedIn",
    "FacebookIsLoggedIn",
    "LoadFacebookInfoComplete",
    "LoadFacebookProfileComplete",
    "LoadFacebookAppRequestComplete",
    "LoadFacebookFriendComplete",
    "FirebaseIsLoggedIn",
    "LoadFirebaseSnapShotComplete",
    "LoadFirebaseFriendSnapshotComplete",
    "Complete",
    "CompleteUiHandle",
    "ShowFirebaseSnapshotUiWarning",
    "LoadLocalDatabaseComplete",
    "SaveCloudDatabaseComplete",
    "FacebookLogInError",
};

}  // namespace

std::string_view LoadStatusName(LoadStatus status) {
    // A negative number becomes a huge index and fails the range check too.
    const auto index = static_cast<std::size_t>(status);
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

std::string LoadStatusText(LoadStatus status) {
    // Built once and reused. "LoadFirebaseSnapShotComplete" becomes "Load Firebase Snap Shot
    // Complete".
    static const std::regex kWordBreak("([a-z])([A-Z])");
    return std::regex_replace(std::string(LoadStatusName(status)), kWordBreak, "$1 $2");
}

}  // namespace orchard
