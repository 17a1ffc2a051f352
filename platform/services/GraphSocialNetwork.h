#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/HttpClient.h"
#include "platform/services/LocalServices.h"
#include "platform/services/RequestThread.h"
#include "platform/services/ServiceAnswer.h"
#include "platform/services/SocialNetwork.h"

namespace orchard {

class Dispatcher;

// The social network over its published web interfaces: the login for
// devices (the player enters a short code on the network's site, in any
// browser, while the game polls for the token), the graph API for the
// profile, pictures, friends and app requests, and the web dialogs for
// requests and sharing, opened in the system's browser.
//
// The access token is kept sealed in the save store, so a player stays
// logged in across runs; it goes to the graph only in a request header and
// never into the log or an error text. An answer saying the token has
// expired or was revoked (code 190) logs the player out.
//
// Requests run one at a time on the client's own thread; each answer comes
// once, on the main thread, through the Dispatcher of the engine that was
// running when it was asked (which must outlive this client). Answers still
// on their way when the client goes are dropped.
class GraphSocialNetwork : public SocialNetwork {
public:
    struct Settings {
        // "https://graph.facebook.com/v18.0".
        std::string graphApiBase;
        std::string appId;
        std::string clientToken;
        // Where the web dialogs live and where they send the browser after.
        std::string dialogBase = "https://www.facebook.com";
        std::string dialogRedirect = "https://www.facebook.com/connect/login_success.html";
        // The save's password, which seals the token (without one the token
        // lives for this run only).
        std::string sealPassword;
        double timeoutSeconds = 15;
    };
    // What the game draws for the network, on the main thread.
    struct Dialogs {
        // The login code and where to enter it; `cancel` ends the login.
        std::function<void(const std::string& userCode, const std::string& verificationUri,
                           std::function<void()> cancel)>
            showLoginCode;
        // The login ended (a token, the code expired, an error or a cancel).
        std::function<void()> hideLoginCode;
        // Picks the friends of a request sent to nobody in particular (the
        // local network's picker fits); without it the web dialog asks.
        decltype(LocalSocialDialogs::pickRecipients) pickRecipients;
    };

    // The save store key of the sealed token.
    static constexpr const char* kTokenKey = "SocialAccessToken";
    // The graph's error code for a token that has expired or was revoked.
    static constexpr long kExpiredTokenCode = 190;
    // The login-status answers of the device login.
    static constexpr long kLoginPending = 1349174;
    static constexpr long kLoginSlowDown = 1349172;
    static constexpr long kLoginCodeExpired = 1349152;

    explicit GraphSocialNetwork(Settings settings, HttpClient& http = HttpClient::Default());
    ~GraphSocialNetwork() override;

    // Without a login-code dialog a login fails with a clear error.
    void setDialogs(Dialogs dialogs) { m_dialogs = std::move(dialogs); }

    bool IsInitialized() override { return m_initialized; }
    void Init(std::function<void()> onInitComplete) override;
    void ActivateApp() override {}
    bool IsLoggedIn() override;
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const LoginResult&)> done) override;
    void LogOut() override;
    void GraphRequest(const std::string& path, GraphMethod method,
                      std::function<void(const GraphResult&)> done) override;
    // The dialog finishes in the browser, out of the game's sight: `done`
    // always says false (nothing is known to be sent).
    void AppRequestDialog(const AppRequestContent& content,
                          std::function<void(bool sent)> done) override;
    void ShareLinkDialog(const ShareLinkContent& content,
                         std::function<void(bool shared)> done) override;
    std::optional<AccessToken> CurrentAccessToken() override;
    // Nothing when the picture is not a PNG (the game draws no other kind).
    void FetchPicture(const std::string& url,
                      std::function<void(std::optional<std::string> png)> done) override;

    // Whether `path` may go to the graph: segments of letters, digits and
    // "_" (no "..", nothing that leaves the graph's address) and a query of
    // plain parameters.
    static bool IsSafeGraphPath(std::string_view path);

private:
    struct Token {
        AccessToken access;
        // Seconds since the epoch; 0: the network gave no end.
        std::int64_t expiresAt = 0;
    };
    struct Login;

    // Runs `work` on the client's thread; what it returns reaches `answer`
    // on the main thread, unless the client is gone by then.
    template <typename Result>
    void request(std::function<Result()> work, std::function<void(Result)> answer);
    // Queues `answer` for the next frame, never on the caller's stack.
    void later(std::function<void()> answer);

    ServiceAnswer send(HttpRequest request) const;
    HttpRequest graphRequest(const std::string& path, GraphMethod method,
                             const std::string& token) const;
    HttpRequest loginRequest(const char* endpoint,
                             std::vector<std::pair<std::string, std::string>> fields) const;
    GraphResult graphResult(const ServiceAnswer& answer) const;

    void onLoginCode(const std::shared_ptr<Login>& login, const ServiceAnswer& answer);
    void poll(const std::shared_ptr<Login>& login);
    void onLoginStatus(const std::shared_ptr<Login>& login, const ServiceAnswer& answer);
    void onLoginUser(const std::shared_ptr<Login>& login, const std::string& token,
                     std::int64_t expiresAt, const ServiceAnswer& answer);
    void finishLogin(const std::shared_ptr<Login>& login, const std::string& error);

    void openRequestDialog(const AppRequestContent& content, const std::vector<std::string>& to);
    void loadToken();
    void saveToken();
    std::string redact(std::string text) const;

    const Settings m_settings;
    HttpClient& m_http;
    Dialogs m_dialogs;
    bool m_initialized = false;
    std::optional<Token> m_token;
    std::shared_ptr<Login> m_login;
    // Answers queued on the Dispatcher hold it weakly: gone, they do nothing.
    std::shared_ptr<char> m_alive = std::make_shared<char>();
    // Last: its thread stops before the members it uses go.
    RequestThread m_thread;
};

}  // namespace orchard
