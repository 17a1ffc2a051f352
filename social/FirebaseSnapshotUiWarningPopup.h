#pragma once

#include <string>

#include "meta/popups/UIPopup.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace orchard {

class UIText;

// Asks the player which progress to keep when this device and the cloud
// hold different ones, showing what each holds (the level reached and the
// coins). The cloud's copy replaces this device's, or this device's is
// uploaded over the cloud's; then the login sequence goes on. Once hidden
// it stays registered until the sequence removes it.
class FirebaseSnapshotUiWarningPopup : public UIPopup {
public:
    Ref<UIText> localLevelText;
    Ref<UIText> localCoinText;
    Ref<UIText> cloudLevelText;
    Ref<UIText> cloudCoinText;

    void Show() override;
    void LoadFromCloudButtonOnClick();
    void LoadFromLocalButtonOnClick();

    // "Level 12": the level a copy with `openLevel` levels passed plays
    // next, as the map shows it.
    static std::string LevelText(int openLevel);

private:
    static Routine saveLocalThenLoadFriends();
    // False when the sequence has moved on (the player logged out): the
    // dialog then only closes.
    bool stillAsked() const;
    // The click, and the dialog on its way out (once); whether the choice
    // still counts.
    bool closeForChoice();
};

}  // namespace orchard
