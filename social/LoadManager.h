#pragma once

#include "meta/scenes/Singleton.h"
#include "platform/engine/Routine.h"
#include "social/LoadStatus.h"

namespace orchard {

// The login-and-sync sequence: after a social login it fetches the profile,
// the picture, the pending requests and the friends, signs in to the cloud,
// reads the player's cloud document, settles local against cloud progress
// (LoginConflictRule) and reads the friends' documents, one step per event
// of the bus. Status tells the scenes and dialogs how far it has come. Off
// the load scene it shows the connecting, success and failure dialogs, and
// the connecting dialog bounds the wait; the load scene shows none. A bound
// of its own ends every wait on the load scene, and off it any that the
// connecting dialog no longer watches. Steps answer only in the state they follow, so a late
// answer of an attempt that has ended changes nothing.
class LoadManager : public Singleton<LoadManager> {
public:
    // What the next menu scene tells the player about a login on the load
    // scene that did not go through: the game goes on with this device's
    // progress.
    enum class LoginNotice { None, TimedOut, Failed };

    LoadStatus Status = LoadStatus::Initial;

    // How much longer than the connecting dialog's limit the wait off the
    // load scene may last when that dialog is gone.
    static constexpr float kBackstopSeconds = 1.0f;
    static constexpr const char* kTimeLimitLog =
        "[CONNECTING FACEBOOK POPUP] Unknown error why connecting Facebook and Firebase";
    static constexpr const char* kTimedOutText =
        "Logging in took too long. You are playing with this device's progress.";
    static constexpr const char* kFailedText =
        "Could not log in. You are playing with this device's progress.";

    void Awake() override;

    // Starts the social client (the listeners are in place from the first
    // use on); the scenes call it. Over a network that is ready already, a
    // new LoadManager still hears whether a user is logged in.
    void Init();

    void OnEventFacebookIsNotLoggedIn();
    void OnEventFacebookIsLoggedIn();
    void OnEventLoadFacebookInfoComplete();
    void OnEventLoadFacebookProfileComplete();
    void OnEventLoadFacebookAppRequestComplete();
    void OnEventLoadFacebookFriendComplete();
    void OnEventFirebaseIsLoggedIn();
    void OnEventLoadFirebaseSnapshotComplete();
    void OnEventFacebookLoginError();
    void OnEventFacebookIsLoggedOut();

    // Reads the friends' documents, then ends the sequence.
    void LoadFriendFirebaseSnapshot();
    void ShowConnectingFacebookPopup();
    void ShowConnectSuccessPopup();
    void ShowFirebaseSnapshotUiWarningPopup();
    void StartShowConnectSuccessPopup();
    void ShowConnectionFailedPopup();

    // The pending notice, once: None afterwards.
    LoginNotice TakeLoginNotice();
    // The words for a notice; empty for None.
    static const char* LoginNoticeText(LoginNotice notice);

private:
    static bool onLoadScene();
    Routine loadFriendFirebaseSnapshot();
    Routine startShowConnectSuccessPopup();
    Routine showConnectionFailedPopup();
    // Ends the sequence as a login error once it has waited on a service
    // (not on the player choosing between two copies) for `seconds`.
    Routine boundTheWait(float seconds);
    void stopSequence();

    RoutineHandle m_friends;
    RoutineHandle m_bound;
    RoutineHandle m_failurePopup;
    LoginNotice m_notice = LoginNotice::None;
};

}  // namespace orchard
