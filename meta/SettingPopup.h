#pragma once

#include "meta/UIPopup.h"
#include "platform/engine/Object.h"

namespace orchard {

class UIToggle;

// The play scene's pause menu: the sound and music switches, back to the
// map, the level again, or back to the board.
class SettingPopup : public UIPopup {
public:
    Ref<UIToggle> SoundButton;
    Ref<UIToggle> MusicButton;

    void Show() override;

    void SoundButtonOnClick(bool on);
    void MusicButtonOnClick(bool on);
    void HomeButtonOnClick();
    void ReplayButtonOnClick();
    void CloseButtonOnClick();
};

}  // namespace orchard
