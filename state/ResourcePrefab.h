/*
 * Keeps in one place the fixed strings by which code finds things at run time: scene names, object
 * tags, popup resource paths and preference keys, along with a few display texts. They are
 * compile-time pointers to literals, so they need no setup and can be used during static
 * initialization, as the booster popups do when they register their builders. A lookup matches the
 * text and not the constant's name, so a changed value must be changed wherever the same text is
 * registered, stored or assigned.
 */
#pragma once

namespace orchard {

// The names of scenes, tags, popup resources and preference keys.
struct ResourcePrefab {
    static constexpr const char* SceneLoad = "Load Scene";
    static constexpr const char* SceneMain = "Main Scene";
    static constexpr const char* SceneMap = "Map Scene";
    static constexpr const char* ScenePlay = "Gameplay";
    static constexpr const char* SceneLoading = "Loading Scene";

    // Utility hands these four to GameObject::FindWithTag. A tag that no longer matches the
    // scene's objects shows up as a null result at run time, not as a compile error.
    static constexpr const char* TagMenuBarGroup = "MenuBarGroup";
    static constexpr const char* TagMapSceneManager = "MapSceneManager";
    static constexpr const char* TagHeaderBarGroup = "HeaderBarGroup";
    static constexpr const char* TagBoard = "Board";

    // The "Popup/" prefix is part of the value, and not every popup has it: compare "Level Target
    // Popup" below. Code must pass the whole constant and cannot add or strip the prefix by rule.
    static constexpr const char* PopupContinue = "Popup/Popup_Continue";
    static constexpr const char* ResourceFirebaseSnapshotUiWarningPopup =
        "Popup/Firebase Snapshot Ui Warning Popup";
    static constexpr const char* ResrouceConnectingFacebookPopup =
        "Popup/Connecting Facebook Popup";
    static constexpr const char* ResourceAskRequestUI = "Ask Request UI";
    static constexpr const char* ResourceSendRequestUI = "Send Request Ui";
    static constexpr const char* ResourcesAskForLifePopup = "Popup/Ask For Life Popup";
    static constexpr const char* ResourceConnectSuccessPopup = "Popup/Connect Success Popup";
    static constexpr const char* ResourceDisconnectedPopup = "Popup/Disconnected Popup";
    static constexpr const char* ResourceConnectionFailedPopup = "Popup/Connection Failed Popup";
    // The booster popup opens this one when the player has fewer coins than the price.
    static constexpr const char* ResourceShopPopup = "Popup/Shop Popup";
    static constexpr const char* ResourceLevelTargetPopup = "Level Target Popup";
    static constexpr const char* ResourceConnectingStorePopup = "Popup/Connecting Store Popup";
    static constexpr const char* ResourcePurchaseSuccessPopup = "Popup/Purchase Success Popup";
    static constexpr const char* ResourcePurchaseFailedPopup = "Popup/Purchase Failed Popup";
    static constexpr const char* ResourceOutOfMovePopup = "Popup/Out Of Move Popup";
    static constexpr const char* ResourceLosePopup = "Popup/Lose Popup";
    static constexpr const char* ResourceFacebookScoreCompare = "Facebook Score Compare";
    static constexpr const char* ResourceWinMessagePopup = "Popup/Win Message Popup";
    static constexpr const char* ResourceTargetMessagePopup = "Popup/Target Message Popup";
    static constexpr const char* ResourceWinPopup = "Popup/Win Popup";
    static constexpr const char* ResourceNoMatchesPopup = "No Matches Popup";
    static constexpr const char* ResourceLoading = "Loading";
    // Each of these three is the key under which a builder in store/BoosterPopup.cpp is
    // registered. The root object it creates has the same name without the prefix, for example
    // "Single Booster Popup".
    static constexpr const char* ResourceSingleBoosterPopup = "Popup/Single Booster Popup";
    static constexpr const char* ResourceHorizontalBoosterPopup = "Popup/Horizontal Booster Popup";
    static constexpr const char* ResourceVerticalBoosterPopup = "Popup/Vertical Booster Popup";
    static constexpr const char* ResourceSetingPopup = "Setting Popup";
    static constexpr const char* ResourceRatePopup = "Popup/Rate Popup";
    static constexpr const char* ResourceRateAutoPopup = "Popup/Rate Auto Popup";
    static constexpr const char* ResourceLuckySpinPopup = "Popup/Lucky Spin Popup";
    static constexpr const char* ResourceDailyRewardPopup = "Popup/Daily Reward Popup";
    static constexpr const char* ResourcePopupBoosterUnlocked = "Popup/Popup Booster Unlocked";
    static constexpr const char* ResourcePopupBeginBoosterShop = "Popup/Popup BeginBooster Shop";
    static constexpr const char* ResourcePopupPiggyBank = "Popup/Popup Piggy Bank";

    // Preference keys. Changing one of these texts leaves a value stored under the old text
    // unread.
    static constexpr const char* PrefsSoundOn = "PrefsSoundOn";
    static constexpr const char* PrefsMusicOn = "PrefsMusicOn";
    static constexpr const char* PrefsRateLocal = "PrefsRateLocal";
    static constexpr const char* PrefsRateAutoDisable = "PrefsRateAutoDisable";
    // Utility::SaveLastAdTime stores the local time here as text, so a reader has to parse it back
    // into a time.
    static constexpr const char* PrefsLastAdTime = "PrefsLastAdTime";
    static constexpr const char* StringFull = "Full";
    // A display text, not a key. {0} takes the number of lives and {1} the coins: 5 and 100 would
    // read "+5 lives for" and then "100 coins". Both markers must survive a rewording.
    static constexpr const char* StringRefillMessage = "Refill\n+{0} lives for\n{1} coins";
    static constexpr const char* StringShowAdMinute = "ShowAdMinute";
    static constexpr const char* StringShowAdLevel = "ShowAdLevel";
    static constexpr const char* StringConnectFacebookTime = "ConnectFacebookTime";
};

}  // namespace orchard
