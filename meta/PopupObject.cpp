/*
 * Keeps the record of one popup, its name, kind and manager, and turns a kind into its text name
 * through a table indexed by the enum value.
 */
#include "meta/PopupObject.h"

#include <array>

#include "meta/PopupManager.h"

namespace orchard {

namespace {

// Entry i names the kind whose value is i, so the order must follow PopupObjectType: ShopPopup is
// 7 and stands eighth.
constexpr std::array<const char*, 30> kNames = {
    "ConnectingFacebookPopup",
    "FirebaseSnapshotUiWarningPopup",
    "MenuBarGroup",
    "AskForLifePopup",
    "ConnectSuccessPopup",
    "DisconnectedPopup",
    "ConnectionFailedPopup",
    "ShopPopup",
    "LevelTargetPopup",
    "ConnectingStorePopup",
    "PurchaseSuccessPopup",
    "PurchaseFailedPopup",
    "OutOfMovePopup",
    "LosePopup",
    "WinMessagePopup",
    "TargetMessagePopup",
    "WinPopup",
    "NoMatchesPopup",
    "SingleBoosterPopup",
    "HorizontalBoosterPopup",
    "VerticalBoosterPopup",
    "SettingPopup",
    "RatePopup",
    "LuckySpinPopup",
    "ContinueGamePopup",
    "PopupBoosterUnlocked",
    "PopupBeginBoosterShop",
    "PopupPiggyBank",
    "DailyRewardsPopup",
    "SaveNoticePopup",
};

}  // namespace

PopupObject::PopupObject(std::string name, PopupObjectType type, PopupManager* popup)
    : mName(std::move(name)), mType(type), mPopup(popup) {}

PopupManager* PopupObject::Popup() const {
    return mPopup.get();
}

std::string PopupObjectTypeName(PopupObjectType type) {
    // A negative value becomes a huge index here, so the one bounds test below turns away both
    // ends.
    const auto index = static_cast<std::size_t>(type);
    return index < kNames.size() ? kNames[index] : "";
}

}  // namespace orchard
