#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace orchard {

// The social network as the game calls it: an SDK with a login dialog, a
// graph of profiles, friends and app requests, and request and share
// dialogs. Every answer comes once, on the main thread (through the
// Dispatcher), never on the caller's stack. With nothing installed the game
// talks to an OfflineSocialNetwork: no network on this device.
class SocialNetwork {
public:
    enum class GraphMethod { Get, Delete };

    // A login's outcome: `error` is empty when the login did not fail
    // (whether a user is now logged in is IsLoggedIn()); a player who closes
    // the dialog gives no error and no user.
    struct LoginResult {
        std::string error;
    };
    // A graph request's outcome: `error` empty on success, then `result`
    // holds the answer's JSON object.
    struct GraphResult {
        std::string error;
        nlohmann::json result = nlohmann::json::object();

        bool ok() const { return error.empty(); }
    };
    // The logged-in user's credential. The token is a secret: it never goes
    // into the log in the clear.
    struct AccessToken {
        std::string token;
        std::string userId;
    };
    // An app request dialog: `to` none lets the player pick friends.
    struct AppRequestContent {
        std::string message;
        std::optional<std::vector<std::string>> to;
        std::string data;
        std::string title;
    };
    struct ShareLinkContent {
        std::string contentUrl;
        std::string title;
        std::string description;
        std::string pictureUrl;
    };

    virtual ~SocialNetwork() = default;

    // The installed network, or the process's OfflineSocialNetwork.
    static SocialNetwork& Current();
    // nullptr goes back to the OfflineSocialNetwork. The caller keeps
    // `network` alive while it is installed.
    static void Install(SocialNetwork* network);

    virtual bool IsInitialized() = 0;
    // `onInitComplete` comes once the SDK is ready.
    virtual void Init(std::function<void()> onInitComplete) = 0;
    virtual void ActivateApp() = 0;
    virtual bool IsLoggedIn() = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(const LoginResult&)> done) = 0;
    // Immediate: the user is logged out when it returns.
    virtual void LogOut() = 0;
    // `path` as the graph API names it ("/me?fields=id,name", "/me/friends",
    // a request id for a deletion).
    virtual void GraphRequest(const std::string& path, GraphMethod method,
                              std::function<void(const GraphResult&)> done) = 0;
    // `done` says whether anything was sent.
    virtual void AppRequestDialog(const AppRequestContent& content,
                                  std::function<void(bool sent)> done) = 0;
    virtual void ShareLinkDialog(const ShareLinkContent& content,
                                 std::function<void(bool shared)> done) = 0;
    // Nothing when no user is logged in.
    virtual std::optional<AccessToken> CurrentAccessToken() = 0;
    // Downloads a picture address the graph answered; the PNG's bytes, or
    // nothing when it could not be fetched.
    virtual void FetchPicture(const std::string& url,
                              std::function<void(std::optional<std::string> png)> done) = 0;
};

// No social network on this device: ready at once, never logged in; a login
// and every graph request fail with a clear error, dialogs send nothing.
class OfflineSocialNetwork : public SocialNetwork {
public:
    static constexpr const char* kError = "no social network on this device";

    bool IsInitialized() override { return m_initialized; }
    void Init(std::function<void()> onInitComplete) override;
    void ActivateApp() override {}
    bool IsLoggedIn() override { return false; }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const LoginResult&)> done) override;
    void LogOut() override {}
    void GraphRequest(const std::string& path, GraphMethod method,
                      std::function<void(const GraphResult&)> done) override;
    void AppRequestDialog(const AppRequestContent& content,
                          std::function<void(bool sent)> done) override;
    void ShareLinkDialog(const ShareLinkContent& content,
                         std::function<void(bool shared)> done) override;
    std::optional<AccessToken> CurrentAccessToken() override { return std::nullopt; }
    void FetchPicture(const std::string& url,
                      std::function<void(std::optional<std::string> png)> done) override;

private:
    bool m_initialized = false;
};

}  // namespace orchard
