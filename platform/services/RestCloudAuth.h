#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/Cloud.h"
#include "platform/services/HttpClient.h"
#include "platform/services/RequestThread.h"

namespace orchard {

// The cloud's sign-in over its published REST interface: the social
// network's access token is traded for an id token (accounts:signInWithIdp),
// which the database sends with each request, and which is refreshed with
// the refresh token (the secure-token service) when it expires. Answers
// come on this client's own thread. Nothing is stored: the login sequence
// signs in again after every social login.
//
// The tokens and the API key are secrets: they go only into the requests,
// never into the log or an error text.
class RestCloudAuth : public CloudAuth {
public:
    struct Settings {
        // "https://identitytoolkit.googleapis.com", "https://securetoken.googleapis.com".
        std::string authBase;
        std::string tokenBase;
        std::string apiKey;
        // Where the identity provider would send the player back; the
        // service only checks that it is an address.
        std::string requestUri = "http://localhost";
        double timeoutSeconds = 15;
    };
    // An id token this close to its end counts as expired.
    static constexpr std::chrono::seconds kExpiryMargin{60};

    explicit RestCloudAuth(Settings settings, HttpClient& http = HttpClient::Default());

    void SignInWithFacebookToken(const std::string& facebookToken,
                                 std::function<void(const SignInResult&)> done) override;
    void SignOut() override;
    std::optional<User> CurrentUser() override;

    // For the database, on its thread (blocks while refreshing): the signed-in
    // user's id token, refreshed first when it has expired or `refresh` asks
    // for a new one; nothing, with why in `error`, when no user is signed in or
    // the refresh failed. A refresh the service refuses signs the user out.
    std::optional<std::string> IdToken(bool refresh, std::string& error);
    // The secrets of the current session, for redacting texts.
    std::vector<std::string> Secrets();

private:
    using Clock = std::chrono::steady_clock;
    struct Session {
        std::string uid;
        std::string idToken;
        std::string refreshToken;
        Clock::time_point expires;
    };

    SignInResult signIn(const std::string& facebookToken, std::uint64_t generation);
    // The refreshed session, or nothing with why in `error` (`refused`: the
    // service said no, rather than not answering).
    std::optional<Session> refreshed(const Session& session, std::string& error, bool& refused);
    std::string redact(std::string text, const std::string& extra = {});

    const Settings m_settings;
    HttpClient& m_http;
    std::mutex m_mutex;
    std::optional<Session> m_session;
    // Moves on at every sign-in and sign-out, so an answer to an older one
    // cannot bring back a session the player left.
    std::uint64_t m_generation = 0;
    // Last: its thread stops before the members it uses go.
    RequestThread m_thread;
};

}  // namespace orchard
