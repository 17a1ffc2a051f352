/*
 * Runs a timed dialog that offers extra moves for a rewarded video. Show takes the waiting time
 * from the remote configuration and resets the state, then Update runs the ring forward frame by
 * frame. Two flags, one for a requested video and one for a closed dialog, stop that clock and
 * turn further requests away. m_showLosePopup stays true on each way out except the video's
 * success callback. The builder at the end fills the ring, goal display and button pointers, which
 * Show and Update use without checking.
 */
#include "meta/level/UIPopupContinue.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ads/AnalyticsEventID.h"
#include "ads/GameAnalyser.h"
#include "board/Board.h"
#include "meta/popups/DialogKit.h"
#include "meta/popups/PopupManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/TemplateRegistration.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIImage.h"
#include "platform/render/UIText.h"
#include "platform/services/Ads.h"
#include "state/GameManager.h"
#include "state/ResourcePrefab.h"

namespace orchard {

namespace {

constexpr int kRevivedMoves = 5;
constexpr Color kDotLeft{0.25f, 0.72f, 0.2f, 1.0f};
constexpr Color kDotSpent{0.42f, 0.24f, 0.1f, 0.22f};

}  // namespace

// Each run-time flag is set again, so a dialog shown a second time starts a full countdown.
// m_showLosePopup starts as true: leaving without a finished video counts as a loss.
void UIPopupContinue::Show() {
    timeClose = GameManager::Instance()->RemoteConfigData().ContinueTimeWait;
    countdownTime = 0;
    setCircleFill(0);
    m_isClosePopup = false;
    m_isViewedAds = false;
    m_showLosePopup = true;
    UpdateConfigButtonClose();
    LevelGoals::ShowMissing(missing);
    Popup->Show();
}

// A configured value of 1 means the dialog waits for the player and shows m_btnClose1; other
// values make it close itself and show m_btnClose. One of the two buttons is active at a time.
void UIPopupContinue::UpdateConfigButtonClose() {
    m_isAutoClose = GameManager::Instance()->RemoteConfigData().ButtonCloseContinue != 1;
    m_btnClose->SetActive(m_isAutoClose);
    m_btnClose1->SetActive(!m_isAutoClose);
}

void UIPopupContinue::Update() {
    if (m_isViewedAds || m_isClosePopup) {
        return;
    }
    countdownTime += Time::deltaTime();
    // A waiting time of zero or less fills the ring at once instead of dividing by zero. The cap
    // at 1 matters when the dialog does not close itself, because countdownTime then runs on past
    // timeClose.
    setCircleFill(timeClose > 0 ? std::min(countdownTime / timeClose, 1.0f) : 1.0f);
    if (m_isAutoClose && countdownTime > timeClose) {
        ClosePopup();
    }
}

void UIPopupContinue::setCircleFill(float fill) {
    m_circleFill = fill;
    // With 2 of 5 seconds gone, fill is 0.4 and 0.4 * 24 = 9.6 rounds to 10 spent dots. The list
    // runs clockwise from the top, so the spent part grows that way too.
    const int spent = static_cast<int>(std::lround(fill * kRingDots));
    for (int i = 0; i < static_cast<int>(circleImg.size()); ++i) {
        circleImg[static_cast<std::size_t>(i)]->color = i < spent ? kDotSpent : kDotLeft;
    }
}

void UIPopupContinue::ClosePopup() {
    // The ring and both close buttons end up here, so the flag makes the click and the hiding
    // happen once.
    if (m_isClosePopup) {
        return;
    }
    m_isClosePopup = true;
    PlayButtonClick();
    Popup->Hide();
}

void UIPopupContinue::OnButtonReviveAds() {
    PlayButtonClick();
    // The click sounds even when the request is refused. With no video ready nothing else changes
    // and the countdown goes on.
    if (m_isViewedAds || m_isClosePopup || !Ads::Current().HasVideoRewawrded()) {
        return;
    }
    Log::Info("[CONTINUE] View ads continue");
    // Set before the video is asked for, so the countdown stops and a second tap cannot request
    // another one.
    m_isViewedAds = true;
    // The answer comes later, when the dialog may be gone.
    const Ref<UIPopupContinue> self(this);
    actionViewAdSuccess = [self] {
        UIPopupContinue* popup = self.get();
        if (!popup) {
            return;
        }
        GameAnalyser::Instance()->LogEvent(AnalyticsEventID::VIEW_ADS_TO_CONTINUE,
                                           GameManager::Instance()->PlayingLevel());
        if (Board* board = Board::Instance) {
            board->addMoreMove(kRevivedMoves);
        }
        // Cleared before Hide, so ShowLosePopup already answers false when the dialog starts to
        // leave.
        popup->m_showLosePopup = false;
        popup->m_isClosePopup = true;
        popup->Popup->Hide();
    };
    actionViewAdFailed = [] {
        Log::Warning("[CONTINUE] the video did not play to the end; no moves are given");
    };
    Ads::Current().ViewRewardedVideo(actionViewAdSuccess, actionViewAdFailed);
}

void UIPopupContinue::OnButtonClose() {
    ClosePopup();
}

namespace {

using namespace DialogKit;

constexpr float kRingRadius = 105;
constexpr Vec2 kRingCentre{0, 30};

GameObject* buildPopupContinue(Transform* parent) {
    GameObject* root = GameObject::Create("Popup_Continue", parent);
    auto* popup = root->AddComponent<UIPopupContinue>();
    PopupManager* manager = Frame(root, *popup, PopupObjectType::ContinueGamePopup, {620, 900});
    Transform* panel = &manager->transform();
    Ribbon(panel, "Continue?", 520, {0, 450});
    popup->m_btnClose =
        &CloseButton(panel, {288, 420}, [popup] { popup->OnButtonClose(); })->gameObject();
    popup->missing = LevelGoals::BuildMissing(panel, {0, 278});

    Inset(panel, {290, 290}, kRingCentre);
    for (int i = 0; i < UIPopupContinue::kRingDots; ++i) {
        // Sine for x and cosine for y start the ring at the top and turn it clockwise: dot 0 sits
        // at (0, 135) and dot 6, a quarter turn on, at (105, 30).
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) /
                            static_cast<float>(UIPopupContinue::kRingDots);
        const Vec2 at{kRingCentre.x + kRingRadius * std::sin(angle),
                      kRingCentre.y + kRingRadius * std::cos(angle)};
        popup->circleImg.push_back(Icon("UI/Knob", panel, 26, at));
    }
    Label("Plus Five", panel, "+5", 90, {180, 110}, {kRingCentre.x, kRingCentre.y + 10},
          Color{0.2f, 0.6f, 0.15f, 1.0f})
        ->outline = true;
    Label("Moves", panel, "Moves", 30, {180, 40}, {kRingCentre.x, kRingCentre.y - 55}, kDarkBrown);
    Label("Offer", panel, "Watch a short video for five more moves!", 32, {520, 80}, {0, -170});
    TextButton("Revive Button", panel, "Watch Video", ButtonColor::Green, {360, 110}, {0, -280},
               [popup] { popup->OnButtonReviveAds(); });
    popup->m_btnClose1 = &TextButton("Close Button 1", panel, "No, thanks", ButtonColor::Red,
                                     {260, 80}, {0, -385}, [popup] { popup->OnButtonClose(); })
                              ->gameObject();
    return root;
}

const TemplateRegistration kPopupContinue{ResourcePrefab::PopupContinue, buildPopupContinue};

}  // namespace

}  // namespace orchard
