/*
 * Checks how lives refill over time: a life is due every 1800 seconds, up to five, including for
 * time spent away from the game. A test first puts lives, timer and exit stamp into the game
 * state, then builds a header bar and steps frames. The assertions read the result back from the
 * game state, the saved data and the bar's texts and pictures. The order matters, because the
 * catch-up for time away happens on the first tick, so the state must be in place before that
 * frame runs.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/DeviceClock.h"
#include "platform/engine/GameObject.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIImage.h"
#include "platform/render/UIText.h"
#include "state/LifeManager.h"
#include "state/Utility.h"
#include "tests/state/StateFixture.h"

namespace orchard {
namespace {

class LifeManagerTest : public StateFixture {
protected:
    // The header bar: count, countdown, ask button and unlimited picture.
    LifeManager& header() {
        // The widgets are wired by hand before any frame runs, since the ticks write to them and
        // the tests read them back.
        GameObject* bar = GameObject::Create("Header Bar Group");
        auto* lives = bar->AddComponent<LifeManager>();
        lives->lifeText = GameObject::Create("Life", &bar->transform())->AddComponent<UIText>();
        lives->timerText = GameObject::Create("Timer", &bar->transform())->AddComponent<UIText>();
        lives->AskForLifeButton =
            GameObject::Create("Ask", &bar->transform())->AddComponent<UIButton>();
        lives->LifeUnlimitedImage =
            GameObject::Create("Unlimited", &bar->transform())->AddComponent<UIImage>();
        m_lives = lives;
        return *lives;
    }
    void frame(double dt = 1.0 / 60) { m_backend->stepFixed(dt); }
    // The header's first frame, with the clock where the test left it.
    void firstFrame() { frame(0); }
    // A second of play, then the frame that ticks for it.
    void nextTick() {
        frame(1.0);
        frame();
    }
    // This and the three readers below go through m_lives, so header() has to run first.
    std::string countdown() const { return m_lives->timerText->text; }
    std::string count() const { return m_lives->lifeText->text; }
    bool askShown() const { return m_lives->AskForLifeButton->gameObject().activeSelf(); }
    bool unlimitedShown() const { return m_lives->LifeUnlimitedImage->gameObject().activeSelf(); }
    // Lives and timer as the last run left them, `ago` seconds back.
    void leftAgo(int lives, float timer, double ago) {
        game().setLifeCount(lives);
        game().setLifeTimer(timer);
        // A negative `ago` puts the stamp after Start(), which is how a clock set back is
        // simulated.
        game().setLifeExitDateTime(Start().AddSeconds(-ago).ToString());
    }

    // Null until header() sets it; a later header() call points it at the new bar.
    LifeManager* m_lives = nullptr;
};

// The first tick catches up with the time away, then takes its own second.
TEST_F(LifeManagerTest, TheFirstTickCatchesUpWithTheTimeAway) {
    struct Case {
        int lives;
        float timer;
        double ago;
        int livesAfter;
        float timerAfter;
        const char* shown;
    };
    // The full-refill rows compare the time away with 1800 seconds per missing life: three lives
    // of five leave two missing, so 4000 exceeds 3600 and the timer ends at 0. Below that limit,
    // whole periods give lives and the remainder comes off the timer: 4000 is two periods and 400
    // seconds, so 600 becomes 200, then 199 after the tick.
    const Case cases[] = {
        {4, 1000, 200, 4, 799, "13:19"},
        {2, 100, 5401, 5, 0, "Full"},     // 5401 > 1800 × 3
        {3, 600, 4000, 5, 0, "Full"},     // 4000 > 3600
        {2, 600, 4000, 4, 199, "03:19"},  // two lives; 600 − 4000 mod 1800, then a second
        {3, 50, 1900, 5, 0, "Full"},      // one life, the timer at −50, then one more
        {3, 100, 300, 4, 1599, "26:39"},  // past the timer, under a period: 1800 − 200
        {4, 600, 0, 4, 599, "09:59"},
        {4, 600, -300, 4, 899, "14:59"},  // the clock went back: the wait grows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lives) + " lives, " + std::to_string(c.ago) + " s ago");
        restart();
        leftAgo(c.lives, c.timer, c.ago);
        header();
        firstFrame();
        EXPECT_EQ(game().LifeCount(), c.livesAfter);
        EXPECT_FLOAT_EQ(game().LifeTimer(), c.timerAfter);
        EXPECT_EQ(countdown(), c.shown);
        EXPECT_EQ(count(), std::to_string(c.livesAfter));
        // The ask button shows exactly while a life is missing.
        EXPECT_EQ(askShown(), c.livesAfter < 5);
    }
}

TEST_F(LifeManagerTest, TheCountdownFallsASecondPerSecondAndGivesALifeAtZero) {
    // Of the 3 seconds, the first frame's tick takes one, so two more ticks reach zero and give
    // the fifth life.
    leftAgo(4, 3, 0);
    header();
    firstFrame();
    EXPECT_EQ(countdown(), "00:02");
    nextTick();
    EXPECT_EQ(countdown(), "00:01");
    EXPECT_EQ(game().LifeExitDateTime(), Utility::Now().ToString()) << "stamped every tick";
    nextTick();
    EXPECT_EQ(game().LifeCount(), 5);
    EXPECT_EQ(countdown(), "Full");
    EXPECT_EQ(game().LifeTimer(), 0);
    EXPECT_FALSE(m_lives->RunTimer());
    EXPECT_EQ(saved().Life, 5) << "a life gained is saved";
    EXPECT_FALSE(askShown());
}

TEST_F(LifeManagerTest, AStampThatIsNotADateCountsFromNow) {
    // The first stamp is a well-formed date, yet it must count as no time recorded; otherwise the
    // centuries since then would fill the lives at once.
    for (const char* stamp : {"0001-01-01T00:00:00", "14/03/2026 09:26:53", "garbage"}) {
        SCOPED_TRACE(stamp);
        restart();
        game().setLifeCount(3);
        game().setLifeTimer(900);
        game().setLifeExitDateTime(stamp);
        header();
        firstFrame();
        EXPECT_EQ(game().LifeCount(), 3);
        EXPECT_FLOAT_EQ(game().LifeTimer(), 899);
        // The first frame has zero length, so the clock still reads Start() when the tick replaces
        // the bad stamp.
        EXPECT_EQ(game().LifeExitDateTime(), Start().ToString());
    }
}

TEST_F(LifeManagerTest, ATimerThatNeverStartedIsMarkedAsNoTimeRecorded) {
    game().setLifeTimer(0);
    game().setLifeExitDateTime("2026-03-14T08:00:00");
    header();
    firstFrame();
    EXPECT_EQ(saved().LifeExitDateTime, "0001-01-01T00:00:00");
    EXPECT_EQ(countdown(), "Full");
    EXPECT_FALSE(askShown());
}

TEST_F(LifeManagerTest, AddLifeStampsSavesAndStopsAtFive) {
    leftAgo(1, 500, 0);
    LifeManager& lives = header();
    firstFrame();
    // Moves the clock past the first frame's stamp, so the saved stamp can only match Now() if
    // AddLife wrote a new one.
    DeviceClock::Advance(30);
    lives.AddLife(2);
    EXPECT_EQ(game().LifeCount(), 3);
    EXPECT_EQ(saved().LifeExitDateTime, Utility::Now().ToString());
    EXPECT_TRUE(askShown());
    // Three lives plus five would be eight; the count is capped at five.
    lives.AddLife(5);
    EXPECT_EQ(game().LifeCount(), 5);
    EXPECT_EQ(count(), "5");
    EXPECT_FALSE(askShown());
}

TEST_F(LifeManagerTest, UnlimitedLivesShowTheirTimeLeftInHours) {
    Utility::AddLifeUnlimited(2);
    header();
    firstFrame();
    EXPECT_EQ(countdown(), "2:00:00");
    EXPECT_TRUE(unlimitedShown());
    EXPECT_FALSE(m_lives->lifeText->gameObject().activeSelf());
    // Leaves 59 seconds of the 7200. The tick then uses a second and a sixtieth, and the remaining
    // 57.98 is cut down to 57.
    DeviceClock::Advance(2 * 3600 - 59);
    nextTick();
    EXPECT_EQ(countdown(), "0:00:57");
    // Goes past the end of the unlimited time, so the next tick must bring back the normal count
    // and hide the picture.
    DeviceClock::Advance(120);
    nextTick();
    EXPECT_EQ(countdown(), "Full");
    EXPECT_FALSE(unlimitedShown());
    EXPECT_TRUE(m_lives->lifeText->gameObject().activeSelf());
}

TEST_F(LifeManagerTest, TheTimeTextsUseTwoDigitsExceptForHours) {
    EXPECT_EQ(LifeManager::FormatMinutes(799), "13:19");
    // Fractions of a second are dropped, not rounded, so 59.9 doesn't become "01:00".
    EXPECT_EQ(LifeManager::FormatMinutes(59.9f), "00:59");
    EXPECT_EQ(LifeManager::FormatMinutes(1800), "30:00");
    EXPECT_EQ(LifeManager::FormatHours(7199), "1:59:59");
    EXPECT_EQ(LifeManager::FormatHours(36000), "10:00:00");
}

}  // namespace
}  // namespace orchard
