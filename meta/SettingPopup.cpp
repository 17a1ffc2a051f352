/*
 * Builds the pause dialog and answers its switches and buttons. The game manager's flags hold the
 * sound and music settings: Show copies them to the switches, and a flipped switch writes its
 * flag, stores it in the preferences and has the sound service apply it. The close button slides
 * the panel out, while the map and replay buttons take the dialog out of the registry and load a
 * scene.
 */
#include "meta/SettingPopup.h"

#include "meta/DialogKit.h"
#include "meta/PopupManager.h"
#include "meta/SoundManager.h"
#include "meta/Transition.h"
#include "meta/UIPopupManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/TemplateRegistration.h"
#include "platform/render/RectTransform.h"
#include "platform/render/UIImage.h"
#include "platform/render/UIText.h"
#include "platform/render/UIToggle.h"
#include "state/GameManager.h"
#include "state/ResourcePrefab.h"

namespace orchard {

namespace {

using namespace DialogKit;

// The caller must set the game manager's flag first, since refresh reads that flag and not the
// stored number.
void storeSwitch(const char* key, bool on) {
    Prefs::SetInt(key, on ? 1 : 0);
    Prefs::Save();
    SoundManager::Instance()->refresh();
}

void settingRow(Transform* panel, const char* text, float y) {
    Label(std::string(text) + " Label", panel, text, 40, {240, 60}, {-110, y})->alignment =
        TextAlignment::Left;
}

GameObject* buildSettingPopup(Transform* parent) {
    GameObject* root = GameObject::Create("Setting Popup", parent);
    root->AddComponent<RectTransform>()->Stretch();
    auto* popup = root->AddComponent<SettingPopup>();
    GameObject* background = &Dim(&root->transform())->gameObject();
    UIImage* panel = Panel(&root->transform(), {580, 640});
    Transform* p = &panel->transform();
    Ribbon(p, "Paused", 480, {0, 320});
    CloseButton(p, {262, 288}, [popup] { popup->CloseButtonOnClick(); });
    settingRow(p, "Sound", 170);
    popup->SoundButton = Switch("Sound Button", p, {150, 170});
    popup->SoundButton->onValueChanged = [popup](bool on) { popup->SoundButtonOnClick(on); };
    settingRow(p, "Music", 80);
    popup->MusicButton = Switch("Music Button", p, {150, 80});
    popup->MusicButton->onValueChanged = [popup](bool on) { popup->MusicButtonOnClick(on); };
    TextButton("Replay Button", p, "Replay", ButtonColor::Orange, {380, 100}, {0, -60},
               [popup] { popup->ReplayButtonOnClick(); });
    TextButton("Home Button", p, "Map", ButtonColor::Blue, {380, 100}, {0, -190},
               [popup] { popup->HomeButtonOnClick(); });
    // The manager sits on the panel, the part that slides, and is told of the root and the dimmed
    // background separately.
    auto* manager = panel->gameObject().AddComponent<PopupManager>();
    manager->Type = PopupManager::PopupType::DestroyPopup;
    manager->ObjectType = PopupObjectType::SettingPopup;
    manager->Direction = PopupManager::MoveDirection::TopToBottom;
    manager->Background = background;
    manager->Popup = root;
    popup->Popup = manager;
    return root;
}

const TemplateRegistration kSettingPopup{"Setting Popup", buildSettingPopup};

}  // namespace

void SettingPopup::Show() {
    // The switches may be out of date from an earlier showing, so they are set from the flags each
    // time.
    const GameManager& game = GameManager::Instance();
    if (SoundButton) {
        SoundButton->setIsOn(game.SoundOn, false);
    }
    if (MusicButton) {
        MusicButton->setIsOn(game.MusicOn, false);
    }
    if (Popup) {
        Popup->Show();
    }
}

void SettingPopup::SoundButtonOnClick(bool on) {
    // The click is asked for while the old setting still holds. Switching on is therefore silent,
    // and switching off starts a click that refresh then mutes.
    SoundManager::Instance()->playButtonClick();
    GameManager::Instance().SoundOn = on;
    storeSwitch(ResourcePrefab::PrefsSoundOn, on);
}

void SettingPopup::MusicButtonOnClick(bool on) {
    // Whether this click is heard depends on the sound setting, not on the music one.
    SoundManager::Instance()->playButtonClick();
    GameManager::Instance().MusicOn = on;
    storeSwitch(ResourcePrefab::PrefsMusicOn, on);
}

void SettingPopup::HomeButtonOnClick() {
    SoundManager::Instance()->playButtonClick();
    if (Popup) {
        // Hide is not used here, because the scene change takes the dialog away without a
        // slide-out.
        Popup->RemoveFromGameManager();
    }
    // The life taken as the level started stays taken.
    Transition::LoadScene("Map Scene");
}

void SettingPopup::ReplayButtonOnClick() {
    SoundManager::Instance()->playButtonClick();
    // With 0 lives the level is not restarted: the dialog asking for lives opens instead, and this
    // one stays up and registered behind it.
    if (GameManager::Instance().LifeCount() <= 0) {
        if (UIPopupManager* popups = UIPopupManager::Instance()) {
            if (GameObject* ask = popups->CreatePopup(ResourcePrefab::ResourcesAskForLifePopup)) {
                if (auto* dialog = ask->GetComponent<UIPopup>()) {
                    dialog->Show("setting");
                }
            }
        }
        return;
    }
    if (Popup) {
        Popup->RemoveFromGameManager();
    }
    Transition::LoadScene("Gameplay");
}

void SettingPopup::CloseButtonOnClick() {
    SoundManager::Instance()->playButtonClick();
    if (Popup) {
        // Unlike the two scene changes, this goes through the manager's slide-out and what follows
        // it.
        Popup->Hide();
    }
}

}  // namespace orchard
