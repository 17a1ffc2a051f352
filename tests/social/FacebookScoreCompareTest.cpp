#include "social/FacebookScoreCompare.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/popups/DialogKit.h"
#include "meta/scenes/CanvasAutoScaler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/render/Canvas.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIText.h"
#include "state/GameManager.h"
#include "state/ResourcePrefab.h"
#include "tests/social/FakeSocialNetwork.h"
#include "tests/social/SocialScreenFixture.h"

namespace orchard {
namespace {

using Scores = std::vector<FacebookScoreCompare::Score>;

TEST(FacebookScoreCompareRankingTest, TheTwoBestFriendsAndThePlayerBestFirst) {
    const struct {
        const char* name;
        Scores friends;
        FacebookScoreCompare::Score player;
        Scores shown;
    } cases[] = {
        {"the player ahead of a friend with an equal score",
         {{11, 900}, {12, 500}, {13, 300}},
         {1, 500},
         {{11, 900}, {1, 500}, {12, 500}}},
        // The later two are the best; placing the player reverses them again.
        {"equal friends",
         {{11, 400}, {12, 400}, {13, 400}},
         {1, 100},
         {{12, 400}, {13, 400}, {1, 100}}},
        {"the player best", {{11, 10}, {12, 20}}, {1, 30}, {{1, 30}, {12, 20}, {11, 10}}},
        {"one friend", {{11, 0}}, {1, 0}, {{1, 0}, {11, 0}}},
        {"no friends", {}, {1, 250}, {{1, 250}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FacebookScoreCompare::Ranking(c.friends, c.player), c.shown) << c.name;
    }
}

class FacebookScoreCompareTest : public test::SocialScreenFixture {
protected:
    ~FacebookScoreCompareTest() override { close(); }
    FacebookScoreCompareTest() { befriend(); }

    static Friend friendOf(const std::string& id, const std::string& name, int openLevel,
                           int scoreOnThree) {
        Friend f;
        f.setFacebookId(id);
        f.setFacebookName(name);
        f.setOpenLevel(openLevel);
        f.mutableLevelStats().assign(3, LevelStats(1, 100, 1));
        f.mutableLevelStats()[2] = LevelStats(2, scoreOnThree, 3);
        return f;
    }
    // Friends scoring 900, 500 and 300 on level 3, one who has not reached
    // it; the player scored 500 there.
    void befriend() {
        GameManager& game = *GameManager::Instance();
        game.setFacebookId("1000000000000001");
        game.setFacebookName("Ada");
        game.MyFriends() = {friendOf("1000000000000002", "Bo", 4, 900),
                            friendOf("1000000000000003", "Cy", 3, 500),
                            friendOf("1000000000000004", "Di", 5, 300),
                            friendOf("1000000000000005", "Ed", 2, 2000)};
        game.SetLevel(1, 3, 1000);
        game.SetLevel(2, 3, 1000);
        game.SetLevel(3, 2, 500);
        game.setPlayingLevel(3);
    }
    FacebookScoreCompare& spawn() {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasAutoScaler>();
        DialogKit::Panel(&canvas->transform(), {620, 420});
        GameObject* root = Resources::Instantiate(ResourcePrefab::ResourceFacebookScoreCompare,
                                                  &canvas->transform());
        auto* compare = root->GetComponent<FacebookScoreCompare>();
        compare->Show();
        step(kFrame);
        return *compare;
    }

    test::FakeSocialNetwork network;
};

// The comparison on level 3: the 900 friend, the player (no send button),
// the 500 friend; the friend below level 3 and the third friend are left
// out. A friend's button sends them one life, once.
TEST_F(FacebookScoreCompareTest, ShowsTheBestFriendsAroundThePlayerAndSendsALifeOnce) {
    FacebookScoreCompare& compare = spawn();
    EXPECT_EQ(compare.mPlayingLevel, 3);
    EXPECT_EQ(compare.mProfileIds, (std::vector<std::string>{"1000000000000002", "1000000000000001",
                                                             "1000000000000003"}));
    const char* names[] = {"Bo", "Ada", "Cy"};
    const char* scores[] = {"900", "500", "500"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(compare.Profiles[i]->activeSelf());
        EXPECT_EQ(compare.ProfileNames[i]->text, names[i]);
        EXPECT_EQ(compare.ProfileScores[i]->text, scores[i]);
        EXPECT_EQ(compare.ProfileSendLifeButtons[i]->gameObject().activeSelf(), i != 1) << i;
    }
    ASSERT_TRUE(tap("Send Life Button 3"));
    ASSERT_TRUE(tap("Send Life Button 3"));
    EXPECT_FALSE(tap("Send Life Button 2")) << "the player's own button is hidden";
    compare.SendLifeButtonOnClick(0);
    compare.SendLifeButtonOnClick(4);
    ASSERT_EQ(network.appRequests.size(), 1u);
    EXPECT_EQ(network.appRequests[0].data, "SEND");
    EXPECT_EQ(network.appRequests[0].to, std::vector<std::string>{"1000000000000003"});
    // Shown again (a pooled comparison), a friend may be sent a life again.
    compare.Show();
    compare.SendLifeButtonOnClick(3);
    EXPECT_EQ(network.appRequests.size(), 2u);
}

// With fewer friends on the level, only as many profiles show.
TEST_F(FacebookScoreCompareTest, OnlyTheProfilesThereAreShow) {
    GameManager::Instance()->MyFriends().resize(1);
    GameManager::Instance()->setPlayingLevel(3);
    FacebookScoreCompare& compare = spawn();
    EXPECT_EQ(compare.mProfileIds,
              (std::vector<std::string>{"1000000000000002", "1000000000000001"}));
    EXPECT_TRUE(compare.Profiles[1]->activeSelf());
    EXPECT_FALSE(compare.Profiles[2]->activeSelf());
    // The two stand centred, one on each side of the middle.
    EXPECT_FLOAT_EQ(compare.Profiles[0]->transform().localPosition.x,
                    -compare.Profiles[1]->transform().localPosition.x);
    EXPECT_LT(compare.Profiles[0]->transform().localPosition.x, 0.0f);
}

// The comparison inside a dialog-sized panel at each phone size: the three
// profiles side by side on the screen (pictures saved for a look).
TEST_F(FacebookScoreCompareTest, FitsEachPhoneScreen) {
    for (const test::PhoneSize size : test::kPhoneSizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        open(size.width, size.height);
        befriend();
        FacebookScoreCompare& compare = spawn();
        float right = -1;
        for (const auto& profile : compare.Profiles) {
            const Rect r = test::ScreenRect(*profile);
            EXPECT_GE(r.x, right) << "side by side";
            EXPECT_LE(r.x + r.width, static_cast<float>(Screen::width()));
            right = r.x + r.width;
        }
        shoot("score-compare");
    }
}

}  // namespace
}  // namespace orchard
