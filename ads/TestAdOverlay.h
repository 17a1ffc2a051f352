#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/services/LocalAds.h"

namespace orchard {

class UIText;

// The local ad network's test ads, drawn by the game over everything and
// kept across scene loads: an interstitial whose close button appears after
// a few seconds, and a rewarded video that counts down and pays only when
// it has played to the end. Timed in game time. Each answers `closed`
// exactly once, also when it goes with the app.
class TestAdOverlay : public Component {
public:
    // Over every dialog and the local sign-in sheet.
    static constexpr int kSortingOrder = 120;
    static constexpr float kCloseDelaySeconds = 3.0f;
    static constexpr int kVideoSeconds = 5;
    // How long a video that closes early plays.
    static constexpr float kEarlyCloseSeconds = 2.0f;
    static constexpr const char* kCloseButtonName = "Close Ad Button";

    // The screens the app installs on the local ad network.
    static LocalAdScreens Screens();

    static TestAdOverlay* OpenInterstitial(std::function<void()> closed);
    static TestAdOverlay* OpenRewarded(bool closeEarly, std::function<void()> earned,
                                       std::function<void()> closed);

    // The player's tap on the close button.
    void Close();
    bool CloseButtonShown() const;
    // Seconds the video still has to play; 0 once its reward is earned.
    int SecondsLeft() const { return m_secondsLeft; }

    void OnDestroy() override;

private:
    static TestAdOverlay* open(const char* name, const char* title);
    Routine ShowCloseButtonLater();
    Routine PlayVideo();
    Routine CloseEarly();
    void ShowCountdown();

    std::function<void()> m_earned;
    std::function<void()> m_closed;
    int m_secondsLeft = 0;
    Ref<GameObject> m_panel;
    Ref<GameObject> m_closeButton;
    Ref<GameObject> m_hint;
    Ref<UIText> m_countdown;
};

}  // namespace orchard
