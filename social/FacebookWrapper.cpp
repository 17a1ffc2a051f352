/*
 * Connects the game to the social network: login, profile, friends, pictures, sharing and life
 * requests. Most calls send a request and return at once; the answer is stored in the GameManager
 * and then announced through EventManager. The handlers for profile, picture address, friends and
 * request list drop an answer that arrives after a logout and report a failed one through
 * loginError. Picture downloads and the friends' list run as routines on the game manager, with
 * one friend loaded at a time.
 */
#include "social/FacebookWrapper.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/engine/Dispatcher.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextureSource.h"
#include "platform/services/SocialNetwork.h"
#include "social/EventManager.h"
#include "social/HandledRequests.h"
#include "state/BuildSettings.h"
#include "state/GameManager.h"

namespace orchard {

namespace {

using json = nlohmann::json;

constexpr const char* kGameName = "Pomelune";

SocialNetwork& network() {
    return SocialNetwork::Current();
}

// A member as text: a string as it stands, a number in decimal (ids may come
// either way); nothing for anything else or a missing member.
std::optional<std::string> textOf(const json& object, const char* key) {
    if (!object.is_object()) {
        return std::nullopt;
    }
    const auto it = object.find(key);
    if (it == object.end()) {
        return std::nullopt;
    }
    if (it->is_string()) {
        return it->get<std::string>();
    }
    // Covers signed and unsigned integers, and dump writes them digit by digit, so 12345678901
    // becomes "12345678901". A fraction such as 1.5 falls through to nothing.
    if (it->is_number_integer()) {
        return it->dump();
    }
    return std::nullopt;
}

// Ids go into graph paths: only letters, digits, '_' and '-' (a social id
// is all digits), so that an answer cannot steer a request elsewhere.
bool isPathSafeId(const std::string& id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        // The cast is needed because isalnum is undefined for negative char values, which bytes
        // outside ASCII can be.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

// The address of a picture answer: {"data": {"url": ...}}.
std::string pictureUrlOf(const json& result) {
    // An answer of any other shape gives an empty string, which both callers take to mean that
    // there is no picture.
    const auto data = result.find("data");
    if (data == result.end()) {
        return {};
    }
    return textOf(*data, "url").value_or(std::string());
}

// The downloaded PNG as a sprite the size of the image; null when the bytes
// are not a PNG.
std::shared_ptr<Sprite> pictureFrom(std::optional<std::string> png, const char* name) {
    if (!png) {
        return nullptr;
    }
    // The size has to be read before the bytes are moved into the source below; it sets both the
    // source's size and the sprite's rect.
    const std::optional<Vec2> size = TextureSource::PngSize(*png);
    if (!size) {
        Log::Warning(std::string("[FACEBOOK] The ") + name + " is not a PNG picture");
        return nullptr;
    }
    auto source = std::make_shared<TextureSource>(std::string(), *size);
    if (!source->LoadImage(std::move(*png), name)) {
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->rect = Rect{0, 0, size->x, size->y};
    sprite->source = std::move(source);
    return sprite;
}

// A download in progress: filled on the main thread by the network's answer.
struct Download {
    // Kept apart from `png` because an answer without a picture must also end the wait.
    bool done = false;
    std::optional<std::string> png;
};

// The address is taken by value since the routine outlives the caller's string. `name` is only a
// pointer, so it has to be a literal or something else that lives as long. `store` is called once
// after the answer, with null when there is no usable picture; loadFriends depends on that to move
// on.
Routine downloadPicture(std::string url, std::function<void(std::shared_ptr<Sprite>)> store,
                        const char* name) {
    // Shared with the network's handler, so an answer that comes after the routine has been
    // stopped still has somewhere to write.
    auto download = std::make_shared<Download>();
    network().FetchPicture(url, [download](std::optional<std::string> png) {
        download->png = std::move(png);
        download->done = true;
    });
    // The frame keeps `download`: the condition only looks at it.
    const Download* waiting = download.get();
    co_await wait::until([waiting] { return waiting->done; });
    store(pictureFrom(std::move(download->png), name));
}

// Routines run on the game manager, which lives for the whole run.
RoutineHandle host(Routine routine) {
    GameManager* game = GameManager::Instance();
    // Without a game manager the routine gets no host and the caller an empty handle.
    return game ? game->StartRoutine(std::move(routine)) : RoutineHandle{};
}

// A failed request of the login. (An answer that comes once the player has
// logged out belongs to a login that is over: its caller drops it.)
void loginError(const std::string& what, const std::string& error) {
    Log::Warning("[FACEBOOK] " + what + " failed: " + error);
    // The event carries no data, so which request failed can be read only in the log.
    EventManager::TriggerEvent(EventManager::EventFecebookLoginError);
}

// A friend being loaded: its picture request's answer marks it loaded.
struct FriendLoad {
    Friend person;
    bool loaded = false;
};

// Refills MyFriends in the order of the answer. It takes its own copy of the list because the
// answer is gone by the time the later friends are reached. Each friend is added only after its
// picture request has ended, so the list grows while the routine runs and is complete when the
// final event is raised.
Routine loadFriends(json data) {
    GameManager* game = GameManager::Instance();
    if (!game) {
        co_return;
    }
    game->MyFriends().clear();
    for (const json& element : data) {
        const std::optional<std::string> id = textOf(element, "id");
        // An entry without an all-digit id is left out, since the id becomes part of the picture
        // request's path.
        if (!id || !FacebookWrapper::IsSocialId(*id)) {
            continue;
        }
        // Shared with the callback: if a newer list stops this routine, a late picture lands in
        // this abandoned record and not in the new list.
        auto load = std::make_shared<FriendLoad>();
        load->person.setFacebookId(*id);
        load->person.setFacebookName(textOf(element, "name").value_or(std::string()));
        FacebookWrapper::LoadFriendPicture(*id, [load](std::shared_ptr<Sprite> picture, bool) {
            if (picture) {
                load->person.setFacebookProfilePicture(std::move(picture));
            }
            // Set with or without a picture; otherwise one friend lacking a picture would hold up
            // everyone after them.
            load->loaded = true;
        });
        const FriendLoad* waiting = load.get();
        co_await wait::until([waiting] { return waiting->loaded; });
        game->MyFriends().push_back(std::move(load->person));
    }
    // Raised once for the whole list, even when it is empty.
    EventManager::TriggerEvent(EventManager::EventLoadFacebookFriendComplete);
}

// The friends' list being loaded: a newer list replaces it.
RoutineHandle& friendsLoading() {
    static RoutineHandle handle;
    return handle;
}

// Reads back what nameOf wrote into a request's data. The match is exact, so "send" is unknown and
// requestsOf skips such a request.
std::optional<RequestType> requestTypeNamed(const std::string& name) {
    if (name == "SEND") {
        return RequestType::SEND;
    }
    if (name == "ASKFOR") {
        return RequestType::ASKFOR;
    }
    return std::nullopt;
}

// These texts travel inside the request to another player's game, so they must stay the same as
// those in requestTypeNamed.
const char* nameOf(RequestType type) {
    return type == RequestType::SEND ? "SEND" : "ASKFOR";
}

// The pending requests of an answer, skipping those of an unknown kind,
// without a sender, or already handled on this save folder.
std::vector<Request> requestsOf(const json& list) {
    std::vector<Request> requests;
    for (const json& element : list) {
        const std::optional<std::string> id = textOf(element, "id");
        const std::optional<std::string> data = textOf(element, "data");
        const std::optional<RequestType> type =
            data ? requestTypeNamed(*data) : std::optional<RequestType>();
        // For an element that is not an object, `from` is only a placeholder; the condition below
        // tests is_object() and end() before it looks inside `from`.
        const auto from = element.is_object() ? element.find("from") : element.end();
        if (!id || !type || !element.is_object() || from == element.end() || !from->is_object() ||
            HandledRequests::Contains(*id)) {
            continue;
        }
        Request request;
        request.setRequestId(*id);
        request.setType(*type);
        // Only a missing `from` object rejects a request. A sender without a name or id is kept
        // with empty text.
        request.setFromName(textOf(*from, "name").value_or(std::string()));
        request.setFromId(textOf(*from, "id").value_or(std::string()));
        requests.push_back(std::move(request));
    }
    return requests;
}

}  // namespace

// The list is static, so the returned reference stays valid.
const std::vector<std::string>& FacebookWrapper::readPermissions() {
    static const std::vector<std::string> permissions{"public_profile"};
    return permissions;
}

// Can be called again, for instance when the app comes back: an initialized network is only
// activated, and the logged-in events are not raised a second time. On the first call
// OnInitComplete does the activating.
void FacebookWrapper::Init() {
    if (network().IsInitialized()) {
        network().ActivateApp();
        return;
    }
    network().Init(&FacebookWrapper::OnInitComplete);
}

// Raises exactly one of the two events, so listeners learn the starting login state without
// asking.
void FacebookWrapper::OnInitComplete() {
    network().ActivateApp();
    EventManager::TriggerEvent(IsLoggedIn() ? EventManager::EventFacebookIsLoggedIn
                                            : EventManager::EventFacebookIsNotLoggedIn);
}

bool FacebookWrapper::IsLoggedIn() {
    return network().IsLoggedIn();
}

void FacebookWrapper::PromptForLogin(std::function<void()> callback) {
    network().LogInWithReadPermissions(
        readPermissions(), [callback = std::move(callback)](const SocialNetwork::LoginResult& r) {
            // The login state decides, not the result's fields. A login that ends logged out with
            // no error text, as a cancelled one may, raises no event and does not run the
            // callback.
            if (IsLoggedIn()) {
                // Listeners are called before the callback, so it runs after they have reacted.
                EventManager::TriggerEvent(EventManager::EventFacebookIsLoggedIn);
                if (callback) {
                    callback();
                }
            } else if (!r.error.empty()) {
                loginError("The login", r.error);
            }
        });
}

// The network is logged out before the event, so listeners react to a finished logout. The
// optional callback runs last.
void FacebookWrapper::LogOut(std::function<void()> callback) {
    network().LogOut();
    EventManager::TriggerEvent(EventManager::EventFacebookIsLoggedOut);
    if (callback) {
        callback();
    }
}

void FacebookWrapper::GetPlayerInfo() {
    network().GraphRequest(
        "/me?fields=id,name", SocialNetwork::GraphMethod::Get,
        [](const SocialNetwork::GraphResult& r) {
            // The player may have logged out while the request was under way; storing the answer
            // would bring the old profile back.
            if (!IsLoggedIn()) {
                return;
            }
            if (!r.ok()) {
                loginError("The player's profile request", r.error);
                return;
            }
            if (GameManager* game = GameManager::Instance()) {
                // A missing name or id leaves the stored value alone, and the event below is
                // raised all the same.
                if (auto name = textOf(r.result, "name")) {
                    game->setFacebookName(std::move(*name));
                }
                if (auto id = textOf(r.result, "id")) {
                    game->setFacebookId(std::move(*id));
                }
            }
            EventManager::TriggerEvent(EventManager::EventLoadFacebookInfoComplete);
        });
}

void FacebookWrapper::GetPlayerPicture() {
    network().GraphRequest(
        std::string("/me") + pictureQuery, SocialNetwork::GraphMethod::Get,
        [](const SocialNetwork::GraphResult& r) {
            if (!IsLoggedIn()) {
                return;
            }
            if (!r.ok()) {
                loginError("The player's picture request", r.error);
                return;
            }
            const std::string url = pictureUrlOf(r.result);
            if (!url.empty()) {
                FetchPlayerPicture(url);
            }
            // Raised once the address has been handled, without waiting for the download started
            // above; the picture itself can reach the GameManager later.
            EventManager::TriggerEvent(EventManager::EventLoadFacebookProfileComplete);
        });
}

void FacebookWrapper::FetchPlayerPicture(const std::string& url) {
    host(downloadPicture(
        url,
        [](std::shared_ptr<Sprite> picture) {
            GameManager* game = GameManager::Instance();
            // A failed download keeps the picture already stored.
            if (game && picture) {
                game->setFacebookProfilePicture(std::move(picture));
            }
        },
        "profile picture"));
}

// Empty when there is no current token. Unlike UserId, it does not ask whether the player is
// logged in.
std::string FacebookWrapper::ClientToken() {
    const auto token = network().CurrentAccessToken();
    return token ? token->token : std::string();
}

std::string FacebookWrapper::UserId() {
    if (!IsLoggedIn()) {
        return {};
    }
    const auto token = network().CurrentAccessToken();
    return token ? token->userId : std::string();
}

void FacebookWrapper::GetMyFriend() {
    network().GraphRequest("/me/friends", SocialNetwork::GraphMethod::Get,
                           [](const SocialNetwork::GraphResult& r) {
                               if (!IsLoggedIn()) {
                                   return;
                               }
                               if (!r.ok()) {
                                   loginError("The friends request", r.error);
                                   return;
                               }
                               const auto data = r.result.find("data");
                               // An answer without a list counts as a failure, so MyFriends keeps
                               // its content; an empty list is valid and clears it.
                               if (data == r.result.end() || !data->is_array()) {
                                   loginError("The friends request", "the answer has no list");
                                   return;
                               }
                               StartLoadFriendInfoAndPicture(*data);
                           });
}

void FacebookWrapper::StartLoadFriendInfoAndPicture(const nlohmann::json& data) {
    // The running routine is stopped first, or both would append to MyFriends and mix two lists.
    friendsLoading().stop();
    // Anything but an array is treated as an empty list, which clears MyFriends and still raises
    // the completion event.
    friendsLoading() = host(loadFriends(data.is_array() ? data : json::array()));
}

void FacebookWrapper::LoadFriendPicture(const std::string& facebookId, PictureCallback callback) {
    if (!FacebookWrapper::IsSocialId(facebookId)) {
        // The callback is queued, not called from inside this function, so the caller has finished
        // its own step before it gets the null picture.
        Dispatcher::Current().Enqueue(
            [callback = std::move(callback)] { callback(nullptr, true); });
        return;
    }
    network().GraphRequest("/" + facebookId + pictureQuery, SocialNetwork::GraphMethod::Get,
                           [callback = std::move(callback)](const SocialNetwork::GraphResult& r) {
                               const std::string url = r.ok() ? pictureUrlOf(r.result) : "";
                               // A friend's failed picture request is not reported through
                               // loginError: the callback gets null and the friend is shown
                               // without a new picture.
                               if (url.empty()) {
                                   callback(nullptr, true);
                                   return;
                               }
                               FetchFriendPicture(url, callback);
                           });
}

void FacebookWrapper::FetchFriendPicture(const std::string& url, PictureCallback callback) {
    host(downloadPicture(
        url,
        [callback = std::move(callback)](std::shared_ptr<Sprite> picture) {
            callback(std::move(picture), true);
        },
        "friend's picture"));
}

// The second argument is ignored. Without a game manager the text names level 0, and the dialog's
// outcome is not used.
void FacebookWrapper::ShareLink(int star, int) {
    const BuildSettings& settings = BuildSettings::Current();
    GameManager* game = GameManager::Instance();
    const int level = game ? game->PlayingLevel() : 0;
    SocialNetwork::ShareLinkContent content;
    content.contentUrl = settings.SharePageURL;
    content.title = "Checkout my score.";
    content.description = "I am on a roll! I earned " + std::to_string(star) +
                          " stars when completing level " + std::to_string(level) + " in " +
                          kGameName + ".";
    content.pictureUrl = settings.SharePictureURL;
    network().ShareLinkDialog(content, [](bool) {});
}

void FacebookWrapper::AppInvite() {}

// Stricter than isPathSafeId: "1234" passes, while "", "12_3" and "-12" do not.
bool FacebookWrapper::IsSocialId(const std::string& id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    });
}

// Opens the request dialog for a life sent or asked for. `to` holds the recipients' ids, such as
// the single friend chosen in FacebookScoreCompare; without it the content names nobody.
void FacebookWrapper::AppRequest(RequestType type, std::optional<std::vector<std::string>> to) {
    GameManager* game = GameManager::Instance();
    const std::string name = game ? game->FacebookName() : std::string();
    SocialNetwork::AppRequestContent content;
    if (type == RequestType::SEND) {
        content.message = name + " has sent you a free life.";
        content.title = "Send life";
    } else {
        content.message = name + " has asked you to send them a free life.";
        content.title = "Ask for life";
    }
    // This is the part the receiving game reads: requestsOf takes the kind from it, not from the
    // message or title.
    content.data = nameOf(type);
    content.to = std::move(to);
    network().AppRequestDialog(content, [](bool) {});
}

// `silent` only selects which of two events announces the result. Login is checked before sending
// and again on the answer, because the player can log out in between.
void FacebookWrapper::GetAppRequest(bool silent) {
    if (!IsLoggedIn()) {
        return;
    }
    network().GraphRequest("/me/apprequests", SocialNetwork::GraphMethod::Get,
                           [silent](const SocialNetwork::GraphResult& r) {
                               if (!IsLoggedIn()) {
                                   return;
                               }
                               if (!r.ok()) {
                                   loginError("The requests' list", r.error);
                                   return;
                               }
                               const auto data = r.result.find("data");
                               GameManager* game = GameManager::Instance();
                               if (game && data != r.result.end() && data->is_array()) {
                                   // Replaces the whole list, so requests that are no longer
                                   // pending disappear. An answer without an array leaves the old
                                   // list in place, and the event is still raised.
                                   game->MyRequests() = requestsOf(*data);
                               }
                               EventManager::TriggerEvent(
                                   silent
                                       ? EventManager::EventLoadFacebookAppRequestComplete
                                       : EventManager::EventLoadFacebookAppRequestCompleteUiUpdate);
                           });
}

void FacebookWrapper::DeleteAppRequest(const std::string& requestId) {
    // The id is used as the request's path. isPathSafeId is the test here and not IsSocialId, so
    // ids such as "12_34" are accepted.
    if (!isPathSafeId(requestId)) {
        Log::Warning("[FACEBOOK] A request id that is not a plain id was not deleted");
        return;
    }
    // The outcome is ignored: a failed delete is neither logged here nor announced by an event.
    network().GraphRequest(requestId, SocialNetwork::GraphMethod::Delete,
                           [](const SocialNetwork::GraphResult&) {});
}

}  // namespace orchard
