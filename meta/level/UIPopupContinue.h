#pragma once

#include <functional>
#include <vector>

#include "meta/level/LevelGoals.h"
#include "meta/popups/UIPopup.h"

namespace orchard {

class GameObject;
class UIImage;

// The offer when the moves run out and the remote configuration asks for
// videos: five more moves for a rewarded video, while a ring counts down,
// beside what the goals still ask for.
// Closing, or the ring running out in self-closing mode, leads to the lose
// dialog.
class UIPopupContinue : public UIPopup {
public:
    static constexpr int kRingDots = 24;

    // The countdown ring's dots, clockwise from the top.
    std::vector<UIImage*> circleImg;
    std::function<void()> actionViewAdSuccess;
    std::function<void()> actionViewAdFailed;
    GameObject* m_btnClose = nullptr;
    GameObject* m_btnClose1 = nullptr;
    LevelGoals::Display missing;

    void Show() override;
    void Update() override;
    void UpdateConfigButtonClose();
    void ClosePopup();
    void OnButtonReviveAds();
    void OnButtonClose();

    bool ShowLosePopup() const override { return m_showLosePopup; }
    // How far the ring has run, 0 to 1.
    float CircleFill() const { return m_circleFill; }
    bool IsAutoClose() const { return m_isAutoClose; }

private:
    void setCircleFill(float fill);

    float timeClose = 5;
    float countdownTime = 0;
    float m_circleFill = 0;
    bool m_isClosePopup = false;
    bool m_isViewedAds = false;
    bool m_isAutoClose = true;
    bool m_showLosePopup = true;
};

}  // namespace orchard
