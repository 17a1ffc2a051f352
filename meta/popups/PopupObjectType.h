#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "meta/popups/PopupType.h"

namespace orchard {

// Every dialog kind, one line each: its name and value, the resource path
// it is built from, and what happens once its panel has slid out. The kind
// enumeration, the kinds' names, the popup resource paths and the panel
// type each dialog's frame gets all come from this list.
//
// The menu bar has no path: it is a part of the map scene, found by its
// tag, that registers while its panel is out.
#define ORCHARD_POPUP_OBJECT_TYPES(KIND)                                                  \
    KIND(ConnectingFacebookPopup, 0, "Popup/Connecting Facebook Popup", PopupRealDestroy) \
    KIND(FirebaseSnapshotUiWarningPopup, 1, "Popup/Firebase Snapshot Ui Warning Popup",   \
         FirebaseSnapshotUiWarningPopup)                                                  \
    KIND(MenuBarGroup, 2, nullptr, MenuBarGroup)                                          \
    KIND(AskForLifePopup, 3, "Popup/Ask For Life Popup", PopupRealDestroy)                \
    KIND(ConnectSuccessPopup, 4, "Popup/Connect Success Popup", ConnectSuccessPopup)      \
    KIND(DisconnectedPopup, 5, "Popup/Disconnected Popup", PopupRealDestroy)              \
    KIND(ConnectionFailedPopup, 6, "Popup/Connection Failed Popup", PopupRealDestroy)     \
    KIND(ShopPopup, 7, "Popup/Shop Popup", DestroyPopup)                                  \
    KIND(LevelTargetPopup, 8, "Level Target Popup", DestroyPopup)                         \
    KIND(ConnectingStorePopup, 9, "Popup/Connecting Store Popup", ConnectingStorePopup)   \
    KIND(PurchaseSuccessPopup, 10, "Popup/Purchase Success Popup", PopupRealDestroy)      \
    KIND(PurchaseFailedPopup, 11, "Popup/Purchase Failed Popup", PopupRealDestroy)        \
    KIND(OutOfMovePopup, 12, "Popup/Out Of Move Popup", OutOfMovePopup)                   \
    KIND(LosePopup, 13, "Popup/Lose Popup", LosePopup)                                    \
    KIND(WinMessagePopup, 14, "Popup/Win Message Popup", WinMessagePopup)                 \
    KIND(TargetMessagePopup, 15, "Popup/Target Message Popup", TargetMessagePopup)        \
    KIND(WinPopup, 16, "Popup/Win Popup", WinPopup)                                       \
    KIND(NoMatchesPopup, 17, "No Matches Popup", NoMatchesPopup)                          \
    KIND(SingleBoosterPopup, 18, "Popup/Single Booster Popup", DestroyPopup)              \
    KIND(HorizontalBoosterPopup, 19, "Popup/Horizontal Booster Popup", DestroyPopup)      \
    KIND(VerticalBoosterPopup, 20, "Popup/Vertical Booster Popup", DestroyPopup)          \
    KIND(SettingPopup, 21, "Setting Popup", DestroyPopup)                                 \
    KIND(RatePopup, 22, "Popup/Rate Popup", RatePopup)                                    \
    KIND(LuckySpinPopup, 23, "Popup/Lucky Spin Popup", DestroyPopup)                      \
    KIND(ContinueGamePopup, 24, "Popup/Popup_Continue", ContinueGamePopup)                \
    KIND(PopupBoosterUnlocked, 25, "Popup/Popup Booster Unlocked", PopupBoosterUnlocked)  \
    KIND(PopupBeginBoosterShop, 26, "Popup/Popup BeginBooster Shop", DestroyPopup)        \
    KIND(PopupPiggyBank, 27, "Popup/Popup Piggy Bank", PopupPiggyBank)                    \
    /* The game's own two: the daily reward and the save notice. */                       \
    KIND(DailyRewardsPopup, 28, "Popup/Daily Reward Popup", DestroyPopup)                 \
    KIND(SaveNoticePopup, 29, "Popup/Save Notice Popup", PopupRealDestroy)

// The kind under which a shown popup is registered.
enum class PopupObjectType : int {
#define ORCHARD_POPUP_ENUMERATOR(kind, value, path, type) kind = value,
    ORCHARD_POPUP_OBJECT_TYPES(ORCHARD_POPUP_ENUMERATOR)
#undef ORCHARD_POPUP_ENUMERATOR
};

// One line of the list.
struct PopupKind {
    PopupObjectType type;
    const char* name;
    // Null for a kind with no resource of its own.
    const char* resourcePath;
    PopupType popupType;
};

inline constexpr PopupKind kPopupKinds[] = {
#define ORCHARD_POPUP_KIND(kind, value, path, type) \
    {PopupObjectType::kind, #kind, path, PopupType::type},
    ORCHARD_POPUP_OBJECT_TYPES(ORCHARD_POPUP_KIND)
#undef ORCHARD_POPUP_KIND
};

// The list runs 0, 1, 2...: a kind's value is its line.
constexpr bool PopupKindsInOrder() {
    for (std::size_t i = 0; i < std::size(kPopupKinds); ++i) {
        if (static_cast<std::size_t>(kPopupKinds[i].type) != i) {
            return false;
        }
    }
    return true;
}
static_assert(PopupKindsInOrder(), "every dialog kind's value is its line in the list");

// The line of a kind; null for a value outside the list.
constexpr const PopupKind* FindPopupKind(PopupObjectType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < std::size(kPopupKinds) ? &kPopupKinds[index] : nullptr;
}

// The line whose resource path is `path`; null when no kind is built from it.
constexpr const PopupKind* FindPopupKind(std::string_view path) {
    for (const PopupKind& kind : kPopupKinds) {
        if (kind.resourcePath && path == kind.resourcePath) {
            return &kind;
        }
    }
    return nullptr;
}

// The resource path of a kind that has one.
constexpr const char* PopupResourcePath(PopupObjectType type) {
    return kPopupKinds[static_cast<std::size_t>(type)].resourcePath;
}

}  // namespace orchard
