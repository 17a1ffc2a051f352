#pragma once

#include "meta/popups/UIPopup.h"

namespace orchard {

class DailyRewardUI;
class GameObject;
class UIImage;
class UIText;

// The daily reward dialog: the sixteen days' cards, Claim for the day that
// can be claimed, and otherwise the time until the next.
class DailyRewardsInterface : public UIPopup {
public:
    static constexpr const char* kTag = "DailyRewardPopup";
    static constexpr float kRewardedSeconds = 1.0f;

    GameObject* rewardedPanel = nullptr;
    // The day cards, day 1 first.
    GameObject* rewardPanel = nullptr;
    GameObject* btnClaim = nullptr;
    UIText* txtTimeDue = nullptr;
    // What the claimed day gave, on the rewarded panel.
    UIText* txtRewarded = nullptr;
    UIImage* imgRewarded = nullptr;

    void Show() override;
    void Update() override;
    void UpdateUI();
    void OnClaimClick();
    void OnCloseClick();

    // The card of `day` (1 to the number of cards), or null.
    DailyRewardUI* Slot(int day) const;

private:
    void onClaimPrize(int day);
    void onPrizeAlreadyClaimed(int day);
};

}  // namespace orchard
