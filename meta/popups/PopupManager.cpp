/*
 * Takes a dialog from its entrance to whatever follows its closing. Show enters it in the
 * GameManager's popup list and slides the panel in; OnShow then starts the timer of messages that
 * close themselves. Hide slides the panel out, and OnHide, run when the slide ends, uses Type to
 * choose between keeping, pooling or destroying the dialog and which screen or dialog comes next.
 * The popup list is shared by all dialogs and decides when the board pauses and resumes, so it
 * must be tested before an entry is added or removed.
 */
#include "meta/popups/PopupManager.h"

#include <algorithm>

#include "board/Board.h"
#include "meta/map/MapSceneManager.h"
#include "meta/popups/UIPopup.h"
#include "meta/popups/UIPopupManager.h"
#include "meta/scenes/Transition.h"
#include "meta/sound/SoundManager.h"
#include "meta/tutorial/TutorialController.h"
#include "platform/engine/Application.h"
#include "platform/engine/Easing.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/World.h"
#include "social/LoadManager.h"
#include "state/GameConfig.h"
#include "state/GameManager.h"
#include "state/ResourcePrefab.h"
#include "state/Utility.h"

namespace orchard {

namespace {

// How long the self-closing messages stay up once they have slid in.
constexpr float kWinMessageSeconds = 1.0f;
constexpr float kTargetMessageSeconds = 3.0f;
constexpr float kNoMatchesSeconds = 1.0f;

// Does nothing when the reference no longer yields an object.
void hideBackground(const Ref<GameObject>& background) {
    if (GameObject* object = background.get()) {
        object->SetActive(false);
    }
}

// Without a board, as on the map, there is no win dialog to open and nothing happens.
void showWinPopup() {
    if (Board::Instance) {
        Board::Instance->ShowWinPopup();
    }
}

}  // namespace

// Switches the dialog off at once, with no slide, no sound and no OnHide, so none of the closing
// steps run. The flag tells the next Show to switch both objects on again.
void PopupManager::Conceal() {
    m_concealed = true;
    if (GameObject* background = Background.get()) {
        background->SetActive(false);
    }
    gameObject().SetActive(false);
}

void PopupManager::Show() {
    // A dialog that shows takes its taps again.
    if (UIPopup* dialog = popupComponent()) {
        dialog->m_closing = false;
    }
    // The objects must be active again before the slide below starts.
    if (m_concealed) {
        m_concealed = false;
        gameObject().SetActive(true);
        if (GameObject* background = Background.get()) {
            background->SetActive(true);
        }
    }
    // Very tall and very wide screens get the panel at nine tenths: 1080 by 2400 is 0.45 and 1536
    // by 2048 is 0.75, so both shrink, while 1080 by 1920 is 0.5625 and does not. The cast avoids
    // integer division, and a height of zero counts as a tall screen.
    const float aspect =
        Screen::height() > 0 ? static_cast<float>(Screen::width()) / Screen::height() : 0.0f;
    if ((aspect <= 0.5f || aspect > 0.65f) && Direction == MoveDirection::TopToBottom) {
        transform().localScale = {0.9f, 0.9f};
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->playPopupIn();
    }
    // Tested before this dialog joins the list, so only the first of several stacked dialogs
    // pauses the board.
    if (Board::Instance && GameManager::Instance()->PopupObjects().empty()) {
        Board::Instance->pause();
    }
    AddToGameManager();
    // Closing the menu bar switches off its background but keeps its objects for another Show, so
    // the background has to come back here.
    if (Type == PopupType::MenuBarGroup) {
        if (GameObject* background = Background.get()) {
            background->SetActive(true);
        }
    }
    // A slide still under way, such as that of a Hide just begun, must stop first, or two tweens
    // would move the same panel.
    m_slide.Kill();
    switch (Direction) {
        // This one starts from wherever the panel stands, whereas the next case first places it
        // above the screen.
        case MoveDirection::RightToLeft:
            m_slide = tween::LocalMove(transform(), {-840, 50}, kSlideSeconds)
                          .SetEase(Ease::InBack)
                          .OnComplete([this] { OnShow(); });
            break;
        case MoveDirection::TopToBottom:
            transform().localPosition = {0, 2000};
            m_slide = tween::LocalMove(transform(), {0, 0}, kSlideSeconds)
                          .SetEase(Ease::OutBack)
                          .OnComplete([this] { OnShow(); });
            break;
        // With no slide there is no completion, so OnShow is not called and no closing timer
        // starts.
        case MoveDirection::None:
            break;
    }
}

// Runs once the slide in has ended, so the time a message stays up does not include its entrance:
// a target message is up for 3 seconds after arriving.
void PopupManager::OnShow() {
    switch (Type) {
        case PopupType::WinMessagePopup:
            Invoke([this] { Hide(); }, kWinMessageSeconds);
            break;
        case PopupType::TargetMessagePopup:
            Invoke([this] { Hide(); }, kTargetMessageSeconds);
            break;
        case PopupType::NoMatchesPopup:
            Invoke([this] { Hide(); }, kNoMatchesSeconds);
            break;
        default:
            break;
    }
}

// Starts the closing only. For a sliding panel the popup list entry and the objects stay until
// OnHide, so the dialog still counts as open while it moves away.
void PopupManager::Hide() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->playPopupOut();
    }
    m_slide.Kill();
    switch (Direction) {
        case MoveDirection::None:
            // With nothing to wait for, the closing steps run inside this call.
            OnHide();
            break;
        case MoveDirection::RightToLeft:
            m_slide = tween::LocalMove(transform(), {50, 50}, kSlideSeconds)
                          .SetEase(Ease::OutBack)
                          .OnComplete([this] { OnHide(); });
            break;
        case MoveDirection::TopToBottom:
            // The panel leaves through the bottom, at -2000, though it came from the top; Show
            // puts it back at 2000 before the next entrance.
            m_slide = tween::LocalMove(transform(), {0, -2000}, kSlideSeconds)
                          .SetEase(Ease::InBack)
                          .OnComplete([this] { OnHide(); });
            break;
    }
}

void PopupManager::OnHide() {
    // The entry of the closing dialog is still in the list here, so a size of 1 means that no
    // other dialog remains. Removing the entry before this test would break the count.
    if (Board::Instance && GameManager::Instance()->PopupObjects().size() == 1) {
        Board::Instance->resume();
    }
    switch (Type) {
        case PopupType::DestroyPopup:
        case PopupType::NoMatchesPopup:
            DestroyPopup();
            break;
        case PopupType::FirebaseSnapshotUiWarningPopup:
        case PopupType::WinMessagePopup:
            hideBackground(Background);
            break;
        // The objects are kept, as the menu bar is shown again later; only its veil and its list
        // entry go.
        case PopupType::MenuBarGroup:
            hideBackground(Background);
            RemoveFromGameManager();
            break;
        case PopupType::ConnectSuccessPopup:
            // The player has seen how the login ended.
            if (LoadManager* load = LoadManager::Instance()) {
                load->Status = LoadStatus::CompleteUiHandle;
            }
            Destroy();
            break;
        case PopupType::ConnectingStorePopup:
        case PopupType::PopupRealDestroy:
            Destroy();
            break;
        case PopupType::OutOfMovePopup:
            // The answer is read from the UIPopup on the root, so this must come before Destroy.
            if (const UIPopup* popup = popupComponent(); popup && popup->ShowLosePopup()) {
                openLosePopup();
            }
            Destroy();
            break;
        case PopupType::LosePopup:
        case PopupType::WinPopup:
            // Nothing is destroyed here: the entry leaves the list and the map scene is loaded.
            RemoveFromGameManager();
            Transition::LoadScene(ResourcePrefab::SceneMap);
            break;
        case PopupType::TargetMessagePopup:
            // The message is off the popup list before the tutorial starts.
            Destroy();
            if (TutorialController::Instance) {
                TutorialController::Instance->Show();
            }
            break;
        case PopupType::RatePopup:
            // Asked before Destroy, while the dialog's component can still be reached through the
            // root.
            if (UIPopup* popup = popupComponent(); popup && popup->TakeOpenStoreURL()) {
                Application::OpenURL(GameConfig::GoogleStoreURL());
            }
            Destroy();
            break;
        case PopupType::ContinueGamePopup:
            // Here the entry goes first, so the list no longer holds this dialog when the lose
            // dialog is created. The root goes last because the popup's answer is still needed.
            RemoveFromGameManager();
            if (const UIPopup* popup = popupComponent(); popup && popup->ShowLosePopup()) {
                openLosePopup();
            }
            Despawn();
            break;
        case PopupType::PopupBoosterUnlocked:
            showWinPopup();
            Destroy();
            break;
        case PopupType::PopupPiggyBank: {
            GameManager& game = *GameManager::Instance();
            // Each flag counts only in its own scene and is cleared before the next step opens, so
            // the follow-up happens once. A piggy bank opened in any other situation simply
            // closes.
            if (game.IsFirstTimeShowPiggyUnlocked && SceneManager::GetActiveScene() == "Gameplay") {
                game.IsFirstTimeShowPiggyUnlocked = false;
                showWinPopup();
            } else if (game.IsFirstTimeShowPiggyBankSystem &&
                       SceneManager::GetActiveScene() == ResourcePrefab::SceneMap) {
                // Shown by itself as the avatar reached the next level: that
                // level's dialog still opens.
                game.IsFirstTimeShowPiggyBankSystem = false;
                GameObject* map = Utility::FindMapSceneManager();
                if (auto* controller = map ? map->GetComponent<MapSceneManager>() : nullptr) {
                    controller->PlayCurrentLevel();
                }
            }
            Destroy();
            break;
        }
    }
}

// Adds an entry without looking for an existing one, so each Show adds one.
void PopupManager::AddToGameManager() {
    GameManager::Instance()->PopupObjects().emplace_back(PopupObjectTypeName(ObjectType),
                                                         ObjectType, this);
}

// Matches by the kind of dialog, not by this object, and removes the first match only. Finding
// none is harmless, so it may be called for a dialog already taken off the list.
void PopupManager::RemoveFromGameManager() {
    std::vector<PopupObject>& objects = GameManager::Instance()->PopupObjects();
    const auto it = std::find_if(objects.begin(), objects.end(), [this](const PopupObject& entry) {
        return entry.Type() == ObjectType;
    });
    if (it != objects.end()) {
        objects.erase(it);
    }
}

// Returns a pooled root to its pool for reuse and destroys one that did not come from there. It
// leaves the popup list alone, so callers remove the entry first.
void PopupManager::Despawn() {
    GameObject* root = Popup.get();
    if (!root) {
        return;
    }
    if (ObjectPool::Current().IsSpawned(root)) {
        ObjectPool::Current().Despawn(root);
    } else {
        // Qualified because the member function of the same name would otherwise hide the
        // engine's.
        orchard::Destroy(root);
    }
}

// Destroys the root even if it came from the pool; DestroyPopup is the variant that respects the
// pool. The list entry goes even when the root is already gone.
void PopupManager::Destroy() {
    RemoveFromGameManager();
    if (GameObject* root = Popup.get()) {
        orchard::Destroy(root);
    }
}

void PopupManager::DestroyPopup() {
    RemoveFromGameManager();
    Despawn();
}

// The manager sits on the panel while the UIPopup is on the root, hence the way through Popup.
// Null when the root is gone or carries no such component, which callers check.
UIPopup* PopupManager::popupComponent() const {
    GameObject* root = Popup.get();
    return root ? root->GetComponent<UIPopup>() : nullptr;
}

void PopupManager::openLosePopup() const {
    UIPopupManager::Instance()->CreatePopup(ResourcePrefab::ResourceLosePopup);
}

}  // namespace orchard
