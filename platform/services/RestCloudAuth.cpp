#include "platform/services/RestCloudAuth.h"

#include <charconv>

#include "platform/engine/Log.h"
#include "platform/services/ServiceAnswer.h"

namespace orchard {

namespace {

// The services give lifetimes in seconds, as a number or a numeric text.
std::optional<long> seconds(const nlohmann::json& body, const char* key) {
    const auto it = body.find(key);
    if (it == body.end()) {
        return std::nullopt;
    }
    if (it->is_number_integer()) {
        return it->get<long>();
    }
    if (!it->is_string()) {
        return std::nullopt;
    }
    const std::string& text = it->get_ref<const std::string&>();
    long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::string text(const nlohmann::json& body, const char* key) {
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

RestCloudAuth::RestCloudAuth(Settings settings, HttpClient& http)
    : m_settings(std::move(settings)), m_http(http) {}

void RestCloudAuth::SignInWithFacebookToken(const std::string& facebookToken,
                                            std::function<void(const SignInResult&)> done) {
    std::uint64_t generation = 0;
    {
        const std::lock_guard lock(m_mutex);
        generation = ++m_generation;
    }
    m_thread.Post([this, facebookToken, generation, done = std::move(done)] {
        const SignInResult result = signIn(facebookToken, generation);
        if (result.end == CloudTaskEnd::Completed) {
            Log::Info("[CLOUD] Signed in");
        } else {
            Log::Warning("[CLOUD] The sign-in at " + HttpClient::Origin(m_settings.authBase) +
                         " failed: " + result.error);
        }
        if (done) {
            done(result);
        }
    });
}

RestCloudAuth::SignInResult RestCloudAuth::signIn(const std::string& facebookToken,
                                                  std::uint64_t generation) {
    SignInResult result;
    if (!HttpClient::IsSecureAddress(m_settings.authBase)) {
        result.error = "the cloud's sign-in address is not an https address";
        return result;
    }
    if (facebookToken.empty()) {
        result.error = "no social network token to sign in with";
        return result;
    }
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = HttpClient::Join(m_settings.authBase, "v1/accounts:signInWithIdp") +
                  "?key=" + HttpClient::Escape(m_settings.apiKey);
    request.headers = {{"Content-Type", "application/json"}};
    request.body =
        nlohmann::json{
            {"postBody", HttpClient::FormBody(
                             {{"access_token", facebookToken}, {"providerId", "facebook.com"}})},
            {"requestUri", m_settings.requestUri},
            {"returnSecureToken", true},
            {"returnIdpCredential", true},
        }
            .dump();
    request.timeoutSeconds = m_settings.timeoutSeconds;
    const ServiceAnswer answer = ServiceAnswer::Read(m_http.Send(std::move(request)).get());
    if (!answer.ok()) {
        result.error = redact("the cloud refused the sign-in: " + answer.error, facebookToken);
        return result;
    }
    Session session;
    session.uid = text(answer.body, "localId");
    session.idToken = text(answer.body, "idToken");
    session.refreshToken = text(answer.body, "refreshToken");
    const auto lifetime = seconds(answer.body, "expiresIn");
    if (session.uid.empty() || session.idToken.empty() || session.refreshToken.empty() ||
        !lifetime) {
        result.error = "the cloud's sign-in answer lacks the user or its tokens";
        return result;
    }
    session.expires = Clock::now() + std::chrono::seconds(*lifetime);
    const std::lock_guard lock(m_mutex);
    if (generation != m_generation) {
        result.end = CloudTaskEnd::Cancelled;
        result.error = "the sign-in was overtaken by a sign-out or another sign-in";
        return result;
    }
    m_session = session;
    result.end = CloudTaskEnd::Completed;
    result.user = User{session.uid};
    return result;
}

void RestCloudAuth::SignOut() {
    const std::lock_guard lock(m_mutex);
    ++m_generation;
    m_session.reset();
}

std::optional<CloudAuth::User> RestCloudAuth::CurrentUser() {
    const std::lock_guard lock(m_mutex);
    if (!m_session) {
        return std::nullopt;
    }
    return User{m_session->uid};
}

std::optional<std::string> RestCloudAuth::IdToken(bool refresh, std::string& error) {
    std::optional<Session> session;
    std::uint64_t generation = 0;
    {
        const std::lock_guard lock(m_mutex);
        session = m_session;
        generation = m_generation;
    }
    if (!session) {
        error = "not signed in to the cloud";
        return std::nullopt;
    }
    if (!refresh && Clock::now() + kExpiryMargin < session->expires) {
        return session->idToken;
    }
    bool refused = false;
    const std::optional<Session> renewed = refreshed(*session, error, refused);
    const std::lock_guard lock(m_mutex);
    if (generation != m_generation) {
        error = "signed out of the cloud";
        return std::nullopt;
    }
    if (!renewed) {
        if (refused) {
            ++m_generation;
            m_session.reset();
            Log::Warning("[CLOUD] Signed out: the session could not be renewed");
        }
        return std::nullopt;
    }
    m_session = renewed;
    return renewed->idToken;
}

std::optional<RestCloudAuth::Session> RestCloudAuth::refreshed(const Session& session,
                                                               std::string& error, bool& refused) {
    if (!HttpClient::IsSecureAddress(m_settings.tokenBase)) {
        error = "the cloud's token address is not an https address";
        return std::nullopt;
    }
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = HttpClient::Join(m_settings.tokenBase, "v1/token") +
                  "?key=" + HttpClient::Escape(m_settings.apiKey);
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    request.body = HttpClient::FormBody(
        {{"grant_type", "refresh_token"}, {"refresh_token", session.refreshToken}});
    request.timeoutSeconds = m_settings.timeoutSeconds;
    const ServiceAnswer answer = ServiceAnswer::Read(m_http.Send(std::move(request)).get());
    if (!answer.ok()) {
        refused = answer.status >= 400 && answer.status < 500;
        error = redact("the cloud did not renew the session: " + answer.error);
        return std::nullopt;
    }
    Session renewed = session;
    renewed.idToken = text(answer.body, "id_token");
    if (const std::string next = text(answer.body, "refresh_token"); !next.empty()) {
        renewed.refreshToken = next;
    }
    const auto lifetime = seconds(answer.body, "expires_in");
    if (renewed.idToken.empty() || !lifetime) {
        error = "the cloud's renewal answer lacks the new token";
        return std::nullopt;
    }
    renewed.expires = Clock::now() + std::chrono::seconds(*lifetime);
    return renewed;
}

std::vector<std::string> RestCloudAuth::Secrets() {
    std::vector<std::string> secrets{m_settings.apiKey};
    const std::lock_guard lock(m_mutex);
    if (m_session) {
        secrets.insert(secrets.end(),
                       {m_session->idToken, m_session->refreshToken, m_session->uid});
    }
    return secrets;
}

std::string RestCloudAuth::redact(std::string text, const std::string& extra) {
    std::vector<std::string> secrets = Secrets();
    secrets.push_back(extra);
    return HttpClient::Redact(std::move(text), secrets);
}

}  // namespace orchard
