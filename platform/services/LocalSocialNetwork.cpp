/*
 * Answers a social network's calls from a LocalDatabase: sign-in with a remembered session,
 * graph-style queries, app requests, link shares and profile pictures. The free functions parse a
 * graph path and build its JSON answer; they run inside jobs given to LocalWorker::Ask, whose
 * second function receives the job's result and calls the caller back. The session, the dialogs
 * and the save settings stay on the calling side, so a job captures copies of the token and its
 * other inputs. A job that acts for the logged-in profile first asks the database whose token it
 * holds. The save settings have to be in place before Init, which unseals the remembered login
 * with them.
 */
#include "platform/services/LocalSocialNetwork.h"

#include <algorithm>
#include <utility>

#include "platform/engine/DeviceClock.h"
#include "platform/engine/Dispatcher.h"
#include "platform/engine/Log.h"
#include "platform/services/LocalPicture.h"

namespace orchard {

namespace {

using GraphResult = SocialNetwork::GraphResult;
using Json = nlohmann::json;

// A failure carries its reason and an empty JSON object, so a caller that looks at the result
// anyway finds an object and not null.
GraphResult failed(std::string error) {
    return GraphResult{std::move(error), Json::object()};
}

// An empty error is what marks success.
GraphResult succeeded(Json result) {
    return GraphResult{{}, std::move(result)};
}

// Keeps empty parts: "/me/friends" split at '/' gives "", "me" and "friends", and an empty text
// gives one empty part, so the result has at least one element.
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        // Without a further separator `end` is npos and the count is far too large; substr cuts it
        // to what is left, which makes this the last part.
        parts.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

// The empty check is needed because all_of is true for an empty range, and an empty path segment
// would then pass as an id.
bool isId(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A path as an error text shows it: a profile's or request's id stays out of
// the text (the game logs these errors).
std::string shown(const std::string& path) {
    // Copies the path and replaces each run of more than four digits: "/12345/picture" becomes
    // "/<id>/picture", while a run such as "1234" stays readable.
    std::string out;
    std::size_t i = 0;
    while (i < path.size()) {
        std::size_t end = i;
        while (end < path.size() && path[end] >= '0' && path[end] <= '9') {
            ++end;
        }
        // No digit at `i`: the character is copied and `i` moves on, since the step below advances
        // only past a run of digits.
        if (end == i) {
            out.push_back(path[i++]);
            continue;
        }
        out += end - i > 4 ? std::string("<id>") : path.substr(i, end - i);
        i = end;
    }
    return Quoted(out);
}

// The fields a "?fields=a,b" query names; id and name when it names none.
std::vector<std::string> requestedFields(const std::string& query) {
    // The first "fields=" parameter decides and later ones are not looked at. For
    // "limit=5&fields=id,name" the first part is passed over and the second gives "id" and "name".
    for (const std::string& parameter : split(query, '&')) {
        constexpr std::string_view kFields = "fields=";
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        if (parameter.rfind(kFields, 0) == 0) {
            return split(std::string_view(parameter).substr(kFields.size()), ',');
        }
    }
    return {"id", "name"};
}

// A field other than id and name is left out without an error, so a query naming only unknown
// fields gets an empty object.
Json profileObject(const LocalProfile& profile, const std::vector<std::string>& fields) {
    Json object = Json::object();
    for (const std::string& field : fields) {
        if (field == "id") {
            object["id"] = profile.id;
        } else if (field == "name") {
            object["name"] = profile.name;
        }
    }
    return object;
}

// The URL is the picture scheme followed by the profile id; FetchPicture takes the id back out of
// it, so the two have to agree on this form.
Json pictureObject(const std::string& profileId) {
    return Json{{"data",
                 {{"url", LocalSocialNetwork::kPictureScheme + profileId},
                  {"width", LocalPicture::kSize},
                  {"height", LocalPicture::kSize}}}};
}

// A GET as the graph answers it, for the profile `me`.
GraphResult graphGet(LocalDatabase& database, const std::string& me, const std::string& path) {
    // "/me?fields=id" gives the node "/me" and the query "fields=id". Without a '?' the mark is
    // npos, the node is the whole path and the query is empty.
    const std::size_t mark = path.find('?');
    const std::string node = path.substr(0, mark);
    const std::string query = mark == std::string::npos ? std::string() : path.substr(mark + 1);
    std::vector<std::string> segments = split(node, '/');
    // A leading slash produces an empty first segment, so "/me" and "me" mean the same. Only one
    // is dropped: "//me" still starts with an empty segment and is refused below.
    if (!segments.empty() && segments.front().empty()) {
        segments.erase(segments.begin());
    }
    // The emptiness test has to come first: the path "/" splits into two empty segments, but an
    // empty vector would make segments[0] invalid.
    if (segments.empty() || !(segments[0] == "me" || isId(segments[0]))) {
        return failed("unknown graph path " + shown(path));
    }
    // "me" stands for the token's owner; from here on both spellings are looked up the same way,
    // and an unknown profile is refused before the rest of the path is examined.
    const std::string subject = segments[0] == "me" ? me : segments[0];
    const std::optional<LocalProfile> profile = database.Profile(subject);
    if (!profile) {
        return failed("no profile at " + shown(path));
    }
    if (segments.size() == 1) {
        return succeeded(profileObject(*profile, requestedFields(query)));
    }
    if (segments.size() == 2 && segments[1] == "picture") {
        // Uses the id of the profile found, so "/me/picture" yields a URL with the real id, which
        // stays meaningful after another profile logs in.
        return succeeded(pictureObject(profile->id));
    }
    // Friends and app requests are answered only for the literal "me". The same path with a
    // numeric id falls through to the unknown path error, even when the id is the caller's own.
    if (segments.size() == 2 && segments[0] == "me" && segments[1] == "friends") {
        Json data = Json::array();
        for (const LocalProfile& friendProfile : database.Friends(me)) {
            data.push_back({{"id", friendProfile.id}, {"name", friendProfile.name}});
        }
        return succeeded(Json{{"data", std::move(data)}});
    }
    if (segments.size() == 2 && segments[0] == "me" && segments[1] == "apprequests") {
        Json data = Json::array();
        // "data" appears twice with different meanings: the outer one is the list of the answer,
        // the inner one is the payload the sender attached to the request.
        for (const LocalDatabase::Request& request : database.RequestsTo(me)) {
            data.push_back({{"id", request.id},
                            {"data", request.data},
                            {"message", request.message},
                            {"from", {{"id", request.fromId}, {"name", request.fromName}}},
                            {"created_time", request.created}});
        }
        return succeeded(Json{{"data", std::move(data)}});
    }
    return failed("unknown graph path " + shown(path));
}

// Runs on the worker. It separates having no token (not logged in) from a token the database does
// not know (not valid), and a database failure becomes an error result, so the callback still
// learns the reason.
GraphResult graphRequest(LocalDatabase& database, const std::string& token, const std::string& path,
                         SocialNetwork::GraphMethod method) {
    if (token.empty()) {
        return failed(LocalSocialNetwork::kNotLoggedIn);
    }
    try {
        const std::optional<std::string> me = database.TokenProfile(token);
        if (!me) {
            return failed(LocalSocialNetwork::kInvalidToken);
        }
        // A delete takes the whole path, less one leading slash, as the request id: "/77" deletes
        // request "77". The caller's profile goes along with it. Any other method is answered as a
        // GET.
        if (method == SocialNetwork::GraphMethod::Delete) {
            const std::string requestId =
                !path.empty() && path.front() == '/' ? path.substr(1) : path;
            // A request that was not deleted is still a successful answer, with "success" false;
            // callers have to read that value and not only the error.
            return succeeded(Json{{"success", database.DeleteRequest(requestId, *me)}});
        }
        return graphGet(database, *me, path);
    } catch (const LocalDatabase::Failure& failure) {
        return failed(failure.what());
    }
}

// What a request sent to several friends did.
struct Delivery {
    // The counts and the error can be set together: when the database fails partway through the
    // recipients, what was counted before stays.
    int sent = 0;
    int refused = 0;
    std::string error;
};

// What the remembered login turned out to be.
struct Restored {
    // Three outcomes: valid; not valid with an empty error, when the database answered and the
    // login does not match; not valid with an error, when it could not be asked. Init deletes the
    // saved login only in the second case.
    bool valid = false;
    std::string error;
};

}  // namespace

// m_self is used for its lifetime, not for the pointer in it: callbacks hold a weak_ptr to it,
// which expires when this object is destroyed. The database and the worker are held by reference
// and have to outlive this object.
LocalSocialNetwork::LocalSocialNetwork(LocalDatabase& database, LocalWorker& worker)
    : m_database(database), m_worker(worker), m_self(std::make_shared<LocalSocialNetwork*>(this)) {}

LocalSocialNetwork::~LocalSocialNetwork() = default;

// The weak reference is tested when the action runs, not when it is queued. If the network has
// been destroyed in between, the action is dropped and the callback inside it is not called.
void LocalSocialNetwork::later(std::function<void()> action) {
    std::weak_ptr<LocalSocialNetwork*> self = m_self;
    Dispatcher::Current().Enqueue([self, action = std::move(action)] {
        if (!self.expired()) {
            action();
        }
    });
}

// Reports completion once the remembered login has been settled, whether it was restored, refused
// or absent. Until then IsInitialized stays false, and a failed restore still completes.
void LocalSocialNetwork::Init(std::function<void()> onInitComplete) {
    auto complete = [this, onInitComplete = std::move(onInitComplete)] {
        // Set before the callback, so code called from it already sees the network as initialized.
        m_initialized = true;
        if (onInitComplete) {
            onInitComplete();
        }
    };
    const SaveStore::Read read = SaveStore::Current().Load(kLoginKey, m_saveSettings);
    std::optional<Session> remembered;
    if (read.status == SaveStore::Status::Ok) {
        // With exceptions turned off, malformed text gives a discarded value, which is not an
        // object and so ends in the warning below.
        const Json saved = Json::parse(read.text, nullptr, false);
        // The object test comes first because value() throws on anything else. A missing key
        // yields null, which is not a string, so the get calls below see only strings.
        if (saved.is_object() && saved.value("profile", Json()).is_string() &&
            saved.value("token", Json()).is_string()) {
            remembered =
                Session{saved["profile"].get<std::string>(), saved["token"].get<std::string>()};
        } else {
            Log::Warning("[LOCAL SERVICES] the remembered login cannot be read; not logged in");
        }
    } else if (read.status == SaveStore::Status::Damaged) {
        Log::Warning("[LOCAL SERVICES] the remembered login is damaged; not logged in");
    }
    // Nothing to check with the database, but the answer still goes through the queue, so the
    // callback does not run inside Init.
    if (!remembered) {
        later(std::move(complete));
        return;
    }
    std::weak_ptr<LocalSocialNetwork*> self = m_self;
    m_worker.Ask<Restored>(
        [&database = m_database, session = *remembered]() -> Restored {
            try {
                const std::optional<std::string> owner = database.TokenProfile(session.token);
                // The token has to belong to the very profile saved beside it; a token that is
                // known but owned by another profile does not restore the login.
                return Restored{owner && *owner == session.profileId, {}};
            } catch (const LocalDatabase::Failure& failure) {
                return Restored{false, failure.what()};
            }
        },
        [this, self, session = *remembered, complete = std::move(complete)](Restored restored) {
            if (self.expired()) {
                return;
            }
            if (restored.valid) {
                // The session is set before complete() runs, so the callback can already rely on
                // IsLoggedIn.
                m_session = session;
                Log::Info("[LOCAL SERVICES] the remembered login was restored");
            } else if (restored.error.empty()) {
                forget();
                Log::Warning(
                    "[LOCAL SERVICES] the remembered login is no longer valid and "
                    "was forgotten");
            } else {
                // The database could not be asked: keep the login for next time.
                Log::Error("[LOCAL SERVICES] cannot check the remembered login: " + restored.error);
            }
            complete();
        });
}

// The permissions are ignored. The sheet picks a profile and signInAs does the rest; an existing
// session is kept while the sheet is open and when it is closed without a choice.
void LocalSocialNetwork::LogInWithReadPermissions(const std::vector<std::string>&,
                                                  std::function<void(const LoginResult&)> done) {
    if (!m_dialogs.signIn) {
        Log::Error(std::string("[LOCAL SERVICES] ") + kNoSignInSheet);
        later([done = std::move(done)] {
            if (done) {
                done(LoginResult{kNoSignInSheet});
            }
        });
        return;
    }
    std::weak_ptr<LocalSocialNetwork*> self = m_self;
    // Empty when nobody is logged in.
    const std::string current = m_session ? m_session->profileId : std::string();
    m_dialogs.signIn(
        m_database, current,
        [this, self, done = std::move(done)](std::optional<std::string> profileId) mutable {
            // The sheet can stay open for long, so this object may be gone by the time it answers;
            // the test has to come before any member is used.
            if (self.expired()) {
                return;
            }
            if (!profileId) {
                Log::Info("[LOCAL SERVICES] the sign-in sheet was closed");
                later([done = std::move(done)] {
                    if (done) {
                        // Closing the sheet reports the same default LoginResult as a completed
                        // login, so a caller has to look at the session to tell them apart.
                        done(LoginResult{});
                    }
                });
                return;
            }
            signInAs(std::move(*profileId), std::move(done));
        });
}

void LocalSocialNetwork::signInAs(std::string profileId,
                                  std::function<void(const LoginResult&)> done) {
    struct Issued {
        std::optional<std::string> token;
        std::string error;
    };
    // Read here, on the calling side, because the job must not touch m_session.
    const std::string previous = token();
    m_worker.Ask<Issued>(
        [&database = m_database, profileId, previous]() -> Issued {
            try {
                if (!previous.empty()) {
                    database.RevokeToken(previous);
                }
                std::optional<std::string> token = database.IssueToken(profileId);
                // A missing token without an exception means the database did not accept the
                // profile; only then is this text filled in.
                return Issued{std::move(token), token ? std::string() : "no such profile"};
            } catch (const LocalDatabase::Failure& failure) {
                return Issued{std::nullopt, failure.what()};
            }
        },
        [this, profileId, done = std::move(done)](Issued issued) {
            if (!issued.token) {
                Log::Error("[LOCAL SERVICES] the login failed: " + issued.error);
                if (done) {
                    done(LoginResult{"the login failed: " + issued.error});
                }
                return;
            }
            // The session is in place before it is saved and before the callback runs. If saving
            // fails, the login still holds in memory.
            m_session = Session{profileId, std::move(*issued.token)};
            remember(*m_session);
            Log::Info("[LOCAL SERVICES] logged in");
            if (done) {
                done(LoginResult{});
            }
        });
}

void LocalSocialNetwork::remember(const Session& session) {
    // Init reads back these same two keys, under the same save settings; changing either makes
    // logins saved earlier unreadable.
    const Json saved = {{"profile", session.profileId}, {"token", session.token}};
    if (!SaveStore::Current().Save(kLoginKey, saved.dump(), m_saveSettings)) {
        Log::Error(
            "[LOCAL SERVICES] the login cannot be remembered in this save folder; it "
            "lasts for this run only");
    }
}

void LocalSocialNetwork::forget() {
    if (!SaveStore::Current().Delete(kLoginKey)) {
        Log::Warning("[LOCAL SERVICES] the save folder could not forget its login");
    }
}

// Logging out takes effect here at once: the session and the saved login are gone before the
// database is asked. Revoking the token follows on the worker, and its failure is only logged.
void LocalSocialNetwork::LogOut() {
    if (!m_session) {
        return;
    }
    // Copied first, because reset() destroys the session that holds the token.
    const std::string revoked = m_session->token;
    m_session.reset();
    forget();
    m_worker.Ask<bool>(
        [&database = m_database, revoked] {
            try {
                database.RevokeToken(revoked);
                return true;
            } catch (const LocalDatabase::Failure&) {
                return false;
            }
        },
        [](bool revokedThere) {
            if (!revokedThere) {
                Log::Warning("[LOCAL SERVICES] the old login could not be revoked");
            }
        });
    Log::Info("[LOCAL SERVICES] logged out");
}

void LocalSocialNetwork::GraphRequest(const std::string& path, GraphMethod method,
                                      std::function<void(const GraphResult&)> done) {
    // The token is captured at the time of the call, so a later login does not change whom this
    // request speaks for. When logged out it is empty, and the job answers with the not logged in
    // error.
    m_worker.Ask<GraphResult>([&database = m_database, token = token(), path,
                               method] { return graphRequest(database, token, path, method); },
                              [done = std::move(done)](GraphResult result) {
                                  if (done) {
                                      done(result);
                                  }
                              });
}

// A request that names its recipients goes straight to sendRequests. Otherwise the friends are
// fetched on the worker, the picker is shown, and its choice takes the same path. The callback
// gets false for a missing login or picker, a failed lookup or a cancelled choice.
void LocalSocialNetwork::AppRequestDialog(const AppRequestContent& content,
                                          std::function<void(bool sent)> done) {
    if (!m_session) {
        Log::Warning(std::string("[LOCAL SERVICES] ") + kNotLoggedIn + ": no request sent");
        later([done = std::move(done)] {
            if (done) {
                done(false);
            }
        });
        return;
    }
    if (content.to) {
        sendRequests(content, *content.to, std::move(done));
        return;
    }
    if (!m_dialogs.pickRecipients) {
        Log::Error("[LOCAL SERVICES] there is no recipient picker: no request sent");
        later([done = std::move(done)] {
            if (done) {
                done(false);
            }
        });
        return;
    }
    struct FriendList {
        std::vector<LocalProfile> friends;
        std::string error;
    };
    m_worker.Ask<FriendList>(
        [&database = m_database, token = token()]() -> FriendList {
            try {
                const std::optional<std::string> me = database.TokenProfile(token);
                if (!me) {
                    return FriendList{{}, kInvalidToken};
                }
                return FriendList{database.Friends(*me), {}};
            } catch (const LocalDatabase::Failure& failure) {
                return FriendList{{}, failure.what()};
            }
        },
        [this, content, done = std::move(done)](FriendList list) mutable {
            if (!list.error.empty()) {
                Log::Error("[LOCAL SERVICES] no request sent: " + list.error);
                if (done) {
                    done(false);
                }
                return;
            }
            // Taken anew for the picker, whose answer may come after this object is gone.
            std::weak_ptr<LocalSocialNetwork*> self = m_self;
            m_dialogs.pickRecipients(
                content, std::move(list.friends),
                [this, self, content, done = std::move(done)](std::vector<std::string> chosen) {
                    if (self.expired()) {
                        return;
                    }
                    if (chosen.empty()) {
                        Log::Info("[LOCAL SERVICES] the request was cancelled");
                        // `done` is copied here, not moved, because this lambda is not mutable and
                        // its captures are const.
                        later([done] {
                            if (done) {
                                done(false);
                            }
                        });
                        return;
                    }
                    sendRequests(content, std::move(chosen), done);
                });
        });
}

// Sends one request per distinct recipient and reports true when at least one went out. With three
// recipients of whom two are accepted, sent is 2 and refused is 1: a warning is logged and the
// callback gets true.
void LocalSocialNetwork::sendRequests(const AppRequestContent& content, std::vector<std::string> to,
                                      std::function<void(bool sent)> done) {
    // unique() removes only neighbouring duplicates, so the list is sorted first: 7, 3, 7 becomes
    // 3, 7, 7 and then 3, 7. Nobody gets the same request twice from one call.
    std::sort(to.begin(), to.end());
    to.erase(std::unique(to.begin(), to.end()), to.end());
    // Taken once, before the job is queued, so all requests of this call carry the same time, that
    // of the call and not of the delayed answer.
    const std::string created = DeviceClock::Now().ToString().substr(0, 19);
    m_worker.Ask<Delivery>(
        [&database = m_database, token = token(), content, to, created]() -> Delivery {
            Delivery delivery;
            try {
                const std::optional<std::string> me = database.TokenProfile(token);
                if (!me) {
                    delivery.error = kInvalidToken;
                    return delivery;
                }
                for (const std::string& recipient : to) {
                    // Friendship is tested first, and a recipient who is not a friend is never
                    // passed to SendRequest. Either test failing counts as refused, and the loop
                    // goes on with the next.
                    if (database.AreFriends(*me, recipient) &&
                        database.SendRequest(*me, recipient, content.data, content.message,
                                             content.title, created)) {
                        ++delivery.sent;
                    } else {
                        ++delivery.refused;
                    }
                }
            } catch (const LocalDatabase::Failure& failure) {
                delivery.error = failure.what();
            }
            return delivery;
        },
        [done = std::move(done)](Delivery delivery) {
            if (!delivery.error.empty()) {
                Log::Error("[LOCAL SERVICES] the request was not sent: " + delivery.error);
            }
            if (delivery.refused > 0) {
                Log::Warning("[LOCAL SERVICES] " + std::to_string(delivery.refused) +
                             " recipient(s) refused: a request goes to friends only");
            }
            if (done) {
                done(delivery.sent > 0);
            }
        });
}

// Shows no dialog: the share is recorded in the database under the token's profile. The job
// returns an error text, and an empty one means it was recorded.
void LocalSocialNetwork::ShareLinkDialog(const ShareLinkContent& content,
                                         std::function<void(bool shared)> done) {
    const LocalDatabase::Share share{content.contentUrl, content.title, content.description,
                                     content.pictureUrl,
                                     DeviceClock::Now().ToString().substr(0, 19)};
    m_worker.Ask<std::string>(
        [&database = m_database, token = token(), share]() -> std::string {
            if (token.empty()) {
                return kNotLoggedIn;
            }
            try {
                const std::optional<std::string> me = database.TokenProfile(token);
                if (!me) {
                    return kInvalidToken;
                }
                database.RecordShare(*me, share);
                return {};
            } catch (const LocalDatabase::Failure& failure) {
                return failure.what();
            }
        },
        [done = std::move(done)](std::string error) {
            if (!error.empty()) {
                Log::Warning("[LOCAL SERVICES] nothing shared: " + error);
            }
            if (done) {
                done(error.empty());
            }
        });
}

std::optional<SocialNetwork::AccessToken> LocalSocialNetwork::CurrentAccessToken() {
    if (!m_session) {
        return std::nullopt;
    }
    // The token comes first here, while Session lists the profile id first; both are filled by
    // position, and both are strings, so a swap would compile.
    return AccessToken{m_session->token, m_session->profileId};
}

void LocalSocialNetwork::FetchPicture(const std::string& url,
                                      std::function<void(std::optional<std::string> png)> done) {
    const std::string_view scheme = kPictureScheme;
    const std::string profileId =
        url.rfind(scheme, 0) == 0 ? url.substr(scheme.size()) : std::string();
    m_worker.Ask<std::optional<std::string>>(
        [&database = m_database, profileId]() -> std::optional<std::string> {
            try {
                const std::optional<LocalProfile> profile = database.Profile(profileId);
                if (!profile) {
                    return std::nullopt;
                }
                // The image is made from the profile's name at each fetch, on the worker.
                return LocalPicture::Png(profile->name);
            } catch (const LocalDatabase::Failure&) {
                // A database failure looks the same to the caller as an unknown profile: no
                // picture, and nothing is logged here.
                return std::nullopt;
            }
        },
        [done = std::move(done)](std::optional<std::string> png) {
            if (done) {
                done(std::move(png));
            }
        });
}

}  // namespace orchard
