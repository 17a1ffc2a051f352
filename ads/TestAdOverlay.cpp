/*
 * Builds the two test ads as canvases that survive scene loads and times them with routines. Both
 * start in open(), which makes the shared panel and close button; the opener then stores the
 * callbacks and starts its routines. PlayVideo() pays the reward, while Close() and OnDestroy()
 * report the end, and whichever comes first empties `m_closed`.
 */
#include "ads/TestAdOverlay.h"

#include <string>
#include <utility>

#include "meta/popups/DialogKit.h"
#include "meta/scenes/CanvasAutoScaler.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Canvas.h"
#include "platform/render/RectTransform.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIImage.h"
#include "platform/render/UIText.h"

namespace orchard {

namespace {

using namespace DialogKit;

constexpr Vec2 kPanelSize{620, 820};
constexpr Color kAdBlue{0.16f, 0.36f, 0.62f, 1.0f};

}  // namespace

LocalAdScreens TestAdOverlay::Screens() {
    LocalAdScreens screens;
    screens.interstitial = [](std::function<void()> closed) {
        OpenInterstitial(std::move(closed));
    };
    screens.rewarded = [](bool closeEarly, std::function<void()> earned,
                          std::function<void()> closed) {
        OpenRewarded(closeEarly, std::move(earned), std::move(closed));
    };
    return screens;
}

TestAdOverlay* TestAdOverlay::open(const char* name, const char* title) {
    GameObject* root = GameObject::Create(name);
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    root->AddComponent<CanvasAutoScaler>();
    DontDestroyOnLoad(root);
    auto* overlay = root->AddComponent<TestAdOverlay>();
    // A real ad covers the game whole.
    Dim(&root->transform(), 1.0f);
    UIImage* panel = Panel(&root->transform(), kPanelSize);
    overlay->m_panel = &panel->gameObject();
    Ribbon(&panel->transform(), title, 460, {0, kPanelSize.y / 2 - 10});
    Icon("UI/Star", &panel->transform(), 220, {0, 150});
    Label("Notice", &panel->transform(), "This is a test ad of the local ad network.", 36,
          {520, 110}, {0, -50}, kDarkBrown);
    // With a 620 by 820 panel the button sits at (280, 470), above the panel's top edge at 410, so
    // it hangs on the root.
    UIButton* close =
        CloseButton(&root->transform(), {kPanelSize.x / 2 - 30, kPanelSize.y / 2 + 60},
                    [overlay] { overlay->Close(); });
    close->gameObject().setName(kCloseButtonName);
    overlay->m_closeButton = &close->gameObject();
    return overlay;
}

TestAdOverlay* TestAdOverlay::OpenInterstitial(std::function<void()> closed) {
    TestAdOverlay* overlay = open("Test Interstitial Ad", "Test ad");
    overlay->m_closed = std::move(closed);
    overlay->m_hint = &Label("Hint", &overlay->m_panel->transform(),
                             "You can close it in a moment.", 32, {520, 80}, {0, -190}, kBrown)
                           ->gameObject();
    // Hidden until ShowCloseButtonLater() swaps it for the hint.
    overlay->m_closeButton->SetActive(false);
    overlay->StartRoutine(overlay->ShowCloseButtonLater());
    return overlay;
}

TestAdOverlay* TestAdOverlay::OpenRewarded(bool closeEarly, std::function<void()> earned,
                                           std::function<void()> closed) {
    TestAdOverlay* overlay = open("Test Rewarded Ad", "Test video");
    overlay->m_earned = std::move(earned);
    overlay->m_closed = std::move(closed);
    // Set before ShowCountdown() and PlayVideo(), which both read it.
    overlay->m_secondsLeft = kVideoSeconds;
    overlay->m_countdown =
        Label("Countdown", &overlay->m_panel->transform(), "", 40, {520, 120}, {0, -200}, kAdBlue);
    overlay->ShowCountdown();
    overlay->StartRoutine(overlay->PlayVideo());
    // This timer ends after 2 of the video's 5 seconds, so Close() comes while the reward is still
    // unpaid.
    if (closeEarly) {
        overlay->StartRoutine(overlay->CloseEarly());
    }
    return overlay;
}

void TestAdOverlay::ShowCountdown() {
    if (UIText* text = m_countdown.get()) {
        text->text = m_secondsLeft > 0 ? "Reward in " + std::to_string(m_secondsLeft) + " s"
                                       : "Reward earned!\nClose the video to collect it.";
    }
}

Routine TestAdOverlay::ShowCloseButtonLater() {
    co_await wait::seconds(kCloseDelaySeconds);
    if (GameObject* button = m_closeButton.get()) {
        button->SetActive(true);
    }
    if (GameObject* hint = m_hint.get()) {
        hint->SetActive(false);
    }
}

Routine TestAdOverlay::PlayVideo() {
    // Five waits of one second take the count from 5 to 0, with the label redrawn after each. The
    // reward is then paid while the ad is still open; `closed` follows when the player closes it.
    while (m_secondsLeft > 0) {
        co_await wait::seconds(1.0f);
        --m_secondsLeft;
        ShowCountdown();
    }
    if (auto earned = std::exchange(m_earned, nullptr)) {
        earned();
    }
}

Routine TestAdOverlay::CloseEarly() {
    co_await wait::seconds(kEarlyCloseSeconds);
    Close();
}

bool TestAdOverlay::CloseButtonShown() const {
    const GameObject* button = m_closeButton.get();
    return button && button->activeSelf();
}

void TestAdOverlay::Close() {
    // A video closed before its end pays nothing.
    m_earned = nullptr;
    // Ends the countdown and the timers, so none of them acts on an ad that is already closed.
    StopAllRoutines();
    // Emptied before the call, so neither a second Close() from inside the callback nor the
    // OnDestroy() that follows answers again.
    if (auto closed = std::exchange(m_closed, nullptr)) {
        closed();
    }
    gameObject().SetActive(false);
    Destroy(&gameObject());
}

// Covers an overlay destroyed without Close(), as when the app ends: the waiting caller still
// hears `closed`, but no reward is paid from here.
void TestAdOverlay::OnDestroy() {
    if (auto closed = std::exchange(m_closed, nullptr)) {
        closed();
    }
}

}  // namespace orchard
