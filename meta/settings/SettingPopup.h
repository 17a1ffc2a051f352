#pragma once

#include "meta/popups/UIPopup.h"
#include "platform/engine/Object.h"

namespace orchard {

class UIButton;

// The play scene's pause menu: the sound and music switches, a rating,
// the level again, back to the map, or back to the board. Each switch has
// an on face and an off face; the one shown tells the setting and a tap on
// it flips the setting.
class SettingPopup : public UIPopup {
public:
    Ref<UIButton> SoundButton;
    Ref<UIButton> SoundOffButton;
    Ref<UIButton> MusicButton;
    Ref<UIButton> MusicOffButton;

    void Show() override;

    void SoundButtonOnClick();
    void MusicButtonOnClick();
    void RateButtonOnClick();
    void HomeButtonOnClick();
    void ReplayButtonOnClick();
    void CloseButtonOnClick();

private:
    // Turns a switch of the game manager over, stores it under `key` and
    // lets the players and the faces follow.
    void flipSwitch(bool& on, const char* key);
    void showFaces();
    // Unregisters the dialog and leaves the level for `scene`, once the
    // board has reported the play as over.
    void leaveFor(const char* scene);
};

}  // namespace orchard
