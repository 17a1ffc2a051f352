/*
 * Drives RestCloudAuth and RestCloudDatabase over HTTP against a fake cloud that checks keys and
 * tokens, counts requests and can be told to fail. A test signs in, optionally expires the token
 * or plants a fault, then reads or writes and checks the result, the stored documents and the
 * counters. The counters show what results alone can't: whether a token was renewed, and whether a
 * request was sent at all. The fake advances one token number to expire or renew tokens, so a
 * client holding an earlier token is refused until it renews.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "platform/engine/Log.h"
#include "platform/services/RestCloudAuth.h"
#include "platform/services/RestCloudDatabase.h"
#include "tests/platform/services/LoopbackServer.h"

namespace orchard {
namespace {

using namespace std::chrono_literals;

constexpr const char* kApiKey = "KEY-0f3a9c";
constexpr const char* kSocialToken = "SOCIAL-TOKEN-77e1";
constexpr const char* kPlayer = "1000000000000001";

// The cloud's sign-in, token and database services on one loopback server,
// speaking their REST protocols. The database takes one id token at a time;
// the ones it gave before count as expired.
class FakeCloud {
public:
    using Fault = LoopbackServer::Fault;

    // Sets up the routes, then starts the server. Each route counts the request first and then
    // offers it to its fault slot, so a request answered by a fault still counts. A fault that
    // returns true has filled in the response; with false the normal route carries on.
    FakeCloud() {
        auto& server = m_loopback.server();
        server.Post("/v1/accounts:signInWithIdp", [this](const auto& req, auto& res) {
            ++signIns;
            if (signInFault(req, res)) {
                return;
            }
            // With exceptions turned off, a malformed body parses to a discarded value that is not
            // an object. The is_object() test must stay ahead of the value() calls, which throw on
            // anything but an object.
            const nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
            const bool good =
                req.get_param_value("key") == kApiKey && body.is_object() &&
                body.value("postBody", "") ==
                    std::string("access_token=") + kSocialToken + "&providerId=facebook.com" &&
                body.value("returnSecureToken", false) && !body.value("requestUri", "").empty();
            if (!good) {
                res.status = 400;
                res.set_content(R"({"error": {"code": 400, "message": "INVALID_IDP_RESPONSE"}})",
                                "application/json");
                return;
            }
            // Hands out the current token without advancing the number, so signing in again after
            // expireIdToken() gives a token that works.
            res.set_content(nlohmann::json{{"idToken", currentIdToken()},
                                           {"refreshToken", "REFRESH-1-5b2d"},
                                           {"localId", "CLOUD-UID-9d41"},
                                           {"expiresIn", idLifetime}}
                                .dump(),
                            "application/json");
        });
        server.Post("/v1/token", [this](const auto& req, auto& res) {
            ++refreshes;
            if (refreshFault(req, res)) {
                return;
            }
            // A prefix test, so the token from sign-in (REFRESH-1) and the one from a renewal
            // (REFRESH-2) are both accepted.
            if (req.get_param_value("key") != kApiKey ||
                req.get_param_value("grant_type") != "refresh_token" ||
                req.get_param_value("refresh_token").rfind("REFRESH-", 0) != 0) {
                res.status = 400;
                res.set_content(R"({"error": {"code": 400, "message": "INVALID_REFRESH_TOKEN"}})",
                                "application/json");
                return;
            }
            // The token is built with idToken() here because currentIdToken() would lock this same
            // non-recursive mutex again. Advancing the number also ends the previous token: after
            // sign-in with ID-1, expireIdToken() moves to 2 and a renewal then gives ID-3.
            const std::lock_guard lock(m_mutex);
            ++m_tokenNumber;
            res.set_content(nlohmann::json{{"id_token", idToken(m_tokenNumber)},
                                           {"refresh_token", "REFRESH-2-5b2d"},
                                           {"expires_in", "3600"},
                                           {"user_id", "CLOUD-UID-9d41"}}
                                .dump(),
                            "application/json");
        });
        const auto document = [this](const httplib::Request& req, httplib::Response& res) {
            ++databaseRequests;
            if (databaseFault(req, res)) {
                return;
            }
            const std::string auth = req.get_param_value("auth");
            // currentIdToken() locks and releases the mutex by itself, so this check has to come
            // before the lock taken below.
            if (auth != currentIdToken()) {
                res.status = 401;
                // The two 401 answers differ only in their text. A token of the fake's own form
                // counts as expired, which the client is expected to cure by renewing; anything
                // else can't be parsed, and renewing is not expected.
                res.set_content(auth.rfind("ID-", 0) == 0
                                    ? R"({"error": "Auth token is expired"})"
                                    : R"({"error": "Could not parse auth token."})",
                                "application/json");
                return;
            }
            const std::string child = req.matches[1];
            const std::lock_guard lock(m_mutex);
            if (req.method == "PUT") {
                documents[child] = nlohmann::json::parse(req.body);
                res.set_content(req.body, "application/json");
            } else {
                const auto it = documents.find(child);
                // A missing document is a successful answer with the body "null", not a 404, so
                // the client must tell it from a failure by its content.
                res.set_content(it == documents.end() ? "null" : it->second.dump(),
                                "application/json");
            }
        };
        server.Get(R"(/db/(\w+)\.json)", document);
        server.Put(R"(/db/(\w+)\.json)", document);
        m_loopback.start();
    }

    std::string address() { return m_loopback.address(); }
    LoopbackServer& loopback() { return m_loopback; }

    std::string currentIdToken() {
        const std::lock_guard lock(m_mutex);
        return idToken(m_tokenNumber);
    }
    // The id token given so far stops working, as when its hour is up.
    void expireIdToken() {
        // The client is not told, so it goes on sending its old token until a request is refused
        // or it renews by its own clock.
        const std::lock_guard lock(m_mutex);
        ++m_tokenNumber;
    }
    static std::string idToken(int number) { return "ID-" + std::to_string(number) + "-c0ffee"; }

    // Atomic because the routes count on the server's side while a test reads or resets them from
    // its own thread.
    std::atomic<int> signIns = 0;
    std::atomic<int> refreshes = 0;
    std::atomic<int> databaseRequests = 0;
    // Sent as text in the sign-in answer, so a test that wants another lifetime must set it before
    // signing in. Renewals always answer "3600".
    std::string idLifetime = "3600";
    LoopbackServer::FaultSlot signInFault;
    LoopbackServer::FaultSlot refreshFault;
    LoopbackServer::FaultSlot databaseFault;
    // Guarded by the routes' mutex once requests run; tests read them after.
    std::map<std::string, nlohmann::json> documents;

private:
    std::mutex m_mutex;
    int m_tokenNumber = 1;
    // Last: it stops before the members its routes use go.
    LoopbackServer m_loopback;
};

// Turns a call that answers through a callback into one that blocks for the result. Result must be
// named by the caller, since it can't be deduced from start. The callback may come only once, as a
// second set_value() would throw. After 10 s without an answer the test is marked failed and gets
// an empty Result.
template <typename Result, typename Start>
Result await(Start start) {
    std::promise<Result> promise;
    std::future<Result> future = promise.get_future();
    start([&promise](const Result& result) { promise.set_value(result); });
    if (future.wait_for(10s) != std::future_status::ready) {
        ADD_FAILURE() << "no answer within 10 s";
        return Result{};
    }
    return future.get();
}

class RestCloudTest : public ::testing::Test {
protected:
    RestCloudTest()
        : m_auth(RestCloudAuth::Settings{m_cloud.address(), m_cloud.address(), kApiKey,
                                         "http://localhost", 0.3}),
          m_database(RestCloudDatabase::Settings{m_cloud.address() + "/db", 0.3}, m_auth) {}

    CloudAuth::SignInResult signIn(const std::string& token = kSocialToken) {
        return await<CloudAuth::SignInResult>(
            [&](auto done) { m_auth.SignInWithFacebookToken(token, done); });
    }
    CloudDatabase::ReadResult read(const std::string& child) {
        return await<CloudDatabase::ReadResult>([&](auto done) { m_database.Read(child, done); });
    }
    CloudDatabase::WriteResult write(const std::string& child, const nlohmann::json& document) {
        return await<CloudDatabase::WriteResult>(
            [&](auto done) { m_database.Write(child, document, done); });
    }

    // The order matters: the addresses come from the running m_cloud, and m_database is built with
    // m_auth. Destruction goes the other way, so the server outlives both clients.
    FakeCloud m_cloud;
    RestCloudAuth m_auth;
    RestCloudDatabase m_database;
};

const nlohmann::json kDocument = {{"SessionID", 12}, {"OpenLevel", 7}, {"Name", "Ada"}};

TEST_F(RestCloudTest, TheSocialTokenSignsInAndDocumentsAreReadAndReplacedWhole) {
    EXPECT_FALSE(m_auth.CurrentUser());
    // Written in the callback before done() fulfils the promise, so it is complete and visible
    // here once await() returns.
    std::thread::id answeredOn;
    const auto result = await<CloudAuth::SignInResult>([&](auto done) {
        m_auth.SignInWithFacebookToken(kSocialToken, [&, done](const auto& r) {
            answeredOn = std::this_thread::get_id();
            done(r);
        });
    });
    EXPECT_EQ(result.end, CloudTaskEnd::Completed) << result.error;
    ASSERT_TRUE(result.user);
    EXPECT_EQ(result.user->uid, "CLOUD-UID-9d41");
    ASSERT_TRUE(m_auth.CurrentUser());
    EXPECT_EQ(m_auth.CurrentUser()->uid, "CLOUD-UID-9d41");
    EXPECT_NE(answeredOn, std::this_thread::get_id()) << "answers come on the service's thread";

    const auto absent = read(kPlayer);
    EXPECT_EQ(absent.end, CloudTaskEnd::Completed) << absent.error;
    EXPECT_FALSE(absent.value) << "\"null\" is a player without a document";

    const auto written = write(kPlayer, kDocument);
    EXPECT_EQ(written.end, CloudTaskEnd::Completed) << written.error;
    EXPECT_EQ(m_cloud.documents[kPlayer], kDocument);
    // Has neither OpenLevel nor Name. If a write merged into the stored document instead of
    // replacing it, those two fields would survive and the comparison below would fail.
    nlohmann::json replaced = {{"SessionID", 13}};
    EXPECT_EQ(write(kPlayer, replaced).end, CloudTaskEnd::Completed);
    const auto back = read(kPlayer);
    EXPECT_EQ(back.end, CloudTaskEnd::Completed);
    ASSERT_TRUE(back.value);
    EXPECT_EQ(*back.value, replaced) << "a write replaces the whole document";
    // The token was given for 3600 and never expired by the test, so nothing so far had reason to
    // renew it.
    EXPECT_EQ(m_cloud.refreshes, 0);

    m_auth.SignOut();
    EXPECT_FALSE(m_auth.CurrentUser());
    const auto signedOut = read(kPlayer);
    EXPECT_EQ(signedOut.end, CloudTaskEnd::Faulted);
    EXPECT_NE(signedOut.error.find("not signed in"), std::string::npos) << signedOut.error;
}

// Every case must end as Faulted, so the error fragment is what tells which check caught it. Cases
// without a fault reach the route's own checks or, with an empty token, are expected to fail with
// the client's own message.
TEST_F(RestCloudTest, AFailedSignInFaultsAndLeavesNoUser) {
    struct Case {
        const char* name;
        FakeCloud::Fault fault;
        const char* token;
        const char* errorFragment;
    };
    const Case cases[] = {
        {"a refused token", nullptr, "SOME-OTHER-TOKEN", "INVALID_IDP_RESPONSE"},
        {"a server error", LoopbackServer::answer(500, ""), kSocialToken, "HTTP 500"},
        {"not JSON", LoopbackServer::answer(200, "{\"idToken\": "), kSocialToken, "not JSON"},
        {"no tokens", LoopbackServer::answer(200, R"({"localId": "CLOUD-UID-9d41"})"), kSocialToken,
         "lacks"},
        {"a time-out", m_cloud.loopback().stalling(), kSocialToken, "timed out"},
        {"no token at all", nullptr, "", "no social network token"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_cloud.signInFault = c.fault;
        const auto result = signIn(c.token);
        EXPECT_EQ(result.end, CloudTaskEnd::Faulted);
        EXPECT_NE(result.error.find(c.errorFragment), std::string::npos) << result.error;
        EXPECT_FALSE(result.user);
        EXPECT_FALSE(m_auth.CurrentUser());
    }
}

TEST_F(RestCloudTest, AReadOrWriteThatFailsFaultsAndIsNeverAnAbsentDocument) {
    ASSERT_EQ(signIn().end, CloudTaskEnd::Completed);
    // Planted directly, so a failed read that came back as "no document" would be plainly wrong,
    // and a write that got through would show as a change.
    m_cloud.documents[kPlayer] = kDocument;
    struct Case {
        const char* name;
        FakeCloud::Fault fault;
        const char* errorFragment;
    };
    const Case cases[] = {
        {"a server error", LoopbackServer::answer(503, R"({"error": "Service Unavailable"})"),
         "refused the"},
        {"a time-out", m_cloud.loopback().stalling(), "did not answer"},
        {"dropped in the middle", LoopbackServer::dropping(R"({"SessionID": 12, "Open)"),
         "did not answer"},
        {"not JSON", LoopbackServer::answer(200, R"({"SessionID": 12, "Open)"), "not JSON"},
        {"permission denied", LoopbackServer::answer(403, R"({"error": "Permission denied"})"),
         "Permission denied"},
        {"an unusable token",
         LoopbackServer::answer(401, R"({"error": "Could not parse auth token."})"),
         "Could not parse auth token"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_cloud.databaseFault = c.fault;
        const auto began = std::chrono::steady_clock::now();
        const auto readResult = read(kPlayer);
        EXPECT_EQ(readResult.end, CloudTaskEnd::Faulted);
        EXPECT_FALSE(readResult.value);
        EXPECT_NE(readResult.error.find(c.errorFragment), std::string::npos) << readResult.error;
        // Differs from the planted document, so the comparison after the loop would reveal a write
        // that reached the store.
        const auto writeResult = write(kPlayer, {{"SessionID", 99}});
        EXPECT_EQ(writeResult.end, CloudTaskEnd::Faulted);
        EXPECT_NE(writeResult.error.find(c.errorFragment), std::string::npos) << writeResult.error;
        EXPECT_LT(std::chrono::steady_clock::now() - began, 5s);
    }
    EXPECT_EQ(m_cloud.documents[kPlayer], kDocument);
    // One case is a 401 as well, so the status alone must not start a renewal; the message has to
    // say that the token expired.
    EXPECT_EQ(m_cloud.refreshes, 0) << "only an expired token is renewed";
}

// The write goes out with ID-1 while the fake is at 2, is refused, renews to ID-3 and is sent
// again: two database requests and one renewal.
TEST_F(RestCloudTest, AnExpiredIdTokenIsRenewedOnceThenTheTaskFaults) {
    ASSERT_EQ(signIn().end, CloudTaskEnd::Completed);
    m_cloud.expireIdToken();
    EXPECT_EQ(write(kPlayer, kDocument).end, CloudTaskEnd::Completed);
    EXPECT_EQ(m_cloud.refreshes, 1);
    EXPECT_EQ(m_cloud.databaseRequests, 2) << "refused, renewed, sent again";
    EXPECT_EQ(m_cloud.documents[kPlayer], kDocument);
    EXPECT_EQ(read(kPlayer).end, CloudTaskEnd::Completed);
    EXPECT_EQ(m_cloud.refreshes, 1) << "the renewed token serves on";

    // A database that finds even the renewed token expired.
    m_cloud.databaseFault = LoopbackServer::answer(401, R"({"error": "Auth token is expired"})");
    // Reset so that the count below covers this read alone; refreshes is not reset, which is why
    // it is expected to reach 2.
    m_cloud.databaseRequests = 0;
    const auto stale = read(kPlayer);
    EXPECT_EQ(stale.end, CloudTaskEnd::Faulted);
    EXPECT_FALSE(stale.value);
    EXPECT_NE(stale.error.find("Auth token is expired"), std::string::npos) << stale.error;
    EXPECT_EQ(m_cloud.refreshes, 2);
    EXPECT_EQ(m_cloud.databaseRequests, 2) << "renewed once, not again and again";
    // The renewal itself worked, so a database that still refuses the token must not sign the
    // player out.
    EXPECT_TRUE(m_auth.CurrentUser());
}

// Expiring the token on the server makes the two orders distinguishable. Renewing first costs one
// database request; waiting for the refusal would also renew once but take two requests.
TEST_F(RestCloudTest, ATokenNearItsEndIsRenewedBeforeTheRequest) {
    m_cloud.idLifetime = "30";
    ASSERT_EQ(signIn().end, CloudTaskEnd::Completed);
    m_cloud.expireIdToken();
    EXPECT_EQ(read(kPlayer).end, CloudTaskEnd::Completed);
    EXPECT_EQ(m_cloud.refreshes, 1);
    EXPECT_EQ(m_cloud.databaseRequests, 1) << "renewed first: no refused request";
}

TEST_F(RestCloudTest, ARenewalTheServiceRefusesSignsOutOneThatFailsDoesNot) {
    struct Case {
        const char* name;
        FakeCloud::Fault fault;
        bool signedIn;
    };
    const Case cases[] = {
        {"refused",
         LoopbackServer::answer(400, R"({"error": {"code": 400, "message": "TOKEN_EXPIRED"}})"),
         false},
        {"a server error", LoopbackServer::answer(500, ""), true},
        {"a time-out", m_cloud.loopback().stalling(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Signs in on each pass because the refused renewal is expected to leave no user. The new
        // sign-in gets the fake's current token, which the next line expires so that the read has
        // to renew.
        ASSERT_EQ(signIn().end, CloudTaskEnd::Completed);
        m_cloud.expireIdToken();
        m_cloud.refreshFault = c.fault;
        const auto result = read(kPlayer);
        EXPECT_EQ(result.end, CloudTaskEnd::Faulted);
        EXPECT_NE(result.error.find("did not renew"), std::string::npos) << result.error;
        // A 400 from the token service is a verdict on the refresh token and ends the session. A
        // 500 or a time-out says nothing about it, so the user stays and a later request can try
        // again.
        EXPECT_EQ(m_auth.CurrentUser().has_value(), c.signedIn);
        m_cloud.refreshFault = nullptr;
    }
}

// Holds the sign-in inside the server's route until SignOut() has been called, which fixes the
// order without relying on sleeps. It can't use await(), because the test has to act between the
// start and the answer.
TEST_F(RestCloudTest, ASignOutWhileSigningInKeepsThePlayerSignedOut) {
    std::promise<void> arrived;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    m_cloud.signInFault = [&](const auto&, auto&) {
        arrived.set_value();
        released.wait();
        // Lets the route go on to a normal, successful answer, so Cancelled can only be due to the
        // sign-out and not to a refusal.
        return false;
    };
    std::promise<CloudAuth::SignInResult> answer;
    m_auth.SignInWithFacebookToken(kSocialToken,
                                   [&](const auto& result) { answer.set_value(result); });
    ASSERT_EQ(arrived.get_future().wait_for(10s), std::future_status::ready);
    m_auth.SignOut();
    release.set_value();
    auto future = answer.get_future();
    ASSERT_EQ(future.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(future.get().end, CloudTaskEnd::Cancelled);
    EXPECT_FALSE(m_auth.CurrentUser());
}

// The names cover an empty one, path steps, an extension, a query, a space, a percent escape,
// bytes outside ASCII and one character over the limit. The overlong name, all digits, would match
// the fake's route, so the zero count below shows that the client stopped it.
TEST_F(RestCloudTest, ADocumentNameOtherThanLettersAndDigitsIsRefusedBeforeAnyRequest) {
    ASSERT_EQ(signIn().end, CloudTaskEnd::Completed);
    for (const std::string& child :
         {std::string(), std::string("../rules"), std::string("a/b"), std::string("1.json"),
          std::string("1?print=silent"), std::string("a b"), std::string("1%2F2"),
          std::string("\xC3\xBC"), std::string(RestCloudDatabase::kMaxChildLength + 1, '1')}) {
        SCOPED_TRACE(child);
        EXPECT_FALSE(RestCloudDatabase::IsSafeKey(child));
        const auto readResult = read(child);
        EXPECT_EQ(readResult.end, CloudTaskEnd::Faulted);
        EXPECT_NE(readResult.error.find("letters and digits"), std::string::npos);
        EXPECT_EQ(write(child, kDocument).end, CloudTaskEnd::Faulted);
    }
    EXPECT_EQ(m_cloud.databaseRequests, 0);
    EXPECT_TRUE(RestCloudDatabase::IsSafeKey(kPlayer));
    EXPECT_TRUE(RestCloudDatabase::IsSafeKey("abcXYZ09"));
}

// Builds its own RestCloudAuth because the address is what is being tested. Looking for "https" in
// the error separates a refusal of the scheme from a host that merely can't be reached.
TEST(RestCloudAddressTest, PlainHttpToAnotherComputerIsRefused) {
    RestCloudAuth auth(RestCloudAuth::Settings{
        "http://cloud.example.com", "http://cloud.example.com", kApiKey, "http://localhost", 0.3});
    const auto result = await<CloudAuth::SignInResult>(
        [&](auto done) { auth.SignInWithFacebookToken(kSocialToken, done); });
    EXPECT_EQ(result.end, CloudTaskEnd::Faulted);
    EXPECT_NE(result.error.find("https"), std::string::npos) << result.error;
}

TEST_F(RestCloudTest, NoTokenKeyOrIdReachesTheLogOrAnError) {
    LogCapture log;
    // Collects four failures: a refused sign-in, a refused read, a refused write and a read whose
    // renewal is refused. That is also the least number of log entries expected.
    std::vector<std::string> errors;
    // Services that echo what they were sent into their errors.
    m_cloud.signInFault = [](const httplib::Request& req, httplib::Response& res) {
        res.status = 400;
        res.set_content(nlohmann::json{{"error",
                                        {{"code", 400},
                                         {"message", "INVALID_IDP_RESPONSE " + req.body + " " +
                                                         req.get_param_value("key")}}}}
                            .dump(),
                        "application/json");
        return true;
    };
    errors.push_back(signIn().error);
    m_cloud.signInFault = nullptr;
    ASSERT_EQ(signIn().end, CloudTaskEnd::Completed);
    m_cloud.databaseFault = [](const httplib::Request& req, httplib::Response& res) {
        res.status = 403;
        res.set_content(nlohmann::json{{"error", "Permission denied for " + req.path +
                                                     " auth=" + req.get_param_value("auth")}}
                            .dump(),
                        "application/json");
        return true;
    };
    errors.push_back(read(kPlayer).error);
    errors.push_back(write(kPlayer, kDocument).error);
    m_cloud.databaseFault = nullptr;
    // Makes the next read renew, so that the refresh token is sent and the fault below can echo it
    // in its error.
    m_cloud.expireIdToken();
    m_cloud.refreshFault = [](const httplib::Request& req, httplib::Response& res) {
        res.status = 400;
        res.set_content(
            nlohmann::json{{"error", {{"code", 400}, {"message", "TOKEN_EXPIRED " + req.body}}}}
                .dump(),
            "application/json");
        return true;
    };
    errors.push_back(read(kPlayer).error);
    ASSERT_GE(log.entries().size(), 4u) << "each failure is logged";
    // Each of these passes through the exchange: the key, social token and refresh token in
    // requests to the sign-in and token services, ID-1 and the player's id in database requests,
    // and the uid in the sign-in answer. ID-1 is the token in use because nothing expires it
    // before the last read.
    const std::string secrets[] = {kApiKey,       kSocialToken,     "REFRESH-1-5b2d",
                                   "ID-1-c0ffee", "CLOUD-UID-9d41", kPlayer};
    for (const std::string& secret : secrets) {
        SCOPED_TRACE(secret);
        for (const Log::Entry& entry : log.entries()) {
            EXPECT_EQ(entry.message.find(secret), std::string::npos) << entry.message;
        }
        for (const std::string& error : errors) {
            // An empty error would pass the search below without proving anything.
            EXPECT_FALSE(error.empty());
            EXPECT_EQ(error.find(secret), std::string::npos) << error;
        }
    }
}

}  // namespace
}  // namespace orchard
