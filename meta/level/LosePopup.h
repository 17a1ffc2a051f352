#pragma once

#include <array>

#include "meta/level/SocialArea.h"
#include "meta/popups/UIPopup.h"
#include "platform/engine/Routine.h"

namespace orchard {

class GameObject;
class UIText;

// The end of a lost level, a second after the last move: the lives left
// (the level keeps the one it took), replay or back to the map.
class LosePopup : public UIPopup {
public:
    UIText* levelText = nullptr;
    std::array<GameObject*, 5> Lives{};
    GameObject* lostLifeText = nullptr;
    GameObject* unlimitedLifeText = nullptr;
    SocialArea social;

    void Show() override;
    void Update() override;
    void ShowProfile();
    void UpdateLife();
    void ReplayButtonOnClick();
    void FacebookLoginButtonOnClick();
    void CloseButtonOnClick();

private:
    Routine showRoutine();

    int mPlayingLevel = 0;
};

}  // namespace orchard
