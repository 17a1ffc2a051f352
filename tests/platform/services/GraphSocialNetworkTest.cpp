/*
 * Drives GraphSocialNetwork against an HTTP server on the loopback address, so login, graph
 * requests, pictures, browser dialogs and the kept token run over real requests without the
 * outside network. FakeGraph answers the routes and counts what reaches it, and a test swaps in a
 * fault to change an answer. The fixture steps engine frames until a callback has set its result,
 * because answers arrive on later frames and not inside the call. The networks a test makes share
 * one save folder and one DialogLog, so a second network can stand for the next run of the game.
 * Server handlers run on other threads than the test, which is why the shared state in FakeGraph
 * is atomic or behind a mutex.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SaveStore.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/services/GraphSocialNetwork.h"
#include "tests/platform/services/LoopbackServer.h"

namespace orchard {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using GraphMethod = SocialNetwork::GraphMethod;
using GraphResult = SocialNetwork::GraphResult;

// Expected addresses further down spell this value out as app_id=424242, so both have to change
// together.
constexpr const char* kAppId = "424242";
constexpr const char* kClientToken = "CLIENT-TOKEN-8a7f";
constexpr const char* kUserToken = "USER-TOKEN-5e6b";
// The digits are also written out in literals such as "55_1000000000000001", and those of kFriend
// in "&to=1000000000000002". Changing a constant alone breaks the route or the expectation that
// repeats it.
constexpr const char* kPlayer = "1000000000000001";
constexpr const char* kFriend = "1000000000000002";
constexpr const char* kPassword = "seal-password";

// The social network's graph and device login on a loopback server. The
// login is approved after `pendingPolls` polls.
class FakeGraph {
public:
    using Fault = LoopbackServer::Fault;

    // Routes are registered before start(), and the body runs after all members exist, so a
    // handler finds its counters and fault slots ready from the first request on.
    FakeGraph() {
        auto& server = m_loopback.server();
        server.Post("/v18.0/device/login", [this](const auto& req, auto& res) {
            ++codeRequests;
            // The expected credential is the app id and the client token joined by a bar,
            // "424242|CLIENT-TOKEN-8a7f". The check comes before codeFault, so a test's fault is
            // only reached by a request with the right credential and scope.
            if (req.get_param_value("access_token") != std::string(kAppId) + "|" + kClientToken ||
                req.get_param_value("scope") != "public_profile") {
                graphError(res, 400, "Invalid OAuth access token.", 190, 0);
                return;
            }
            // A fault returns true when it has written the answer itself. False, or an empty slot,
            // lets the normal answer follow.
            if (codeFault(req, res)) {
                return;
            }
            res.set_content(nlohmann::json{{"code", "DEVICE-CODE-31"},
                                           {"user_code", "ABCD-1234"},
                                           {"verification_uri", "https://www.facebook.com/device"},
                                           {"expires_in", codeLifetime.load()},
                                           {"interval", 0.02}}
                                .dump(),
                            "application/json");
        });
        server.Post("/v18.0/device/login_status", [this](const auto& req, auto& res) {
            // Counted before anything can go wrong, so refused, faulted and stalled polls count
            // too. A fault that reads the counter sees its own poll included.
            ++polls;
            if (req.get_param_value("code") != "DEVICE-CODE-31") {
                graphError(res, 400, "Invalid code", 100, 0);
                return;
            }
            if (statusFault(req, res)) {
                return;
            }
            // The counter already includes this poll. With pendingPolls at 2, polls 1 and 2 are
            // answered as pending and poll 3 gets the token; with 0 the first poll succeeds.
            if (polls <= pendingPolls) {
                graphError(res, 400, "authorization pending", 31,
                           GraphSocialNetwork::kLoginPending);
                return;
            }
            // The answer names no user, so the user id of a login has to come from a graph request
            // made with the new token.
            res.set_content(
                nlohmann::json{{"access_token", kUserToken}, {"expires_in", 5183944}}.dump(),
                "application/json");
        });
        // One handler serves both GET and DELETE and tells them apart by req.method.
        const auto graph = [this](const httplib::Request& req, httplib::Response& res) {
            ++graphRequests;
            {
                // The lock covers only the two strings and is released before the fault runs, so a
                // stalling fault does not block a test that calls target() or authorization().
                const std::lock_guard lock(m_mutex);
                lastGraphTarget = req.target;
                lastAuthorization = req.get_header_value("Authorization");
            }
            // Asked before the token check, so a fault answers whatever token was sent. The
            // request has been counted and recorded by then.
            if (graphFault(req, res)) {
                return;
            }
            if (req.get_header_value("Authorization") != std::string("Bearer ") + kUserToken) {
                graphError(res, 400, "Error validating access token: Session has expired", 190,
                           463);
                return;
            }
            // The first capture of the route's pattern is the path after "/v18.0/" without the
            // query: "/v18.0/me/friends" gives "me/friends".
            const std::string path = req.matches[1];
            nlohmann::json answer;
            if (req.method == "DELETE") {
                // Only the one known object can be deleted. Another id still gets HTTP 200, with
                // success false, so a refused delete is not an error answer.
                answer = {{"success", path == "55_1000000000000001"}};
            } else if (path == "me" && req.get_param_value("fields") == "id") {
                answer = {{"id", kPlayer}};
            } else if (path == "me") {
                answer = {{"id", kPlayer}, {"name", "Ada"}};
            } else if (path == "me/friends") {
                // The extra pair of braces makes "data" an array holding one object. Without it,
                // "data" would be the friend object itself and data[0] would not work.
                answer = {{"data", {{{"id", kFriend}, {"name", "Bo"}}}}};
            } else if (path == "me/picture") {
                // The picture's address points back at this server, so fetching it stays on the
                // loopback.
                answer = {{"data", {{"url", address() + "/pictures/1.png"}}}};
            } else {
                graphError(res, 404, "Unknown path components", 2500, 0);
                return;
            }
            res.set_content(answer.dump(), "application/json");
        };
        // The pattern admits letters, digits, underscores and slashes. Other paths match no route,
        // get the server's own 404 and do not raise graphRequests.
        server.Get(R"(/v18.0/([\w/]+))", graph);
        server.Delete(R"(/v18.0/([\w/]+))", graph);
        server.Get("/pictures/1.png", [](const auto&, auto& res) {
            // The eight bytes are the PNG signature. What follows is no real image data, so these
            // bytes suit checks on the signature but not decoding.
            res.set_content(std::string("\x89PNG\r\n\x1a\n", 8) + "pixels", "image/png");
        });
        server.Get("/pictures/1.jpg", [](const auto&, auto& res) {
            // Served with HTTP 200 like the PNG, but with a JPEG's first bytes, so only the
            // content sets it apart from a picture that is accepted.
            res.set_content("\xFF\xD8\xFF\xE0JFIF", "image/jpeg");
        });
        m_loopback.start();
    }

    static void graphError(httplib::Response& res, int status, const std::string& message,
                           long code, long subcode) {
        res.status = status;
        res.set_content(nlohmann::json{{"error",
                                        {{"message", message},
                                         {"type", "OAuthException"},
                                         {"code", code},
                                         {"error_subcode", subcode}}}}
                            .dump(),
                        "application/json");
    }

    // A fault answering the graph's error.
    static Fault failing(int status, const std::string& message, long code, long subcode) {
        // Captures by value, since the fault is stored in a slot and called on a server thread
        // long after the arguments are gone.
        return [=](const httplib::Request&, httplib::Response& res) {
            graphError(res, status, message, code, subcode);
            return true;
        };
    }

    std::string address() { return m_loopback.address(); }
    LoopbackServer& loopback() { return m_loopback; }
    std::string target() {
        const std::lock_guard lock(m_mutex);
        return lastGraphTarget;
    }
    std::string authorization() {
        const std::lock_guard lock(m_mutex);
        return lastAuthorization;
    }

    std::atomic<int> codeRequests = 0;
    std::atomic<int> polls = 0;
    // Set before the login starts. A huge value such as 1000000 keeps the login pending, so that
    // only a cancel or the code's lifetime can end it.
    std::atomic<int> pendingPolls = 2;
    std::atomic<int> graphRequests = 0;
    // Seconds, sent as expires_in. A fraction is allowed, so a test can let a code run out in 0.1
    // s.
    std::atomic<double> codeLifetime = 420;
    LoopbackServer::FaultSlot codeFault;
    LoopbackServer::FaultSlot statusFault;
    LoopbackServer::FaultSlot graphFault;

private:
    // Guards the two strings below, which a handler writes while the test thread may read them.
    // The accessors return copies for the same reason.
    std::mutex m_mutex;
    std::string lastGraphTarget;
    std::string lastAuthorization;
    // Last: it stops before the members its routes use go.
    LoopbackServer m_loopback;
};

// The login-code dialog and the recipient picker as a test drives them.
struct DialogLog {
    // Compared with hidden after a login: equal counts mean no dialog was left open. Both stay 0
    // when a login fails before there is a code to show.
    int shown = 0;
    int hidden = 0;
    std::string userCode;
    std::string address;
    // Handed over by the network along with the code. Calling it plays the part of the player
    // closing the dialog.
    std::function<void()> cancel;
    std::vector<LocalProfile> offered;
    // What the picker answers. Unset and an empty list both reach the network as an empty list,
    // which means cancelled; only the tests tell the two apart.
    std::optional<std::vector<std::string>> pick;
};

class GraphSocialNetworkTest : public ::testing::Test {
protected:
    // The save folder is set before the engine is built and before make() creates a network.
    // m_graph is a member, so its server is already running and make() can ask for its address.
    GraphSocialNetworkTest() {
        std::string pattern = (fs::temp_directory_path() / "orchard-graph-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs the writable buffer of the string. EXPECT
        // is used because the ASSERT macros return from the function, which a constructor does not
        // permit.
        EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        SaveStore::SetDirectory(m_dir);
        m_engine.emplace();
        m_backend.emplace(*m_engine);
        m_network = make();
    }
    ~GraphSocialNetworkTest() override {
        // Torn down in the reverse order of construction, each object before the one it was built
        // on. The save folder goes last, once the store has been pointed away from it. The server
        // outlives all of these, as members are destroyed after this body.
        m_network.reset();
        m_backend.reset();
        m_engine.reset();
        SaveStore::SetDirectory({});
        fs::remove_all(m_dir);
    }

    // The short time-out lets stalled requests fail well within the 10 s that settle() allows.
    std::unique_ptr<GraphSocialNetwork> make(double timeout = 0.3) {
        GraphSocialNetwork::Settings settings;
        settings.graphApiBase = m_graph.address() + "/v18.0";
        settings.appId = kAppId;
        settings.clientToken = kClientToken;
        settings.sealPassword = kPassword;
        settings.timeoutSeconds = timeout;
        auto network = std::make_unique<GraphSocialNetwork>(settings);
        GraphSocialNetwork::Dialogs dialogs;
        // The lambdas write to the fixture's m_dialogs, so all networks made here report into the
        // same log. A test that makes several resets it between them.
        dialogs.showLoginCode = [this](const std::string& code, const std::string& address,
                                       std::function<void()> cancel) {
            ++m_dialogs.shown;
            m_dialogs.userCode = code;
            m_dialogs.address = address;
            m_dialogs.cancel = std::move(cancel);
        };
        dialogs.hideLoginCode = [this] { ++m_dialogs.hidden; };
        dialogs.pickRecipients = [this](const SocialNetwork::AppRequestContent&,
                                        std::vector<LocalProfile> friends,
                                        std::function<void(std::vector<std::string>)> done) {
            m_dialogs.offered = std::move(friends);
            // Answers at once, inside the network's own call, so the network has to cope with a
            // picker that finishes before it returns.
            done(m_dialogs.pick.value_or(std::vector<std::string>{}));
        };
        network->setDialogs(dialogs);
        return network;
    }

    // Frames until `done` holds, at most 10 s of wall time.
    bool settle(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            // Each turn moves engine time by 1/60 s but wall time by little more than 1 ms. The
            // sleep gives the server's threads room to answer.
            m_backend->stepFixed(1.0 / 60);
            std::this_thread::sleep_for(1ms);
        }
        // Asked once more after the loop, so a condition that the last frame fulfilled still
        // counts although the deadline has passed.
        return done();
    }
    std::optional<SocialNetwork::LoginResult> login() {
        std::optional<SocialNetwork::LoginResult> result;
        m_network->LogInWithReadPermissions({"public_profile"}, [&](const auto& r) { result = r; });
        // Checked before a frame is stepped: a callback that ran inside the call would already
        // have set the result.
        EXPECT_FALSE(result) << "never on the caller's stack";
        EXPECT_TRUE(settle([&] { return result.has_value(); }));
        return result;
    }
    // ASSERT macros need a function returning void. A failure ends this helper only, and the
    // calling test goes on.
    void logIn() {
        const auto result = login();
        ASSERT_TRUE(result);
        ASSERT_EQ(result->error, "");
        ASSERT_TRUE(m_network->IsLoggedIn());
    }
    GraphResult graph(const std::string& path, GraphMethod method = GraphMethod::Get) {
        std::optional<GraphResult> result;
        m_network->GraphRequest(path, method, [&](const GraphResult& r) { result = r; });
        EXPECT_FALSE(result) << "never on the caller's stack";
        EXPECT_TRUE(settle([&] { return result.has_value(); }));
        // A missing answer turns into a failed result, so callers can read error and result
        // without a check of their own.
        return result.value_or(GraphResult{"no answer", {}});
    }
    // Takes the addresses out of the application, so a call returns only what was opened since the
    // one before.
    std::vector<std::string> opened() { return m_engine->application().takeOpenedURLs(); }

    fs::path m_dir;
    FakeGraph m_graph;
    std::optional<Engine> m_engine;
    std::optional<HeadlessBackend> m_backend;
    DialogLog m_dialogs;
    std::unique_ptr<GraphSocialNetwork> m_network;
};

TEST_F(GraphSocialNetworkTest, TheDeviceLoginShowsTheCodePollsAndKeepsTheTokenSealed) {
    bool ready = false;
    m_network->Init([&] { ready = true; });
    EXPECT_FALSE(ready);
    ASSERT_TRUE(settle([&] { return ready; }));
    EXPECT_TRUE(m_network->IsInitialized());
    EXPECT_FALSE(m_network->IsLoggedIn());
    EXPECT_FALSE(m_network->CurrentAccessToken());

    logIn();
    EXPECT_EQ(m_dialogs.shown, 1);
    EXPECT_EQ(m_dialogs.hidden, 1);
    EXPECT_EQ(m_dialogs.userCode, "ABCD-1234");
    EXPECT_EQ(m_dialogs.address, "https://www.facebook.com/device");
    // Follows from pendingPolls, which starts at 2: 2 + 1 = 3.
    EXPECT_EQ(m_graph.polls, 3) << "two pending answers, then the token";
    const auto token = m_network->CurrentAccessToken();
    ASSERT_TRUE(token);
    EXPECT_EQ(token->token, kUserToken);
    EXPECT_EQ(token->userId, kPlayer);

    // Sealed in the save: no file of the save folder holds it in the clear.
    ASSERT_TRUE(fs::exists(SaveStore::Current().DatabasePath()));
    // The database was just asserted to exist, so the loop has a file to read. Files are read as
    // raw bytes, which finds the token inside binary data too.
    for (const auto& entry : fs::directory_iterator(m_dir)) {
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), {});
        EXPECT_EQ(bytes.find(kUserToken), std::string::npos) << entry.path();
    }

    // The next run finds the player logged in.
    auto nextRun = make();
    // No frame is stepped between Init and the check, so the kept token has to be restored within
    // Init itself.
    nextRun->Init(nullptr);
    ASSERT_TRUE(nextRun->CurrentAccessToken());
    EXPECT_EQ(nextRun->CurrentAccessToken()->userId, kPlayer);
    nextRun->LogOut();
    EXPECT_FALSE(nextRun->IsLoggedIn());
    // A third network is needed: nextRun being logged out shows only its own state, while a fresh
    // one shows what is left in the save.
    auto afterLogOut = make();
    afterLogOut->Init(nullptr);
    EXPECT_FALSE(afterLogOut->IsLoggedIn()) << "a logout forgets the kept token";
}

TEST_F(GraphSocialNetworkTest, ALoginEndsWithAnErrorOrACancelAndPollsNoMore) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        // When set, the test closes the dialog after two polls. A cancelled login ends with an
        // empty error text.
        bool cancel;
        // Part of the expected error. An empty fragment is found in any text, so the cancel case
        // needs its own check that the error is empty.
        const char* errorFragment;
    };
    const Case cases[] = {
        {"the code expires",
         [&] {
             m_graph.statusFault =
                 FakeGraph::failing(400, "code expired", 31, GraphSocialNetwork::kLoginCodeExpired);
         },
         false, "expired"},
        {"the code's time runs out",
         [&] {
             m_graph.codeLifetime = 0.1;
             m_graph.pendingPolls = 1000000;
         },
         false, "expired"},
        {"the player closes the dialog", [&] { m_graph.pendingPolls = 1000000; }, true, ""},
        {"the poll fails", [&] { m_graph.statusFault = LoopbackServer::answer(500, ""); }, false,
         "HTTP 500"},
        {"the poll times out", [&] { m_graph.statusFault = m_graph.loopback().stalling(); }, false,
         "timed out"},
        {"no code",
         [&] { m_graph.codeFault = LoopbackServer::answer(200, R"({"code": "DEVICE-CODE-31"})"); },
         false, "incomplete"},
        {"the code answer is cut off",
         [&] { m_graph.codeFault = LoopbackServer::dropping(R"({"code": "DEVI)"); }, false,
         "no login code"},
        {"a code address that is not https",
         [&] {
             m_graph.codeFault =
                 LoopbackServer::answer(200, R"({"code": "DEVICE-CODE-31", "user_code": "ABCD-1234",
                          "verification_uri": "file:///etc/passwd", "expires_in": 420})");
         },
         false, "incomplete"},
        {"no dialog", [&] { m_network->setDialogs({}); }, false, "no dialog"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Settings of the case before are undone first. The network is made before arrange() runs,
        // because the case without a dialog changes that very network.
        m_graph.codeFault = nullptr;
        m_graph.statusFault = nullptr;
        m_graph.codeLifetime = 420;
        m_graph.pendingPolls = 2;
        m_graph.polls = 0;
        m_dialogs = {};
        m_network = make();
        c.arrange();
        std::optional<SocialNetwork::LoginResult> result;
        m_network->LogInWithReadPermissions({"public_profile"}, [&](const auto& r) { result = r; });
        if (c.cancel) {
            // Two polls show that the dialog is up and polling is under way, so the cancel meets a
            // running login.
            ASSERT_TRUE(settle([&] { return m_graph.polls >= 2; }));
            ASSERT_TRUE(m_dialogs.cancel);
            m_dialogs.cancel();
            EXPECT_FALSE(result) << "the cancel is answered on a later frame";
        }
        ASSERT_TRUE(settle([&] { return result.has_value(); }));
        EXPECT_NE(result->error.find(c.errorFragment), std::string::npos) << result->error;
        if (c.cancel) {
            EXPECT_EQ(result->error, "");
        }
        EXPECT_FALSE(m_network->IsLoggedIn());
        EXPECT_EQ(m_dialogs.hidden, m_dialogs.shown) << "a dialog shown is hidden";
        // Taken once the login has ended. Then 0.2 s of engine time and 100 ms of wall time pass,
        // both several times the 0.02 s interval, so a poll still scheduled on either clock would
        // show.
        const int polls = m_graph.polls;
        m_backend->runFor(0.2, HeadlessBackend::Mode::Fixed(1.0 / 60));
        std::this_thread::sleep_for(100ms);
        m_backend->stepFixed(1.0 / 60);
        EXPECT_EQ(m_graph.polls, polls) << "no polls after the end";
    }
    // A network that asks to slow down is polled less often, then logs in.
    m_graph.statusFault = [&](const auto&, auto& res) {
        // The first poll sees the counter at 1 and is told to slow down; the second sees 2 and
        // falls through to the token, as pendingPolls is 0. The counter is not reset here, so this
        // relies on the last case having left it at 0.
        if (m_graph.polls > 1) {
            return false;
        }
        FakeGraph::graphError(res, 400, "slow down", 31, GraphSocialNetwork::kLoginSlowDown);
        return true;
    };
    m_graph.pendingPolls = 0;
    m_network = make();
    logIn();
}

TEST_F(GraphSocialNetworkTest, GraphRequestsCarryTheTokenInAHeaderAndAnswerTheirJson) {
    logIn();
    const GraphResult me = graph("/me?fields=id,name");
    EXPECT_TRUE(me.ok()) << me.error;
    EXPECT_EQ(me.result, (nlohmann::json{{"id", kPlayer}, {"name", "Ada"}}));
    // The recorded target keeps the query as sent, so the comparison would catch a token added as
    // a parameter.
    EXPECT_EQ(m_graph.target(), "/v18.0/me?fields=id,name") << "no token in the address";
    EXPECT_EQ(m_graph.authorization(), std::string("Bearer ") + kUserToken);

    const GraphResult picture = graph("/me/picture?&width=100&height=100&redirect=false");
    ASSERT_TRUE(picture.ok()) << picture.error;
    const std::string url = picture.result["data"]["url"];
    // The outer optional tells whether the callback ran, the inner one whether there was a
    // picture. Both are needed to tell "no answer yet" from "answered with none".
    std::optional<std::optional<std::string>> png;
    m_network->FetchPicture(url, [&](std::optional<std::string> bytes) { png = bytes; });
    ASSERT_TRUE(settle([&] { return png.has_value(); }));
    ASSERT_TRUE(*png);
    // Skips the signature's first byte, 0x89, and reads the three letters after it.
    EXPECT_EQ(png->value().substr(1, 3), "PNG");

    // Sent without a leading slash, unlike the paths above; both forms have to reach the same
    // route.
    EXPECT_EQ(graph("55_1000000000000001", GraphMethod::Delete).result["success"], true);
    EXPECT_EQ(graph("56_1000000000000001", GraphMethod::Delete).result["success"], false);
    EXPECT_EQ(graph("/me/friends").result["data"][0]["name"], "Bo");

    // In turn: an address the server has no route for, a picture that is not a PNG, an http
    // address on another host, and a file address. All are answered with no bytes, on a later
    // frame.
    for (const std::string& missing :
         {url + "-gone", m_graph.address() + "/pictures/1.jpg",
          std::string("http://pictures.example.com/1.png"), std::string("file:///etc/passwd")}) {
        SCOPED_TRACE(missing);
        std::optional<std::optional<std::string>> none;
        m_network->FetchPicture(missing, [&](std::optional<std::string> bytes) { none = bytes; });
        EXPECT_FALSE(none);
        ASSERT_TRUE(settle([&] { return none.has_value(); }));
        EXPECT_FALSE(*none);
    }
}

TEST_F(GraphSocialNetworkTest, AFailedGraphRequestAnswersAnErrorText) {
    // Logs in before any fault is set, because the login itself needs the graph to answer.
    logIn();
    struct Case {
        const char* name;
        FakeGraph::Fault fault;
        // Only the start of the error is compared. The last two texts end in a colon and a space,
        // because the transport's own words follow.
        const char* error;
    };
    const Case cases[] = {
        {"a graph error", FakeGraph::failing(500, "An unknown error has occurred.", 1, 0),
         "An unknown error has occurred. (code 1)"},
        {"an error page", LoopbackServer::answer(502, "<html>Bad gateway</html>"),
         "the social network answered: the server answered HTTP 502"},
        {"not JSON", LoopbackServer::answer(200, R"({"id": "1000)"),
         "the social network answered: the answer is not JSON"},
        {"not an object", LoopbackServer::answer(200, R"(["1000000000000001"])"),
         "the social network's answer is not a JSON object"},
        {"dropped in the middle", LoopbackServer::dropping(R"({"id": "1000)"),
         "the social network did not answer: "},
        {"a time-out", m_graph.loopback().stalling(), "the social network did not answer: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_graph.graphFault = c.fault;
        const GraphResult result = graph("/me?fields=id,name");
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.error.substr(0, std::string(c.error).size()), c.error) << result.error;
        // A failure leaves an empty object and not null, so callers can look up keys without
        // checking the type first.
        EXPECT_EQ(result.result, nlohmann::json::object());
        EXPECT_TRUE(m_network->IsLoggedIn()) << "only an expired token logs out";
    }
}

TEST_F(GraphSocialNetworkTest, AnExpiredTokenLogsThePlayerOut) {
    logIn();
    m_graph.graphFault =
        FakeGraph::failing(400, "Error validating access token: Session has expired", 190, 463);
    const GraphResult result = graph("/me/apprequests");
    EXPECT_EQ(result.error, "Error validating access token: Session has expired (code 190)");
    EXPECT_FALSE(m_network->IsLoggedIn());
    // The token has to leave the save as well, or the next Init would restore it.
    EXPECT_EQ(SaveStore::Current().Load(GraphSocialNetwork::kTokenKey).status,
              SaveStore::Status::Missing);
    // The fault is still set and would answer "Session has expired". The different text shows that
    // the network refused this request itself.
    const GraphResult after = graph("/me/friends");
    EXPECT_NE(after.error.find("not logged in"), std::string::npos);
}

TEST_F(GraphSocialNetworkTest, APathThatCouldLeaveTheGraphIsRefusedBeforeAnyRequest) {
    logIn();
    // Read after the login, which sends graph requests of its own.
    const int before = m_graph.graphRequests;
    for (const char* path :
         {"", "/", "/../device/login", "me/../../x", "//evil.example.com/x", "https://evil/x",
          "me//friends", "/me?fields=id name", "/me#x", "/me?x=\r\nHost: evil", "/me/./friends",
          "/me?fields=<script>", "55_1000000000000001/../../me"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(GraphSocialNetwork::IsSafeGraphPath(path));
        // A refused path still gets its callback, on a later frame, like a request that was sent.
        const GraphResult result = graph(path);
        EXPECT_FALSE(result.ok());
    }
    EXPECT_EQ(m_graph.graphRequests, before);
    // Guards against a check that is too strict: an empty parameter as in "?&", commas,
    // underscores and a missing leading slash all have to pass.
    for (const char* path :
         {"/me?fields=id,name", "/me/picture?&width=100&height=100&redirect=false",
          "/me/apprequests", "55_1000000000000001", "/1000000000000002/picture"}) {
        EXPECT_TRUE(GraphSocialNetwork::IsSafeGraphPath(path)) << path;
    }
}

TEST_F(GraphSocialNetworkTest, RequestAndShareDialogsOpenInTheBrowser) {
    const SocialNetwork::AppRequestContent ask{"Ada has asked you to send them a free life.",
                                               std::nullopt, "ASKFOR", "Ask for life"};
    std::optional<bool> sent;
    m_network->AppRequestDialog(ask, [&](bool s) { sent = s; });
    ASSERT_TRUE(settle([&] { return sent.has_value(); }));
    // The callback still runs when logged out, so a caller waiting for it is not left hanging.
    EXPECT_TRUE(opened().empty()) << "logged out: nothing opens";

    logIn();
    LogCapture log;
    struct Case {
        const char* name;
        std::optional<std::vector<std::string>> to;
        std::optional<std::vector<std::string>> pick;
        bool picker;
        // Text to append to the base address. A null pointer means that nothing may open, while an
        // empty text means the base address opens unchanged.
        const char* expected;
    };
    const std::string base =
        "https://www.facebook.com/dialog/apprequests?app_id=424242&message=Ada%20has%20asked%20you%"
        "20to%20send%20them%20a%20free%20life.&data=ASKFOR&title=Ask%20for%20life&redirect_uri="
        "https%3A%2F%2Fwww.facebook.com%2Fconnect%2Flogin_success.html";
    const Case cases[] = {
        {"to a friend", std::vector<std::string>{kFriend}, std::nullopt, true,
         "&to=1000000000000002"},
        {"picked", std::nullopt, std::vector<std::string>{kFriend, "1000000000000003"}, true,
         "&to=1000000000000002%2C1000000000000003"},
        {"the picker cancelled", std::nullopt, std::vector<std::string>{}, true, nullptr},
        {"no picker: the web dialog asks", std::nullopt, std::nullopt, false, ""},
        {"an id that is not one", std::vector<std::string>{"1&redirect_uri=evil", kFriend},
         std::nullopt, true, "&to=1000000000000002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_dialogs.offered.clear();
        m_dialogs.pick = c.pick;
        // A new network that only runs Init: it is logged in through the token that logIn() left
        // in the save, without a second device login.
        m_network = make();
        m_network->Init(nullptr);
        // Dialogs without any function set take the picker away, so the recipients are left to the
        // web page and the address has no "to" parameter.
        if (!c.picker) {
            GraphSocialNetwork::Dialogs none;
            m_network->setDialogs(none);
        }
        SocialNetwork::AppRequestContent content = ask;
        content.to = c.to;
        sent.reset();
        m_network->AppRequestDialog(content, [&](bool s) { sent = s; });
        ASSERT_TRUE(settle([&] { return sent.has_value(); }));
        EXPECT_FALSE(*sent) << "the browser does not tell";
        const auto urls = opened();
        if (!c.expected) {
            EXPECT_TRUE(urls.empty());
        } else {
            ASSERT_EQ(urls.size(), 1u);
            // Compared as a whole, so the order of the parameters and their encoding count: spaces
            // become %20 and the comma between two ids %2C. In the last case the malformed id is
            // dropped and the valid one kept.
            EXPECT_EQ(urls[0], base + c.expected);
        }
        // True for the cancelled case too, since its list is set but empty: the friends have to be
        // offered before the player can cancel.
        if (c.pick) {
            ASSERT_EQ(m_dialogs.offered.size(), 1u) << "the friends from the graph";
            EXPECT_EQ(m_dialogs.offered[0].id, kFriend);
            EXPECT_EQ(m_dialogs.offered[0].name, "Bo");
        }
    }

    std::optional<bool> shared;
    m_network->ShareLinkDialog({"https://orchard.example.com/play", "Checkout my score.",
                                "I am on a roll!", "https://orchard.example.com/share.png"},
                               [&](bool s) { shared = s; });
    ASSERT_TRUE(settle([&] { return shared.has_value(); }));
    const auto urls = opened();
    ASSERT_EQ(urls.size(), 1u);
    // The quote is the second and third text joined by a space. The picture's address, given as
    // the fourth, does not appear in the result.
    EXPECT_EQ(urls[0],
              "https://www.facebook.com/dialog/share?app_id=424242&href=https%3A%2F%2Forchard."
              "example.com%2Fplay&quote=Checkout%20my%20score.%20I%20am%20on%20a%20roll%21&"
              "redirect_uri=https%3A%2F%2Fwww.facebook.com%2Fconnect%2Flogin_success.html");
    // The capture began after logIn(), so this covers the dialogs: neither a recipient's id nor
    // the message text may be logged.
    for (const Log::Entry& entry : log.entries()) {
        EXPECT_EQ(entry.message.find(kFriend), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find("free life"), std::string::npos) << entry.message;
    }
}

TEST_F(GraphSocialNetworkTest, AKeptTokenThatRanOutOrIsNotOneIsDropped) {
    struct Case {
        const char* name;
        std::string record;
    };
    const Case cases[] = {
        {"ran out",
         nlohmann::json{{"token", kUserToken}, {"userId", kPlayer}, {"expiresAt", 1000}}.dump()},
        {"not JSON", "{\"token\": "},
        {"no user", nlohmann::json{{"token", kUserToken}, {"expiresAt", 0}}.dump()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sealed with the same password that make() sets, so the network can open the record and
        // has to judge its content.
        ASSERT_TRUE(SaveStore::Current().Save(GraphSocialNetwork::kTokenKey, c.record,
                                              SaveSettings{true, kPassword}));
        m_network = make();
        m_network->Init(nullptr);
        EXPECT_FALSE(m_network->IsLoggedIn());
        // Reads the save again, because a record that was only ignored would still be there. An
        // absent or a replaced record passes.
        EXPECT_NE(SaveStore::Current()
                      .Load(GraphSocialNetwork::kTokenKey, SaveSettings{true, kPassword})
                      .text,
                  c.record);
    }
    // The same record with expiresAt 0 is accepted, which shows that the "no user" case above
    // fails for its missing id and not for the 0.
    ASSERT_TRUE(SaveStore::Current().Save(
        GraphSocialNetwork::kTokenKey,
        nlohmann::json{{"token", kUserToken}, {"userId", kPlayer}, {"expiresAt", 0}}.dump(),
        SaveSettings{true, kPassword}));
    m_network = make();
    m_network->Init(nullptr);
    EXPECT_TRUE(m_network->IsLoggedIn()) << "a token without an end stays";
}

TEST_F(GraphSocialNetworkTest, NoTokenOrIdReachesTheLogOrAnError) {
    // Starts before the login, so what the login logs is searched too.
    LogCapture log;
    logIn();
    std::vector<std::string> errors;
    // Echoes the token and the player's id in the error message. A network that passed the graph's
    // text on unchanged would leak both into its error.
    m_graph.graphFault = [](const httplib::Request& req, httplib::Response& res) {
        FakeGraph::graphError(
            res, 400,
            "Bad request from " + req.get_header_value("Authorization") + " for " + kPlayer, 100,
            0);
        return true;
    };
    errors.push_back(graph("/me?fields=id,name").error);
    errors.push_back(graph("/1000000000000002/picture").error);
    m_graph.graphFault = nullptr;
    m_network->AppRequestDialog(
        {"Ada has sent you a free life.", std::vector<std::string>{kFriend}, "SEND", "Send life"},
        nullptr);
    m_network->LogOut();
    // Answers with the request's own body, so whatever the login request sent there comes back
    // inside the error.
    m_graph.codeFault = [](const httplib::Request& req, httplib::Response& res) {
        FakeGraph::graphError(res, 400, "Refused " + req.body, 1, 0);
        return true;
    };
    const auto refused = login();
    ASSERT_TRUE(refused);
    errors.push_back(refused->error);
    // Makes sure there is something to search: with an empty log the loops below would pass
    // without checking anything. The check for non-empty errors does the same for the error texts.
    ASSERT_GE(log.entries().size(), 4u);
    for (const char* secret : {kUserToken, kClientToken, kPlayer, kFriend}) {
        SCOPED_TRACE(secret);
        for (const Log::Entry& entry : log.entries()) {
            EXPECT_EQ(entry.message.find(secret), std::string::npos) << entry.message;
        }
        for (const std::string& error : errors) {
            EXPECT_FALSE(error.empty());
            EXPECT_EQ(error.find(secret), std::string::npos) << error;
        }
    }
}

}  // namespace
}  // namespace orchard
