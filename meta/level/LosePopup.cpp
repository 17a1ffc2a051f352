/*
 * Builds the dialog of a lost level and runs its opening and its two ways out. Show fills in the
 * level and the hearts while the panel is hidden, then a routine waits, ends the board's game and
 * reveals the panel. Replay either loads the play scene or, when no level can start, opens the
 * ask-for-life popup over this one. The builder at the end wires the buttons and fills the
 * pointers that Show and UpdateLife use without checking.
 */
#include "meta/level/LosePopup.h"

#include <string>

#include "ads/AdsController.h"
#include "board/Board.h"
#include "meta/popups/DialogKit.h"
#include "meta/popups/PopupManager.h"
#include "meta/popups/UIPopupManager.h"
#include "meta/scenes/Transition.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateRegistration.h"
#include "platform/render/UIImage.h"
#include "platform/render/UIText.h"
#include "state/GameManager.h"
#include "state/ResourcePrefab.h"

namespace orchard {

namespace {

bool livesUnlimited() {
    return GameManager::Instance()->LifeUnlimitedTimeLeft() > 0;
}

}  // namespace

void LosePopup::Show() {
    AdsController::Instance()->ShowInterstitialAds(false);
    mPlayingLevel = GameManager::Instance()->PlayingLevel();
    levelText->text = DialogKit::LevelTitle(mPlayingLevel);
    // Sets the hearts and labels once now; the routine sets them again just before the panel is
    // seen.
    UpdateLife();
    // The last board stays in view for a second before the dialog comes.
    Popup->Conceal();
    StartRoutine(showRoutine());
}

Routine LosePopup::showRoutine() {
    co_await wait::seconds(1.0f);
    // Without a board the game-over step is skipped, but the dialog still opens.
    if (Board* board = Board::Instance) {
        board->gameOver();
    }
    // A second has passed and the board has ended its game, so the count is read again rather than
    // trusted from Show.
    UpdateLife();
    Popup->Show();
    social.Show();
}

void LosePopup::Update() {
    social.Update();
}

void LosePopup::ShowProfile() {
    social.ShowProfile();
}

void LosePopup::FacebookLoginButtonOnClick() {
    SocialArea::FacebookLoginButtonOnClick();
}

void LosePopup::UpdateLife() {
    const int lives = GameManager::Instance()->LifeCount();
    // With 3 lives, hearts 0 to 2 are on and 3 and 4 are off; five or more lives light the whole
    // row.
    for (std::size_t i = 0; i < Lives.size(); ++i) {
        Lives[i]->SetActive(static_cast<int>(i) < lives);
    }
    unlimitedLifeText->SetActive(livesUnlimited());
    lostLifeText->SetActive(!livesUnlimited());
}

void LosePopup::ReplayButtonOnClick() {
    PlayButtonClick();
    if (IsClosing()) {
        return;
    }
    // Returning before BeginClosing leaves this dialog open and its button live, so the player can
    // try again once a life is there.
    if (!GameManager::Instance()->CanStartLevel()) {
        UIPopupManager::Instance()->CreatePopup(ResourcePrefab::ResourcesAskForLifePopup,
                                                "popup_lose");
        return;
    }
    // Marked as closing before the scene load, so that a second tap stops at the check above and
    // does not load the scene twice.
    BeginClosing();
    Popup->RemoveFromGameManager();
    Transition::LoadScene(ResourcePrefab::ScenePlay);
}

void LosePopup::CloseButtonOnClick() {
    PlayButtonClick();
    HideOnce();
}

namespace {

using namespace DialogKit;

GameObject* buildLosePopup(Transform* parent) {
    GameObject* root = GameObject::Create("Lose Popup", parent);
    auto* popup = root->AddComponent<LosePopup>();
    PopupManager* manager = Frame(root, *popup, PopupObjectType::LosePopup, {620, 760});
    Transform* panel = &manager->transform();
    popup->levelText = Ribbon(panel, "Level", 520, {0, 380});
    CloseButton(panel, {288, 350}, [popup] { popup->CloseButtonOnClick(); });
    Label("Title", panel, "Level Failed", 48, {520, 70}, {0, 250}, kDarkBrown);
    Inset(panel, {540, 130}, {0, 120});
    for (std::size_t i = 0; i < popup->Lives.size(); ++i) {
        const Vec2 slot{-200.0f + 100.0f * static_cast<float>(i), 120};
        // The faint heart lies beneath at the same slot and is never switched off, so a lost life
        // shows as an empty place. Slots run from x = -200 to 200 in steps of 100.
        Icon("UI/Heart", panel, 84, slot)->color = Color::Black().withAlpha(0.18f);
        popup->Lives[i] = &Icon("UI/Heart", panel, 84, slot)->gameObject();
    }
    // Both labels occupy the same spot; UpdateLife keeps one of them hidden.
    popup->lostLifeText =
        &Label("Lost Life", panel, "You lost a life.", 36, {520, 60}, {0, 10})->gameObject();
    popup->unlimitedLifeText =
        &Label("Unlimited Lives", panel, "Unlimited lives: no life lost!", 36, {520, 60}, {0, 10})
             ->gameObject();
    Label("Encourage", panel, "So close! Give it another go?", 32, {520, 60}, {0, -70});
    TextButton("Replay Button", panel, "Try Again", ButtonColor::Green, {340, 110}, {0, -260},
               [popup] { popup->ReplayButtonOnClick(); });
    popup->social = SocialArea::AddBelow(panel, [popup] { popup->FacebookLoginButtonOnClick(); });
    return root;
}

const TemplateRegistration kLosePopup{ResourcePrefab::ResourceLosePopup, buildLosePopup};

}  // namespace

}  // namespace orchard
