#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/SaveStore.h"
#include "platform/services/Cloud.h"
#include "platform/services/SocialNetwork.h"

namespace orchard {

// One profile of the local social directory.
struct LocalProfile {
    std::string id;
    std::string name;
};

// The local directory as the sign-in sheet sees it: the profiles of this
// computer and who is friends with whom. Main thread, answered at once.
class LocalProfileDirectory {
public:
    virtual ~LocalProfileDirectory() = default;
    virtual std::vector<LocalProfile> Profiles() = 0;
    // A new profile named `name` (trimmed; 1 to 24 characters, unique without
    // regard to case); nothing, with the reason in `error`, when refused.
    virtual std::optional<LocalProfile> CreateProfile(const std::string& name,
                                                      std::string& error) = 0;
    virtual std::vector<LocalProfile> FriendsOf(const std::string& profileId) = 0;
    // Makes two profiles friends (both ways) or not; false when either is
    // unknown or they are the same profile.
    virtual bool SetFriends(const std::string& a, const std::string& b, bool friends) = 0;
};

// The dialogs of the local social network, which the game draws over
// itself. Each answers once, on the main thread.
struct LocalSocialDialogs {
    // The sign-in sheet: the chosen profile's id, or nothing when the player
    // closed it.
    std::function<void(LocalProfileDirectory& directory, const std::string& currentProfileId,
                       std::function<void(std::optional<std::string> profileId)> done)>
        signIn;
    // The recipient picker of a request sent to nobody in particular: the
    // chosen friends' ids (none: the player cancelled).
    std::function<void(const SocialNetwork::AppRequestContent& content,
                       std::vector<LocalProfile> friends,
                       std::function<void(std::vector<std::string> chosen)> done)>
        pickRecipients;
};

// The social network and the cloud kept on this computer, in one SQLite
// database in a folder of their own shared by every player profile of the
// computer (each save folder remembers which profile it is logged in as).
// Requests are answered on the services' own thread after a delay, as the
// real services answer; social answers are handed to the main thread, cloud
// answers come on the services' thread.
class LocalServices {
public:
    static constexpr const char* kFileName = "services.db";
    // How long an answer takes by default, in seconds.
    static constexpr double kDefaultLatency = 0.25;

    // Opens the folder's database (created when missing); an empty folder
    // keeps everything in memory for this run. Nothing, with the reason in
    // `error`, when the folder cannot be used.
    static std::unique_ptr<LocalServices> Open(const std::filesystem::path& directory,
                                               std::string& error);
    virtual ~LocalServices() = default;

    virtual SocialNetwork& social() = 0;
    virtual CloudAuth& auth() = 0;
    virtual CloudDatabase& database() = 0;
    virtual LocalProfileDirectory& directory() = 0;

    // The dialogs the social network shows; without them a login fails with
    // a clear error.
    virtual void setDialogs(LocalSocialDialogs dialogs) = 0;
    // How a save folder's remembered login (its token is a secret) is sealed
    // in its save store: the game passes its own save settings. Until then
    // it is sealed under an empty password.
    virtual void setSaveSettings(const SaveSettings& settings) = 0;
    // Seconds each answer takes (0: the next frame).
    virtual void setLatency(double seconds) = 0;
    // Blocks until every request made so far has been answered (social
    // answers queued on the Dispatcher): a replay waits on it before each
    // frame, so a script sees answers at the same frame on every run.
    virtual void WaitIdle() = 0;
};

}  // namespace orchard
