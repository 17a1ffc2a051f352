#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "meta/scenes/Singleton.h"
#include "platform/engine/MainThreadMailbox.h"
#include "platform/engine/Routine.h"
#include "platform/services/Cloud.h"

namespace orchard {

// The game's contact with the cloud (CloudAuth::Current,
// CloudDatabase::Current): the sign-in with the social network's token, the
// player's document at root / social id, read after each login and replaced
// whole by every upload, and the friends' documents. Answers come on a
// service thread; they are handed to the main thread before anything is
// touched, and an answer of an earlier login is dropped.
//
// Uploads never overlap and never go back in time: one is in flight at a
// time, the newest document waits and replaces an older one waiting. One
// that fails is tried again later with a growing pause, while logged in.
// After a login nothing is uploaded until the login sequence has decided
// between the local and the cloud progress (AllowUploads).
class FirebaseWrapper : public Singleton<FirebaseWrapper> {
public:
    // The pause before the first retry of a failed upload; each further
    // failure doubles it, up to RetryMaxSeconds.
    static constexpr float RetryFirstSeconds = 2.0f;
    static constexpr float RetryMaxSeconds = 60.0f;

    FirebaseWrapper();

    void Awake() override;
    void OnDestroy() override;

    static void SignInWithFacebookCredential();
    static void SignOut();
    static std::optional<CloudAuth::User> CurrentUser();
    static CloudDatabase& CreateDatabaseReference();
    // Uploads the player's document (not waited for); nothing when logged
    // out or without a social id.
    static void SaveToDatabase();
    // The same with the document given, as the game manager's hook passes it.
    static void SaveDocument(const nlohmann::json& document);
    // Uploads the player's document and ends once that upload has been
    // tried (a failure is retried later in the background).
    static Routine SaveToDatabaseToEnd();
    // Reads the player's document into the game manager's SnapShot (Present,
    // Absent or Failed) and raises "EventLoadFirebaseSnapshotComplete".
    static void LoadFromDatabase();
    static Routine LoadFriendInfoFromDatabase(std::string friendId);

    // The login sequence has settled which progress to keep: uploads go
    // ahead, starting with the current record when one was held back.
    static void AllowUploads();
    // Whether an upload is in flight or waiting (now or for a retry).
    static bool UploadPending();

private:
    void queue(nlohmann::json document);
    void pump();
    void uploaded(std::uint64_t login, bool ok, const std::string& error);
    Routine retryLater(float seconds);

    // Where service-thread answers go: the main thread's dispatcher while
    // this wrapper lives, nowhere afterwards.
    std::shared_ptr<MainThreadMailbox> m_mailbox;
    // Counts sign-ins and sign-outs: an answer of another one is dropped.
    std::uint64_t m_login = 0;
    bool m_uploadsAllowed = false;
    bool m_heldBack = false;
    bool m_inFlight = false;
    std::optional<nlohmann::json> m_waiting;
    std::optional<nlohmann::json> m_sending;
    // Documents asked for, and the last whose upload has been tried.
    std::uint64_t m_asked = 0;
    std::uint64_t m_sendingNumber = 0;
    std::uint64_t m_tried = 0;
    int m_failures = 0;
    RoutineHandle m_retry;
};

}  // namespace orchard
