/*
 * Handles the button and mask events of a tutorial panel. Each button works as a pair: the down
 * handler locks the board, and the up handler releases it, advances or ends the tutorial through
 * the controller, then logs the level. Board and controller are looked up on each call and skipped
 * when null, so a missing controller does not stop the logging.
 */
#include "meta/tutorial/TutorialMessage.h"

#include <string>

#include "ads/AnalyticsEventID.h"
#include "ads/GameAnalyser.h"
#include "board/Board.h"
#include "meta/tutorial/TutorialController.h"
#include "platform/engine/GameObject.h"
#include "state/GameManager.h"

namespace orchard {

namespace {

// Levels whose Next ends the tutorial rather than showing another panel.
bool nextEndsTutorial(int level) {
    return level == 35 || level == 38;
}

}  // namespace

void TutorialMessage::Start() {
    // Read once here: the Next choice and both analytics events use this copy, not the manager's
    // later value.
    playingLevel = GameManager::Instance()->PlayingLevel();
    if (TutorialController* tutorial = TutorialController::Instance) {
        step = tutorial->step;
    }
}

void TutorialMessage::NextButtonDown() {
    lockBoard();
}

void TutorialMessage::NextButtonUp() {
    // Hide this panel before calling the controller; done afterwards, it would undo a Show that
    // activates this same object.
    release();
    if (TutorialController* tutorial = TutorialController::Instance) {
        // Level 35 ends here, while level 36 goes on to Show.
        if (nextEndsTutorial(playingLevel)) {
            tutorial->SelfDisactive();
        } else {
            tutorial->Show();
        }
    }
    GameAnalyser::Instance()->LogEvent(AnalyticsEventID::TUTORIAL_BUTTON_NEXT,
                                       std::to_string(playingLevel));
}

void TutorialMessage::OnButtonSkipDown() {
    lockBoard();
}

void TutorialMessage::OnButtonSkipUp() {
    release();
    if (TutorialController* tutorial = TutorialController::Instance) {
        tutorial->SelfDisactive();
    }
    GameAnalyser::Instance()->LogEvent(AnalyticsEventID::TUTORIAL_BUTTON_SKIP,
                                       std::to_string(playingLevel));
}

void TutorialMessage::MaskDown() {
    if (Board* board = Board::Instance) {
        board->state = Board::TOUCH_LOCK;
    }
}

void TutorialMessage::MaskUp() {
    if (Board* board = Board::Instance) {
        board->state = Board::NONE;
    }
}

void TutorialMessage::lockBoard() {
    if (Board* board = Board::Instance) {
        board->lockTouch();
    }
}

void TutorialMessage::release() {
    if (Board* board = Board::Instance) {
        board->unlockTouch();
    }
    gameObject().SetActive(false);
}

}  // namespace orchard
