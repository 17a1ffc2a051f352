/*
 * Drives a whole Facebook login, with its cloud save check, against a fake network and a fake
 * cloud, one fixed frame at a time. A test first writes the answers into `social` and `cloud`,
 * then starts the login through logIn() or load->Init(), then lets time pass and looks at the
 * status, the dialogs, the requests and the cloud writes. frames() and until() both advance
 * through frame(), which waits for the cloud before it steps, so results don't depend on thread
 * timing. The fixture's state lasts through a test, so tests that loop over cases clear dialogs
 * and set up their data again between rounds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/popups/UIPopupManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/UIText.h"
#include "social/ConnectSuccessPopup.h"
#include "social/ConnectingFacebookPopup.h"
#include "social/DisconnectedPopup.h"
#include "social/FacebookWrapper.h"
#include "social/FirebaseSnapshotUiWarningPopup.h"
#include "social/FirebaseWrapper.h"
#include "social/LoadManager.h"
#include "state/GameConfig.h"
#include "state/ResourcePrefab.h"
#include "tests/meta/popups/DialogButtons.h"
#include "tests/platform/render/PngHeader.h"
#include "tests/social/FakeCloud.h"
#include "tests/social/FakeSocialNetwork.h"
#include "tests/state/StateFixture.h"

namespace orchard {
namespace {

using json = nlohmann::json;
using S = LoadStatus;

constexpr const char* kAda = "1000000000000001";
constexpr const char* kBo = "1000000000000002";
constexpr const char* kCy = "1000000000000003";
// All waits are counted in steps of this length, so a limit can be bracketed to within a frame or
// so: 0.1 second is six steps.
constexpr double kFrame = 1.0 / 60;

// One player, Ada, with one friend, Bo, on a social network and a cloud
// the test writes; the game on the map unless a test moves it.
class LoginSequenceTest : public StateFixture {
protected:
    // The base fixture goes first because game() is used below. Everything set here is a default
    // that a test may overwrite before it starts the login.
    void SetUp() override {
        StateFixture::SetUp();
        Log::SetConsoleEnabled(false);
        social.initialized = true;
        social.answerProfile(kAda, "Ada");
        // A graph answer is an error text followed by a JSON body, and the key is the request
        // path.
        social.graph["/me/friends"] = {"",
                                       {{"data", json::array({{{"id", kBo}, {"name", "Bo"}}})}}};
        // A friend's picture takes two steps: this answer gives a URL, and that URL is then looked
        // up in `pictures`. A friend without such an entry, like Cy in a later test, ends up with
        // a null picture.
        social.graph[std::string("/") + kBo + FacebookWrapper::pictureQuery] = {
            "", {{"data", {{"url", "local://picture/bo"}}}}};
        social.pictures["local://picture/bo"] = test::PngHeader(100, 100);
        // Level 7 appears nowhere else in the set-up, so a friend showing it must have been filled
        // from this document.
        cloud.documents[kBo] = {{"session_id", "bo"}, {"open_level", 7}};
        game().setActiveSceneName(ResourcePrefab::SceneMap);
        // Each call gives a new id, so a test can tell which change an upload carries by its
        // session_id. The lambda holds `this` and must not be called after the fixture is gone.
        game().SessionIdSource = [this] { return "local-" + std::to_string(++m_sessions); };
        load = LoadManager::Instance();
        UIPopupManager::Instance();
    }
    void TearDown() override {
        // The console switch is static, so left off it would silence the tests that run after this
        // one.
        Log::SetConsoleEnabled(true);
        StateFixture::TearDown();
    }

    // One frame, once the cloud has given every answer due.
    void frame() {
        // Must come before the step: answers already due are then there for this frame, however
        // slowly the cloud's own work runs.
        cloud.waitIdle();
        m_backend->stepFixed(kFrame);
        // Only changes are kept, so a status that lasts many frames appears once. One that is
        // entered and left within a single step is not seen.
        if (statuses.empty() || statuses.back() != load->Status) {
            statuses.push_back(load->Status);
        }
    }
    void frames(double seconds) {
        // The small slack absorbs rounding: adding 1/60 over and over can land a hair below the
        // target, which would run one frame too many.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) {
            frame();
        }
    }
    // Frames until `status`; false after `seconds`.
    bool until(S status, double seconds = 30) {
        for (double t = 0; t < seconds; t += kFrame) {
            // Checked before stepping, so a status that already holds returns at once without a
            // frame. A test that waits for a value left over from an earlier round must first wait
            // for another one.
            if (load->Status == status) {
                return true;
            }
            frame();
        }
        // Looks once more, since the last frame may have brought the status.
        return load->Status == status;
    }
    void logIn() {
        // Clears the flag so that every round of a looping test starts from a logged-out network.
        social.loggedIn = false;
        FacebookWrapper::PromptForLogin();
    }
    // Asks the popup manager by prefab path, while registered() asks the game by popup type. The
    // tests use both because a dialog sliding out has to be followed until its object is gone.
    bool open(const char* path) {
        const auto popups = UIPopupManager::Instance()->openPopups();
        return std::find(popups.begin(), popups.end(), path) != popups.end();
    }
    bool registered(PopupObjectType type) { return game().GetPopupObject(type) != nullptr; }
    // The cloud copy of Ada as another device left it.
    void cloudCopy(const std::string& session, int openLevel, int coin) {
        // Replaces the whole document, so nothing from an earlier round survives in it.
        cloud.documents[kAda] = {{"session_id", session},
                                 {"open_level", openLevel},
                                 {"coin", coin},
                                 {"level_statistics", json::array()}};
    }

    test::FakeSocialNetwork social;
    test::FakeCloud cloud;
    LoadManager* load = nullptr;
    // Filled by frame() alone, so it starts with the status after the first step, not the one
    // before the login.
    std::vector<S> statuses;
    int m_sessions = 0;
};

TEST_F(LoginSequenceTest, ALoginFromTheMapRunsEveryStepAndEndsWhenTheSuccessDialogCloses) {
    cloudCopy("", 0, 0);
    cloud.documents.erase(kAda);
    logIn();
    ASSERT_TRUE(until(S::Complete));
    // The exact order matters: the network steps come before the cloud sign-in, and Ada's own copy
    // is settled before the sequence completes.
    EXPECT_EQ(statuses,
              (std::vector<S>{S::FacebookIsLoggedIn, S::LoadFacebookInfoComplete,
                              S::LoadFacebookProfileComplete, S::LoadFacebookAppRequestComplete,
                              S::LoadFacebookFriendComplete, S::FirebaseIsLoggedIn,
                              S::LoadFirebaseSnapShotComplete, S::Complete}));
    EXPECT_EQ(social.requested,
              (std::vector<std::string>{
                  "GET /me?fields=id,name", "GET /me/picture?&width=100&height=100&redirect=false",
                  "GET /me/apprequests", "GET /me/friends",
                  std::string("GET /") + kBo + FacebookWrapper::pictureQuery}));
    EXPECT_EQ(cloud.tokens, std::vector<std::string>{"secret-token-1234"});
    // Ada's own document is read before any friend's, so the conflict check comes first.
    EXPECT_EQ(cloud.reads, (std::vector<std::string>{kAda, kBo}));
    EXPECT_TRUE(open(ResourcePrefab::ResrouceConnectingFacebookPopup));
    ASSERT_EQ(game().MyFriends().size(), 1u);
    EXPECT_EQ(game().MyFriends()[0].OpenLevel(), 7);
    EXPECT_NE(game().MyFriends()[0].FacebookProfilePicture(), nullptr);
    // No cloud copy yet: this device's progress went up.
    ASSERT_EQ(cloud.writes.size(), 1u);
    EXPECT_EQ(cloud.writes[0].first, kAda);
    // The uploaded copy carries the local session id, which is what lets a later login see that
    // both sides match.
    EXPECT_EQ(cloud.writes[0].second["session_id"], game().SessionID());

    // A second later the connecting dialog goes, then the success dialog comes.
    frames(0.9);
    // 0.9 second after completion the connecting dialog must still be there; at 1.9 seconds it
    // must be gone and the success dialog open.
    EXPECT_TRUE(registered(PopupObjectType::ConnectingFacebookPopup));
    EXPECT_FALSE(open(ResourcePrefab::ResourceConnectSuccessPopup));
    frames(1.0);
    EXPECT_FALSE(registered(PopupObjectType::ConnectingFacebookPopup));
    ASSERT_TRUE(open(ResourcePrefab::ResourceConnectSuccessPopup));
    frames(1.0);
    EXPECT_EQ(load->Status, S::Complete) << "until the player closes the dialog";
    auto* success = GameObject::FindObjectOfType<ConnectSuccessPopup>();
    ASSERT_NE(success, nullptr);
    dialogtest::press(success, "OK Button");
    frames(1.0);
    EXPECT_EQ(load->Status, S::CompleteUiHandle);
    EXPECT_FALSE(open(ResourcePrefab::ResourceConnectSuccessPopup));
}

TEST_F(LoginSequenceTest, OnTheLoadSceneNoDialogOpensAndTheOutcomeIsShownTwoSecondsAfterComplete) {
    game().setActiveSceneName(ResourcePrefab::SceneLoad);
    // Cy plays but has no cloud document yet.
    social.graph["/me/friends"] = {
        "",
        {{"data", json::array({{{"id", kBo}, {"name", "Bo"}}, {{"id", kCy}, {"name", "Cy"}}})}}};
    // Already logged in when Init() runs, so the sequence starts without a login prompt.
    social.loggedIn = true;
    load->Init();
    ASSERT_TRUE(until(S::Complete));
    ASSERT_EQ(game().MyFriends().size(), 2u);
    EXPECT_EQ(game().MyFriends()[0].OpenLevel(), 7);
    // Friends keep the order of the network's list. Cy has neither a document nor a picture
    // answer, which gives level 0, no statistics and a null picture but does not stop the
    // sequence.
    EXPECT_EQ(game().MyFriends()[1].FacebookName(), "Cy");
    EXPECT_EQ(game().MyFriends()[1].OpenLevel(), 0);
    EXPECT_TRUE(game().MyFriends()[1].LevelStats().empty());
    EXPECT_EQ(game().MyFriends()[1].FacebookProfilePicture(), nullptr);
    // 119 frames are 1.98 seconds, just short of the two-second wait; the two frames after them
    // make 2.02 seconds, just past it.
    for (int i = 0; i < 119; ++i) {
        frame();
    }
    EXPECT_EQ(load->Status, S::Complete);
    frames(2 * kFrame);
    EXPECT_EQ(load->Status, S::CompleteUiHandle);
    EXPECT_TRUE(UIPopupManager::Instance()->requestedPopups().empty());
    EXPECT_EQ(load->TakeLoginNotice(), LoadManager::LoginNotice::None);
}

TEST_F(LoginSequenceTest, ACancelledLoginChangesNothing) {
    // Set beforehand so that the check below proves the cancelled login left the status alone.
    load->Status = S::FacebookIsNotLoggedIn;
    social.login = {false, ""};
    FacebookWrapper::PromptForLogin();
    frames(1.0);
    EXPECT_EQ(load->Status, S::FacebookIsNotLoggedIn);
    EXPECT_TRUE(social.requested.empty());
    EXPECT_TRUE(UIPopupManager::Instance()->requestedPopups().empty());
}

TEST_F(LoginSequenceTest, AFailingRequestLogsOutAndTheFailureDialogFollowsTheConnectingOne) {
    const char* const failing[] = {"/me?fields=id,name",
                                   "/me/picture?&width=100&height=100&redirect=false",
                                   "/me/apprequests", "/me/friends"};
    for (const char* path : failing) {
        SCOPED_TRACE(path);
        social.answerProfile(kAda, "Ada");
        social.graph[path] = {"server error", json::object()};
        logIn();
        // From the second round on, the status may still hold the last round's error. Waiting for
        // the logged-in status first keeps the next wait from passing on that old value.
        ASSERT_TRUE(until(S::FacebookIsLoggedIn, 1));
        ASSERT_TRUE(until(S::FacebookLogInError, 5));
        EXPECT_FALSE(social.loggedIn);
        // The connecting dialog slides out; half a second after it has gone
        // the failure dialog opens.
        ASSERT_TRUE(registered(PopupObjectType::ConnectingFacebookPopup));
        double gone = 0;
        // The slide's length is not fixed here; the three-second bound only keeps a dialog that
        // never leaves from hanging the test.
        while (registered(PopupObjectType::ConnectingFacebookPopup) && gone < 3) {
            frame();
            gone += kFrame;
        }
        // Brackets the half-second pause: nothing at 0.45 second, the dialog open by 0.55.
        frames(0.45);
        EXPECT_FALSE(open(ResourcePrefab::ResourceConnectionFailedPopup));
        frames(0.1);
        EXPECT_TRUE(open(ResourcePrefab::ResourceConnectionFailedPopup));
        EXPECT_EQ(load->Status, S::FacebookLogInError);
        EXPECT_TRUE(cloud.writes.empty());
        // The next round checks that this dialog is not open yet, so it must not be left over.
        UIPopupManager::Instance()->DestroyRegistered(PopupObjectType::ConnectionFailedPopup);
        frames(0.1);
    }
}

TEST_F(LoginSequenceTest, TheConnectingDialogEndsALoginThatTakesTooLong) {
    // The friends request never gets an answer, so the sequence stays at the step before it,
    // LoadFacebookAppRequestComplete.
    social.silent.push_back("/me/friends");
    LogCapture log;
    logIn();
    frames(1.0);
    auto* connecting = GameObject::FindObjectOfType<ConnectingFacebookPopup>();
    ASSERT_NE(connecting, nullptr);
    EXPECT_EQ(load->Status, S::LoadFacebookAppRequestComplete);
    // With the second already run this reaches 0.1 second before the limit; the 0.2 second further
    // down ends 0.1 second after it.
    frames(game().ConnectFacebookTime() - 1.1);
    EXPECT_FALSE(log.contains(Log::Level::Info, LoadManager::kTimeLimitLog));
    EXPECT_EQ(load->Status, S::LoadFacebookAppRequestComplete);
    frames(0.2);
    // A failed request ends in the same status, so the log line is what shows that the time limit
    // ended this login.
    EXPECT_TRUE(log.contains(Log::Level::Info, LoadManager::kTimeLimitLog));
    EXPECT_EQ(load->Status, S::FacebookLogInError);
    EXPECT_FALSE(social.loggedIn);
    frames(2.0);
    EXPECT_TRUE(open(ResourcePrefab::ResourceConnectionFailedPopup));
    // The cloud sign-in follows the friends step, so no token was handed over.
    EXPECT_TRUE(cloud.tokens.empty());
}

// The connecting dialog went with its scene: the wait is still bounded.
TEST_F(LoginSequenceTest, WithoutItsConnectingDialogALoginStillEndsMomentsAfterTheLimit) {
    social.silent.push_back("/me/friends");
    logIn();
    frames(0.5);
    ASSERT_EQ(load->Status, S::LoadFacebookAppRequestComplete);
    UIPopupManager::Instance()->DestroyRegistered(PopupObjectType::ConnectingFacebookPopup);
    // With the half second already run this stops 0.2 second before limit plus backstop, and the
    // next 0.4 second ends 0.2 second after it. The time counts from the login, not from the loss
    // of the dialog.
    frames(game().ConnectFacebookTime() + LoadManager::kBackstopSeconds - 0.7);
    EXPECT_EQ(load->Status, S::LoadFacebookAppRequestComplete);
    frames(0.4);
    EXPECT_EQ(load->Status, S::FacebookLogInError);
    EXPECT_FALSE(social.loggedIn);
    EXPECT_EQ(load->TakeLoginNotice(), LoadManager::LoginNotice::None) << "the map says it itself";
    frames(1.0);
    EXPECT_TRUE(open(ResourcePrefab::ResourceConnectionFailedPopup));
}

// The limit passes while the connecting dialog lingers after the end: the
// login went through and stays so.
TEST_F(LoginSequenceTest, ALoginThatCompletedIsNotEndedByTheLimitPassingAfterwards) {
    game().setConnectFacebookTime(1);
    LogCapture log;
    logIn();
    // The login has to complete within 0.9 second, before the one-second limit, or the test would
    // not reach the case it is about.
    ASSERT_TRUE(until(S::Complete, 0.9));
    frames(3.0);
    EXPECT_FALSE(log.contains(Log::Level::Info, LoadManager::kTimeLimitLog));
    EXPECT_EQ(load->Status, S::Complete);
    EXPECT_TRUE(social.loggedIn);
    ASSERT_TRUE(open(ResourcePrefab::ResourceConnectSuccessPopup));
    EXPECT_FALSE(open(ResourcePrefab::ResourceConnectionFailedPopup));
}

TEST_F(LoginSequenceTest, OnTheLoadSceneAStalledLoginEndsAfterTheSameTimeAndSaysSo) {
    game().setActiveSceneName(ResourcePrefab::SceneLoad);
    // The sign-in works but the read of Ada's own document is never answered, which holds the
    // status at FirebaseIsLoggedIn.
    cloud.silentReads.push_back(kAda);
    social.loggedIn = true;
    load->Init();
    ASSERT_TRUE(until(S::FirebaseIsLoggedIn));
    // The half-second margin on each side covers the few frames already spent reaching this
    // status.
    frames(game().ConnectFacebookTime() - 0.5);
    EXPECT_EQ(load->Status, S::FirebaseIsLoggedIn);
    frames(1.0);
    EXPECT_EQ(load->Status, S::FacebookLogInError);
    EXPECT_FALSE(social.loggedIn);
    EXPECT_TRUE(UIPopupManager::Instance()->requestedPopups().empty());
    // Taking the notice also clears it. No dialog opens on this scene, so the notice is the only
    // sign to the player that the login timed out.
    const LoadManager::LoginNotice notice = load->TakeLoginNotice();
    EXPECT_EQ(notice, LoadManager::LoginNotice::TimedOut);
    EXPECT_NE(std::string(LoadManager::LoginNoticeText(notice)), "");
    EXPECT_EQ(load->TakeLoginNotice(), LoadManager::LoginNotice::None) << "said once";
    EXPECT_TRUE(cloud.writes.empty());
}

// Ada's local progress against the cloud's copy of it.
TEST_F(LoginSequenceTest, TheConflictRuleWithTheCloudCopyNewerOlderAbsentAndUnreadable) {
    game().setOpenLevel(5);
    game().setCoin(300);
    game().SetSessionID();
    const std::string local = game().SessionID();
    struct Case {
        const char* name;
        bool cloudExists;
        std::string cloudSession;
        // How the cloud ends the read of Ada's own document.
        CloudTaskEnd read;
        // The status at which the sequence has to come to rest.
        S reached;
        // Whether the login itself uploads the local record.
        bool writes;
    };
    // Session ids decide, not amounts: in the first row the cloud holds level 9 and 40 coins
    // against 5 and 300 here, yet equal ids mean no dialog and no upload. A cancelled read is an
    // error even with no document there; taken for an absent copy, it would start an upload.
    const Case cases[] = {
        {"same progress", true, local, CloudTaskEnd::Completed, S::Complete, false},
        {"another device's progress", true, "other-device", CloudTaskEnd::Completed,
         S::ShowFirebaseSnapshotUiWarning, false},
        {"no cloud copy", false, "", CloudTaskEnd::Completed, S::Complete, true},
        {"read faulted", true, "other-device", CloudTaskEnd::Faulted, S::FacebookLogInError, false},
        {"read cancelled", false, "", CloudTaskEnd::Cancelled, S::FacebookLogInError, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cloud.documents.erase(kAda);
        cloud.writes.clear();
        cloud.reads.clear();
        if (c.cloudExists) {
            cloudCopy(c.cloudSession, 9, 40);
        }
        cloud.readEnds = {c.read};
        logIn();
        ASSERT_TRUE(until(c.reached, 5));
        // Shows that the status holds, and gives any late read or write time to be counted.
        frames(0.5);
        EXPECT_EQ(load->Status, c.reached);
        EXPECT_EQ(cloud.writes.size(), c.writes ? 1u : 0u);
        EXPECT_EQ(game().OpenLevel(), 5) << "this device's progress stays";
        EXPECT_EQ(game().SessionID(), local);
        const bool friendsRead = c.reached == S::Complete;
        // Two reads are Ada's copy and Bo's. A login that stops at the choice or at an error never
        // gets to the friends.
        EXPECT_EQ(cloud.reads.size(), friendsRead ? 2u : 1u);
        // Nothing goes up over a copy that could not be read or that the
        // player has not chosen against yet.
        game().SetSessionID();
        frames(0.2);
        // The fresh session id is a local change, which goes up only after a completed login. The
        // totals are 1 for the same progress, 2 for no cloud copy and 0 for the other three rows.
        EXPECT_EQ(cloud.writes.size(), (c.writes ? 1u : 0u) + (friendsRead ? 1u : 0u));
        // The next row compares against `local`, so the id changed just above has to be put back.
        game().setSessionID(local);
        FacebookWrapper::LogOut();
        UIPopupManager::Instance()->DestroyRegistered(
            PopupObjectType::FirebaseSnapshotUiWarningPopup);
        UIPopupManager::Instance()->DestroyRegistered(PopupObjectType::ConnectionFailedPopup);
        UIPopupManager::Instance()->DestroyRegistered(PopupObjectType::ConnectingFacebookPopup);
        UIPopupManager::Instance()->DestroyRegistered(PopupObjectType::ConnectSuccessPopup);
        frames(0.1);
    }
}

TEST_F(LoginSequenceTest, ARecordWithoutASessionIdGoesUpWithOneAndTheNextLoginIsInSync) {
    game().setOpenLevel(4);
    game().setSessionID("");
    game().SaveUserDataLocal();
    cloud.documents.erase(kAda);
    logIn();
    ASSERT_TRUE(until(S::Complete, 5));
    frames(0.5);
    ASSERT_EQ(cloud.documents.count(kAda), 1u);
    const std::string uploaded = cloud.documents[kAda].value("session_id", "");
    EXPECT_FALSE(uploaded.empty());
    // The id must be in the local record as well as in the upload. If the two differed, the second
    // login below would stop at the choice between saves.
    EXPECT_EQ(uploaded, game().SessionID());
    FacebookWrapper::LogOut();
    UIPopupManager::Instance()->DestroyRegistered(PopupObjectType::ConnectSuccessPopup);
    frames(0.1);
    logIn();
    ASSERT_TRUE(until(S::Complete, 5)) << "the same device's copy needs no choice";
}

TEST_F(LoginSequenceTest, TheTwoSavesDialogShowsBothCopiesAndEachChoiceGoesOn) {
    for (const char* button : {"Load From Cloud Button", "Load From Local Button"}) {
        SCOPED_TRACE(button);
        game().setOpenLevel(5);
        game().setCoin(300);
        // The cloud choice of the first round leaves this device with the id "other-device".
        // Without a new id the second round would find equal ids and never open the dialog.
        game().SetSessionID();
        const std::string local = game().SessionID();
        cloudCopy("other-device", 9, 40);
        cloud.writes.clear();
        cloud.reads.clear();
        logIn();
        ASSERT_TRUE(until(S::ShowFirebaseSnapshotUiWarning, 5));
        frames(1.0);
        auto* warning = GameObject::FindObjectOfType<FirebaseSnapshotUiWarningPopup>();
        ASSERT_NE(warning, nullptr);
        // The level shown is one above the stored open level: 5 reads as 6 here, and the cloud's 9
        // as 10.
        EXPECT_EQ(warning->localLevelText->text, "Level 6");
        EXPECT_EQ(warning->localCoinText->text, "300");
        EXPECT_EQ(warning->cloudLevelText->text, "Level 10");
        EXPECT_EQ(warning->cloudCoinText->text, "40");
        // The player may take their time: the connecting dialog waits.
        frames(game().ConnectFacebookTime() + 1.0);
        EXPECT_EQ(load->Status, S::ShowFirebaseSnapshotUiWarning);
        EXPECT_EQ(cloud.reads.size(), 1u) << "no friend read before the choice";

        const bool fromCloud = std::string(button) == "Load From Cloud Button";
        dialogtest::press(warning, button);
        ASSERT_TRUE(until(S::Complete, 5));
        if (fromCloud) {
            EXPECT_EQ(game().OpenLevel(), 9);
            EXPECT_EQ(game().Coin(), 40);
            // Taking the cloud's copy takes its session id too, so both sides match and nothing
            // needs to go up.
            EXPECT_EQ(game().SessionID(), "other-device");
            EXPECT_EQ(saved().OpenLevel, 9) << "and saved on this device";
            EXPECT_TRUE(cloud.writes.empty());
        } else {
            EXPECT_EQ(game().OpenLevel(), 5);
            ASSERT_EQ(cloud.writes.size(), 1u);
            // Keeping the local copy overwrites the cloud's with this device's id and level.
            EXPECT_EQ(cloud.writes[0].second["session_id"], local);
            EXPECT_EQ(cloud.writes[0].second["open_level"], 5);
        }
        // Bo's document is read only now, after the choice, as the second read of the round.
        EXPECT_EQ(cloud.reads.size(), 2u);
        frames(2.0);
        EXPECT_FALSE(registered(PopupObjectType::FirebaseSnapshotUiWarningPopup));
        ASSERT_TRUE(open(ResourcePrefab::ResourceConnectSuccessPopup));
        dialogtest::press(GameObject::FindObjectOfType<ConnectSuccessPopup>(), "OK Button");
        ASSERT_TRUE(until(S::CompleteUiHandle, 2));
        FacebookWrapper::LogOut();
        frames(0.1);
    }
}

// The dialog the menu bar opens after a logout: OK closes it for good.
TEST_F(LoginSequenceTest, TheLoggedOutDialogClosesWithItsButton) {
    GameObject* root =
        UIPopupManager::Instance()->CreatePopup(ResourcePrefab::ResourceDisconnectedPopup);
    ASSERT_NE(root, nullptr);
    frames(1.0);
    EXPECT_TRUE(registered(PopupObjectType::DisconnectedPopup));
    dialogtest::press(root->GetComponent<DisconnectedPopup>(), "OK Button");
    frames(1.0);
    EXPECT_FALSE(registered(PopupObjectType::DisconnectedPopup));
    EXPECT_FALSE(open(ResourcePrefab::ResourceDisconnectedPopup));
}

TEST(FirebaseSnapshotUiWarningPopupTest, ACopyShowsTheLevelItPlaysNext) {
    // The text is the open level plus one, held between 1 and MaxLevel: -3 gives "Level 1", and
    // MaxLevel itself does not become one more.
    const std::pair<int, std::string> cases[] = {
        {0, "Level 1"},
        {5, "Level 6"},
        {-3, "Level 1"},
        {GameConfig::MaxLevel, "Level " + std::to_string(GameConfig::MaxLevel)},
    };
    for (const auto& [openLevel, text] : cases) {
        EXPECT_EQ(FirebaseSnapshotUiWarningPopup::LevelText(openLevel), text) << openLevel;
    }
}

TEST_F(LoginSequenceTest, LoggedOutNothingIsWrittenOrRead) {
    // A known player id is not enough: with the network logged out, a changed session id and
    // direct calls to save and load must all leave the cloud alone.
    game().setFacebookId(kAda);
    social.loggedIn = false;
    game().SetSessionID();
    FirebaseWrapper::SaveToDatabase();
    FirebaseWrapper::LoadFromDatabase();
    frames(0.5);
    EXPECT_TRUE(cloud.writes.empty());
    EXPECT_TRUE(cloud.reads.empty());
}

// Logged in, past the conflict check: every change goes up, one at a time.
TEST_F(LoginSequenceTest, UploadsGoOneAtATimeTheNewestWinsAndAFailureIsTriedAgain) {
    logIn();
    ASSERT_TRUE(until(S::Complete));
    cloud.writes.clear();
    // Held writes stay in flight until released, so changes pile up behind the first.
    cloud.holdWrites = true;
    // Three changes make two writes: one in flight and, once it is released, one carrying the last
    // id.
    for (int i = 0; i < 3; ++i) {
        game().SetSessionID();
    }
    const std::string newest = game().SessionID();
    frames(0.1);
    ASSERT_EQ(cloud.writes.size(), 1u) << "one in flight";
    EXPECT_TRUE(FirebaseWrapper::UploadPending());
    ASSERT_TRUE(cloud.releaseWrite());
    frames(0.1);
    ASSERT_EQ(cloud.writes.size(), 2u);
    EXPECT_EQ(cloud.writes[1].second["session_id"], newest) << "the middle one is skipped";
    EXPECT_EQ(cloud.mostInFlight, 1);

    // A change whose upload fails is tried again after a pause, while
    // nothing newer came.
    ASSERT_TRUE(cloud.releaseWrite());
    cloud.holdWrites = false;
    // The next two uploads fail and later ones succeed, which covers the first retry and the
    // doubled pause after it.
    cloud.writeEnds = {CloudTaskEnd::Faulted, CloudTaskEnd::Faulted};
    game().SetSessionID();
    const std::string failing = game().SessionID();
    frames(0.1);
    ASSERT_EQ(cloud.writes.size(), 3u);
    frames(FirebaseWrapper::RetryFirstSeconds);
    ASSERT_EQ(cloud.writes.size(), 4u);
    EXPECT_EQ(cloud.writes[3].second["session_id"], failing);
    // Failed again: the pause doubles; a change meanwhile goes in its place.
    game().SetSessionID();
    const std::string latest = game().SessionID();
    // The second failure came up to 0.1 second before this point, so the doubled pause ends within
    // the last 0.1 second before twice RetryFirstSeconds. Stopping 0.2 second short is still too
    // early, and the 0.4 second that follows passes it. The new change does not cut the pause
    // short.
    frames(FirebaseWrapper::RetryFirstSeconds * 2 - 0.2);
    EXPECT_EQ(cloud.writes.size(), 4u);
    frames(0.4);
    ASSERT_EQ(cloud.writes.size(), 5u);
    EXPECT_EQ(cloud.writes[4].second["session_id"], latest);
    frames(0.1);
    EXPECT_EQ(cloud.documents[kAda]["session_id"], latest);
    EXPECT_FALSE(FirebaseWrapper::UploadPending());
    EXPECT_EQ(game().SessionID(), latest) << "the local record never changed";

    // Logged out: a pending retry is dropped.
    cloud.writeEnds = {CloudTaskEnd::Faulted};
    game().SetSessionID();
    frames(0.1);
    FacebookWrapper::LogOut();
    frames(FirebaseWrapper::RetryMaxSeconds);
    // The sixth write is the failed one itself; a retry after the logout would make a seventh.
    EXPECT_EQ(cloud.writes.size(), 6u);
}

TEST_F(LoginSequenceTest, TheTokenAndTheIdNeverReachTheLog) {
    LogCapture log;
    // Fails at the point where both the player's id and the token have already been used, so the
    // failure path is searched for them too.
    cloud.signInEnd = CloudTaskEnd::Faulted;
    logIn();
    // Runs past the time limit as well, so messages logged late are among the entries checked.
    frames(game().ConnectFacebookTime() + 2.0);
    EXPECT_EQ(load->Status, S::FacebookLogInError);
    for (const Log::Entry& entry : log.entries()) {
        EXPECT_EQ(entry.message.find(social.token), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find(kAda), std::string::npos) << entry.message;
    }
}

}  // namespace
}  // namespace orchard
