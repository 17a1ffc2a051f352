/*
 * Checks the local ad network by the list of callbacks an ad makes. Listened() wires a rewarded
 * ad's callbacks to a Heard, which stores them in order and notes whether one came on the thread
 * that built it. The tests load, show or destroy an ad, call WaitIdle so that the network has
 * finished, and only then read the list.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/LocalAds.h"

namespace orchard {
namespace {

// What a rewarded object heard, and on which threads.
struct Heard {
    std::mutex mutex;
    std::vector<std::string> events;
    bool onMainThread = false;

    void add(const std::string& event) {
        const std::lock_guard lock(mutex);
        events.push_back(event);
        onMainThread = onMainThread || std::this_thread::get_id() == main;
    }
    // Set when the Heard is built, so it has to be built on the thread the test runs on.
    std::thread::id main = std::this_thread::get_id();
};

// The callbacks keep a reference to heard, so it must outlive the returned ad; the tests declare
// it first.
std::unique_ptr<Ads::Rewarded> Listened(LocalAds& ads, Heard& heard) {
    std::unique_ptr<Ads::Rewarded> video = ads.CreateRewarded("unit");
    video->OnAdLoaded = [&heard] { heard.add("loaded"); };
    video->OnAdFailedToLoad = [&heard](const std::string&) { heard.add("no fill"); };
    video->OnAdOpening = [&heard] { heard.add("opening"); };
    video->OnAdFailedToShow = [&heard](const std::string&) { heard.add("failed to show"); };
    video->OnUserEarnedReward = [&heard] { heard.add("reward"); };
    video->OnAdClosed = [&heard] { heard.add("closed"); };
    return video;
}

TEST(LocalAdsTest, LoadsAnswerOnTheNetworksThreadAndTheSwitchesMakeThemFail) {
    struct Case {
        const char* name;
        std::function<void(LocalAds&)> before;
        std::vector<std::string> heard;  // two loads in a row
    };
    // FailNextLoad is used up by one load, so the second is filled; setNoFill lasts for both.
    const Case cases[] = {
        {"filled", [](LocalAds&) {}, {"loaded", "loaded"}},
        {"the next load fails", [](LocalAds& ads) { ads.FailNextLoad(); }, {"no fill", "loaded"}},
        {"no fill at all", [](LocalAds& ads) { ads.setNoFill(true); }, {"no fill", "no fill"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalAds ads;
        ads.setLatency(0);
        c.before(ads);
        Heard heard;
        std::vector<std::unique_ptr<Ads::Rewarded>> videos;
        for (int load = 0; load < 2; ++load) {
            videos.push_back(Listened(ads, heard));
            videos.back()->Load({{{"npa", "1"}}});
            ads.WaitIdle();
            // The idle network has delivered this load's answer, so back() is the event of this
            // video and not of the one before.
            EXPECT_EQ(videos.back()->IsLoaded(), heard.events.back() == "loaded");
        }
        EXPECT_EQ(heard.events, c.heard);
        EXPECT_FALSE(heard.onMainThread);
        EXPECT_EQ(ads.loadsAsked(), 2);
        EXPECT_EQ(ads.lastNpa(), "1");
    }
}

// The screens stand in for the player: watch to the end or close early.
TEST(LocalAdsTest, AVideoPaysOnlyWhenWatchedToTheEndAndADestroyedAdHearsNothing) {
    struct Case {
        const char* name;
        bool closeNextEarly;
        bool screens;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"watched", false, true, {"loaded", "opening", "reward", "closed"}},
        {"closed early", true, true, {"loaded", "opening", "closed"}},
        {"nowhere to show it", false, false, {"loaded", "failed to show"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalAds ads;
        ads.setLatency(0);
        if (c.closeNextEarly) {
            ads.CloseNextVideoEarly();
        }
        bool askedEarly = false;
        if (c.screens) {
            LocalAdScreens screens;
            // The player answers on the spot. The reward comes before the close, and a video
            // closed early pays nothing, which gives loaded, opening, closed.
            screens.rewarded = [&askedEarly](bool closeEarly, std::function<void()> earned,
                                             std::function<void()> closed) {
                askedEarly = closeEarly;
                if (!closeEarly) {
                    earned();
                }
                closed();
            };
            ads.setScreens(screens);
        }
        Heard heard;
        auto video = Listened(ads, heard);
        video->Load({});
        ads.WaitIdle();
        video->Show();
        ads.WaitIdle();
        EXPECT_EQ(heard.events, c.heard);
        EXPECT_EQ(askedEarly, c.closeNextEarly);
        // A video plays once; one that could not show is still there.
        EXPECT_EQ(video->IsLoaded(), !c.screens);
    }

    LocalAds ads;
    // The 0.05 s delay lets Destroy() come before the answer. The load is set to fail because the
    // failure callback is the one that is hooked, so an answer that got through would show as "no
    // fill".
    ads.setLatency(0.05);
    Heard heard;
    std::unique_ptr<Ads::Interstitial> ad = ads.CreateInterstitial("unit");
    ad->OnAdFailedToLoad = [&heard](const std::string&) { heard.add("no fill"); };
    ads.FailNextLoad();
    ad->Load({});
    ad->Destroy();
    ads.WaitIdle();
    EXPECT_TRUE(heard.events.empty());
    EXPECT_FALSE(ad->IsLoaded());
}

}  // namespace
}  // namespace orchard
