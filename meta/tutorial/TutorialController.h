#pragma once

#include "meta/scenes/SceneService.h"

namespace orchard {

class GameObject;

// Shows a level's tutorial panels one step after another. Until the
// tutorial panels exist, no level shows one (`showingTutorial` stays false),
// so swaps are never restricted.
class TutorialController : public SceneService<TutorialController> {
public:
    int step = 0;
    GameObject* current = nullptr;
    bool showingTutorial = false;
    int playingLevel = 0;

    void Start() override;

    void Show();
    void SelfDisactive();
    // Hides the panel of the current step (a tutorial swap was made).
    void HideCurrent();
};

}  // namespace orchard
