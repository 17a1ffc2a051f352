#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace orchard {

class HeaderBarGroup;
class LevelUiManager;
class UIScrollView;

// The map scene: the path of level buttons built from the player's
// progress, the avatar on the level to play and its walk to a level just
// opened, scrolling to that level, the rate dialog offered by itself, the
// refill-lives flows of the ask-for-life dialog, the lucky-spin and
// daily-reward buttons with their notice marks, and the banner of the
// maker's other game.
class MapSceneManager final : public Component {
public:
    // The cross-promoted game pays once per install.
    static constexpr int kTamblerCoinReward = 30;
    // A free lucky-spin turn every 12 hours, a daily reward every 24.
    static constexpr double kFreeTurnHours = 12;
    static constexpr double kDailyRewardHours = 24;
    // The avatar's face while no player picture is shown.
    static constexpr const char* kDefaultAvatarFace = "Map/AvatarFace";
    // The most friends' pictures shown beside one level, and their size.
    static constexpr int kFriendsPerLevel = 3;
    static constexpr float kFriendPictureSide = 64;
    // Seconds of the avatar's walk to a level just opened.
    static constexpr float kMoveDelay = 0.5f;
    static constexpr float kMoveDuration = 0.8f;
    // The design width of the map's canvas, the unit of ScrollToTarget.
    static constexpr float kCanvasWidth = 720.0f;
    static constexpr const char* PrefsLastRewardTime = "PrefsLastRewardTime";
    static constexpr const char* PrefsLastFreeTurnTimeTicks = "PrefsLastFreeTurnTimeTicks";
    static constexpr const char* PrefsInstalledTambler = "installedTambler";

    // The parent of all level buttons, the last level first.
    Ref<GameObject> Levels;
    Ref<UIScrollView> Content;
    Ref<GameObject> DailyRewardIcon;
    Ref<GameObject> LuckySpinIcon;
    Ref<GameObject> tamblerAds;
    Ref<HeaderBarGroup> HeaderBar;
    bool mAskForLifeButtonClick = false;
    std::vector<Ref<LevelUiManager>> m_listLevel;
    bool IsAnimatingMoveNextLevel = false;
    // Its second child shows the player's profile picture.
    Ref<GameObject> m_userAvatar;
    Ref<GameObject> m_vfxCurrentLevel;

    void Awake() override;
    void Start() override;
    void Update() override;

    void HandleLevelUi();
    void ScrollToTarget();
    void ShowRateAutoPopup();
    void SetupUserAvatar();
    void PlayCurrentLevel();
    void BuyLife();
    void AskForLife();
    void AdForLife();
    void LuckySpinButtonOnClick();
    void DailyRewardButtonOnClick();
    void ShowDailyRewardNoticeIcon(bool show);
    void ShowLuckySpinNoticeIcon(bool show);
    void CloseTamblerAds();
    void OpenTamblerGame();

    // Whether each notice is due now by the stored times (device clock).
    static bool IsDailyRewardDue();
    static bool IsFreeTurnDue();

    // The button of a level; null when the map has none.
    LevelUiManager* LevelButton(int level) const;

private:
    // Runs `flow` once no ask-for-life dialog is up any more.
    Routine afterAskForLifePopup(std::function<void()> flow);
    // Through the header's LifeManager, which stamps the lives and shows them.
    void giveLives(int count);
    void placeOn(LevelUiManager& button);
    void pulseAvatar();
    void showProfilePicture();
    // Each friend's picture beside the level the friend plays next.
    void showFriends();
    void arrivedAtNextLevel(int nextLevel);
    // The banner sits in the canvas's corner where dialogs keep their close
    // button: it steps aside while any dialog is up.
    void showTamblerAds();

    bool m_tamblerGone = false;
};

}  // namespace orchard
