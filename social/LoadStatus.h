#pragma once

#include <string>
#include <string_view>

namespace orchard {

// How far the login-and-sync sequence has come.
enum class LoadStatus : int {
    Initial = 0,
    FacebookIsNotLoggedIn = 1,
    FacebookIsLoggedIn = 2,
    LoadFacebookInfoComplete = 3,
    LoadFacebookProfileComplete = 4,
    LoadFacebookAppRequestComplete = 5,
    LoadFacebookFriendComplete = 6,
    FirebaseIsLoggedIn = 7,
    LoadFirebaseSnapShotComplete = 8,
    LoadFirebaseFriendSnapshotComplete = 9,
    Complete = 10,
    CompleteUiHandle = 11,
    ShowFirebaseSnapshotUiWarning = 12,
    LoadLocalDatabaseComplete = 13,
    SaveCloudDatabaseComplete = 14,
    FacebookLogInError = 15,
};

// The value's name, as written above ("FacebookIsNotLoggedIn"); empty for
// a number outside the list.
std::string_view LoadStatusName(LoadStatus status);
// The name as the load screen shows it: a space between every lower-case
// letter and a following capital ("Facebook Is Not Logged In").
std::string LoadStatusText(LoadStatus status);

}  // namespace orchard
