#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "social/RequestType.h"

namespace orchard {

struct Sprite;

// The game's only contact with the social network (SocialNetwork::Current):
// initialising it, the login, the player's name, id and picture, the friends
// who play (with their pictures), the pending app requests, sending and
// deleting requests, and sharing a result. Results go into the GameManager;
// progress is raised on the EventManager, which the LoadManager follows. It
// holds no state of its own; its routines are hosted by the GameManager.
class FacebookWrapper {
public:
    static const std::vector<std::string>& readPermissions();
    static constexpr const char* pictureQuery = "/picture?&width=100&height=100&redirect=false";

    // Called with the picture (or null) and true once its request is over.
    using PictureCallback = std::function<void(std::shared_ptr<Sprite> picture, bool loaded)>;

    static void Init();
    static void OnInitComplete();
    static bool IsLoggedIn();
    static void PromptForLogin(std::function<void()> callback = {});
    static void LogOut(std::function<void()> callback = {});
    static void GetPlayerInfo();
    static void GetPlayerPicture();
    static void FetchPlayerPicture(const std::string& url);
    // A secret: never logged in the clear.
    static std::string ClientToken();
    static std::string UserId();
    static void GetMyFriend();
    static void StartLoadFriendInfoAndPicture(const nlohmann::json& data);
    static void LoadFriendPicture(const std::string& facebookId, PictureCallback callback);
    static void FetchFriendPicture(const std::string& url, PictureCallback callback);
    static void ShareLink(int star, int score);
    static void AppInvite();
    // `to` none: the player picks the friends in the network's dialog.
    static void AppRequest(RequestType type, std::optional<std::vector<std::string>> to);
    static void GetAppRequest(bool silent);
    static void DeleteAppRequest(const std::string& requestId);

    // A social id as the game uses them: a non-empty run of decimal digits.
    // Ids go into graph paths and cloud document names only when they are.
    static bool IsSocialId(const std::string& id);
};

}  // namespace orchard
