/*
 * Talks to a graph API for login, requests and pictures, and opens share and request pages by
 * address. Blocking HTTP runs on m_thread and its results return through the Dispatcher, so the
 * worker does not touch m_token or m_login; m_alive keeps late answers from reaching a destroyed
 * object. A login goes from a device code through repeated polls to a token and then the user's
 * id, and only then sets m_token, which is sealed into the SaveStore. Each login step first checks
 * that its login is still m_login. A token kept from an earlier run counts only after Init.
 */
#include "platform/services/GraphSocialNetwork.h"

#include <algorithm>
#include <chrono>

#include "platform/engine/Application.h"
#include "platform/engine/Dispatcher.h"
#include "platform/engine/Log.h"
#include "platform/engine/SaveStore.h"

namespace orchard {

namespace {

constexpr const char* kNotLoggedIn = "not logged in to the social network";
// Waits between login polls when the network names none, and the shortest.
constexpr double kDefaultPollSeconds = 5;
constexpr double kShortestPollSeconds = 0.01;
constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};

// Wall-clock time, because expiry times are saved and compared again in later runs; login
// deadlines use the steady clock instead.
std::int64_t nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool pathCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool queryCharacter(char c) {
    return pathCharacter(c) || c == '=' || c == '&' || c == ',' || c == '.' || c == '-' || c == '%';
}

bool digits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A missing key, a value of another type or a body that is not an object all give the empty
// string, so callers need only check for emptiness.
std::string text(const nlohmann::json& body, const char* key) {
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

double number(const nlohmann::json& body, const char* key, double fallback) {
    const auto it = body.find(key);
    return it != body.end() && it->is_number() ? it->get<double>() : fallback;
}

std::string joined(const std::vector<std::string>& parts, const char* separator) {
    std::string all;
    for (const std::string& part : parts) {
        all += (all.empty() ? "" : separator) + part;
    }
    return all;
}

}  // namespace

// One login attempt. m_login owns it, while poll and the dialog's cancel callback hold only weak
// references, so they do not keep an ended login going. shown records that the code dialog was
// opened, so finishLogin does not hide one that never appeared.
struct GraphSocialNetwork::Login {
    std::function<void(const LoginResult&)> done;
    std::string scope;
    std::string code;
    double interval = kDefaultPollSeconds;
    std::chrono::steady_clock::time_point deadline;
    bool shown = false;
};

GraphSocialNetwork::GraphSocialNetwork(Settings settings, HttpClient& http)
    : m_settings(std::move(settings)), m_http(http) {}

GraphSocialNetwork::~GraphSocialNetwork() {
    // Dropped first, so that answers still queued in the Dispatcher find their weak reference
    // expired and do nothing.
    m_alive.reset();
}

// Runs work on m_thread and hands its result to answer through the Dispatcher that was current at
// the call. work() is evaluated while the inner lambda is being built, so it still runs on the
// worker; only answer runs from the queue. The alive check covers answer alone, so work must not
// rely on it.
template <typename Result>
void GraphSocialNetwork::request(std::function<Result()> work, std::function<void(Result)> answer) {
    Dispatcher& dispatcher = Dispatcher::Current();
    m_thread.Post([&dispatcher, alive = std::weak_ptr<char>(m_alive), work = std::move(work),
                   answer = std::move(answer)]() mutable {
        dispatcher.Enqueue([alive, result = work(), answer = std::move(answer)]() mutable {
            if (alive.lock()) {
                answer(std::move(result));
            }
        });
    });
}

// Queues even answers that are known at once, so a caller's callback does not run inside the call
// it was passed to; it is dropped if the object is gone by then.
void GraphSocialNetwork::later(std::function<void()> answer) {
    Dispatcher::Current().Enqueue(
        [alive = std::weak_ptr<char>(m_alive), answer = std::move(answer)] {
            if (alive.lock()) {
                answer();
            }
        });
}

// Initialising and the token -----------------------------------------------

void GraphSocialNetwork::Init(std::function<void()> onInitComplete) {
    // The token is read once; later calls skip the store and still get their callback.
    if (!m_initialized) {
        loadToken();
        m_initialized = true;
    }
    if (onInitComplete) {
        later(std::move(onInitComplete));
    }
}

bool GraphSocialNetwork::IsLoggedIn() {
    // Asking can change the state: once the expiry time is reached, this query logs out and
    // deletes the kept token. An expiresAt of 0 means no expiry.
    if (m_token && m_token->expiresAt != 0 && m_token->expiresAt <= nowSeconds()) {
        Log::Info("[SOCIAL] The access token has run out: logged out");
        LogOut();
    }
    return m_token.has_value();
}

std::optional<SocialNetwork::AccessToken> GraphSocialNetwork::CurrentAccessToken() {
    if (!IsLoggedIn()) {
        return std::nullopt;
    }
    return m_token->access;
}

void GraphSocialNetwork::LogOut() {
    if (m_login) {
        finishLogin(m_login, {});
    }
    // Also before Init has read it: a logout forgets the kept token.
    m_token.reset();
    SaveStore::Current().Delete(kTokenKey);
}

void GraphSocialNetwork::loadToken() {
    if (m_settings.sealPassword.empty()) {
        return;
    }
    const SaveStore::Read read =
        SaveStore::Current().Load(kTokenKey, SaveSettings{true, m_settings.sealPassword});
    if (read.status != SaveStore::Status::Ok) {
        return;
    }
    // The third argument turns off exceptions: broken text gives a discarded value that is no
    // object, so token stays empty and is rejected below.
    const nlohmann::json saved = nlohmann::json::parse(read.text, nullptr, false);
    Token token;
    if (saved.is_object()) {
        token.access.token = text(saved, "token");
        token.access.userId = text(saved, "userId");
        // A missing expiresAt becomes -1 and fails the check, while a stored 0 stays valid as a
        // token without expiry.
        token.expiresAt = static_cast<std::int64_t>(number(saved, "expiresAt", -1));
    }
    if (token.access.token.empty() || !digits(token.access.userId) || token.expiresAt < 0) {
        SaveStore::Current().Reject(kTokenKey, "it is not a social network token");
        return;
    }
    if (token.expiresAt != 0 && token.expiresAt <= nowSeconds()) {
        Log::Info("[SOCIAL] The kept access token has run out: not logged in");
        SaveStore::Current().Delete(kTokenKey);
        return;
    }
    m_token = std::move(token);
}

void GraphSocialNetwork::saveToken() {
    if (m_settings.sealPassword.empty()) {
        Log::Warning(
            "[SOCIAL] No password to seal the access token with: it is kept for this "
            "run only");
        return;
    }
    const nlohmann::json saved{{"token", m_token->access.token},
                               {"userId", m_token->access.userId},
                               {"expiresAt", m_token->expiresAt}};
    SaveStore::Current().Save(kTokenKey, saved.dump(), SaveSettings{true, m_settings.sealPassword});
}

// Requests -----------------------------------------------------------------

ServiceAnswer GraphSocialNetwork::send(HttpRequest request) const {
    // Blocks in get() until the HTTP client answers, so it is called only from work on m_thread.
    // The https check comes before m_http is used, which keeps the tokens in these requests from
    // going out in plain text.
    request.timeoutSeconds = m_settings.timeoutSeconds;
    if (!HttpClient::IsSecureAddress(request.url)) {
        ServiceAnswer refused;
        refused.error = "the social network's address is not an https address";
        return refused;
    }
    return ServiceAnswer::Read(m_http.Send(std::move(request)).get());
}

// Accepts an optional leading slash, then non-empty segments of ASCII letters, digits and
// underscores, then an optional query of queryCharacter. "me/friends" passes; "me//friends" and
// "../me" do not, as empty segments and dots fail. The limit of 512 leaves out the leading slash
// and the '?'. A second '?' lands in the query and is refused there.
bool GraphSocialNetwork::IsSafeGraphPath(std::string_view path) {
    const auto mark = path.find('?');
    std::string_view segments = path.substr(0, mark);
    const std::string_view query =
        mark == std::string_view::npos ? std::string_view() : path.substr(mark + 1);
    if (segments.starts_with('/')) {
        segments.remove_prefix(1);
    }
    if (segments.empty() || segments.size() + query.size() > 512) {
        return false;
    }
    for (std::size_t start = 0;;) {
        const auto end = std::min(segments.find('/', start), segments.size());
        const std::string_view segment = segments.substr(start, end - start);
        if (segment.empty() || !std::all_of(segment.begin(), segment.end(), pathCharacter)) {
            return false;
        }
        // Testing for the end only after the segment check catches a trailing slash: for "me/" the
        // second round starts at 3 with an empty segment and returns false.
        if (end == segments.size()) {
            break;
        }
        start = end + 1;
    }
    return std::all_of(query.begin(), query.end(), queryCharacter);
}

// Join gets only the part before '?', and the query is added unchanged: "/me?fields=id" is joined
// as "/me", then gets "?fields=id". The token travels in a header, so it does not become part of
// the address. It is a parameter because a login needs this before m_token is set.
HttpRequest GraphSocialNetwork::graphRequest(const std::string& path, GraphMethod method,
                                             const std::string& token) const {
    const auto mark = path.find('?');
    HttpRequest request;
    request.method =
        method == GraphMethod::Delete ? HttpRequest::Method::Delete : HttpRequest::Method::Get;
    request.url = HttpClient::Join(m_settings.graphApiBase, path.substr(0, mark));
    if (mark != std::string::npos) {
        request.url += path.substr(mark);
    }
    request.headers = {{"Authorization", "Bearer " + token}};
    return request;
}

HttpRequest GraphSocialNetwork::loginRequest(
    const char* endpoint, std::vector<std::pair<std::string, std::string>> fields) const {
    // The login endpoints are called as the application, not as a player: app id and client token
    // joined by '|' take the place of a user's token.
    fields.insert(fields.begin(),
                  {"access_token", m_settings.appId + "|" + m_settings.clientToken});
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = HttpClient::Join(m_settings.graphApiBase, endpoint);
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    request.body = HttpClient::FormBody(fields);
    return request;
}

// Turns each kind of failure into one error text, preferring the network's own message: "Denied"
// with code 10 becomes "Denied (code 10)". Status 0 is reported as no answer at all. redact reads
// m_token, so this belongs on the answer side, not in work on m_thread.
SocialNetwork::GraphResult GraphSocialNetwork::graphResult(const ServiceAnswer& answer) const {
    GraphResult result;
    if (!answer.errorMessage.empty() && !answer.ok()) {
        result.error = answer.errorMessage + " (code " + std::to_string(answer.errorCode) + ")";
    } else if (!answer.ok()) {
        result.error = answer.status == 0 ? "the social network did not answer: " + answer.error
                                          : "the social network answered: " + answer.error;
    } else if (!answer.body.is_object()) {
        result.error = "the social network's answer is not a JSON object";
    } else {
        result.result = answer.body;
    }
    result.error = redact(std::move(result.error));
    return result;
}

void GraphSocialNetwork::GraphRequest(const std::string& path, GraphMethod method,
                                      std::function<void(const GraphResult&)> done) {
    const auto answer = [done = std::move(done)](const GraphResult& result) {
        if (done) {
            done(result);
        }
    };
    if (!IsLoggedIn()) {
        later([answer] { answer(GraphResult{kNotLoggedIn, nlohmann::json::object()}); });
        return;
    }
    if (!IsSafeGraphPath(path)) {
        Log::Warning("[SOCIAL] A graph request with an unusable path was refused");
        later([answer] {
            answer(GraphResult{"not a graph path the game may ask for", nlohmann::json::object()});
        });
        return;
    }
    // A copy, since m_token may have been replaced or cleared by the time the answer arrives; the
    // comparison below needs the token that was really sent.
    const std::string token = m_token->access.token;
    request<ServiceAnswer>(
        [this, outgoing = graphRequest(path, method, token)] { return send(outgoing); },
        [this, token, answer](ServiceAnswer reply) {
            const GraphResult result = graphResult(reply);
            if (!result.ok()) {
                Log::Warning("[SOCIAL] A graph request failed: " + result.error);
            }
            // Only the token the request went with: a newer login stays.
            if (reply.errorCode == kExpiredTokenCode && m_token && m_token->access.token == token) {
                Log::Warning("[SOCIAL] The access token has expired or was revoked: logged out");
                LogOut();
            }
            // Called after the logout, so a callback that asks IsLoggedIn() already sees the new
            // state.
            answer(result);
        });
}

// Sends no Authorization header, so the access token does not reach whatever host the address
// names. done gets nullopt for a refused address, a failed request or bytes that are not a PNG.
void GraphSocialNetwork::FetchPicture(const std::string& url,
                                      std::function<void(std::optional<std::string> png)> done) {
    const auto answer = [done = std::move(done)](std::optional<std::string> bytes) {
        if (done) {
            done(std::move(bytes));
        }
    };
    if (!HttpClient::IsSecureAddress(url)) {
        Log::Warning("[SOCIAL] A picture address that is not https was not fetched");
        later([answer] { answer(std::nullopt); });
        return;
    }
    request<std::optional<std::string>>(
        [this, url]() -> std::optional<std::string> {
            HttpRequest request;
            request.url = url;
            request.timeoutSeconds = m_settings.timeoutSeconds;
            HttpResponse response = m_http.Send(std::move(request)).get();
            if (!response.ok()) {
                Log::Warning("[SOCIAL] A picture could not be fetched: " + response.error);
                return std::nullopt;
            }
            // The game draws PNG pictures only.
            if (!response.body.starts_with(kPngSignature)) {
                Log::Warning("[SOCIAL] A picture fetched is not a PNG: it is not shown");
                return std::nullopt;
            }
            return std::move(response.body);
        },
        answer);
}

// The device login -----------------------------------------------------------

void GraphSocialNetwork::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                  std::function<void(const LoginResult&)> done) {
    // Captures done by reference, so it may only be called within this function and before done is
    // moved into the Login.
    const auto refuse = [this, &done](std::string error) {
        if (done) {
            later([done, error] { done(LoginResult{error}); });
        }
    };
    if (IsLoggedIn()) {
        // An empty error means success: already being logged in counts as a finished login.
        refuse({});
        return;
    }
    if (m_login) {
        refuse("a login is already under way");
        return;
    }
    if (!m_dialogs.showLoginCode) {
        refuse("no dialog to show the login code in");
        return;
    }
    if (m_settings.appId.empty() || m_settings.clientToken.empty()) {
        refuse("the social network's application id or client token is not set");
        return;
    }
    auto login = std::make_shared<Login>();
    login->done = std::move(done);
    login->scope = joined(permissions, ",");
    m_login = login;
    Log::Info("[SOCIAL] Asking for a login code");
    request<ServiceAnswer>(
        [this, outgoing = loginRequest("device/login", {{"scope", login->scope}})] {
            return send(outgoing);
        },
        [this, login](ServiceAnswer answer) { onLoginCode(login, answer); });
}

void GraphSocialNetwork::onLoginCode(const std::shared_ptr<Login>& login,
                                     const ServiceAnswer& answer) {
    if (login != m_login) {
        return;
    }
    const GraphResult result = graphResult(answer);
    if (!result.ok()) {
        finishLogin(login, "no login code: " + result.error);
        return;
    }
    login->code = text(result.result, "code");
    const std::string userCode = text(result.result, "user_code");
    const std::string address = text(result.result, "verification_uri");
    const double lifetime = number(result.result, "expires_in", 0);
    // The floor keeps a zero or negative interval from polling without pause: 0 becomes 0.01 s,
    // and a missing value becomes 5 s.
    login->interval =
        std::max(kShortestPollSeconds, number(result.result, "interval", kDefaultPollSeconds));
    if (login->code.empty() || userCode.empty() || lifetime <= 0 ||
        !HttpClient::IsSecureAddress(address)) {
        finishLogin(login, "the social network's login code answer is incomplete");
        return;
    }
    login->deadline = std::chrono::steady_clock::now() +
                      std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                          std::chrono::duration<double>(lifetime));
    login->shown = true;
    // The dialog may call back after the login or this object has ended, so its callback holds
    // weak references only. The cancel is queued and checked again when it runs, because the login
    // may finish in between.
    m_dialogs.showLoginCode(
        userCode, address,
        [this, alive = std::weak_ptr<char>(m_alive), weak = std::weak_ptr<Login>(login)] {
            if (const auto cancelled = weak.lock(); cancelled && alive.lock()) {
                later([this, cancelled] {
                    if (cancelled == m_login) {
                        Log::Info("[SOCIAL] The player closed the login");
                        // done gets an empty error here just as after a successful login;
                        // IsLoggedIn() tells the two apart.
                        finishLogin(cancelled, {});
                    }
                });
            }
        });
    poll(login);
}

// Schedules one status request, not a series: onLoginStatus calls poll again while the code is
// pending, so a login has at most one outstanding and a changed interval takes effect in the next
// round. The request is built here, on the calling side, and carries its own copy of the code.
void GraphSocialNetwork::poll(const std::shared_ptr<Login>& login) {
    Dispatcher& dispatcher = Dispatcher::Current();
    m_thread.PostAfter(login->interval,
                       [this, &dispatcher, alive = std::weak_ptr<char>(m_alive),
                        weak = std::weak_ptr<Login>(login),
                        outgoing = loginRequest("device/login_status", {{"code", login->code}})] {
                           // A login ended meanwhile asks nothing more.
                           if (weak.expired()) {
                               return;
                           }
                           dispatcher.Enqueue([this, alive, weak, answer = send(outgoing)] {
                               const auto login = weak.lock();
                               if (alive.lock() && login) {
                                   onLoginStatus(login, answer);
                               }
                           });
                       });
}

void GraphSocialNetwork::onLoginStatus(const std::shared_ptr<Login>& login,
                                       const ServiceAnswer& answer) {
    if (login != m_login) {
        return;
    }
    // The deadline matters only while the login is pending: a token that arrives after it is still
    // accepted.
    const bool expired = std::chrono::steady_clock::now() >= login->deadline;
    if (answer.errorSubcode == kLoginPending || answer.errorSubcode == kLoginSlowDown) {
        if (expired) {
            finishLogin(login, "the login code expired before it was entered");
            return;
        }
        if (answer.errorSubcode == kLoginSlowDown) {
            // The doubling lasts for the rest of the login: two such answers take 5 s to 10 s and
            // then to 20 s.
            login->interval *= 2;
        }
        poll(login);
        return;
    }
    if (answer.errorSubcode == kLoginCodeExpired) {
        finishLogin(login, "the login code expired before it was entered");
        return;
    }
    const GraphResult result = graphResult(answer);
    const std::string token = result.ok() ? text(result.result, "access_token") : std::string();
    if (token.empty()) {
        finishLogin(login, "the login failed: " +
                               (result.ok() ? std::string("no access token") : result.error));
        return;
    }
    // A missing or non-positive lifetime gives 0, a token without expiry; 3600 received at second
    // 1000 gives 4600.
    const double lifetime = number(result.result, "expires_in", 0);
    const std::int64_t expiresAt =
        lifetime > 0 ? nowSeconds() + static_cast<std::int64_t>(lifetime) : 0;
    // GraphRequest cannot be used here because it needs m_token, which stays unset until the user
    // id is known.
    request<ServiceAnswer>([this, outgoing = graphRequest("/me?fields=id", GraphMethod::Get,
                                                          token)] { return send(outgoing); },
                           [this, login, token, expiresAt](ServiceAnswer answer) {
                               onLoginUser(login, token, expiresAt, answer);
                           });
}

void GraphSocialNetwork::onLoginUser(const std::shared_ptr<Login>& login, const std::string& token,
                                     std::int64_t expiresAt, const ServiceAnswer& answer) {
    if (login != m_login) {
        return;
    }
    const GraphResult result = graphResult(answer);
    const std::string userId = result.ok() ? text(result.result, "id") : std::string();
    if (!digits(userId)) {
        // The token is not the player's yet: redact() does not know it.
        finishLogin(login,
                    HttpClient::Redact(
                        "the login failed: " +
                            (result.ok() ? std::string("the profile has no id") : result.error),
                        {token}));
        return;
    }
    // The order matters: saveToken reads m_token, and finishLogin comes last so that done is
    // queued with the player already logged in.
    m_token = Token{AccessToken{token, userId}, expiresAt};
    saveToken();
    Log::Info("[SOCIAL] Logged in");
    finishLogin(login, {});
}

void GraphSocialNetwork::finishLogin(const std::shared_ptr<Login>& login,
                                     const std::string& error) {
    // A login that has already ended, or was followed by a newer one, is ignored, so its done is
    // called at most once.
    if (login != m_login) {
        return;
    }
    m_login.reset();
    if (!error.empty()) {
        Log::Warning("[SOCIAL] The login ended: " + error);
    }
    if (login->shown && m_dialogs.hideLoginCode) {
        m_dialogs.hideLoginCode();
    }
    if (login->done) {
        later([done = std::move(login->done), error] { done(LoginResult{error}); });
    }
}

// The web dialogs ------------------------------------------------------------

void GraphSocialNetwork::AppRequestDialog(const AppRequestContent& content,
                                          std::function<void(bool sent)> done) {
    // done always gets false: the request page is opened through OpenURL, and no path here learns
    // whether anything was sent.
    const auto answer = [this, done = std::move(done)] {
        if (done) {
            later([done] { done(false); });
        }
    };
    if (!IsLoggedIn()) {
        Log::Warning(std::string("[SOCIAL] ") + kNotLoggedIn + ": no request sent");
        answer();
        return;
    }
    if (content.to) {
        openRequestDialog(content, *content.to);
        answer();
        return;
    }
    if (!m_dialogs.pickRecipients) {
        openRequestDialog(content, {});
        answer();
        return;
    }
    // With a picker, the friend list is fetched first and the picker gets only entries with a
    // numeric id. Choosing nobody opens no page but still answers.
    GraphRequest("/me/friends", GraphMethod::Get,
                 [this, content, answer](const GraphResult& result) {
                     std::vector<LocalProfile> friends;
                     const auto list = result.result.find("data");
                     if (!result.ok() || list == result.result.end() || !list->is_array()) {
                         Log::Warning("[SOCIAL] No friends to send a request to");
                         answer();
                         return;
                     }
                     for (const nlohmann::json& entry : *list) {
                         if (entry.is_object() && digits(text(entry, "id"))) {
                             friends.push_back({text(entry, "id"), text(entry, "name")});
                         }
                     }
                     // The picker may call back after this object is gone, so its callback checks
                     // alive before answer, which uses this as well.
                     m_dialogs.pickRecipients(content, friends,
                                              [this, alive = std::weak_ptr<char>(m_alive), content,
                                               answer](std::vector<std::string> chosen) {
                                                  if (!alive.lock()) {
                                                      return;
                                                  }
                                                  if (!chosen.empty()) {
                                                      openRequestDialog(content, chosen);
                                                  }
                                                  answer();
                                              });
                 });
}

void GraphSocialNetwork::openRequestDialog(const AppRequestContent& content,
                                           const std::vector<std::string>& to) {
    // Ids that are not all digits are dropped: "12", "x", "34" gives "12,34". If none remain, the
    // to field is left out instead of being sent empty.
    std::vector<std::string> recipients;
    for (const std::string& id : to) {
        if (digits(id)) {
            recipients.push_back(id);
        }
    }
    std::vector<std::pair<std::string, std::string>> fields{
        {"app_id", m_settings.appId},
        {"message", content.message},
        {"data", content.data},
        {"title", content.title},
        {"redirect_uri", m_settings.dialogRedirect}};
    if (!recipients.empty()) {
        fields.emplace_back("to", joined(recipients, ","));
    }
    Application::OpenURL(HttpClient::Join(m_settings.dialogBase, "dialog/apprequests") + "?" +
                         HttpClient::FormBody(fields));
}

void GraphSocialNetwork::ShareLinkDialog(const ShareLinkContent& content,
                                         std::function<void(bool shared)> done) {
    if (content.contentUrl.empty()) {
        Log::Warning("[SOCIAL] Nothing to share: no page address");
    } else {
        // The space goes in only when both parts exist, so a lone title or description has none
        // left over.
        const std::string quote = content.title.empty() || content.description.empty()
                                      ? content.title + content.description
                                      : content.title + " " + content.description;
        Application::OpenURL(HttpClient::Join(m_settings.dialogBase, "dialog/share") + "?" +
                             HttpClient::FormBody({{"app_id", m_settings.appId},
                                                   {"href", content.contentUrl},
                                                   {"quote", quote},
                                                   {"redirect_uri", m_settings.dialogRedirect}}));
    }
    // Runs for an empty address too, so done gets false whether or not a page was opened.
    if (done) {
        later([done = std::move(done)] { done(false); });
    }
}

std::string GraphSocialNetwork::redact(std::string text) const {
    // Covers only what this object holds now; a token still being obtained has to be redacted by
    // its caller, as onLoginUser does.
    std::vector<std::string> secrets{m_settings.clientToken};
    if (m_token) {
        secrets.push_back(m_token->access.token);
        secrets.push_back(m_token->access.userId);
    }
    return HttpClient::Redact(std::move(text), secrets);
}

}  // namespace orchard
