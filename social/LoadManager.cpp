/*
 * Drives the login as a chain of events. The handlers along it accept an event only in the status
 * the step before left, move the status on and start the next request, from the player's info and
 * picture through app requests and friends to the cloud sign-in and the player's document. A
 * duplicate or late event is thereby dropped. Once the two copies are settled, here or by the
 * warning dialog, one routine reads the friends' documents and finishes. Another bounds the time
 * spent waiting and ends an overlong login as an error.
 */
#include "social/LoadManager.h"

#include <string>
#include <vector>

#include "meta/map/MapSceneManager.h"
#include "meta/popups/PopupManager.h"
#include "meta/popups/UIPopupManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Dispatcher.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/services/SocialNetwork.h"
#include "social/EventManager.h"
#include "social/FacebookWrapper.h"
#include "social/FirebaseWrapper.h"
#include "state/GameManager.h"
#include "state/LoginConflictRule.h"
#include "state/ResourcePrefab.h"
#include "state/Utility.h"

namespace orchard {

namespace {

PopupManager* registeredPopup(PopupObjectType type) {
    GameManager* game = GameManager::Instance();
    const PopupObject* entry = game ? game->GetPopupObject(type) : nullptr;
    return entry ? entry->Popup() : nullptr;
}

bool isRegistered(PopupObjectType type) {
    return registeredPopup(type) != nullptr;
}

void createPopup(const char* path) {
    if (UIPopupManager* popups = UIPopupManager::Instance()) {
        popups->CreatePopup(path);
    }
}

// The statuses in which the sequence waits on a service's answer.
bool waitsOnService(LoadStatus status) {
    // ShowFirebaseSnapshotUiWarning is not among them: there the sequence waits on the player, and
    // boundTheWait does not count that time.
    switch (status) {
        case LoadStatus::FacebookIsLoggedIn:
        case LoadStatus::LoadFacebookInfoComplete:
        case LoadStatus::LoadFacebookProfileComplete:
        case LoadStatus::LoadFacebookAppRequestComplete:
        case LoadStatus::LoadFacebookFriendComplete:
        case LoadStatus::FirebaseIsLoggedIn:
        case LoadStatus::LoadFirebaseSnapShotComplete:
        case LoadStatus::LoadFirebaseFriendSnapshotComplete:
        case LoadStatus::LoadLocalDatabaseComplete:
        case LoadStatus::SaveCloudDatabaseComplete:
            return true;
        default:
            return false;
    }
}

}  // namespace

void LoadManager::Awake() {
    using E = EventManager;
    E::StartListening(E::EventFacebookIsNotLoggedIn, *this,
                      &LoadManager::OnEventFacebookIsNotLoggedIn);
    E::StartListening(E::EventFacebookIsLoggedIn, *this, &LoadManager::OnEventFacebookIsLoggedIn);
    E::StartListening(E::EventLoadFacebookInfoComplete, *this,
                      &LoadManager::OnEventLoadFacebookInfoComplete);
    E::StartListening(E::EventLoadFacebookProfileComplete, *this,
                      &LoadManager::OnEventLoadFacebookProfileComplete);
    E::StartListening(E::EventLoadFacebookAppRequestComplete, *this,
                      &LoadManager::OnEventLoadFacebookAppRequestComplete);
    E::StartListening(E::EventLoadFacebookFriendComplete, *this,
                      &LoadManager::OnEventLoadFacebookFriendComplete);
    E::StartListening(E::EventFirebaseIsLoggedIn, *this, &LoadManager::OnEventFirebaseIsLoggedIn);
    E::StartListening(E::EventLoadFirebaseSnapshotComplete, *this,
                      &LoadManager::OnEventLoadFirebaseSnapshotComplete);
    E::StartListening(E::EventFecebookLoginError, *this, &LoadManager::OnEventFacebookLoginError);
    E::StartListening(E::EventFacebookIsLoggedOut, *this, &LoadManager::OnEventFacebookIsLoggedOut);
    // The cloud wrapper holds the game manager's upload hook from now on.
    FirebaseWrapper::Instance();
}

void LoadManager::Init() {
    if (Status == LoadStatus::Initial && SocialNetwork::Current().IsInitialized()) {
        // A new run over a network that is ready already: it would not say
        // again whether a user is logged in, so the answer is made here (on
        // the next frame, as the network's would come).
        Dispatcher::Current().Enqueue([] { FacebookWrapper::OnInitComplete(); });
        return;
    }
    FacebookWrapper::Init();
}

bool LoadManager::onLoadScene() {
    GameManager* game = GameManager::Instance();
    return game && game->ActiveSceneName() == ResourcePrefab::SceneLoad;
}

void LoadManager::OnEventFacebookIsNotLoggedIn() {
    Status = LoadStatus::FacebookIsNotLoggedIn;
}

void LoadManager::OnEventFacebookIsLoggedIn() {
    // Once more while a sequence runs (the network ready twice): that one
    // goes on.
    if (waitsOnService(Status) || Status == LoadStatus::ShowFirebaseSnapshotUiWarning ||
        Status == LoadStatus::Complete) {
        return;
    }
    stopSequence();
    // Set before the routine and the request start: boundTheWait ends itself in a status that
    // waits on nothing, and the handler of the info event drops it in any status but this one.
    Status = LoadStatus::FacebookIsLoggedIn;
    // Off the load scene the connecting dialog bounds the wait; this bound,
    // a moment later, stands in when the dialog went with its scene.
    const auto limit = static_cast<float>(GameManager::Instance()->ConnectFacebookTime());
    if (onLoadScene()) {
        m_bound = StartRoutine(boundTheWait(limit));
    } else {
        ShowConnectingFacebookPopup();
        m_bound = StartRoutine(boundTheWait(limit + kBackstopSeconds));
    }
    FacebookWrapper::GetPlayerInfo();
}

void LoadManager::OnEventLoadFacebookInfoComplete() {
    if (Status != LoadStatus::FacebookIsLoggedIn) {
        return;
    }
    Status = LoadStatus::LoadFacebookInfoComplete;
    FacebookWrapper::GetPlayerPicture();
}

void LoadManager::OnEventLoadFacebookProfileComplete() {
    if (Status != LoadStatus::LoadFacebookInfoComplete) {
        return;
    }
    Status = LoadStatus::LoadFacebookProfileComplete;
    FacebookWrapper::GetAppRequest(true);
}

void LoadManager::OnEventLoadFacebookAppRequestComplete() {
    if (Status != LoadStatus::LoadFacebookProfileComplete) {
        return;
    }
    Status = LoadStatus::LoadFacebookAppRequestComplete;
    FacebookWrapper::GetMyFriend();
}

void LoadManager::OnEventLoadFacebookFriendComplete() {
    if (Status != LoadStatus::LoadFacebookAppRequestComplete) {
        return;
    }
    Status = LoadStatus::LoadFacebookFriendComplete;
    // Signing in also bars uploads, so saves made from here on are held back until AllowUploads is
    // called.
    FirebaseWrapper::SignInWithFacebookCredential();
}

void LoadManager::OnEventFirebaseIsLoggedIn() {
    if (Status != LoadStatus::LoadFacebookFriendComplete) {
        return;
    }
    Status = LoadStatus::FirebaseIsLoggedIn;
    FirebaseWrapper::LoadFromDatabase();
}

void LoadManager::OnEventLoadFirebaseSnapshotComplete() {
    if (Status != LoadStatus::FirebaseIsLoggedIn) {
        return;
    }
    Status = LoadStatus::LoadFirebaseSnapShotComplete;
    GameManager& game = *GameManager::Instance();
    using Decision = LoginConflictRule::Decision;
    const Decision decision =
        LoginConflictRule::Decide(game.SnapShot(), game.HasLocalData(), game.SessionID());
    switch (decision) {
        case Decision::AskPlayer:
            // The sequence rests here. The dialog's buttons carry it on by calling
            // LoadFriendFirebaseSnapshot themselves, so this branch must return rather than reach
            // that call below.
            Status = LoadStatus::ShowFirebaseSnapshotUiWarning;
            ShowFirebaseSnapshotUiWarningPopup();
            return;
        case Decision::TakeCloud: {
            game.SnapshotToGameManager();
            game.SaveUserDataLocal();
            GameObject* map = Utility::FindMapSceneManager();
            if (auto* controller = map ? map->GetComponent<MapSceneManager>() : nullptr) {
                controller->HandleLevelUi();
            }
            // Only after the cloud's progress is in the game: a held-back save goes up as the
            // current record, which would otherwise still be this device's.
            FirebaseWrapper::AllowUploads();
            break;
        }
        case Decision::UploadLocal:
            // The order matters: before AllowUploads, SaveToDatabase would only be noted as held
            // back. The sequence does not wait for this upload.
            FirebaseWrapper::AllowUploads();
            FirebaseWrapper::SaveToDatabase();
            break;
        case Decision::InSync:
            // The copies agree, so nothing is sent unless a save was held back during the login.
            FirebaseWrapper::AllowUploads();
            break;
        case Decision::KeepBoth:
            // An absent document leaves nothing to overwrite, so the login goes on; with any other
            // status it ends here, with uploads still barred.
            if (game.SnapShot().status != CloudSnapshot::Status::Absent) {
                // Nothing may go up over a copy that could not be read.
                Log::Warning(
                    "[LOAD MANAGER] The cloud copy of the progress could not be read; the login "
                    "ends and this device's progress stays as it is");
                OnEventFacebookLoginError();
                return;
            }
            FirebaseWrapper::AllowUploads();
            break;
    }
    LoadFriendFirebaseSnapshot();
}

void LoadManager::OnEventFacebookLoginError() {
    stopSequence();
    if (onLoadScene()) {
        // boundTheWait sets TimedOut just before it calls this, and that more exact notice must
        // not be replaced by Failed.
        if (m_notice == LoginNotice::None) {
            m_notice = LoginNotice::Failed;
        }
    } else {
        ShowConnectionFailedPopup();
    }
    FacebookWrapper::LogOut();
    // Set after LogOut, so that this status stands even if that call raises the logged-out event,
    // whose handler sets FacebookIsNotLoggedIn.
    Status = LoadStatus::FacebookLogInError;
}

void LoadManager::OnEventFacebookIsLoggedOut() {
    stopSequence();
    // Drops the waiting upload and makes this login's sign-in and player document answers stale,
    // so that they cannot act on the next login.
    FirebaseWrapper::SignOut();
    Status = LoadStatus::FacebookIsNotLoggedIn;
}

void LoadManager::stopSequence() {
    // m_failurePopup is not stopped here: its message comes after the sequence has ended, and a
    // logout that follows the error would otherwise cut it off.
    m_friends.stop();
    m_bound.stop();
}

void LoadManager::LoadFriendFirebaseSnapshot() {
    // A run still going is replaced, so two never move the status side by side.
    m_friends.stop();
    m_friends = StartRoutine(loadFriendFirebaseSnapshot());
}

Routine LoadManager::loadFriendFirebaseSnapshot() {
    // Copied first, since the list of friends may change while the loop is suspended, which could
    // leave an iterator over it dangling.
    std::vector<std::string> ids;
    for (const Friend& f : GameManager::Instance()->MyFriends()) {
        ids.push_back(f.FacebookId());
    }
    for (const std::string& id : ids) {
        // One read at a time; a friend whose read fails keeps the info they had, and the loop goes
        // on.
        co_await FirebaseWrapper::LoadFriendInfoFromDatabase(id);
    }
    Status = LoadStatus::LoadFirebaseFriendSnapshotComplete;
    Status = LoadStatus::Complete;
    m_bound.stop();
    co_await wait::seconds(1.0f);
    if (PopupManager* connecting = registeredPopup(PopupObjectType::ConnectingFacebookPopup)) {
        connecting->Hide();
    }
    // The warning dialog only hid itself when the player chose, so its registration and its object
    // are cleared away here.
    if (PopupManager* warning = registeredPopup(PopupObjectType::FirebaseSnapshotUiWarningPopup)) {
        warning->RemoveFromGameManager();
        warning->Despawn();
    }
    if (!onLoadScene()) {
        // Off the load scene the status stays Complete, which makes OnEventFacebookIsLoggedIn
        // ignore further login events until a logout or an error.
        StartShowConnectSuccessPopup();
        co_return;
    }
    co_await wait::seconds(1.0f);
    Status = LoadStatus::CompleteUiHandle;
}

void LoadManager::ShowConnectingFacebookPopup() {
    createPopup(ResourcePrefab::ResrouceConnectingFacebookPopup);
}

void LoadManager::ShowConnectSuccessPopup() {
    createPopup(ResourcePrefab::ResourceConnectSuccessPopup);
}

void LoadManager::ShowFirebaseSnapshotUiWarningPopup() {
    createPopup(ResourcePrefab::ResourceFirebaseSnapshotUiWarningPopup);
}

void LoadManager::StartShowConnectSuccessPopup() {
    StartRoutine(startShowConnectSuccessPopup());
}

Routine LoadManager::startShowConnectSuccessPopup() {
    // The connecting dialog was told to hide but may still be registered; waiting for it keeps the
    // two from overlapping. With none registered the condition holds from the start.
    co_await wait::until([] { return !isRegistered(PopupObjectType::ConnectingFacebookPopup); });
    ShowConnectSuccessPopup();
}

void LoadManager::ShowConnectionFailedPopup() {
    // A second failure while the first is still waiting to be shown adds no second dialog.
    if (m_failurePopup.isRunning()) {
        return;
    }
    m_failurePopup = StartRoutine(showConnectionFailedPopup());
}

Routine LoadManager::showConnectionFailedPopup() {
    if (PopupManager* connecting = registeredPopup(PopupObjectType::ConnectingFacebookPopup)) {
        connecting->Hide();
    }
    co_await wait::until([] { return !isRegistered(PopupObjectType::ConnectingFacebookPopup); });
    co_await wait::seconds(0.5f);
    createPopup(ResourcePrefab::ResourceConnectionFailedPopup);
}

Routine LoadManager::boundTheWait(float seconds) {
    float waited = 0;
    while (true) {
        co_await wait::frame{};
        // A status that waits on neither a service nor the player means the sequence has ended,
        // and the bound ends with it.
        if (!waitsOnService(Status) && Status != LoadStatus::ShowFirebaseSnapshotUiWarning) {
            co_return;
        }
        // Only time spent on a service counts. With a limit of 30 s and 20 used, a player who
        // ponders the warning for five minutes still leaves 10 s for the friends' documents.
        if (waitsOnService(Status)) {
            waited += Time::deltaTime();
        }
        if (waited > seconds) {
            break;
        }
    }
    Log::Warning("[LOAD MANAGER] The login took longer than " +
                 std::to_string(static_cast<int>(seconds)) +
                 " s; the game goes on with this device's progress");
    if (onLoadScene()) {
        m_notice = LoginNotice::TimedOut;
    }
    // This routine ends here: the error path must not stop it mid-call.
    m_bound = RoutineHandle{};
    OnEventFacebookLoginError();
}

LoadManager::LoginNotice LoadManager::TakeLoginNotice() {
    // Reading clears the notice, so the same one is not given out twice.
    const LoginNotice notice = m_notice;
    m_notice = LoginNotice::None;
    return notice;
}

const char* LoadManager::LoginNoticeText(LoginNotice notice) {
    switch (notice) {
        case LoginNotice::TimedOut:
            return kTimedOutText;
        case LoginNotice::Failed:
            return kFailedText;
        case LoginNotice::None:
            break;
    }
    return "";
}

}  // namespace orchard
