/*
 * Drives the GameAnalyser with a recording sink in place of the engine's analytics, Firebase and
 * Facebook, then compares what each sink kept with the expected names and parameters. The engine's
 * sink takes an event at once, while Firebase and Facebook each take it only when their own
 * readiness is up. Tests therefore switch readiness on and off and step the engine's game time, so
 * that a waiting event is either delivered or dropped.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ads/GameAnalyser.h"
#include "platform/engine/Engine.h"
#include "platform/services/Analytics.h"
#include "platform/services/FacebookAppEvents.h"
#include "platform/services/FirebaseAnalytics.h"
#include "tests/social/FakeSocialNetwork.h"

namespace orchard {
namespace {

using Event = Analytics::Event;
using Events = std::vector<Event>;

// The three sinks written down, each installed for the test's life.
class GameAnalyserTest : public ::testing::Test {
protected:
    // Both readiness switches start up, so an event passes straight through unless a test lowers
    // one. The sinks are installed by address, which works here because all members are
    // constructed before this body runs.
    GameAnalyserTest() {
        Analytics::Install(&engineSink);
        FirebaseAnalytics::Install(&firebase);
        FacebookAppEvents::Install(&facebook);
        setFirebaseReady(true);
        social.initialized = true;
    }
    // The body runs before the members are destroyed, so the installed pointers are cleared while
    // the sinks still exist. Firebase's readiness is set through a static call and belongs to no
    // fixture object, so it is lowered here to keep it from leaking into the next test.
    ~GameAnalyserTest() override {
        Analytics::Install(nullptr);
        FirebaseAnalytics::Install(nullptr);
        FacebookAppEvents::Install(nullptr);
        setFirebaseReady(false);
    }

    static void setFirebaseReady(bool ready) { GameAnalyser::SetFirebaseReady(ready); }

    // Copies the kept deque into a vector, so that it can be compared directly with an Events
    // list.
    static Events all(const std::deque<Event>& kept) { return {kept.begin(), kept.end()}; }
    Events engineEvents() const { return all(engineSink.events()); }
    Events firebaseEvents() const { return all(firebase.events()); }
    Events facebookEvents() const { return all(facebook.events()); }

    // Steps whole seconds of game time in small frames.
    void advance(double seconds) {
        // Twenty frames of 0.05 s make a second. Adding 0.5 before the cast rounds to the nearest
        // frame: 9 s gives 180.5, cut to 180, and a product slightly below 180 would still give
        // 180.
        for (int frame = 0; frame < static_cast<int>(seconds * 20 + 0.5); ++frame) {
            engine.step(0.05);
        }
    }

    // Members are constructed in this order, so the engine, the social network and the sinks exist
    // before the analyser is fetched, and the engine is destroyed last.
    Engine engine;
    test::FakeSocialNetwork social;
    LocalAnalytics engineSink;
    LocalFirebaseAnalytics firebase;
    LocalFacebookAppEvents facebook;
    GameAnalyser& analyser = *GameAnalyser::Instance();
};

TEST_F(GameAnalyserTest, EachFormReachesEverySinkWithItsParameters) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture and get the
        // analyser as an argument.
        void (*log)(GameAnalyser&);
        Event expected;
    };
    // The explicit std::string and std::int64_t pick the overload and the type that is stored:
    // HAMMER with the number 15 and HAMMER with the text "15" are different events.
    const Case cases[] = {
        {"no parameter", [](GameAnalyser& a) { a.LogEvent("rate_us_show"); }, {"rate_us_show", {}}},
        {"index text",
         [](GameAnalyser& a) { a.LogEvent("popup_life_show", std::string("map")); },
         {"popup_life_show", {{"index", std::string("map")}}}},
        {"index integer",
         [](GameAnalyser& a) { a.LogEvent("rate_us_rate", std::int64_t{4}); },
         {"rate_us_rate", {{"index", std::int64_t{4}}}}},
        {"named integer",
         [](GameAnalyser& a) { a.LogEvent("booster_use", "HAMMER", std::int64_t{15}); },
         {"booster_use", {{"HAMMER", std::int64_t{15}}}}},
        {"named text",
         [](GameAnalyser& a) { a.LogEvent("booster_use", "HAMMER", std::string("15")); },
         {"booster_use", {{"HAMMER", std::string("15")}}}},
        {"install referrer",
         [](GameAnalyser& a) { a.InstallReferrer("google", "cpc", "spring", "fruit", "banner"); },
         {"installreferrer",
          {{"source", std::string("google")},
           {"medium", std::string("cpc")},
           {"campaign", std::string("spring")},
           {"term", std::string("fruit")},
           {"content", std::string("banner")}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every sink is emptied for each row, because the checks below demand exactly one event
        // and a leftover from the row before would fail them.
        engineSink.clear();
        firebase.clear();
        facebook.clear();
        c.log(analyser);
        EXPECT_EQ(firebaseEvents(), Events{c.expected});
        EXPECT_EQ(engineEvents(), Events{c.expected});
        EXPECT_EQ(facebookEvents(), Events{c.expected});
    }
}

TEST_F(GameAnalyserTest, PlayLevelLogsTheStarsOnlyBelowOneHundred) {
    analyser.PlayLevel(99, 2);
    analyser.PlayLevel(100, 3);
    // Level 99 gives two events, the level as text and then the stars under a name that carries
    // the level. Level 100 gives only the first, so its 3 stars appear nowhere.
    const Events expected{{"level_play", {{"index", std::string("99")}}},
                          {"level_play_99", {{"index", std::string("2")}}},
                          {"level_play", {{"index", std::string("100")}}}};
    EXPECT_EQ(firebaseEvents(), expected);
    EXPECT_EQ(engineEvents(), expected);
    EXPECT_EQ(facebookEvents(), expected);
}

TEST_F(GameAnalyserTest, GameoverSendsItsSixParametersInOrderToEverySink) {
    analyser.GameoverLevel("7", "False", 900, 0, "HAMMER|VERTICAL", 1, 4);
    // The level goes into the event's name, not its parameters. The success flag stays text while
    // score, moves and lives stay integers.
    const Events expected{{"level_gameover_7",
                           {{"isSuccess", std::string("False")},
                            {"score", std::int64_t{900}},
                            {"moveLeft", std::int64_t{0}},
                            {"usedBooster", std::string("HAMMER|VERTICAL")},
                            {"boughtMove", std::int64_t{1}},
                            {"lifeCount", std::int64_t{4}}}}};
    EXPECT_EQ(firebaseEvents(), expected);
    EXPECT_EQ(engineEvents(), expected);
    EXPECT_EQ(facebookEvents(), expected);
}

TEST_F(GameAnalyserTest, AnEarlyEventWaitsForItsSinkThenIsDroppedAfterElevenSeconds) {
    setFirebaseReady(false);
    social.initialized = false;
    analyser.LogEvent("popup_spin_show");  // 12 s before the sinks are ready
    advance(9);
    analyser.LogEvent("popup_spin_close");  // 3 s before
    EXPECT_EQ(engineEvents().size(), 2u) << "the engine's analytics takes both at once";
    EXPECT_TRUE(firebaseEvents().empty());
    EXPECT_TRUE(facebookEvents().empty());

    advance(3);
    setFirebaseReady(true);
    social.initialized = true;
    // Raising readiness sends nothing by itself; a waiting event goes out only once game time
    // moves on.
    EXPECT_TRUE(firebaseEvents().empty());
    advance(1);
    const Events late{{"popup_spin_close", {}}};
    EXPECT_EQ(firebaseEvents(), late);
    EXPECT_EQ(facebookEvents(), late);
    // The long extra wait shows both that the dropped event never turns up late and that the
    // delivered one is not sent again.
    advance(20);
    EXPECT_EQ(firebaseEvents(), late) << "the one logged 12 s early was dropped";
    EXPECT_EQ(facebookEvents(), late);
}

TEST_F(GameAnalyserTest, EachSinkWaitsOnItsOwnReadiness) {
    social.initialized = false;
    analyser.LogEvent("popup_shop_open");
    // No frame has been stepped yet, so a ready sink must get its event within the LogEvent call
    // itself.
    EXPECT_EQ(firebaseEvents().size(), 1u);
    EXPECT_TRUE(facebookEvents().empty());
    social.initialized = true;
    advance(1);
    EXPECT_EQ(facebookEvents(), (Events{{"popup_shop_open", {}}}));
    EXPECT_EQ(firebaseEvents().size(), 1u) << "sent once";
}

TEST_F(GameAnalyserTest, InitializeOnlyMarksTheServiceStarted) {
    // Relies on an analyser that no earlier test has initialized.
    EXPECT_FALSE(analyser.isInit);
    analyser.Initialize();
    EXPECT_TRUE(analyser.isInit);
    EXPECT_EQ(analyser.m_timeoutWaitEvent, 10.0f);
    EXPECT_TRUE(engineEvents().empty());
}

}  // namespace
}  // namespace orchard
