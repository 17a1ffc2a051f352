/*
 * Shows a spinner during login and ends the login as failed when it takes too long. Show()
 * restarts the count, and Update() turns the spinner each frame, then adds to the timer only while
 * LoadManager's status counts towards the limit. Passing the limit reports one login error to
 * LoadManager; this code does not hide the dialog itself.
 */
#include "social/ConnectingFacebookPopup.h"

#include "meta/popups/DialogKit.h"
#include "meta/popups/PopupManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/TemplateRegistration.h"
#include "platform/render/UIImage.h"
#include "social/LoadManager.h"
#include "state/GameManager.h"
#include "state/ResourcePrefab.h"

namespace orchard {

bool ConnectingFacebookPopup::countsTowardsTheLimit(LoadStatus status) {
    switch (status) {
        case LoadStatus::ShowFirebaseSnapshotUiWarning:
        case LoadStatus::Complete:
        case LoadStatus::CompleteUiHandle:
            return false;
        // A status not listed above counts, so a new one that waits for the player must be added
        // to the cases.
        default:
            return true;
    }
}

void ConnectingFacebookPopup::Show() {
    // Both are reset so that a dialog shown again gets the full time and can report a failure
    // again.
    trigger = false;
    timer = 0;
    Popup->Show();
}

void ConnectingFacebookPopup::Update() {
    if (m_spinner) {
        // At one turn per second a frame of 1/60 s turns it by 6 degrees. This comes before the
        // early return, so the spinner keeps moving while the timer stands still.
        m_spinner->localRotation -= 360.0f * kSpinnerTurnsPerSecond * Time::unscaledDeltaTime();
    }
    LoadManager* load = LoadManager::Instance();
    GameManager* game = GameManager::Instance();
    if (!load || !game || !countsTowardsTheLimit(load->Status)) {
        return;
    }
    // Time already counted is kept over a pause: after 4 s and a choice by the player, counting
    // goes on from 4.
    timer += Time::deltaTime();
    if (timer > static_cast<float>(game->ConnectFacebookTime()) && !trigger) {
        Log::Info(LoadManager::kTimeLimitLog);
        // Set before the call, so neither later frames nor an Update() during the call can report
        // the error twice.
        trigger = true;
        load->OnEventFacebookLoginError();
    }
}

namespace {

using namespace DialogKit;

GameObject* buildConnectingFacebookPopup(Transform* parent) {
    GameObject* root = GameObject::Create("Connecting Facebook Popup", parent);
    auto* popup = root->AddComponent<ConnectingFacebookPopup>();
    PopupManager* manager =
        Frame(root, *popup, PopupObjectType::ConnectingFacebookPopup, {520, 400}, 0.45f);
    Transform* panel = &manager->transform();
    Ribbon(panel, "Logging In", 500, {0, 200});
    // Keeps the icon's transform for Update(), which leaves out the turning when no spinner was
    // set.
    popup->m_spinner = &Icon("Shop/Spinner", panel, 120, {0, 50})->transform();
    Label("Connecting", panel, "Finding your friends...", 34, {440, 56}, {0, -70}, kDarkBrown);
    Label("Wait", panel, "and your progress", 28, {440, 40}, {0, -120});
    return root;
}

const TemplateRegistration kConnectingFacebookPopup{ResourcePrefab::ResrouceConnectingFacebookPopup,
                                                    buildConnectingFacebookPopup};

}  // namespace

}  // namespace orchard
