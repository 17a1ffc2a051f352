/*
 * Steps through tutorial panels named by level and step: the first Show on level 3 looks for
 * "Tutorial/Level3Step1". Start leaves the tutorial off, and Show does nothing until
 * showingTutorial is set.
 */
#include "meta/tutorial/TutorialController.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "state/GameManager.h"

namespace orchard {

void TutorialController::Start() {
    playingLevel = GameManager::Instance()->PlayingLevel();
    SelfDisactive();
}

void TutorialController::Show() {
    if (!showingTutorial) {
        return;
    }
    step += 1;
    const std::string path =
        "Tutorial/Level" + std::to_string(playingLevel) + "Step" + std::to_string(step);
    // A step without a template shows nothing, though step has already moved on.
    if (!Resources::HasTemplate(path)) {
        return;
    }
    if (GameObject* panel = Resources::Instantiate(path, &transform())) {
        panel->transform().localScale = {1, 1};
        current = panel;
    }
}

void TutorialController::SelfDisactive() {
    showingTutorial = false;
    // Must come before current is cleared, or the panel would stay visible.
    HideCurrent();
    current = nullptr;
    step = 0;
}

void TutorialController::HideCurrent() {
    if (current) {
        current->SetActive(false);
    }
}

}  // namespace orchard
