/*
 * Runs the pause dialog: two switches, Replay, Map, Rate Us and close. The switch state lives in
 * the game manager's SoundOn and MusicOn; a tap flips it there, saves it, refreshes the sound
 * service and redraws the faces from it. Replay and Map both end in leaveFor, which ends the play
 * once and goes through Transition to the next scene. buildSettingPopup assembles the objects, and
 * the registration ties that builder to the dialog's resource name.
 */
#include "meta/settings/SettingPopup.h"

#include <string>

#include "board/Board.h"
#include "meta/popups/DialogKit.h"
#include "meta/popups/PopupManager.h"
#include "meta/popups/UIPopupManager.h"
#include "meta/scenes/Transition.h"
#include "meta/sound/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/TemplateRegistration.h"
#include "platform/render/RectTransform.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIText.h"
#include "state/GameManager.h"
#include "state/ResourcePrefab.h"

namespace orchard {

namespace {

// Stores a switch as 1 (on) or 0 (off) and lets the players follow it.
void storeSwitch(const char* key, bool on) {
    Prefs::SetInt(key, on ? 1 : 0);
    Prefs::Save();
    // The sound service reads the game manager's flags, not the preferences, so the flag must be
    // flipped before this call. Without a service the setting is still saved.
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->refresh();
    }
}

// When both faces exist, exactly one is set active; a missing face is skipped.
void showFace(const Ref<UIButton>& on, const Ref<UIButton>& off, bool isOn) {
    if (on) {
        on->gameObject().SetActive(isOn);
    }
    if (off) {
        off->gameObject().SetActive(!isOn);
    }
}

}  // namespace

void SettingPopup::Show() {
    // Picks the faces before the dialog appears, since the builder does not choose between them.
    showFaces();
    if (Popup) {
        Popup->Show();
    }
}

void SettingPopup::SoundButtonOnClick() {
    // Both faces of the switch call this. The flag goes by reference, so flipSwitch changes the
    // game manager's own value.
    flipSwitch(GameManager::Instance()->SoundOn, ResourcePrefab::PrefsSoundOn);
}

void SettingPopup::MusicButtonOnClick() {
    flipSwitch(GameManager::Instance()->MusicOn, ResourcePrefab::PrefsMusicOn);
}

void SettingPopup::RateButtonOnClick() {
    PlayButtonClick();
    // This dialog is not hidden here, so the rating opens while the pause menu stays.
    UIPopupManager::Instance()->CreatePopup(ResourcePrefab::ResourceRateAutoPopup);
}

void SettingPopup::HomeButtonOnClick() {
    PlayButtonClick();
    // The life taken as the level started stays taken.
    leaveFor(ResourcePrefab::SceneMap);
}

void SettingPopup::ReplayButtonOnClick() {
    PlayButtonClick();
    GameManager& game = *GameManager::Instance();
    // Checked before leaveFor, so a refusal neither ends the play nor starts closing the dialog,
    // and Replay can be pressed again.
    if (!game.CanStartLevel()) {
        UIPopupManager::Instance()->CreatePopup(ResourcePrefab::ResourcesAskForLifePopup,
                                                "setting");
        return;
    }
    // The new play takes its own life and places the chosen begin boosters
    // again.
    leaveFor(ResourcePrefab::ScenePlay);
}

void SettingPopup::CloseButtonOnClick() {
    PlayButtonClick();
    if (Popup) {
        Popup->Hide();
    }
}

void SettingPopup::flipSwitch(bool& on, const char* key) {
    PlayButtonClick();
    on = !on;
    storeSwitch(key, on);
    showFaces();
}

void SettingPopup::showFaces() {
    const GameManager& game = *GameManager::Instance();
    showFace(SoundButton, SoundOffButton, game.SoundOn);
    showFace(MusicButton, MusicOffButton, game.MusicOn);
}

void SettingPopup::leaveFor(const char* scene) {
    // Two taps that land in one frame leave once.
    if (!BeginClosing()) {
        return;
    }
    // Reported here rather than on the first press: a Replay that had to
    // ask for lives first is still the one end of this play.
    if (Board* board = Board::Instance) {
        board->gameOver();
    }
    // Popup->Hide is not called on this path; the dialog is unregistered before the scene changes.
    if (Popup) {
        Popup->RemoveFromGameManager();
    }
    Transition::LoadScene(scene);
}

namespace {

using namespace DialogKit;

// A switch's badge and name, on the left of its faces.
void settingRow(Transform* panel, const char* text, const char* badge, float y) {
    Icon(badge, panel, 70, {-205, y});
    Label(std::string(text) + " Label", panel, text, 40, {190, 60}, {-60, y})->alignment =
        TextAlignment::Left;
}

GameObject* buildSettingPopup(Transform* parent) {
    GameObject* root = GameObject::Create("Setting Popup", parent);
    root->AddComponent<RectTransform>()->Stretch();
    auto* popup = root->AddComponent<SettingPopup>();
    PopupManager* manager = Frame(root, *popup, PopupObjectType::SettingPopup, {580, 770});
    Transform* p = &manager->transform();
    Ribbon(p, "Paused", 480, {0, 385});
    CloseButton(p, {262, 353}, [popup] { popup->CloseButtonOnClick(); });
    settingRow(p, "Sound", "Settings/Sound", 235);
    // The on and off faces share one position and one handler; showFaces decides which of the two
    // is active.
    popup->SoundButton =
        SwitchFace("Sound Button", p, true, {130, 235}, [popup] { popup->SoundButtonOnClick(); });
    popup->SoundOffButton = SwitchFace("Sound Off Button", p, false, {130, 235},
                                       [popup] { popup->SoundButtonOnClick(); });
    settingRow(p, "Music", "Settings/Music", 145);
    popup->MusicButton =
        SwitchFace("Music Button", p, true, {130, 145}, [popup] { popup->MusicButtonOnClick(); });
    popup->MusicOffButton = SwitchFace("Music Off Button", p, false, {130, 145},
                                       [popup] { popup->MusicButtonOnClick(); });
    // The three buttons step down by 130 and are 100 high, which leaves gaps of 30.
    TextButton("Replay Button", p, "Replay", ButtonColor::Orange, {380, 100}, {0, 15},
               [popup] { popup->ReplayButtonOnClick(); });
    TextButton("Home Button", p, "Map", ButtonColor::Blue, {380, 100}, {0, -115},
               [popup] { popup->HomeButtonOnClick(); });
    TextButton("Rate Button", p, "Rate Us", ButtonColor::Green, {380, 100}, {0, -245},
               [popup] { popup->RateButtonOnClick(); });
    return root;
}

const TemplateRegistration kSettingPopup{ResourcePrefab::ResourceSetingPopup, buildSettingPopup};

}  // namespace

}  // namespace orchard
