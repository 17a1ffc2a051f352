#pragma once

namespace orchard {

// The kind under which a shown popup is registered.
enum class PopupObjectType : int {
    ConnectingFacebookPopup = 0,
    FirebaseSnapshotUiWarningPopup = 1,
    MenuBarGroup = 2,
    AskForLifePopup = 3,
    ConnectSuccessPopup = 4,
    DisconnectedPopup = 5,
    ConnectionFailedPopup = 6,
    ShopPopup = 7,
    LevelTargetPopup = 8,
    ConnectingStorePopup = 9,
    PurchaseSuccessPopup = 10,
    PurchaseFailedPopup = 11,
    OutOfMovePopup = 12,
    LosePopup = 13,
    WinMessagePopup = 14,
    TargetMessagePopup = 15,
    WinPopup = 16,
    NoMatchesPopup = 17,
    SingleBoosterPopup = 18,
    HorizontalBoosterPopup = 19,
    VerticalBoosterPopup = 20,
    SettingPopup = 21,
    RatePopup = 22,
    LuckySpinPopup = 23,
    ContinueGamePopup = 24,
    PopupBoosterUnlocked = 25,
    PopupBeginBoosterShop = 26,
    PopupPiggyBank = 27,
    // The daily reward dialog has no kind of its own in the list above.
    DailyRewardsPopup = 28,
    SaveNoticePopup = 29,
};

}  // namespace orchard
