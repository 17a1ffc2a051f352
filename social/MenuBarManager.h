#pragma once

#include <array>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace orchard {

class GameObject;
class PopupManager;
class RectTransform;
class RequestUiManager;
class UIText;

// The menu bar of the map: a dock of four tab buttons always at the bottom
// of the screen, and the panel they slide in (its own PopupManager of type
// MenuBarGroup) with four tabs: the messages (friends' lives and pleas),
// the player's progress, their achievements and the settings. The bar
// refreshes itself once per completed login.
class MenuBarManager final : public Component {
public:
    enum class MessagePanelStatus : int {
        None = 0,
        FacebookIsNotLoggedIn = 1,
        FacebookIsLoggedIn = 2,
        FacebookRequest = 3,
    };
    enum class SettingPanelStatus : int {
        None = 0,
        FacebookIsNotLoggedIn = 1,
        FacebookIsLoggedIn = 2
    };

    // The dock's height in canvas units: the map keeps its path above it.
    static constexpr float kDockHeight = 128;
    static constexpr float kRemoveRowSeconds = 0.3f;
    static constexpr float kSendLifeDelay = 0.1f;

    // --- Scene data ---
    // 0 messages, 1 map view, 2 achievements, 3 settings.
    std::array<Ref<GameObject>, 4> Panels;
    Ref<RectTransform> FacebookRequestContent;
    // 0 the frame shown with 1 and 2, 1 not logged in (login button), 2
    // logged in without requests (invite button), 3 the request list.
    std::array<Ref<GameObject>, 4> MessagePanelObjects;
    // 0 login, 1 logout, 2 sound on, 3 sound off, 4 music on, 5 music off.
    std::array<Ref<GameObject>, 6> SettingPanelObjects;
    Ref<PopupManager> Popup;
    // The texts of the map view and achievements tabs.
    Ref<UIText> ProgressText;
    Ref<UIText> AchievementsText;
    // The mark on the dock's messages tab while requests wait.
    Ref<GameObject> MessageNotice;

    // --- State ---
    bool mIsShowing = false;
    bool mLoadFinish = true;
    float requestUiheight = 200;

    void Start() override;
    void Update() override;

    // --- The dock and the panel ---
    void MessageButtonOnClick();
    void ViewmapButtonOnClick();
    void AchievementButtonOnClick();
    void SettingButtonOnClick();
    void CloseButtonOnClick();
    void privacyButtonOnClick();
    void ShowMenuBar();
    void HideMenuBar();
    // -1 shows none.
    void SetActivePanel(int order);
    void SetMessagePanelObject(MessagePanelStatus status);
    void SetSettingPanelObject(SettingPanelStatus status);

    // --- Messages ---
    void LoadFacebookAppRequestCompleteUiUpdate();
    void FacebookLoginButtonOnClick();
    void FacebookInviteButtonOnClick();
    void FacebookLoginCompleteUiHandle();
    void FacebookRequestScrollViewUiHandle();
    // A friend's life accepted; each request grants once.
    void GetLife(const std::string& requestId, RequestUiManager* requestUi);
    // A friend's plea answered with a life; each plea is answered once.
    void SendLife(const std::string& fromId, const std::string& requestId,
                  RequestUiManager* requestUi);
    Routine HandleScrollViewUi(Ref<RequestUiManager> requestUi, float delay);

    // --- Settings ---
    void FacebookLogoutButtonOnClick();
    void OnFacebookLogOutComplete();
    void SoundButtonOnClick();
    void MusicButtonOnClick();

private:
    static void playClick();
    // The map's path ends above the dock, so the dock never hides a level.
    static void keepMapAboveDock();
    // Turns a switch of the game manager over, stores it under `key` and
    // shows its marks (`onMark`, and the off mark after it).
    void flipSwitch(bool& on, const char* key, std::size_t onMark);
    void removeRequest(const std::string& requestId);
    void refreshProgress();
    void refreshAchievements();
    // The active panel, or -1.
    int activePanel() const;
};

}  // namespace orchard
