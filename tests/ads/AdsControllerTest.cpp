/*
 * Drives the ads service through a fake network and checks when interstitials may show, how a
 * rewarded video answers, when loads are repeated and how a banner is sized. The fixture puts the
 * fakes in place before the game manager starts; its tests then move game time in fixed frames and
 * read the fakes' counters and the logged events. Times such as 95 or 200 are seconds since the
 * run began, so within one run they must rise. The tests without the fixture build their own
 * runtime on the game's local network, or only call a static function.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsController.h"
#include "ads/AnalyticsEventID.h"
#include "ads/GoogleMobileAdsController.h"
#include "ads/TestAdOverlay.h"
#include "app/GameRuntime.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/services/Analytics.h"
#include "state/BuildSettings.h"
#include "state/GameManager.h"
#include "tests/ads/FakeAds.h"

namespace orchard {
namespace {

// The ads service over a fake network, in a headless run of the game, its
// game time stepped in small frames.
class AdsControllerTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.02;

    // The fakes go in before the game manager is first asked for, so the consents and requests
    // made at the start reach them. The short run then lets the controller finish starting.
    AdsControllerTest() {
        Log::SetConsoleEnabled(false);
        Ads::Install(&ads);
        Analytics::Install(&analytics);
        GameManager::Instance();
        step(0.1);
    }
    // The members are destroyed after this body, the fakes before the runtime. Taking both fakes
    // out here keeps the runtime's own end from reaching a destroyed one.
    ~AdsControllerTest() override {
        Analytics::Install(nullptr);
        Ads::Install(nullptr);
        Log::SetConsoleEnabled(true);
    }

    // Fixed frames make a run repeatable: 0.1 s is five frames, however long they really take.
    void step(double seconds) {
        runtime.headless().runFor(seconds, HeadlessBackend::Mode::Fixed(kFrame));
    }
    // Game time up to `t` seconds since the start.
    void stepTo(double t) { step(t - Time::time()); }

    AdsController& controller() { return *AdsController::Instance(); }
    GameManager& game() { return *GameManager::Instance(); }
    bool showAt(double t, int level, bool force = false) {
        // The clock moves first, so `t` is the moment of asking. It must not lie in the past, or
        // the step would be negative.
        stepTo(t);
        game().setPlayingLevel(level);
        return controller().ShowInterstitialAds(force);
    }
    // The shown interstitial closes at `t`.
    void closeAt(double t) {
        stepTo(t);
        // This fires the handler the fake kept at the show, and does nothing when none is kept.
        // The extra 0.1 s lets the close reach the controller.
        ads.closeInterstitial();
        step(0.1);
    }
    // The value of the last "view_ads_rewarded_video_failed", or "".
    std::string lastFailure() const {
        const Analytics::Event* event =
            analytics.last(AnalyticsEventID::VIEW_ADS_REWARDED_VIDEO_FAILED);
        // An event without parameters also gives "", so an empty answer alone does not prove that
        // nothing was logged.
        if (!event || event->parameters.empty()) {
            return "";
        }
        return std::get<std::string>(event->parameters.front().value);
    }

    // Declared before the fakes, so it is built before them and outlives them.
    GameRuntime runtime{GameRuntime::Options{}};
    FakeAds ads;
    LocalAnalytics analytics;
};

TEST_F(AdsControllerTest, StartsWithConsentAndPersonalisedRequests) {
    ASSERT_NE(AdsController::CurrentAdsController(), nullptr);
    // "0" asks for personalised ads and "1" for non-personalised ones.
    EXPECT_EQ(ads.lastNpa, "0");
    // Four flags and the one network that takes its consent as text.
    EXPECT_EQ(ads.consents, (std::vector<std::string>{"true", "true", "1", "true", "true"}));
    ads.consents.clear();
    controller().HasUserConsent = false;
    controller().UpdateConsentAds();
    EXPECT_EQ(ads.consents, (std::vector<std::string>{"false", "false", "0", "false", "false"}));
    // The next request asks for non-personalised ads.
    ads.closeInterstitial();
    // The interstitial in hand was requested with the old consent. Only after it is shown and
    // closed does the controller load another, and that request carries the new value.
    ASSERT_TRUE(showAt(95, 5));
    closeAt(96);
    EXPECT_EQ(ads.lastNpa, "1");
}

// Each row plays one run from its start: interstitials asked for at the
// given times (a close or a video's end in between), and whether each shows.
TEST_F(AdsControllerTest, TheInterstitialGateKeepsEveryCondition) {
    struct Ask {
        double t;
        int level;
        bool shows;
        bool force = false;
    };
    struct Case {
        const char* name;
        std::vector<Ask> asks;
        // Zero means no fixed time: each shown interstitial then closes half a second after its
        // show.
        double closeAt = 0;  // the first interstitial closes then
        double videoEndsAt = 0;
        bool bought = false;
    };
    // Each pair of times stands on both sides of one limit while the other limits are met. With
    // the close at 200, 267 is 67 s later and refused, 268.5 is 68.5 s later and shown. With the
    // video at 250, 279 is only 29 s after it though 79 s after the close, so the video alone
    // holds it back; 281 is past both.
    const Case cases[] = {
        {"up to AdsShowLevel, never", {{100, 2, false}, {101, 3, true}}},
        {"the first needs 90 s", {{60, 5, false}, {95, 5, true}}},
        {"the first takes no force", {{60, 5, false, true}}},
        {"68 s after a close", {{95, 5, true}, {267, 5, false}, {268.5, 5, true}}, 200},
        {"a close can be forced past", {{95, 5, true}, {210, 5, true, true}}, 200},
        {"30 s after a video", {{95, 5, true}, {279, 5, false}, {281, 5, true}}, 200, 250},
        {"never after a purchase", {{95, 5, false}, {400, 5, false, true}}, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The restart sets the game time back, so every row counts from zero, and the fake network
        // is installed again before the new game manager starts.
        runtime.restart(std::nullopt);
        Ads::Install(&ads);
        GameManager::Instance();
        step(0.1);
        // The fake's counters run on through all rows, so each row measures from here.
        const int shownBefore = ads.interstitialsShown;
        if (c.bought) {
            // Zero switches the ads off, as a purchase would. That row's last ask is forced and
            // must still be refused.
            game().setShowAd(0);
        }
        int expectedShown = 0;
        for (const Ask& ask : c.asks) {
            // The close is played just before the first ask that lies beyond it, and once only:
            // the controller's close time is 0 until then. With a close at 200, the ask at 267
            // first goes to 200, closes, and then moves on; the ask at 268.5 finds the time set.
            if (c.closeAt > 0 && ask.t > c.closeAt && ads.interstitialsShown > shownBefore &&
                controller().CountTimeInterstitialAds() == 0) {
                closeAt(c.closeAt);
            }
            // The video comes after the close because time only moves forward: 200, then 250, then
            // 279. A recorded video time keeps it from playing again at the next ask.
            if (c.videoEndsAt > 0 && ask.t > c.videoEndsAt &&
                controller().CountTimeRewardedAds() == 0) {
                stepTo(c.videoEndsAt);
                controller().ViewRewardedVideo([] {});
                // The fake video plays through at once, but the controller settles it only after
                // the grace time, so the run goes a little past that.
                step(GoogleMobileAdsController::kRewardGraceSeconds + 0.1);
            }
            EXPECT_EQ(showAt(ask.t, ask.level, ask.force), ask.shows) << "at t = " << ask.t;
            expectedShown += ask.shows ? 1 : 0;
            if (ask.shows && c.closeAt == 0) {
                closeAt(ask.t + 0.5);
            }
        }
        EXPECT_EQ(ads.interstitialsShown - shownBefore, expectedShown);
    }
}

TEST_F(AdsControllerTest, TheInterstitialShowAndCloseAreLoggedAndAFailedLoadAsksAgain) {
    ASSERT_TRUE(showAt(95, 5));
    step(0.1);
    EXPECT_NE(analytics.last(AnalyticsEventID::VIEW_ADS_INTERSTITIAL_SHOW), nullptr);
    // Switched off before the close, so that the load started by the close comes back empty.
    ads.fill = false;
    const int loads = ads.loads;
    closeAt(96);
    // Handed to the main thread twice: a few frames after the close.
    EXPECT_NEAR(controller().CountTimeInterstitialAds(), 96.0, 0.1);
    EXPECT_EQ(ads.loads, loads + 1) << "a new one is asked for at the close";
    // No fill: the gate answers no and asks again.
    ads.fill = true;
    // At 200 the close lies 104 s back, so only the missing ad can refuse. The refusal itself asks
    // for a new one, which the fake loads at once, and the ask at 201 shows it.
    EXPECT_FALSE(showAt(200, 5));
    EXPECT_EQ(ads.loads, loads + 2);
    EXPECT_TRUE(showAt(201, 5));
}

// A shown video ends with exactly one of its two answers.
TEST_F(AdsControllerTest, ARewardedVideoAnswersOnceByWhenItsRewardCame) {
    enum class Order { RewardThenClose, CloseThenEarlyReward, CloseThenLateReward, CloseOnly };
    struct Case {
        const char* name;
        Order order;
        bool rewarded;
    };
    const Case cases[] = {
        {"reward, then close", Order::RewardThenClose, true},
        {"close, reward within 0.1 s", Order::CloseThenEarlyReward, true},
        {"close, reward after 0.1 s", Order::CloseThenLateReward, false},
        {"closed early", Order::CloseOnly, false},
    };
    // Held videos fire nothing by themselves, so each case chooses the order and the time of the
    // two events.
    ads.video = FakeAds::Video::Held;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a success or failure logged by the case before would be taken for this
        // one's.
        analytics.clear();
        // The case before used up its video and the next loads only after a delay, so this waits
        // up to 5 s for it.
        ASSERT_TRUE(runtime.headless().runUntil([&] { return controller().HasVideoRewawrded(); }, 5,
                                                HeadlessBackend::Mode::Fixed(kFrame)));
        int successes = 0;
        int failures = 0;
        controller().ViewRewardedVideo([&] { ++successes; }, [&] { ++failures; });
        step(0.1);
        EXPECT_NE(analytics.last(AnalyticsEventID::VIEW_ADS_REWARDED_VIDEO_SHOW), nullptr);
        // Taken before any event is given, so the recorded end of the video can't be earlier.
        const float closedBefore = Time::time();
        switch (c.order) {
            case Order::RewardThenClose:
                ads.earn();
                ads.close();
                break;
            case Order::CloseThenEarlyReward:
                ads.close();
                // Two frames are 0.04 s, well inside the grace time.
                step(kFrame * 2);
                ads.earn();
                break;
            case Order::CloseThenLateReward:
                ads.close();
                // By now the video has been answered as failed. The reward that follows must
                // neither add a success nor change the counts.
                step(GoogleMobileAdsController::kRewardGraceSeconds + 0.1);
                ads.earn();
                break;
            case Order::CloseOnly:
                ads.close();
                break;
        }
        // Longer than the grace time, so a close without a reward has been decided before the
        // counts are read.
        step(0.5);
        EXPECT_EQ(successes, c.rewarded ? 1 : 0);
        EXPECT_EQ(failures, c.rewarded ? 0 : 1);
        EXPECT_EQ(analytics.last(AnalyticsEventID::VIEW_ADS_REWARDED_VIDEO_SUCCESS) != nullptr,
                  c.rewarded);
        EXPECT_EQ(lastFailure(), c.rewarded ? "" : "show_failed");
        EXPECT_GE(controller().CountTimeRewardedAds(), closedBefore);
    }
}

TEST_F(AdsControllerTest, AVideoThatIsNotReadyLogsNotReadyAndAnswersNothing) {
    // The video is loaded but reports that it is not, which is what the controller asks before
    // showing.
    ads.ready = false;
    int answers = 0;
    controller().ViewRewardedVideo([&] { ++answers; }, [&] { ++answers; });
    step(1);
    EXPECT_EQ(answers, 0);
    EXPECT_NE(analytics.last(AnalyticsEventID::VIEW_ADS_REWARDED_VIDEO_REQUEST), nullptr);
    EXPECT_EQ(lastFailure(), "not_ready");
    EXPECT_EQ(ads.videosShown, 0);
    // The time stays at 0: a video that never showed does not start the wait that holds
    // interstitials back.
    EXPECT_FLOAT_EQ(controller().CountTimeRewardedAds(), 0.0f);
}

TEST_F(AdsControllerTest, TheNextVideoLoadsAFixedTimeAfterTheLastOne) {
    controller().ViewRewardedVideo([] {});
    const int loads = ads.loads;
    // The reload is due after both times together. The count is read 0.1 s before that moment and
    // again 0.2 s after it, which leaves some frames of room on either side.
    step(GoogleMobileAdsController::kRewardGraceSeconds +
         GoogleMobileAdsController::kRewardReloadSeconds - 0.1);
    EXPECT_EQ(ads.loads, loads);
    step(0.3);
    EXPECT_EQ(ads.loads, loads + 1);
    EXPECT_TRUE(controller().HasVideoRewawrded());
}

TEST(GoogleMobileAdsControllerBannerTest, TheHeightFollowsTheScreensSizeAndDensity) {
    struct Case {
        const char* name;
        int width, height;
        float dpi;
        int type;
        int height_px;
        Ads::BannerSize size;
    };
    // Heights are dp × dpi / 160, rounded: the leaderboard's 90 dp at 320 dpi give 180 px, the
    // banner's 50 dp at 480 dpi give 150, and at 280 dpi 87.5 becomes 88. Type 1 changes the kind
    // of banner but not the height expected here. The small 4 : 3 screen has a diagonal of 1200
    // px, 3.75 inches at 320 dpi.
    const Case cases[] = {
        // About 10 inches across, 4 : 3.
        {"10-inch tablet", 1920, 2560, 320, 0, 180, Ads::BannerSize::Leaderboard},
        {"10-inch tablet, adaptive", 1920, 2560, 320, 1, 180, Ads::BannerSize::AnchoredAdaptive},
        // About 6 inches across, 2 : 1.
        {"6-inch phone", 1440, 2880, 480, 0, 150, Ads::BannerSize::Banner},
        {"6-inch phone, adaptive", 1440, 2880, 480, 1, 150, Ads::BannerSize::AnchoredAdaptive},
        // Wide enough but small: a phone.
        {"small 4 : 3", 720, 960, 320, 0, 100, Ads::BannerSize::Banner},
        // Big but long: a phone.
        {"long 8-inch", 1000, 2100, 280, 0, 88, Ads::BannerSize::Banner},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto metrics =
            GoogleMobileAdsController::BannerMetricsFor(c.width, c.height, c.dpi, c.type);
        EXPECT_EQ(metrics.height, c.height_px);
        EXPECT_EQ(metrics.size, c.size);
    }
}

// The build settings switch the local network's failures on for the run.
TEST(LocalAdsSettingsTest, NoFillAndEarlyClosingComeFromTheBuildSettings) {
    struct Case {
        const char* name;
        bool noFill;
        bool closeEarly;
        bool ready;
        bool rewarded;
    };
    const Case cases[] = {
        {"as shipped", false, false, true, true},
        {"no fill", true, false, false, false},
        {"videos close early", false, true, true, false},
    };
    Log::SetConsoleEnabled(false);
    // Every case starts from this copy, so one case's switches don't leak into the next, and it is
    // put back at the end for the tests that follow.
    const BuildSettings shipped = BuildSettings::Current();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildSettings settings = shipped;
        settings.LocalAdsNoFill = c.noFill;
        settings.LocalAdsCloseVideosEarly = c.closeEarly;
        // Set before the runtime is built, so the game starts with this case's network.
        BuildSettings::Override(settings);
        GameRuntime runtime{GameRuntime::Options{}};
        GameManager::Instance();
        const auto step = [&runtime](double seconds) {
            runtime.headless().runFor(seconds, HeadlessBackend::Mode::Fixed(0.05));
        };
        step(0.5);
        AdsController& ads = *AdsController::Instance();
        EXPECT_EQ(ads.HasVideoRewawrded(), c.ready);
        int rewards = 0;
        ads.ViewRewardedVideo([&rewards] { ++rewards; });
        // Long enough for a whole video. An overlay still on the screen is then closed by hand;
        // with no fill there is no video to close.
        step(TestAdOverlay::kVideoSeconds + 0.5);
        if (auto* video = GameObject::FindObjectOfType<TestAdOverlay>()) {
            video->Close();
        }
        step(0.5);
        EXPECT_EQ(rewards, c.rewarded ? 1 : 0);
    }
    BuildSettings::Override(shipped);
    Log::SetConsoleEnabled(true);
}

// The game places no banner; one asked for loads through the local network,
// hides until shown and goes when the position is set to none.
TEST(GoogleMobileAdsControllerBannerTest, ABannerLoadsWhenPlacedAndGoesWhenRemoved) {
    Log::SetConsoleEnabled(false);
    GameRuntime runtime{GameRuntime::Options{}};
    GameManager::Instance();
    const auto step = [&runtime] {
        runtime.headless().runFor(0.1, HeadlessBackend::Mode::Fixed(0.02));
    };
    step();
    IAdsController* ads = AdsController::CurrentAdsController();
    ASSERT_NE(ads, nullptr);
    // With the position still 0 this must load nothing, which the next check confirms.
    ads->LoadBanner();
    step();
    EXPECT_FALSE(ads->IsBannerLoaded()) << "position 0: no banner";
    ads->UpdateBannerOption(1, 0);
    ads->ShowBanner();
    step();
    EXPECT_TRUE(ads->IsBannerLoaded());
    // 720 × 1280 at 160 dpi is a 9-inch screen: the leaderboard, 90 dp.
    EXPECT_EQ(ads->GetBannerHeight(), 90);
    // Checked without a step in between: the removal takes effect within the call, while a load is
    // given a few frames.
    ads->UpdateBannerOption(0, 0);
    EXPECT_FALSE(ads->IsBannerLoaded());
    ads->UpdateBannerOption(1, 0);
    ads->ShowBanner();
    step();
    EXPECT_TRUE(ads->IsBannerLoaded()) << "placed again, it loads again";
    Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace orchard
