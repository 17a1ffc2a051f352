#include "ads/FirebaseController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "ads/GameAnalyser.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/services/FirebaseAnalytics.h"
#include "platform/services/RemoteConfig.h"
#include "tests/state/StateFixture.h"

namespace orchard {
namespace {

// The SDK as a test drives it: what the device and the server report, and
// answers that wait until the test lets them go (as a service thread would
// post them).
class FakeRemoteConfig : public RemoteConfig {
public:
    bool IsNetworkReachable() override { return reachable; }
    // Gives every answer asked for so far.
    void answer() {
        std::vector<std::function<void()>> tasks = std::move(m_pending);
        m_pending.clear();
        for (auto& task : tasks) {
            task();
        }
    }

    bool reachable = true;
    DependencyStatus status = DependencyStatus::Available;
    Download download{CloudTaskEnd::Completed, {}, {}};
    int checks = 0;
    int downloads = 0;

protected:
    void RunOnServiceThread(std::function<void()> task) override {
        m_pending.push_back(std::move(task));
    }
    DependencyStatus CheckDependencies() override {
        ++checks;
        return status;
    }
    Download DownloadValues() override {
        ++downloads;
        return download;
    }

private:
    std::vector<std::function<void()>> m_pending;
};

// Every user property set, with the game time it was set at.
class RecordingFirebaseAnalytics : public LocalFirebaseAnalytics {
public:
    struct Set {
        std::string name;
        std::string value;
        float time;
    };
    void SetUserProperty(const std::string& name, const std::string& value) override {
        sets.push_back({name, value, Time::time()});
        LocalFirebaseAnalytics::SetUserProperty(name, value);
    }
    std::vector<std::string> values() const {
        std::vector<std::string> out;
        for (const Set& set : sets) {
            EXPECT_EQ(set.name, FirebaseController::AB_SEGMENT);
            out.push_back(set.value);
        }
        return out;
    }
    std::vector<Set> sets;
};

// A record with every field at the empty value of its type.
RemoteConfigDataModel emptyRecord() {
    return RemoteConfigDataModel{.ABSegment = "",
                                 .TimeShowInterstitial = 0,
                                 .TimeShowFirstInterstitial = 0,
                                 .TimeShowRewardedVideo = 0,
                                 .AdsShowLevel = 0,
                                 .ContinueForceShowAds = false,
                                 .ContinueCoinWithAds = false,
                                 .ButtonCloseContinue = 0,
                                 .ContinueTimeWait = 0,
                                 .AdsForLife = 0,
                                 .LevelShowButtonAdsBeginBooster = 0,
                                 .PiggyBankLevelUnlocked = 0,
                                 .PiggyBankCoinRewardStar1 = 0,
                                 .PiggyBankCoinRewardStar2 = 0,
                                 .PiggyBankCoinRewardStar3 = 0,
                                 .UnlockLevelCoinBonus = 0,
                                 .MoveStepTime = 0};
}

// The game on a save folder with the fake SDK installed: the game
// manager's start brings Firebase up.
class FirebaseControllerTest : public StateFixture {
protected:
    FirebaseControllerTest() {
        RemoteConfig::Install(&remote);
        FirebaseAnalytics::Install(&analytics);
        Log::SetConsoleEnabled(false);
    }
    ~FirebaseControllerTest() override {
        RemoteConfig::Install(nullptr);
        FirebaseAnalytics::Install(nullptr);
        Log::SetConsoleEnabled(true);
    }

    // Frames of 0.05 s for `seconds` of game time, every SDK answer given
    // as soon as it is asked for.
    void play(double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 20 + 0.5); ++frame) {
            m_backend->stepFixed(0.05);
            remote.answer();
        }
    }
    FirebaseController& firebase() { return *FirebaseController::Instance(); }
    std::string savedConfig() {
        const SaveStore::Read read = store().Load("RemoteConfigData");
        EXPECT_EQ(read.status, SaveStore::Status::Ok);
        return read.text;
    }

    FakeRemoteConfig remote;
    RecordingFirebaseAnalytics analytics;
};

// A server that defines only "AdsShowLevel" = 5 leaves every other field at
// its empty value; the record is saved, its empty segment goes out as
// "unknow", and the next start begins with it.
TEST_F(FirebaseControllerTest, AServerDefiningOneKeyEmptiesEveryOtherField) {
    remote.download.values = {{"AdsShowLevel", "5"}};
    play(0.5);
    EXPECT_EQ(remote.checks, 1);
    EXPECT_EQ(remote.downloads, 1);
    EXPECT_TRUE(FirebaseController::SafeUseFirebase);
    EXPECT_TRUE(GameAnalyser::FirebaseReady()) << "the analytics see the same flag";
    RemoteConfigDataModel expected = emptyRecord();
    expected.AdsShowLevel = 5;
    EXPECT_EQ(game().RemoteConfigData().ToJson(), expected.ToJson());
    EXPECT_EQ(savedConfig(), expected.ToJson());
    // The shipped segment was waiting for Firebase when the fetched one
    // came; only the fetched one is recorded, now and later.
    play(2);
    EXPECT_EQ(analytics.values(), std::vector<std::string>{"unknow"});
    EXPECT_EQ(firebase().CurrentSegment(), "unknow");

    remote.reachable = false;
    restart();
    play(0.5);
    EXPECT_EQ(remote.checks, 1) << "offline: no bring-up";
    EXPECT_EQ(game().RemoteConfigData().ToJson(), expected.ToJson());
    EXPECT_FALSE(FirebaseController::SafeUseFirebase) << "a new run starts out of use";
}

// Every field takes the server's value read as its own type: ints are the
// low 32 bits of the 64-bit value, floats the double narrowed.
TEST_F(FirebaseControllerTest, EachFieldReadsItsKeyAsItsType) {
    remote.download.values = {
        {"ABSegment", "b"},
        {"TimeShowInterstitial", "12.5"},
        {"TimeShowFirstInterstitial", "1e300"},
        {"TimeShowRewardedVideo", "0.1"},
        {"AdsShowLevel", "4294967301"},
        {"ContinueForceShowAds", "true"},
        {"ContinueCoinWithAds", "no"},
        {"ButtonCloseContinue", "2147483648"},
        {"ContinueTimeWait", "-1e300"},
        {"AdsForLife", "-1"},
        {"LevelShowButtonAdsBeginBooster", "9223372036854775807"},
        {"PiggyBankLevelUnlocked", "7.9"},
        {"PiggyBankCoinRewardStar1", "six"},
        {"PiggyBankCoinRewardStar2", "4294967296"},
        {"PiggyBankCoinRewardStar3", "3"},
        {"UnlockLevelCoinBonus", "-4294967297"},
        {"MoveStepTime", "0.2"},
    };
    play(0.5);
    const RemoteConfigDataModel& config = game().RemoteConfigData();
    EXPECT_EQ(config.ABSegment, "b");
    EXPECT_EQ(config.TimeShowInterstitial, 12.5f);
    EXPECT_EQ(config.TimeShowFirstInterstitial, std::numeric_limits<float>::infinity());
    EXPECT_EQ(config.TimeShowRewardedVideo, 0.1f);
    EXPECT_EQ(config.AdsShowLevel, 5);
    EXPECT_TRUE(config.ContinueForceShowAds);
    EXPECT_FALSE(config.ContinueCoinWithAds);
    EXPECT_EQ(config.ButtonCloseContinue, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(config.ContinueTimeWait, -std::numeric_limits<float>::infinity());
    EXPECT_EQ(config.AdsForLife, -1);
    EXPECT_EQ(config.LevelShowButtonAdsBeginBooster, -1);
    EXPECT_EQ(config.PiggyBankLevelUnlocked, 7);
    EXPECT_EQ(config.PiggyBankCoinRewardStar1, 0);
    EXPECT_EQ(config.PiggyBankCoinRewardStar2, 0);
    EXPECT_EQ(config.PiggyBankCoinRewardStar3, 3);
    EXPECT_EQ(config.UnlockLevelCoinBonus, -1);
    EXPECT_EQ(config.MoveStepTime, 0.2f);
    EXPECT_EQ(analytics.values(), std::vector<std::string>{"b"});

    struct Narrowing {
        double value;
        float expected;
    };
    for (const Narrowing& c : {Narrowing{3.4e38, 3.4e38f}, Narrowing{1e-50, 0.0f},
                               Narrowing{-0.15, -0.15f}, Narrowing{1e39, INFINITY}}) {
        EXPECT_EQ(FirebaseController::NarrowToFloat(c.value), c.expected) << c.value;
    }
}

// A fetch that fails or is cancelled changes nothing: the configuration
// saved by an earlier run stays in force and stays saved.
TEST_F(FirebaseControllerTest, AFailedOrCancelledFetchLeavesTheConfiguration) {
    for (const CloudTaskEnd end : {CloudTaskEnd::Faulted, CloudTaskEnd::Cancelled}) {
        SCOPED_TRACE(static_cast<int>(end));
        RemoteConfigDataModel earlier;
        earlier.ABSegment = "earlier";
        earlier.AdsShowLevel = 9;
        ASSERT_TRUE(store().Save("RemoteConfigData", earlier.ToJson()));
        remote.download = {end, "the server is away", {{"AdsShowLevel", "5"}}};
        restart();
        LogCapture log;
        play(1.5);
        EXPECT_EQ(remote.downloads, 1);
        remote.downloads = 0;
        remote.checks = 0;
        EXPECT_EQ(game().RemoteConfigData().ToJson(), earlier.ToJson());
        EXPECT_EQ(savedConfig(), earlier.ToJson());
        EXPECT_TRUE(log.contains(Log::Level::Warning, "the server is away"));
        EXPECT_TRUE(log.contains(Log::Level::Warning, "the configuration in force stays"));
        EXPECT_EQ(analytics.values().back(), "earlier") << "the saved segment is recorded";
    }
}

// The bring-up happens once per run, and only with network and available
// dependencies; without them nothing is fetched, Firebase stays out of use,
// and a network that comes later changes nothing.
TEST_F(FirebaseControllerTest, TheBringUpNeedsNetworkAndDependenciesAndHappensOnce) {
    struct Case {
        const char* what;
        bool reachable;
        RemoteConfig::DependencyStatus status;
        int checks;
        bool ready;
    };
    using Status = RemoteConfig::DependencyStatus;
    const Case cases[] = {
        {"online", true, Status::Available, 1, true},
        {"offline", false, Status::Available, 0, false},
        {"dependencies missing", true, Status::UnavailableMissing, 1, false},
        {"update required", true, Status::UnavailableUpdaterequired, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        remote.reachable = c.reachable;
        remote.status = c.status;
        remote.checks = 0;
        remote.downloads = 0;
        restart();
        play(0.5);
        firebase().Init();
        firebase().Initialize();
        remote.reachable = true;
        firebase().Init();
        play(1);
        EXPECT_EQ(remote.checks, c.checks);
        EXPECT_EQ(remote.downloads, c.ready ? 1 : 0);
        EXPECT_EQ(FirebaseController::SafeUseFirebase.load(), c.ready);
        EXPECT_FALSE(firebase().IsIniting());
        EXPECT_EQ(firebase().CheckedStatus(), c.checks ? c.status : Status::UnavailableOther);
    }
}

// A second Init while the first check is still out asks nothing more.
TEST_F(FirebaseControllerTest, InitWhileTheCheckRunsDoesNothing) {
    m_backend->stepFixed(0.05);
    EXPECT_TRUE(firebase().IsIniting());
    firebase().Init();
    remote.answer();
    EXPECT_EQ(remote.checks, 1);
    play(0.5);
    EXPECT_FALSE(firebase().IsIniting());
    EXPECT_EQ(remote.checks, 1);
    EXPECT_EQ(remote.downloads, 1);
}

// The game manager's start brings the services up in their order: Firebase,
// then the analytics, then the shop.
TEST_F(FirebaseControllerTest, TheGameManagersStartBringsTheServicesUpInOrder) {
    LogCapture log;
    m_backend->stepFixed(0.05);
    std::vector<std::string> created;
    for (const Log::Entry& entry : log.entries()) {
        for (const char* service : {"FirebaseController", "GameAnalyser", "ShopManager"}) {
            if (entry.message.find(std::string("'") + service) != std::string::npos ||
                entry.message.find(std::string(") ") + service + "'") != std::string::npos) {
                created.push_back(service);
            }
        }
    }
    EXPECT_EQ(created,
              (std::vector<std::string>{"FirebaseController", "GameAnalyser", "ShopManager"}));
    EXPECT_TRUE(GameAnalyser::Instance()->isInit);
    EXPECT_TRUE(firebase().IsIniting()) << "the dependency check is out";
}

// The segment routine on its own, Firebase made ready (or not) by the test
// at a given second.
class SetABSegmentTest : public FirebaseControllerTest {
protected:
    // Offline, and the game manager's segment kept to itself: the start's
    // own bring-up and segment stay out of the way.
    SetABSegmentTest() { remote.reachable = false; }
    void SetUp() override {
        FirebaseControllerTest::SetUp();
        quietStart();
    }
    void quietStart() {
        game().SetABSegment = [](const std::string&) {};
        m_backend->stepFixed(0.05);
    }
    // Plays `seconds`, making Firebase ready after `readyAt` seconds (never
    // when negative).
    void playReadyAt(double seconds, double readyAt) {
        const float start = Time::time();
        for (int frame = 0; frame < static_cast<int>(seconds * 20 + 0.5); ++frame) {
            if (readyAt >= 0 && Time::time() - start >= readyAt) {
                FirebaseController::SafeUseFirebase = true;
            }
            m_backend->stepFixed(0.05);
        }
    }
};

TEST_F(SetABSegmentTest, EachSegmentIsRecordedOnceWhenFirebaseIsReady) {
    struct Case {
        const char* what;
        std::vector<std::string> segments;
        double readyAt;  // seconds after the first segment; < 0: never
        std::vector<std::string> recorded;
        float recordedAt;  // seconds after the first segment
    };
    const Case cases[] = {
        {"ready", {"b"}, 0, {"b"}, 0},
        {"empty", {""}, 0, {"unknow"}, 0},
        {"the same twice", {"b", "b"}, 0, {"b"}, 0},
        {"empty twice", {"", ""}, 0, {"unknow"}, 0},
        {"ready on the 4th second", {"b"}, 3.5, {"b"}, 4},
        {"never ready", {"b"}, -1, {}, 0},
        {"a newer one while waiting", {"a", "b"}, 2.5, {"b"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        quietStart();
        FirebaseController::SafeUseFirebase = c.readyAt == 0;
        analytics.sets.clear();
        const float start = Time::time();
        for (const std::string& segment : c.segments) {
            firebase().SetABSegment(segment);
        }
        playReadyAt(12, c.readyAt);
        EXPECT_EQ(analytics.values(), c.recorded);
        if (!analytics.sets.empty()) {
            EXPECT_NEAR(analytics.sets.front().time - start, c.recordedAt, 0.06);
        }
        EXPECT_EQ(firebase().CurrentSegment(),
                  c.segments.back().empty() ? "unknow" : c.segments.back());
    }
}

// A segment given up after its ten looks is not sent again when it comes
// back; another one is.
TEST_F(SetABSegmentTest, AGivenUpSegmentIsNotRetriedButANewOneIsSent) {
    firebase().SetABSegment("b");
    playReadyAt(10.5, -1);
    EXPECT_TRUE(analytics.sets.empty());
    FirebaseController::SafeUseFirebase = true;
    firebase().SetABSegment("b");
    m_backend->stepFixed(0.05);
    EXPECT_TRUE(analytics.sets.empty());
    firebase().SetABSegment("c");
    EXPECT_EQ(analytics.values(), std::vector<std::string>{"c"});
}

}  // namespace
}  // namespace orchard
