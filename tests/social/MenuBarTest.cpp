#include "social/MenuBarManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/map/MapScene.h"
#include "meta/popups/PopupManager.h"
#include "meta/popups/UIPopupManager.h"
#include "meta/scenes/CanvasAutoScaler.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Screen.h"
#include "platform/render/Canvas.h"
#include "platform/render/RectTransform.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIText.h"
#include "social/FacebookWrapper.h"
#include "social/HandledRequests.h"
#include "social/LoadManager.h"
#include "social/RequestUiManager.h"
#include "state/BuildSettings.h"
#include "state/GameManager.h"
#include "state/ResourcePrefab.h"
#include "state/Utility.h"
#include "tests/social/FakeSocialNetwork.h"
#include "tests/social/SocialScreenFixture.h"

namespace orchard {
namespace {

using Status = MenuBarManager::MessagePanelStatus;

nlohmann::json requestJson(const std::string& id, const char* data, const std::string& fromId,
                           const std::string& fromName) {
    return {{"id", id},
            {"data", data},
            {"message", "a life"},
            {"from", {{"id", fromId}, {"name", fromName}}},
            {"created_time", "2027-01-03T10:00:00+0000"}};
}

// The map with its menu bar, for a player logged in through a social
// network the test answers (or not logged in).
class MenuBarTest : public test::SocialScreenFixture {
protected:
    ~MenuBarTest() override { close(); }
    // The map over a player with `lives`, the next one due in 25 minutes.
    void openMap(int lives) {
        game().setLifeCount(lives);
        game().setLifeTimer(1500);
        game().setLifeExitDateTime(Utility::Now().ToString());
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasAutoScaler>();
        UIPopupManager::Instance();
        // The map carries its menu bar.
        BuildMap(&canvas->transform(), 12);
        m_bar = GameObject::FindObjectOfType<MenuBarManager>();
        ASSERT_NE(m_bar, nullptr);
        network.answerProfile("1000000000000001", "Ada");
        step(kFrame);
    }
    MenuBarManager& bar() { return *m_bar; }
    GameManager& game() { return *GameManager::Instance(); }
    // The player logged in with these pending requests, the sequence done.
    void loggedInWith(std::vector<nlohmann::json> requests) {
        network.loggedIn = true;
        network.graph["/me/apprequests"] = {"", {{"data", nlohmann::json(std::move(requests))}}};
        LoadManager::Instance()->Status = LoadStatus::Complete;
    }
    // The messages tab opened from the dock, its list fetched.
    void openMessages() {
        ASSERT_TRUE(tap("Messages Button"));
        step(PopupManager::kSlideSeconds + 0.1);
    }
    std::vector<RequestUiManager*> rows() {
        std::vector<RequestUiManager*> found;
        Transform& content = bar().FacebookRequestContent->transform();
        for (std::size_t i = 0; i < content.childCount(); ++i) {
            GameObject& row = content.GetChild(i)->gameObject();
            if (row.activeSelf() && !row.isDestroyed()) {
                found.push_back(row.GetComponent<RequestUiManager>());
            }
        }
        return found;
    }
    std::vector<bool> messageObjects() {
        std::vector<bool> shown;
        for (const auto& object : bar().MessagePanelObjects) {
            shown.push_back(object->activeSelf());
        }
        return shown;
    }
    float contentHeight() { return bar().FacebookRequestContent->size.y; }
    long deletions(const std::string& id) {
        return std::count(network.requested.begin(), network.requested.end(), "DELETE " + id);
    }

    test::FakeSocialNetwork network;
    MenuBarManager* m_bar = nullptr;
};

// Three requests make three rows 200 apart and a list 600 high; accepting
// the first slides the others up over 0.3 second to a list 400 high;
// accepting a second life at 4 lives stops at 5; answering the last plea
// sends one life to the asker and leaves the tab without requests.
TEST_F(MenuBarTest, TheRequestListGrantsLivesAndAnswersPleasRowByRow) {
    openMap(4);
    loggedInWith({requestJson("501", "SEND", "1000000000000002", "Bo"),
                  requestJson("502", "SEND", "1000000000000003", "Cy"),
                  requestJson("503", "ASKFOR", "1000000000000002", "Bo")});
    EXPECT_FALSE(bar().MessageNotice->activeSelf());
    openMessages();
    EXPECT_TRUE(bar().MessageNotice->activeSelf()) << "the dock tells of waiting requests";
    std::vector<RequestUiManager*> list = rows();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(messageObjects(), (std::vector<bool>{false, false, false, true}));
    const float top = list[0]->transform().localPosition.y;
    EXPECT_FLOAT_EQ(list[1]->transform().localPosition.y, top - 200);
    EXPECT_FLOAT_EQ(list[2]->transform().localPosition.y, top - 400);
    EXPECT_FLOAT_EQ(contentHeight(), 600);
    EXPECT_EQ(list[0]->MessageText->text, "Bo sent you a life");
    EXPECT_EQ(list[2]->MessageText->text, "Bo asks for a life");

    ASSERT_TRUE(tap("Accept Life From Bo"));
    EXPECT_EQ(game().LifeCount(), 5);
    EXPECT_EQ(game().MyRequests().size(), 2u);
    step(0.15);
    const float halfway = list[1]->transform().localPosition.y;
    EXPECT_GT(halfway, top - 200);
    EXPECT_LT(halfway, top);
    step(0.2);
    list = rows();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FLOAT_EQ(list[0]->transform().localPosition.y, top);
    EXPECT_FLOAT_EQ(list[1]->transform().localPosition.y, top - 200);
    EXPECT_FLOAT_EQ(contentHeight(), 400);

    ASSERT_TRUE(tap("Accept Life From Cy"));
    EXPECT_EQ(game().LifeCount(), 5) << "the cap absorbs a sixth life";
    step(0.4);
    ASSERT_EQ(rows().size(), 1u);

    network.appRequests.clear();
    ASSERT_TRUE(tap("Send Life To Bo"));
    step(0.5);
    ASSERT_EQ(network.appRequests.size(), 1u);
    EXPECT_EQ(network.appRequests[0].data, "SEND");
    EXPECT_EQ(network.appRequests[0].to, std::vector<std::string>{"1000000000000002"});
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(game().MyRequests().empty());
    EXPECT_EQ(messageObjects(), (std::vector<bool>{true, false, true, false}));
    EXPECT_FALSE(bar().MessageNotice->activeSelf());
    ASSERT_TRUE(tap("Invite Button"));
    EXPECT_EQ(runtime().engine().application().openedURLs().back(),
              BuildSettings::Current().SharePageURL);
    for (const char* id : {"501", "502", "503"}) {
        EXPECT_EQ(deletions(id), 1) << id;
    }
}

// A request is acted on once: two presses in one frame, a refresh that
// races the deletion and brings the request back, and a row rebuilt for it
// all grant one life and send one.
TEST_F(MenuBarTest, ARequestIsActedOnOnceEvenWhenARefreshRacesTheAccept) {
    openMap(1);
    loggedInWith({requestJson("601", "SEND", "1000000000000002", "Bo"),
                  requestJson("602", "ASKFOR", "1000000000000002", "Bo")});
    openMessages();
    ASSERT_EQ(rows().size(), 2u);
    const int before = game().LifeCount();
    RequestUiManager* accept = rows()[0];
    RequestUiManager* answer = rows()[1];
    accept->GetLifeOnClick();
    accept->GetLifeOnClick();
    answer->SendLifeOnClick();
    answer->SendLifeOnClick();
    // The refresh was asked before the deletions reached the network, which
    // still lists both.
    FacebookWrapper::GetAppRequest(false);
    step(0.5);
    EXPECT_EQ(game().LifeCount(), before + 1) << "from " << before;
    EXPECT_EQ(network.appRequests.size(), 1u);
    EXPECT_TRUE(game().MyRequests().empty()) << "handled requests are not listed again";
    EXPECT_TRUE(HandledRequests::Contains("601"));
    EXPECT_TRUE(HandledRequests::Contains("602"));

    // Even a row made for the request again does nothing more.
    for (const auto& [id, type] :
         {std::pair{"601", RequestType::SEND}, {"602", RequestType::ASKFOR}}) {
        Request again;
        again.setRequestId(id);
        again.setFromId("1000000000000002");
        again.setFromName("Bo");
        again.setType(type);
        game().MyRequests().push_back(again);
    }
    bar().SetMessagePanelObject(Status::FacebookRequest);
    step(kFrame);
    ASSERT_TRUE(tap("Accept Life From Bo"));
    ASSERT_TRUE(tap("Send Life To Bo"));
    step(0.5);
    EXPECT_EQ(game().LifeCount(), before + 1);
    EXPECT_EQ(network.appRequests.size(), 1u);
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(deletions("601"), 1);
    EXPECT_EQ(deletions("602"), 1);
}

// The tabs: each dock button slides the bar in on its tab, a second press
// slides it out; the messages tab follows the login; the settings tab's
// switches are stored; logging out says so and the bar refreshes again at
// the next completed login.
TEST_F(MenuBarTest, TabsFollowTheLoginAndSettingsAreStored) {
    openMap(5);
    openMessages();
    EXPECT_TRUE(bar().mIsShowing);
    EXPECT_EQ(messageObjects(), (std::vector<bool>{true, true, false, false}));
    EXPECT_TRUE(shown("Log In Button"));
    ASSERT_TRUE(tap("Messages Button"));
    step(PopupManager::kSlideSeconds + 0.1);
    EXPECT_FALSE(bar().mIsShowing);
    EXPECT_FALSE(shown("Log In Button")) << "the panel slid off the screen";

    const struct {
        const char* button;
        const char* panel;
    } tabs[] = {{"Map Button", "Map Panel"},
                {"Achievements Button", "Achievements Panel"},
                {"Settings Button", "Settings Panel"}};
    for (const auto& tab : tabs) {
        ASSERT_TRUE(tap(tab.button));
        step(PopupManager::kSlideSeconds + 0.1);
        for (const auto& panel : bar().Panels) {
            EXPECT_EQ(panel->activeSelf(), panel->name() == tab.panel) << tab.button;
        }
        ASSERT_TRUE(tap("Close Button"));
        step(PopupManager::kSlideSeconds + 0.1);
    }
    game().SetLevel(1, 3, 900);
    game().SetLevel(2, 2, 700);
    bar().SetActivePanel(2);
    EXPECT_EQ(bar().AchievementsText->text,
              "Levels completed: 2\nStars collected: 5 of 36\nLevels with three stars: 1");

    ASSERT_TRUE(tap("Settings Button"));
    step(PopupManager::kSlideSeconds + 0.1);
    EXPECT_TRUE(shown("Settings Log In Button"));
    EXPECT_FALSE(shown("Log Out Button"));
    const bool soundWas = game().SoundOn;
    ASSERT_TRUE(tap(soundWas ? "Sound Button" : "Sound Off Button"));
    EXPECT_EQ(game().SoundOn, !soundWas);
    EXPECT_EQ(Prefs::GetInt(ResourcePrefab::PrefsSoundOn, -1), soundWas ? 0 : 1);
    EXPECT_TRUE(shown(soundWas ? "Sound Off Button" : "Sound Button"));
    ASSERT_TRUE(tap(game().MusicOn ? "Music Button" : "Music Off Button"));
    EXPECT_EQ(Prefs::GetInt(ResourcePrefab::PrefsMusicOn, -1), game().MusicOn ? 1 : 0);
    ASSERT_TRUE(tap("Privacy Button"));
    EXPECT_EQ(runtime().engine().application().openedURLs().back(),
              BuildSettings::Current().PrivacyPolicyURL);

    // Logged in, the bar refreshes once the sequence is complete.
    loggedInWith({requestJson("701", "SEND", "1000000000000002", "Bo")});
    step(kFrame);
    EXPECT_FALSE(bar().mLoadFinish);
    EXPECT_TRUE(shown("Log Out Button"));
    ASSERT_TRUE(tap("Log Out Button"));
    EXPECT_FALSE(network.loggedIn);
    EXPECT_TRUE(bar().mLoadFinish);
    EXPECT_TRUE(shown("Settings Log In Button"));
    const auto asked = UIPopupManager::Instance()->requestedPopups();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), ResourcePrefab::ResourceDisconnectedPopup), 1);
    // The disconnected dialog is over everything until the player has read it.
    step(PopupManager::kSlideSeconds + 0.1);
    ASSERT_TRUE(tap("OK Button"));
    step(PopupManager::kSlideSeconds + 0.1);

    // Logged in again with the messages tab open: the list follows.
    ASSERT_TRUE(tap("Close Button"));
    step(PopupManager::kSlideSeconds + 0.1);
    openMessages();
    EXPECT_EQ(messageObjects(), (std::vector<bool>{true, true, false, false}));
    network.loggedIn = true;
    // The login sequence fetches the requests quietly before it completes.
    LoadManager::Instance()->Status = LoadStatus::FacebookIsLoggedIn;
    FacebookWrapper::GetAppRequest(true);
    step(3 * kFrame);
    ASSERT_EQ(game().MyRequests().size(), 1u);
    EXPECT_TRUE(bar().mLoadFinish);
    LoadManager::Instance()->Status = LoadStatus::Complete;
    step(kFrame);
    EXPECT_FALSE(bar().mLoadFinish);
    EXPECT_EQ(rows().size(), 1u) << "the refresh shows the request list ";
}

// At each phone size the dock's four tabs sit at the bottom, below the
// header and readable, and every tab of the panel fits on the screen
// (pictures saved for a look).
TEST_F(MenuBarTest, TheDockAndEveryTabFitEachPhoneScreen) {
    for (const test::PhoneSize size : test::kPhoneSizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        open(size.width, size.height);
        // A new run installs its own services: the test's network goes back in.
        SocialNetwork::Install(&network);
        openMap(4);
        const float unit = static_cast<float>(Screen::height()) / 1280;
        const Rect header = test::ScreenRect(*GameObject::Find("Canvas/Header Bar"));
        for (const char* name :
             {"Messages Button", "Map Button", "Achievements Button", "Settings Button"}) {
            UIButton* button = shown(name);
            ASSERT_NE(button, nullptr) << name;
            const Rect r = test::ScreenRect(button->gameObject());
            EXPECT_FALSE(test::Overlap(r, header)) << name;
            EXPECT_LE(r.y + r.height, MenuBarManager::kDockHeight * unit * 1.3f) << name;
            EXPECT_GE(r.width, 0.12f * static_cast<float>(Screen::width())) << name;
        }
        shoot("menu-bar-dock");
        const struct {
            const char* button;
            const char* shot;
        } tabs[] = {{"Messages Button", "menu-bar-messages-logged-out"},
                    {"Map Button", "menu-bar-map"},
                    {"Achievements Button", "menu-bar-achievements"},
                    {"Settings Button", "menu-bar-settings"}};
        for (const auto& tab : tabs) {
            ASSERT_TRUE(tap(tab.button));
            step(PopupManager::kSlideSeconds + 0.1);
            const Rect panel = test::ScreenRect(bar().Popup->gameObject());
            EXPECT_GE(panel.x, -0.5f);
            EXPECT_LE(panel.x + panel.width, static_cast<float>(Screen::width()) + 0.5f);
            EXPECT_GE(panel.y, -0.5f);
            EXPECT_LE(panel.y + panel.height, static_cast<float>(Screen::height()) + 0.5f);
            shoot(tab.shot);
            ASSERT_TRUE(tap("Close Button"));
            step(PopupManager::kSlideSeconds + 0.1);
        }
        loggedInWith({requestJson("801", "SEND", "1000000000000002", "Bo"),
                      requestJson("802", "ASKFOR", "1000000000000003", "Cy"),
                      requestJson("803", "SEND", "1000000000000004", "Di")});
        openMessages();
        ASSERT_EQ(rows().size(), 3u);
        shoot("menu-bar-message-list");
        ASSERT_TRUE(tap("Close Button"));
        step(PopupManager::kSlideSeconds + 0.1);
        network.loggedIn = false;
    }
}

}  // namespace
}  // namespace orchard
