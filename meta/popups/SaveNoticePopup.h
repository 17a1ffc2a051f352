#pragma once

#include "meta/popups/PopupObjectType.h"
#include "meta/popups/UIPopup.h"
#include "platform/engine/Object.h"

namespace orchard {

class UIText;

// Tells the player, once, on the first menu screen after the start, that
// their saved game was damaged: restored from what could still be read, or
// lost and begun anew. OK closes it.
class SaveNoticePopup : public UIPopup {
public:
    static constexpr const char* kResource = PopupResourcePath(PopupObjectType::SaveNoticePopup);
    static constexpr const char* kRestoredTitle = "Progress Restored";
    static constexpr const char* kRestoredText =
        "Your saved game was damaged.\nIt was restored from what\ncould still be read.";
    static constexpr const char* kResetTitle = "New Game";
    static constexpr const char* kResetText =
        "Your saved game could not\nbe read, so a new game has\nbegun. The damaged save\nis kept "
        "on this device.";

    Ref<UIText> titleText;
    Ref<UIText> messageText;

    // Opens the notice the game manager holds for the player, if any.
    static void ShowPending();

    void Show() override;
    void OkButtonOnClick();
};

}  // namespace orchard
