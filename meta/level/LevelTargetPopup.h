#pragma once

#include <array>
#include <string>

#include "meta/level/LevelGoals.h"
#include "meta/level/SocialArea.h"
#include "meta/popups/UIPopup.h"
#include "specials/BoosterManager.h"

namespace orchard {

class GameObject;
class UIImage;
class UIText;

// The dialog a map button opens: the level's number, its best stars and
// goal, the three begin boosters to take along, a video offer of one more,
// and Play. Choosing a booster takes nothing until Play.
class LevelTargetPopup : public UIPopup {
public:
    // One begin booster's button: its look when unlocked and when locked,
    // the count owned and the mark of a chosen one.
    struct BoosterSlot {
        GameObject* unlocked = nullptr;
        GameObject* locked = nullptr;
        UIText* count = nullptr;
        GameObject* countBack = nullptr;
        GameObject* used = nullptr;
    };

    static constexpr std::array<const char*, 3> m_sprAdsBooster = {
        "Items/Red_StripedH", "Items/Blue_Wrapped", "Items/ColorBomb"};
    static constexpr std::array<const char*, 3> m_strTextBoosterRewarded = {
        "You will start level with Striped Fruit!", "You will start level with Wrapped Fruit!",
        "You will start level with Color Bomb!"};

    UIText* levelText = nullptr;
    std::array<GameObject*, 3> stars{};
    LevelGoals::Display goals;
    BoosterSlot bomb;
    BoosterSlot stripped;
    BoosterSlot wrapped;
    GameObject* adsButton = nullptr;
    GameObject* playButton = nullptr;
    UIImage* adsImage = nullptr;
    GameObject* rewardPanel = nullptr;
    UIImage* rewardImage = nullptr;
    UIText* rewardText = nullptr;
    SocialArea social;

    void Show() override;
    void Update() override;
    void SetupBooster();
    void RefreshBoosterStatus();
    void RandomBoosterDisplay();
    void HandleRandomBeginBooster();
    void ShowProfile();
    void CloseButtonOnClick();
    void FacebookLoginButtonOnClick();
    void CreatePopupBeginBoosterShop(BeginBoosterType boosterType);
    void PlayButtonOnClick();
    void OnButtonBeginBoosterBomb();
    void OnButtonBeginBoosterStripped();
    void OnButtonBeginBoosterWrapped();
    void OnButtonViewAdsBooster();

    bool IsChosen(BeginBoosterType type) const;
    int DisplayedAdsBooster() const { return m_currentIndexBoosterDisplay; }

private:
    void pressBooster(BeginBoosterType type);

    int mPlayingLevel = 0;
    bool m_isBeginBomb = false;
    bool m_isBeginStripped = false;
    bool m_isBeginWrapped = false;
    int m_currentIndexBoosterDisplay = 0;
    float m_timeCount = 0;
};

}  // namespace orchard
