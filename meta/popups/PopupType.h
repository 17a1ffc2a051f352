#pragma once

namespace orchard {

// What happens to a dialog once its panel has slid out (PopupManager::PopupType).
enum class PopupType : int {
    DestroyPopup = 0,
    FirebaseSnapshotUiWarningPopup = 1,
    MenuBarGroup = 2,
    ConnectSuccessPopup = 3,
    ConnectingStorePopup = 4,
    OutOfMovePopup = 5,
    LosePopup = 6,
    WinMessagePopup = 7,
    TargetMessagePopup = 8,
    WinPopup = 9,
    NoMatchesPopup = 10,
    RatePopup = 11,
    ContinueGamePopup = 12,
    PopupBoosterUnlocked = 13,
    PopupRealDestroy = 14,
    PopupPiggyBank = 15,
};

}  // namespace orchard
