/*
 * Runs FacebookWrapper against a FakeSocialNetwork and checks what it leaves behind: the events
 * raised, the state written to the game manager and the calls that reached the network. The fake
 * queues its answers on the Dispatcher, so a test fills in the fake, calls the wrapper, runs
 * settle() and then looks at the results. EventLog turns the events into an ordered list of names,
 * which tests clear between cases. The last test uses no network and works on HandledRequests and
 * its stored preference directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "social/EventManager.h"
#include "social/FacebookWrapper.h"
#include "social/HandledRequests.h"
#include "state/BuildSettings.h"
#include "tests/platform/render/PngHeader.h"
#include "tests/social/FakeSocialNetwork.h"
#include "tests/state/StateFixture.h"

namespace orchard {
namespace {

using json = nlohmann::json;

// EventLog subscribes to exactly these names. An event left out of the list goes unheard, and the
// checks for an empty or exact log would not notice it.
const char* const kAllEvents[] = {
    EventManager::EventFacebookIsNotLoggedIn,
    EventManager::EventFacebookIsLoggedIn,
    EventManager::EventLoadFacebookInfoComplete,
    EventManager::EventLoadFacebookProfileComplete,
    EventManager::EventLoadFacebookAppRequestComplete,
    EventManager::EventLoadFacebookFriendComplete,
    EventManager::EventFecebookLoginError,
    EventManager::EventFacebookIsLoggedOut,
    EventManager::EventLoadFacebookAppRequestCompleteUiUpdate,
};

// Writes down every event of the social client, in order.
class EventLog : public Component {
public:
    std::vector<std::string> heard;

    // The name is captured by value because the loop variable is gone by the time an event
    // arrives.
    void Awake() override {
        for (const char* name : kAllEvents) {
            EventManager::StartListening(name, *this, [this, name] { heard.push_back(name); });
        }
    }
};

class FacebookWrapperTest : public StateFixture {
protected:
    // The log is created before a test body starts, so no event raised there is missed.
    void SetUp() override {
        StateFixture::SetUp();
        events = GameObject::Create("events")->AddComponent<EventLog>();
    }
    // Runs until nothing is left to answer.
    void settle() { m_backend->runFor(1.0, HeadlessBackend::Mode::Fixed(1.0 / 60)); }

    // Installs itself as the network when the fixture is constructed, so it is in place before
    // SetUp() runs.
    test::FakeSocialNetwork social;
    // Not owned; the component belongs to the object made in SetUp().
    EventLog* events = nullptr;
};

TEST_F(FacebookWrapperTest, InitRaisesTheLoginStateOnceAndNothingWhenAlreadyReady) {
    for (const bool loggedIn : {false, true}) {
        SCOPED_TRACE(loggedIn);
        events->heard.clear();
        // The fake's Init sets this to true, so it is reset to make the second pass start
        // uninitialised as well.
        social.initialized = false;
        social.loggedIn = loggedIn;
        FacebookWrapper::Init();
        EXPECT_TRUE(events->heard.empty()) << "the answer never comes on the caller's stack";
        settle();
        EXPECT_EQ(events->heard,
                  std::vector<std::string>{loggedIn ? EventManager::EventFacebookIsLoggedIn
                                                    : EventManager::EventFacebookIsNotLoggedIn});
        // The log is not cleared before this call, so a size still at 1 means the second Init
        // added no event.
        FacebookWrapper::Init();
        settle();
        EXPECT_EQ(events->heard.size(), 1u) << "an initialised network raises nothing";
    }
    // Two passes with two calls each: only the first call of a pass reaches the network's Init,
    // which gives 2, while every call activates the app, which gives 4.
    EXPECT_EQ(social.initCalls, 2);
    EXPECT_EQ(social.activations, 4);
}

TEST_F(FacebookWrapperTest, ALoginRaisesLoggedInAnErrorOrNothingWhenCancelled) {
    struct Case {
        const char* name;
        test::FakeSocialNetwork::Login login;
        std::vector<std::string> events;
        int callbacks;
    };
    // LoginResult carries only an error text. A cancelled login is therefore one with an empty
    // error after which the network still reports nobody logged in, and it must not be taken for a
    // success.
    const Case cases[] = {
        {"logged in", {true, ""}, {EventManager::EventFacebookIsLoggedIn}, 1},
        {"failed", {false, "network down"}, {EventManager::EventFecebookLoginError}, 0},
        {"cancelled", {false, ""}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events->heard.clear();
        // The fake copies login.logsIn here when it answers, so without the reset the first case
        // would leave the player logged in for the next one.
        social.loggedIn = false;
        social.login = c.login;
        int callbacks = 0;
        FacebookWrapper::PromptForLogin([&callbacks] { ++callbacks; });
        settle();
        EXPECT_EQ(events->heard, c.events);
        EXPECT_EQ(callbacks, c.callbacks);
    }
}

TEST_F(FacebookWrapperTest, ThePlayersProfileAndPictureGoIntoTheGameManager) {
    social.loggedIn = true;
    social.answerProfile("1000000000000001", "Ada");
    // A picture takes two steps: the graph gives an address, then the bytes are fetched from it.
    // This key has to equal the address answerProfile() puts into the graph, or the fetch comes
    // back empty.
    social.pictures["local://picture/1000000000000001"] = test::PngHeader(100, 100);
    FacebookWrapper::GetPlayerInfo();
    settle();
    EXPECT_EQ(game().FacebookName(), "Ada");
    EXPECT_EQ(game().FacebookId(), "1000000000000001");
    FacebookWrapper::GetPlayerPicture();
    settle();
    ASSERT_NE(game().FacebookProfilePicture(), nullptr);
    EXPECT_EQ(game().FacebookProfilePicture()->rect.width, 100);
    // One event belongs to each call, in call order: the info event to the profile, the profile
    // event to the picture.
    EXPECT_EQ(events->heard,
              (std::vector<std::string>{EventManager::EventLoadFacebookInfoComplete,
                                        EventManager::EventLoadFacebookProfileComplete}));
    EXPECT_EQ(FacebookWrapper::ClientToken(), "secret-token-1234");
    EXPECT_EQ(FacebookWrapper::UserId(), "1000000000000001");
    // The fake hands out no access token once logged out, and UserId() then gives an empty string.
    social.loggedIn = false;
    EXPECT_EQ(FacebookWrapper::UserId(), "");
}

// No graph answers are set, so the fake fails every path with "unknown path" and each loader meets
// an error.
TEST_F(FacebookWrapperTest, AFailedLoginRequestRaisesTheLoginError) {
    const struct {
        const char* name;
        void (*call)();
    } cases[] = {
        {"profile", &FacebookWrapper::GetPlayerInfo},
        {"picture", &FacebookWrapper::GetPlayerPicture},
        {"friends", &FacebookWrapper::GetMyFriend},
        {"requests", [] { FacebookWrapper::GetAppRequest(true); }},
    };
    social.loggedIn = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events->heard.clear();
        c.call();
        settle();
        EXPECT_EQ(events->heard, std::vector<std::string>{EventManager::EventFecebookLoginError});
        // Answered once the player has logged out: that login is over.
        events->heard.clear();
        c.call();
        // The order matters: the request goes out while logged in, and its error arrives during
        // settle(), after the logout.
        social.loggedIn = false;
        settle();
        EXPECT_TRUE(events->heard.empty());
        social.loggedIn = true;
    }
}

TEST_F(FacebookWrapperTest, FriendsLoadOneAfterAnotherAndAMissingPictureDoesNotStopThem) {
    social.loggedIn = true;
    // The first field is the error text, empty for success, and the second is the JSON. The middle
    // entry's id is a relative path that would lead a request elsewhere if joined into one, so
    // that friend is expected to be dropped, leaving two of the three.
    social.graph["/me/friends"] = {
        "",
        {{"data", json::array({{{"id", "1000000000000002"}, {"name", "Bo"}},
                               {{"id", "../me"}, {"name", "Mallory"}},
                               {{"id", "1000000000000003"}, {"name", "Cy"}}})}}};
    // The first friend's picture lookup fails, yet the friend must stay in the list with a null
    // picture and the next one must still load.
    social.graph["/1000000000000002/picture?&width=100&height=100&redirect=false"] = {
        "broken", json::object()};
    social.graph["/1000000000000003/picture?&width=100&height=100&redirect=false"] = {
        "", {{"data", {{"url", "local://picture/1000000000000003"}}}}};
    social.pictures["local://picture/1000000000000003"] = test::PngHeader(64, 64);
    // A leftover entry from an earlier load. The list has to be replaced: appending would give 3
    // friends where 2 are expected.
    game().MyFriends().emplace_back();
    FacebookWrapper::GetMyFriend();
    settle();
    ASSERT_EQ(game().MyFriends().size(), 2u);
    EXPECT_EQ(game().MyFriends()[0].FacebookName(), "Bo");
    EXPECT_EQ(game().MyFriends()[0].FacebookProfilePicture(), nullptr);
    EXPECT_EQ(game().MyFriends()[1].FacebookName(), "Cy");
    ASSERT_NE(game().MyFriends()[1].FacebookProfilePicture(), nullptr);
    EXPECT_EQ(game().MyFriends()[1].FacebookProfilePicture()->rect.height, 64);
    // One event stands for the whole list, not one for each friend or picture.
    EXPECT_EQ(events->heard,
              std::vector<std::string>{EventManager::EventLoadFacebookFriendComplete});
    for (const std::string& path : social.requested) {
        EXPECT_EQ(path.find(".."), std::string::npos) << path;
    }
}

TEST_F(FacebookWrapperTest, PendingRequestsSkipUnknownKindsAndHandledOnes) {
    social.loggedIn = true;
    const json from = {{"id", "1000000000000002"}, {"name", "Bo"}};
    // Of the five, r2 has an unknown kind, r3 has no sender and r5 is marked as handled below, so
    // r1 and r4 remain, in the order of the answer.
    social.graph["/me/apprequests"] = {
        "",
        {{"data", json::array({{{"id", "r1"}, {"data", "SEND"}, {"from", from}},
                               {{"id", "r2"}, {"data", "GIFT"}, {"from", from}},
                               {{"id", "r3"}, {"data", "ASKFOR"}},
                               {{"id", "r4"}, {"data", "ASKFOR"}, {"from", from}},
                               {{"id", "r5"}, {"data", "SEND"}, {"from", from}}})}}};
    HandledRequests::Mark("r5");
    // The same answer is loaded twice. The size stays 2 on the second pass only if a load replaces
    // the earlier requests; the flag changes nothing but which event is raised.
    for (const bool silent : {true, false}) {
        SCOPED_TRACE(silent);
        events->heard.clear();
        FacebookWrapper::GetAppRequest(silent);
        settle();
        const auto& requests = game().MyRequests();
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[0].RequestId(), "r1");
        EXPECT_EQ(requests[0].Type(), RequestType::SEND);
        EXPECT_EQ(requests[0].FromName(), "Bo");
        EXPECT_EQ(requests[1].RequestId(), "r4");
        EXPECT_EQ(requests[1].Type(), RequestType::ASKFOR);
        EXPECT_EQ(requests[1].FromId(), "1000000000000002");
        EXPECT_EQ(events->heard,
                  std::vector<std::string>{
                      silent ? EventManager::EventLoadFacebookAppRequestComplete
                             : EventManager::EventLoadFacebookAppRequestCompleteUiUpdate});
    }
    social.loggedIn = false;
    // The two passes above have filled this record, so it is emptied before checking that no new
    // request is made.
    social.requested.clear();
    FacebookWrapper::GetAppRequest(false);
    settle();
    EXPECT_TRUE(social.requested.empty()) << "no request list while logged out";
}

TEST_F(FacebookWrapperTest, RequestAndShareDialogsCarryTheGamesTexts) {
    game().setFacebookName("Ada");
    // No settle() is needed in this test, since the fake records a dialog's content during the
    // call. Here std::nullopt names no recipients, and it must reach the dialog as such.
    FacebookWrapper::AppRequest(RequestType::ASKFOR, std::nullopt);
    FacebookWrapper::AppRequest(RequestType::SEND, std::vector<std::string>{"1000000000000002"});
    ASSERT_EQ(social.appRequests.size(), 2u);
    EXPECT_EQ(social.appRequests[0].message, "Ada has asked you to send them a free life.");
    EXPECT_EQ(social.appRequests[0].title, "Ask for life");
    EXPECT_EQ(social.appRequests[0].data, "ASKFOR");
    EXPECT_FALSE(social.appRequests[0].to.has_value());
    EXPECT_EQ(social.appRequests[1].message, "Ada has sent you a free life.");
    EXPECT_EQ(social.appRequests[1].title, "Send life");
    EXPECT_EQ(social.appRequests[1].data, "SEND");
    EXPECT_EQ(social.appRequests[1].to, std::vector<std::string>{"1000000000000002"});

    // A copy of the current settings with only the two share addresses changed.
    BuildSettings settings = BuildSettings::Current();
    settings.SharePageURL = "https://example.test/page";
    settings.SharePictureURL = "https://example.test/picture.png";
    BuildSettings::Override(settings);
    game().setPlayingLevel(12);
    FacebookWrapper::ShareLink(3, 4500);
    ASSERT_EQ(social.shares.size(), 1u);
    EXPECT_EQ(social.shares[0].title, "Checkout my score.");
    // The text takes 3 from the stars argument and 12 from the playing level; the 4500 appears in
    // none of the checked fields.
    EXPECT_EQ(social.shares[0].description,
              "I am on a roll! I earned 3 stars when completing level 12 in Pomelune.");
    EXPECT_EQ(social.shares[0].contentUrl, "https://example.test/page");
    EXPECT_EQ(social.shares[0].pictureUrl, "https://example.test/picture.png");
}

TEST_F(FacebookWrapperTest, DeletingARequestUsesItsIdAsThePathAndRefusesOthers) {
    FacebookWrapper::DeleteAppRequest("123_456");
    FacebookWrapper::DeleteAppRequest("../me/friends");
    // The fake would have recorded a second entry had the path-like id reached it, so a single
    // entry means it was refused beforehand.
    EXPECT_EQ(social.requested, std::vector<std::string>{"DELETE 123_456"});
}

TEST_F(FacebookWrapperTest, LogOutRaisesItsEventThenCallsBack) {
    social.loggedIn = true;
    bool called = false;
    // Logging out finishes within the call, so nothing is settled. The check inside the callback
    // proves the order, and the flag proves that the callback ran at all.
    FacebookWrapper::LogOut([&] {
        called = true;
        EXPECT_EQ(events->heard, std::vector<std::string>{EventManager::EventFacebookIsLoggedOut});
    });
    EXPECT_TRUE(called);
    EXPECT_FALSE(FacebookWrapper::IsLoggedIn());
}

TEST(HandledRequestsTest, KeepsTheNewestIdsWithinItsBound) {
    Engine engine;
    EXPECT_FALSE(HandledRequests::Contains("a"));
    HandledRequests::Mark("a");
    // An empty id is not stored, so a request without an id can never count as handled.
    HandledRequests::Mark("");
    EXPECT_TRUE(HandledRequests::Contains("a"));
    EXPECT_FALSE(HandledRequests::Contains(""));
    // With "a" already stored, this makes Capacity + 1 ids, one more than fits, and the oldest
    // drops out.
    for (std::size_t i = 0; i < HandledRequests::Capacity; ++i) {
        HandledRequests::Mark("r" + std::to_string(i));
    }
    EXPECT_FALSE(HandledRequests::Contains("a")) << "the oldest id makes room";
    EXPECT_TRUE(HandledRequests::Contains("r0"));
    HandledRequests::Mark("r0");  // marked again: newest now
    // The list is full again, so one id has to go. With r0 moved to the newest place, the oldest
    // is r1.
    HandledRequests::Mark("extra");
    EXPECT_TRUE(HandledRequests::Contains("r0"));
    EXPECT_FALSE(HandledRequests::Contains("r1"));

    // Stored text that does not parse counts as an empty list, and the next Mark() starts a new
    // one over it.
    Prefs::SetString(HandledRequests::PrefsKey, "not json");
    EXPECT_FALSE(HandledRequests::Contains("r0"));
    HandledRequests::Mark("b");
    EXPECT_TRUE(HandledRequests::Contains("b"));
}

}  // namespace
}  // namespace orchard
