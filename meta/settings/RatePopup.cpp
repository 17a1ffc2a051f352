/*
 * Builds the star-rating dialog and handles its three ways out: a star, "Don't ask again" and the
 * close button. Each handler plays the click, passes the BeginClosing gate, logs its event and
 * hides the dialog; the first two also save a preference. A high rating raises OpenStoreURL, which
 * stays set until TakeOpenStoreURL collects it or the next Show clears it.
 */
#include "meta/settings/RatePopup.h"

#include <cstdint>
#include <string>

#include "ads/AnalyticsEventID.h"
#include "ads/GameAnalyser.h"
#include "meta/popups/DialogKit.h"
#include "meta/popups/PopupManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/TemplateRegistration.h"
#include "platform/render/Sprites.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIImage.h"
#include "state/ResourcePrefab.h"

namespace orchard {

void RatePopup::Show() {
    // A flag left from an earlier showing would otherwise count without a new rating.
    OpenStoreURL = false;
    fillStars(0);
    Popup->Show();
    GameAnalyser::Instance()->LogEvent(AnalyticsEventID::RATE_US_SHOW);
}

bool RatePopup::TakeOpenStoreURL() {
    // Reading clears the flag, so one high rating is handed out once.
    const bool open = OpenStoreURL;
    OpenStoreURL = false;
    return open;
}

void RatePopup::RateButtonOnClick(int rate) {
    PlayButtonClick();
    // Only the tap that starts the closing gets through, so a quick second star cannot overwrite
    // the stored rating or log twice.
    if (!BeginClosing()) {
        return;
    }
    Prefs::SetInt(ResourcePrefab::PrefsRateLocal, rate);
    Prefs::Save();
    // Raised before Hide, so the answer is ready when the dialog has gone: 4 and 5 raise it, 1 to
    // 3 do not.
    if (rate >= kStoreRating) {
        OpenStoreURL = true;
    }
    GameAnalyser::Instance()->LogEvent(AnalyticsEventID::RATE_US_RATE,
                                       static_cast<std::int64_t>(rate));
    fillStars(rate);
    Popup->Hide();
}

void RatePopup::DontShowAgainOnClick() {
    PlayButtonClick();
    if (!BeginClosing()) {
        return;
    }
    Prefs::SetInt(ResourcePrefab::PrefsRateAutoDisable, 1);
    Prefs::Save();
    GameAnalyser::Instance()->LogEvent(AnalyticsEventID::RATE_US_NEVER_SHOW_AGAIN);
    Popup->Hide();
}

void RatePopup::CloseButtonOnClick() {
    PlayButtonClick();
    if (!BeginClosing()) {
        return;
    }
    GameAnalyser::Instance()->LogEvent(AnalyticsEventID::RATE_US_CLOSE);
    Popup->Hide();
}

// Repaints the whole row: a rate of 3 fills indexes 0 to 2 and empties 3 and 4. A picture that is
// gone is skipped.
void RatePopup::fillStars(int rate) {
    for (int k = 0; k < kStars; ++k) {
        if (UIImage* star = Stars[static_cast<std::size_t>(k)].get()) {
            star->sprite = Sprites::Get(k < rate ? "UI/Star" : "UI/StarEmpty");
        }
    }
}

namespace {

using namespace DialogKit;

constexpr float kStarSide = 92;
constexpr float kStarStep = 100;

GameObject* buildRatePopup(Transform* parent) {
    GameObject* root = GameObject::Create("Rate Popup", parent);
    auto* popup = root->AddComponent<RatePopup>();
    PopupManager* manager = Frame(root, *popup, PopupObjectType::RatePopup, {600, 640});
    Transform* panel = &manager->transform();
    Ribbon(panel, "Rate Us", 500, {0, 320});
    CloseButton(panel, {272, 290}, [popup] { popup->CloseButtonOnClick(); });

    Icon("UI/Heart", panel, 130, {0, 175});
    Label("Question", panel, "Enjoying Orchard?", 42, {520, 60}, {0, 70}, kDarkBrown);
    Label("Hint", panel, "Tap a star to rate the game", 30, {520, 44}, {0, 15});

    Inset(panel, {540, 130}, {0, -90});
    for (int rate = 1; rate <= RatePopup::kStars; ++rate) {
        // Centres the row on the third star: rate 1 gives (1 - 3) * 100 = -200 and rate 5 gives
        // 200. This needs an odd kStars, which has a middle star.
        const float x = static_cast<float>(rate - (RatePopup::kStars + 1) / 2) * kStarStep;
        GameObject* star =
            Box("Star " + std::to_string(rate), panel, {kStarSide, kStarSide}, {x, -90});
        auto* picture = star->AddComponent<UIImage>();
        picture->sprite = Sprites::Get("UI/StarEmpty");
        star->AddComponent<UIButton>()->onClick = [popup, rate] { popup->RateButtonOnClick(rate); };
        popup->Stars[static_cast<std::size_t>(rate - 1)] = picture;
    }
    TextButton("Dont Show Again Button", panel, "Don't ask again", ButtonColor::Blue, {400, 90},
               {0, -235}, [popup] { popup->DontShowAgainOnClick(); });
    return root;
}

// The map's own prompt and the settings' Rate button open the same dialog.
const TemplateRegistration kRateAutoPopup{ResourcePrefab::ResourceRateAutoPopup, buildRatePopup};
const TemplateRegistration kRatePopup{ResourcePrefab::ResourceRatePopup, buildRatePopup};

}  // namespace

}  // namespace orchard
