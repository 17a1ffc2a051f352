/*
 * Runs the test ad overlay in a headless game and counts its callbacks: closing for an
 * interstitial, earning and closing for a rewarded video. Time moves only through step, at 30
 * frames a second, and an ad counts as gone when no overlay can be found in the scene.
 */
#include <gtest/gtest.h>

#include "ads/TestAdOverlay.h"
#include "app/GameRuntime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace orchard {
namespace {

class TestAdOverlayTest : public ::testing::Test {
protected:
    TestAdOverlayTest() { Log::SetConsoleEnabled(false); }
    ~TestAdOverlayTest() override { Log::SetConsoleEnabled(true); }

    void step(double seconds) {
        runtime.headless().runFor(seconds, HeadlessBackend::Mode::Fixed(1.0 / 30));
    }
    static bool shown() { return GameObject::FindObjectOfType<TestAdOverlay>() != nullptr; }

    GameRuntime runtime{GameRuntime::Options{}};
    int earned = 0;
    int closed = 0;
};

TEST_F(TestAdOverlayTest, TheInterstitialCanBeClosedOnlyAfterAFewSeconds) {
    TestAdOverlay* ad = TestAdOverlay::OpenInterstitial([this] { ++closed; });
    // The two steps stop 0.1 s before and 0.1 s after the delay, so the result does not hang on
    // the exact frame where the button appears.
    step(TestAdOverlay::kCloseDelaySeconds - 0.1);
    EXPECT_FALSE(ad->CloseButtonShown());
    step(0.2);
    EXPECT_TRUE(ad->CloseButtonShown());
    ad->Close();
    step(0.1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(shown());
}

// Each row: how the video ends, and whether it paid.
TEST_F(TestAdOverlayTest, AVideoPaysOnlyWhenItHasPlayedToItsEnd) {
    enum class End { Watched, PlayerCloses, ClosesItselfEarly, GoesWithTheScene };
    struct Case {
        const char* name;
        End end;
        int earned;
    };
    const Case cases[] = {
        {"watched to the end", End::Watched, 1},
        {"closed by the player at 2 s", End::PlayerCloses, 0},
        {"closed early by the switch", End::ClosesItselfEarly, 0},
        {"gone with the app", End::GoesWithTheScene, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        earned = 0;
        closed = 0;
        TestAdOverlay* video = TestAdOverlay::OpenRewarded(
            c.end == End::ClosesItselfEarly, [this] { ++earned; }, [this] { ++closed; });
        EXPECT_TRUE(video->CloseButtonShown()) << "a video can always be closed";
        // Stops just short of the early close, so the video still exists in every row and the
        // pointer can be used below.
        step(TestAdOverlay::kEarlyCloseSeconds - 0.1);
        EXPECT_EQ(video->SecondsLeft(), TestAdOverlay::kVideoSeconds - 1);
        switch (c.end) {
            case End::PlayerCloses:
                video->Close();
                break;
            case End::GoesWithTheScene:
                // Removes the object without calling Close, yet the close callback is still
                // expected once.
                Destroy(&video->gameObject());
                break;
            default:
                break;
        }
        // A whole video length is more than what remains, so a watched video surely reaches zero.
        // In the other rows the overlay is gone by then, so the pointer is used again only for the
        // watched one.
        step(TestAdOverlay::kVideoSeconds);
        if (c.end == End::Watched) {
            EXPECT_EQ(video->SecondsLeft(), 0);
            EXPECT_EQ(closed, 0) << "a watched video stays until closed";
            video->Close();
            step(0.1);
        }
        EXPECT_EQ(earned, c.earned);
        // Each way of ending must report the close exactly once, whether or not the video paid.
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(shown());
    }
}

}  // namespace
}  // namespace orchard
