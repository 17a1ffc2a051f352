/*
 * Gathers into one struct the fixed strings by which other code finds scenes, tagged objects,
 * popup resources and stored preferences. Popups that have an entry in the dialog list take their
 * path from PopupResourcePath at compile time, while the remaining strings are written out here.
 * The constants hold no state, and Utility is one reader: it passes the tags to its scene lookups
 * and writes one preference key.
 */
#pragma once

#include "meta/popups/PopupObjectType.h"

namespace orchard {

// The names of scenes, tags, popup resources and preference keys. The
// paths of the dialogs with a kind of their own are their lines in the
// dialog list.
struct ResourcePrefab {
    // These have to match the names of the built scenes letter for letter, since a mismatch only
    // shows when the string is looked up at run time.
    static constexpr const char* SceneLoad = "Load Scene";
    static constexpr const char* SceneMain = "Main Scene";
    static constexpr const char* SceneMap = "Map Scene";
    static constexpr const char* ScenePlay = "Gameplay";
    static constexpr const char* SceneLoading = "Loading Scene";

    // The tags, unlike the scene names, belong to objects inside a scene. Utility hands these four
    // to GameObject::FindWithTag, so retagging an object means changing its string here too.
    static constexpr const char* TagMenuBarGroup = "MenuBarGroup";
    static constexpr const char* TagMapSceneManager = "MapSceneManager";
    static constexpr const char* TagHeaderBarGroup = "HeaderBarGroup";
    static constexpr const char* TagBoard = "Board";

    // A constexpr pointer must be computed by the compiler and point at static storage, so
    // PopupResourcePath has to stay constexpr and return such text. An enumerator that it cannot
    // resolve in a constant expression stops the build here instead of failing when the popup
    // opens.
    static constexpr const char* PopupContinue =
        PopupResourcePath(PopupObjectType::ContinueGamePopup);
    static constexpr const char* ResourceFirebaseSnapshotUiWarningPopup =
        PopupResourcePath(PopupObjectType::FirebaseSnapshotUiWarningPopup);
    static constexpr const char* ResrouceConnectingFacebookPopup =
        PopupResourcePath(PopupObjectType::ConnectingFacebookPopup);
    // Written out because this name does not come from PopupObjectType. A change to the dialog
    // list does not reach it, and the same holds for the other literals among the popup constants.
    static constexpr const char* ResourceAskRequestUI = "Ask Request UI";
    static constexpr const char* ResourceSendRequestUI = "Send Request Ui";
    static constexpr const char* ResourcesAskForLifePopup =
        PopupResourcePath(PopupObjectType::AskForLifePopup);
    static constexpr const char* ResourceConnectSuccessPopup =
        PopupResourcePath(PopupObjectType::ConnectSuccessPopup);
    static constexpr const char* ResourceDisconnectedPopup =
        PopupResourcePath(PopupObjectType::DisconnectedPopup);
    static constexpr const char* ResourceConnectionFailedPopup =
        PopupResourcePath(PopupObjectType::ConnectionFailedPopup);
    static constexpr const char* ResourceShopPopup = PopupResourcePath(PopupObjectType::ShopPopup);
    static constexpr const char* ResourceLevelTargetPopup =
        PopupResourcePath(PopupObjectType::LevelTargetPopup);
    static constexpr const char* ResourceConnectingStorePopup =
        PopupResourcePath(PopupObjectType::ConnectingStorePopup);
    static constexpr const char* ResourcePurchaseSuccessPopup =
        PopupResourcePath(PopupObjectType::PurchaseSuccessPopup);
    static constexpr const char* ResourcePurchaseFailedPopup =
        PopupResourcePath(PopupObjectType::PurchaseFailedPopup);
    static constexpr const char* ResourceOutOfMovePopup =
        PopupResourcePath(PopupObjectType::OutOfMovePopup);
    static constexpr const char* ResourceLosePopup = PopupResourcePath(PopupObjectType::LosePopup);
    static constexpr const char* ResourceFacebookScoreCompare = "Facebook Score Compare";
    static constexpr const char* ResourceMenuBarGroup = "Menu Bar Group";
    static constexpr const char* ResourceWinMessagePopup =
        PopupResourcePath(PopupObjectType::WinMessagePopup);
    static constexpr const char* ResourceTargetMessagePopup =
        PopupResourcePath(PopupObjectType::TargetMessagePopup);
    static constexpr const char* ResourceWinPopup = PopupResourcePath(PopupObjectType::WinPopup);
    static constexpr const char* ResourceNoMatchesPopup =
        PopupResourcePath(PopupObjectType::NoMatchesPopup);
    static constexpr const char* ResourceLoading = "Loading";
    static constexpr const char* ResourceSingleBoosterPopup =
        PopupResourcePath(PopupObjectType::SingleBoosterPopup);
    static constexpr const char* ResourceHorizontalBoosterPopup =
        PopupResourcePath(PopupObjectType::HorizontalBoosterPopup);
    static constexpr const char* ResourceVerticalBoosterPopup =
        PopupResourcePath(PopupObjectType::VerticalBoosterPopup);
    static constexpr const char* ResourceSetingPopup =
        PopupResourcePath(PopupObjectType::SettingPopup);
    static constexpr const char* ResourceRatePopup = PopupResourcePath(PopupObjectType::RatePopup);
    // Carries its folder in the literal, unlike ResourceRatePopup just above, whose whole path
    // comes from the list. Moving the popup resources means editing this line by hand.
    static constexpr const char* ResourceRateAutoPopup = "Popup/Rate Auto Popup";
    static constexpr const char* ResourceLuckySpinPopup =
        PopupResourcePath(PopupObjectType::LuckySpinPopup);
    // The constant and the enumerator differ by one letter here (Reward, Rewards), so a text
    // search for one does not find the other.
    static constexpr const char* ResourceDailyRewardPopup =
        PopupResourcePath(PopupObjectType::DailyRewardsPopup);
    static constexpr const char* ResourcePopupBoosterUnlocked =
        PopupResourcePath(PopupObjectType::PopupBoosterUnlocked);
    static constexpr const char* ResourcePopupBeginBoosterShop =
        PopupResourcePath(PopupObjectType::PopupBeginBoosterShop);
    static constexpr const char* ResourcePopupPiggyBank =
        PopupResourcePath(PopupObjectType::PopupPiggyBank);

    // Preference keys name values already stored on players' devices. Changing the text of a key
    // makes the stored value unreachable, and the player is back at the default.
    static constexpr const char* PrefsSoundOn = "PrefsSoundOn";
    static constexpr const char* PrefsMusicOn = "PrefsMusicOn";
    static constexpr const char* PrefsRateLocal = "PrefsRateLocal";
    static constexpr const char* PrefsRateAutoDisable = "PrefsRateAutoDisable";
    // Utility::SaveLastAdTime stores the device's local time under this key, as DateTime text and
    // not as a number.
    static constexpr const char* PrefsLastAdTime = "PrefsLastAdTime";
    static constexpr const char* StringFull = "Full";
    // The placeholders are filled by position: {0} is the number of lives and {1} the price. With
    // 5 and 12 the text reads "+5 lives for" and "12 coins" on its second and third lines.
    static constexpr const char* StringRefillMessage = "Refill\n+{0} lives for\n{1} coins";
    static constexpr const char* StringShowAdMinute = "ShowAdMinute";
    static constexpr const char* StringShowAdLevel = "ShowAdLevel";
    static constexpr const char* StringConnectFacebookTime = "ConnectFacebookTime";
};

}  // namespace orchard
