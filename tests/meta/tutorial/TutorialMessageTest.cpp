/*
 * Presses the buttons of a tutorial panel on a live board, then checks the controller, the board's
 * touch lock and the logged events. The fixture installs a local analytics sink, and its helper
 * starts a level and puts the controller on step 1 with a panel made for the test. A press has two
 * halves: after the down call the touch lock is set, after the up call it is clear, the panel is
 * inactive and the tutorial has moved on or ended.
 */
#include "meta/tutorial/TutorialMessage.h"

#include <gtest/gtest.h>

#include <string>

#include "ads/GameAnalyser.h"
#include "board/Board.h"
#include "meta/tutorial/TutorialController.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Analytics.h"
#include "tests/board/BoardFixture.h"

namespace orchard {
namespace {

class TutorialMessageTest : public boardtest::BoardFixture {
protected:
    // The body runs after `analytics` is constructed, and the destructor's body before it is
    // destroyed, so the installed pointer never outlives the sink.
    TutorialMessageTest() { Analytics::Install(&analytics); }
    ~TutorialMessageTest() override { Analytics::Install(nullptr); }

    // A level on the board with its tutorial on its first step, and that
    // step's panel.
    TutorialMessage* showFirstStep(int level) {
        EXPECT_TRUE(start(boardtest::quietLevel(), level));
        TutorialController* tutorial = TutorialController::Instance;
        EXPECT_NE(tutorial, nullptr);
        tutorial->showingTutorial = true;
        // Showing flag, step and current panel are set before the short run below, so the
        // message's first frames find the controller in this state.
        tutorial->step = 1;
        GameObject* panel = GameObject::Create("Tutorial Panel", &tutorial->transform());
        tutorial->current = panel;
        auto* message = panel->AddComponent<TutorialMessage>();
        runFor(0.1);
        return message;
    }

    LocalAnalytics analytics;
};

TEST_F(TutorialMessageTest, NextAndSkipMoveTheTutorialOnAndSayWhich) {
    struct Case {
        const char* what;
        int level;
        bool skip;
        const char* event;
        bool stillShowing;
        int stepAfter;
    };
    const Case cases[] = {
        {"next shows the next step", 2, false, "tutorial_button_next", true, 2},
        {"next on level 35 ends it", 35, false, "tutorial_button_next", false, 0},
        {"next on level 38 ends it", 38, false, "tutorial_button_next", false, 0},
        {"skip ends it", 2, true, "tutorial_button_skip", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one fixture, so without this the count of one event below would fail
        // from the second case on.
        analytics.clear();
        TutorialMessage* message = showFirstStep(c.level);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->playingLevel, c.level);
        EXPECT_EQ(message->step, 1);

        c.skip ? message->OnButtonSkipDown() : message->NextButtonDown();
        EXPECT_NE(board().state & Board::TOUCH_LOCK, 0) << "the press reaches no piece";
        c.skip ? message->OnButtonSkipUp() : message->NextButtonUp();
        EXPECT_EQ(board().state & Board::TOUCH_LOCK, 0);
        EXPECT_FALSE(message->gameObject().activeSelf());

        const TutorialController& tutorial = *TutorialController::Instance;
        EXPECT_EQ(tutorial.showingTutorial, c.stillShowing);
        EXPECT_EQ(tutorial.step, c.stepAfter);
        ASSERT_EQ(analytics.events().size(), 1u);
        EXPECT_EQ(analytics.events().front(),
                  (Analytics::Event{c.event, {{GameAnalyser::INDEX, std::to_string(c.level)}}}));
    }
}

TEST_F(TutorialMessageTest, TheMaskLocksTouchAloneAndItsReleaseClearsTheState) {
    TutorialMessage* message = showFirstStep(2);
    // Pausing first lets the whole-value comparisons show that the mask overwrites the state:
    // exactly TOUCH_LOCK while down, then NONE and not the pause.
    board().pause();
    message->MaskDown();
    EXPECT_EQ(board().state, Board::TOUCH_LOCK);
    message->MaskUp();
    EXPECT_EQ(board().state, Board::NONE);
    EXPECT_TRUE(analytics.events().empty());
}

}  // namespace
}  // namespace orchard
