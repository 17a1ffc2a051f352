#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace orchard {

class UIButton;
class UIImage;
class UIText;

// The lives on the header bar: brings the life timer up to date with the
// time since it was last stamped (also across closed-app time), gives back
// one life every LifeRecoveryTime() seconds, and shows the count and the
// countdown, or the unlimited-lives picture and its time left. All time is
// the device clock's (Utility::Now).
class LifeManager : public Component {
public:
    // Set by whoever builds the header bar; any may be missing.
    Ref<UIText> lifeText;
    Ref<UIText> timerText;
    Ref<UIButton> AskForLifeButton;
    Ref<UIImage> LifeUnlimitedImage;

    void Start() override;
    void Update() override;

    bool RunTimer() const { return mRunTimer; }
    void setRunTimer(bool run) { mRunTimer = run; }

    // Lives up by `count` (at most MaxLife), stamped and saved.
    void AddLife(int count);
    // Runs the timer down by `duration` seconds, granting the lives regained.
    void CalculateTimer(float duration);
    // Catches up with the time since the stamp; false when that filled the
    // lives (no timer left to run).
    bool CheckRecoveryTime();
    void DisableAskForLifeButton();
    // The header's button beside the lives: opens the ask-for-life dialog.
    void AskForLifeButtonOnClick();

    // "{0:00}:{1:00}" of minutes and seconds; "{0:0}:{1:00}:{2:00}" with hours.
    static std::string FormatMinutes(float seconds);
    static std::string FormatHours(float seconds);

private:
    void refreshLifeText();
    void display();

    float mOneLifeRecoveryTime = 0;
    float m_timeOffset = 1;
    float m_timeCount = 1;
    bool mRunTimer = false;
};

}  // namespace orchard
