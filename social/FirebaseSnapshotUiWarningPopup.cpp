/*
 * Shows the figures of two differing saves side by side and carries out the player's choice
 * between them. Show fills the labels from the game and from its cloud snapshot. Either button
 * goes through closeForChoice, which lets the choice through only while the LoadManager's status
 * still waits for it. Both choices then allow uploads, move that status on and resume the login
 * sequence at the friends' documents; they differ in which record is put in place first.
 */
#include "social/FirebaseSnapshotUiWarningPopup.h"

#include <algorithm>

#include "meta/map/MapSceneManager.h"
#include "meta/popups/DialogKit.h"
#include "meta/popups/PopupManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateRegistration.h"
#include "platform/render/UIText.h"
#include "social/FirebaseWrapper.h"
#include "social/LoadManager.h"
#include "state/GameConfig.h"
#include "state/GameManager.h"
#include "state/ResourcePrefab.h"
#include "state/Utility.h"

namespace orchard {

namespace {

// A whole number of the cloud document, 0 when it has none.
int documentNumber(const nlohmann::json& document, const char* key) {
    // The lookup below needs an object. A missing key, or a value such as "12" or 3.5, also gives
    // 0, so the dialog then shows Level 1 and 0 coins.
    if (!document.is_object()) {
        return 0;
    }
    const auto it = document.find(key);
    return it != document.end() && it->is_number_integer() ? it->get<int>() : 0;
}

void setText(const Ref<UIText>& text, const std::string& value) {
    if (UIText* label = text.get()) {
        label->text = value;
    }
}

}  // namespace

std::string FirebaseSnapshotUiWarningPopup::LevelText(int openLevel) {
    // The next level is one past those passed: 4 gives "Level 5". A negative count is taken as 0,
    // and a player who has passed the last level stays at MaxLevel.
    return "Level " + std::to_string(std::min(std::max(openLevel, 0) + 1, GameConfig::MaxLevel));
}

void FirebaseSnapshotUiWarningPopup::Show() {
    GameManager& game = *GameManager::Instance();
    const nlohmann::json& cloud = game.SnapShot().value;
    setText(localLevelText, LevelText(game.OpenLevel()));
    setText(localCoinText, std::to_string(game.Coin()));
    setText(cloudLevelText, LevelText(documentNumber(cloud, GameManager::StringOpenLevel)));
    setText(cloudCoinText, std::to_string(documentNumber(cloud, GameManager::StringCoin)));
    Popup->Show();
}

bool FirebaseSnapshotUiWarningPopup::stillAsked() const {
    const LoadManager* load = LoadManager::Instance();
    return load && load->Status == LoadStatus::ShowFirebaseSnapshotUiWarning;
}

bool FirebaseSnapshotUiWarningPopup::closeForChoice() {
    PlayButtonClick();
    if (!BeginClosing()) {
        return false;
    }
    // Hidden before the status is checked, so a dialog whose login has ended still goes away,
    // though its choice changes nothing.
    Popup->Hide();
    return stillAsked();
}

void FirebaseSnapshotUiWarningPopup::LoadFromCloudButtonOnClick() {
    if (!closeForChoice()) {
        return;
    }
    GameManager::Instance()->LoadFromDatabase();
    GameObject* map = Utility::FindMapSceneManager();
    if (auto* controller = map ? map->GetComponent<MapSceneManager>() : nullptr) {
        controller->HandleLevelUi();
    }
    LoadManager& load = *LoadManager::Instance();
    load.Status = LoadStatus::LoadLocalDatabaseComplete;
    // Comes after the cloud record has been taken over: when a save was held back during the
    // login, AllowUploads sends the game's current record, and called earlier it could put this
    // device's old progress over the cloud's.
    FirebaseWrapper::AllowUploads();
    load.LoadFriendFirebaseSnapshot();
}

void FirebaseSnapshotUiWarningPopup::LoadFromLocalButtonOnClick() {
    if (!closeForChoice()) {
        return;
    }
    LoadManager::Instance()->StartRoutine(saveLocalThenLoadFriends());
}

Routine FirebaseSnapshotUiWarningPopup::saveLocalThenLoadFriends() {
    // Must come first: while uploads are barred, SaveDocument only notes that one was wanted, and
    // SaveToDatabaseToEnd would end with nothing sent.
    FirebaseWrapper::AllowUploads();
    co_await FirebaseWrapper::SaveToDatabaseToEnd();
    LoadManager* load = LoadManager::Instance();
    // The player may have logged out during the upload, and friends must not be loaded for an
    // ended login. A failed upload does not stop the sequence.
    if (!load || load->Status != LoadStatus::ShowFirebaseSnapshotUiWarning) {
        co_return;
    }
    load->Status = LoadStatus::SaveCloudDatabaseComplete;
    load->LoadFriendFirebaseSnapshot();
}

namespace {

using namespace DialogKit;

// One copy's column: its name, the level it reached, its coins and the
// button that keeps it.
void copyColumn(Transform* panel, const char* title, float x, Ref<UIText>& level, Ref<UIText>& coin,
                const char* buttonName, std::function<void()> onClick) {
    // The parts are placed relative to x: for x = -150 the coin icon stands at -210 and the amount
    // at -125.
    Inset(panel, {250, 250}, {x, -10});
    Label(std::string(title) + " Title", panel, title, 32, {240, 44}, {x, 85}, kDarkBrown);
    level = Label(std::string(title) + " Level", panel, "", 36, {240, 48}, {x, 25});
    Icon("UI/Coin", panel, 48, {x - 60, -45});
    coin = Label(std::string(title) + " Coins", panel, "", 34, {150, 48}, {x + 25, -45});
    TextButton(buttonName, panel, "Keep", ButtonColor::Green, {220, 90}, {x, -200},
               std::move(onClick));
}

GameObject* buildFirebaseSnapshotUiWarningPopup(Transform* parent) {
    GameObject* root = GameObject::Create("Firebase Snapshot Ui Warning Popup", parent);
    auto* popup = root->AddComponent<FirebaseSnapshotUiWarningPopup>();
    PopupManager* manager =
        Frame(root, *popup, PopupObjectType::FirebaseSnapshotUiWarningPopup, {620, 660});
    Transform* panel = &manager->transform();
    Ribbon(panel, "Two Saves Found", 580, {0, 330});
    Label("Message", panel, "Which progress do you\nwant to keep?", 34, {540, 100}, {0, 220},
          kDarkBrown);
    copyColumn(panel, "This Device", -150, popup->localLevelText, popup->localCoinText,
               "Load From Local Button", [popup] { popup->LoadFromLocalButtonOnClick(); });
    copyColumn(panel, "Cloud", 150, popup->cloudLevelText, popup->cloudCoinText,
               "Load From Cloud Button", [popup] { popup->LoadFromCloudButtonOnClick(); });
    Label("Note", panel, "The other one is replaced.", 26, {540, 40}, {0, -275});
    return root;
}

const TemplateRegistration kFirebaseSnapshotUiWarningPopup{
    ResourcePrefab::ResourceFirebaseSnapshotUiWarningPopup, buildFirebaseSnapshotUiWarningPopup};

}  // namespace

}  // namespace orchard
