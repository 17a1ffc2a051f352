/*
 * Keeps the player's cloud document up to date and carries cloud answers back to the main thread.
 * A save passes from SaveToDatabase or the game's hook through SaveDocument and queue to pump,
 * which sends one document; uploaded takes the answer and calls pump again or starts a retry. A
 * login counter travels with the requests made for the player, so that late answers can be told
 * apart. Signing in bars uploads, and AllowUploads has to be called once the two copies are
 * settled.
 */
#include "social/FirebaseWrapper.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "platform/engine/Log.h"
#include "social/EventManager.h"
#include "social/FacebookWrapper.h"
#include "state/GameManager.h"

namespace orchard {

namespace {

using json = nlohmann::json;

const char* endName(CloudTaskEnd end) {
    switch (end) {
        case CloudTaskEnd::Completed:
            return "completed";
        case CloudTaskEnd::Cancelled:
            return "cancelled";
        case CloudTaskEnd::Faulted:
            return "faulted";
    }
    return "faulted";
}

// The player's social id when a cloud document may be read or written for
// them now: logged in, with an id that can name a document.
std::optional<std::string> playerDocument() {
    GameManager* game = GameManager::Instance();
    if (!game || game->FacebookId().empty() || !FacebookWrapper::IsLoggedIn()) {
        return std::nullopt;
    }
    if (!FacebookWrapper::IsSocialId(game->FacebookId())) {
        Log::Warning("[FIREBASE] The player's social id cannot name a cloud document");
        return std::nullopt;
    }
    return game->FacebookId();
}

// A friend's document read in progress, filled on the main thread.
struct FriendRead {
    bool done = false;
    CloudDatabase::ReadResult result;
};

}  // namespace

FirebaseWrapper::FirebaseWrapper() : m_mailbox(std::make_shared<MainThreadMailbox>()) {}

void FirebaseWrapper::Awake() {
    m_mailbox->Open();
    if (GameManager* game = GameManager::Instance()) {
        game->SaveToDatabase = [](const json& document) { SaveDocument(document); };
    }
}

void FirebaseWrapper::OnDestroy() {
    m_mailbox->Close();
    if (GameManager* game = GameManager::Existing()) {
        game->SaveToDatabase = nullptr;
    }
    Singleton<FirebaseWrapper>::OnDestroy();
}

void FirebaseWrapper::SignInWithFacebookCredential() {
    FirebaseWrapper* self = Instance();
    if (!self || !FacebookWrapper::IsLoggedIn()) {
        return;
    }
    // A new login: the cloud copy is unknown again until it has been read.
    ++self->m_login;
    self->m_uploadsAllowed = false;
    // A waiting document is dropped, but the wish to upload survives as a flag, and AllowUploads
    // later sends the record as it stands then. m_inFlight is left alone, because an earlier write
    // may still be running and no second one may start beside it.
    self->m_heldBack = self->m_heldBack || self->m_waiting.has_value();
    self->m_waiting.reset();
    self->m_retry.stop();
    self->m_failures = 0;
    const std::uint64_t login = self->m_login;
    CloudAuth::Current().SignInWithFacebookToken(
        FacebookWrapper::ClientToken(),
        [mailbox = self->m_mailbox, login](const CloudAuth::SignInResult& result) {
            mailbox->Post([login, end = result.end, error = result.error] {
                FirebaseWrapper* wrapper = Existing();
                if (!wrapper || wrapper->m_login != login) {
                    return;
                }
                // A failed sign-in raises no event, so the login sequence does not move on and is
                // ended by the LoadManager's time bound.
                if (end != CloudTaskEnd::Completed) {
                    Log::Warning(std::string("[FIREBASE] The cloud sign-in ") + endName(end) +
                                 (error.empty() ? "" : ": " + error));
                    return;
                }
                EventManager::TriggerEvent(EventManager::EventFirebaseIsLoggedIn);
            });
        });
}

void FirebaseWrapper::SignOut() {
    CloudAuth::Current().SignOut();
    FirebaseWrapper* self = Existing();
    if (!self) {
        return;
    }
    ++self->m_login;
    self->m_uploadsAllowed = false;
    self->m_heldBack = false;
    self->m_waiting.reset();
    self->m_retry.stop();
    self->m_failures = 0;
    self->m_tried = self->m_asked;
}

std::optional<CloudAuth::User> FirebaseWrapper::CurrentUser() {
    return CloudAuth::Current().CurrentUser();
}

CloudDatabase& FirebaseWrapper::CreateDatabaseReference() {
    return CloudDatabase::Current();
}

void FirebaseWrapper::SaveToDatabase() {
    GameManager* game = GameManager::Instance();
    if (!game || !playerDocument()) {
        return;
    }
    // The copy that goes up carries a session id, so that the next login
    // can tell whether the cloud holds this device's progress.
    if (game->SessionID().empty()) {
        game->setSessionID(game->GenerateSessionID());
        game->SaveUserDataLocal();
    }
    SaveDocument(game->GameDataToObject());
}

void FirebaseWrapper::SaveDocument(const nlohmann::json& document) {
    FirebaseWrapper* self = Instance();
    if (!self || !playerDocument()) {
        return;
    }
    // Requests are counted even when held back. AllowUploads sends a held-back one without
    // counting it again, and pump gives the upload the latest number.
    ++self->m_asked;
    if (!self->m_uploadsAllowed) {
        self->m_heldBack = true;
        return;
    }
    self->queue(document);
}

Routine FirebaseWrapper::SaveToDatabaseToEnd() {
    SaveToDatabase();
    FirebaseWrapper* self = Existing();
    if (!self) {
        co_return;
    }
    // If this save is number 5 while number 4 is in flight, the answer to 4 sets m_tried to 4 and
    // the wait goes on; it ends once 5, or a newer document that replaced it, has been answered. A
    // new login or barred uploads end it too.
    const std::uint64_t mine = self->m_asked;
    const std::uint64_t login = self->m_login;
    co_await wait::until([mine, login] {
        FirebaseWrapper* wrapper = Existing();
        return !wrapper || wrapper->m_login != login || !wrapper->m_uploadsAllowed ||
               wrapper->m_tried >= mine;
    });
}

void FirebaseWrapper::LoadFromDatabase() {
    FirebaseWrapper* self = Instance();
    const std::optional<std::string> child = playerDocument();
    if (!self || !child) {
        return;
    }
    const std::uint64_t login = self->m_login;
    CreateDatabaseReference().Read(
        *child, [mailbox = self->m_mailbox, login](const CloudDatabase::ReadResult& result) {
            mailbox->Post([login, result] {
                FirebaseWrapper* wrapper = Existing();
                GameManager* game = GameManager::Instance();
                if (!wrapper || wrapper->m_login != login || !game) {
                    return;
                }
                if (result.end == CloudTaskEnd::Completed) {
                    game->setSnapShot(result.value ? CloudSnapshot::Of(*result.value)
                                                   : CloudSnapshot{CloudSnapshot::Status::Absent,
                                                                   json::object()});
                } else {
                    Log::Warning(std::string("[FIREBASE] The player's cloud document read ") +
                                 endName(result.end) +
                                 (result.error.empty() ? "" : ": " + result.error));
                    game->setSnapShot({CloudSnapshot::Status::Failed, game->SnapShot().value});
                }
                // Raised after a failure too: the login sequence waits for this event and reads
                // the outcome from the snapshot's status.
                EventManager::TriggerEvent(EventManager::EventLoadFirebaseSnapshotComplete);
            });
        });
}

Routine FirebaseWrapper::LoadFriendInfoFromDatabase(std::string friendId) {
    FirebaseWrapper* self = Instance();
    if (!self || !FacebookWrapper::IsSocialId(friendId)) {
        co_return;
    }
    // Shared with the answer's callback: if this routine is stopped while it waits, a late answer
    // still writes into live memory.
    auto read = std::make_shared<FriendRead>();
    CreateDatabaseReference().Read(
        friendId, [mailbox = self->m_mailbox, read](const CloudDatabase::ReadResult& result) {
            mailbox->Post([read, result] {
                read->result = result;
                read->done = true;
            });
        });
    // The frame keeps `read`: the condition only looks at it.
    const FriendRead* waiting = read.get();
    co_await wait::until([waiting] { return waiting->done; });
    GameManager* game = GameManager::Instance();
    if (game && read->result.end == CloudTaskEnd::Completed) {
        // A friend with no document is passed on as JSON null; after a failed or cancelled read
        // the friend's info stays untouched.
        game->SnapshotToFriendInfo(friendId, read->result.value.value_or(json()));
    }
    co_await wait::frame{};
}

void FirebaseWrapper::AllowUploads() {
    FirebaseWrapper* self = Instance();
    if (!self || self->m_uploadsAllowed) {
        return;
    }
    self->m_uploadsAllowed = true;
    GameManager* game = GameManager::Instance();
    if (self->m_heldBack && game && playerDocument()) {
        // SaveDocument keeps no copy of a held-back document, so the record is taken afresh from
        // the game here. If the player is logged out by now, nothing is sent and the flag is
        // dropped.
        self->queue(game->GameDataToObject());
    }
    self->m_heldBack = false;
}

bool FirebaseWrapper::UploadPending() {
    FirebaseWrapper* self = Existing();
    return self && (self->m_inFlight || self->m_waiting.has_value());
}

void FirebaseWrapper::queue(nlohmann::json document) {
    m_waiting = std::move(document);
    pump();
}

void FirebaseWrapper::pump() {
    // The conditions for sending are gathered here, so queue, uploaded and retryLater may call
    // without checking. During a retry's pause a new save only replaces the waiting document and
    // does not shorten the pause.
    if (!m_uploadsAllowed || m_inFlight || !m_waiting || m_retry.isRunning()) {
        return;
    }
    const std::optional<std::string> child = playerDocument();
    if (!child) {
        m_waiting.reset();
        // No document can be named now, so the request counts as tried; otherwise
        // SaveToDatabaseToEnd could keep waiting for it.
        m_tried = m_asked;
        return;
    }
    m_sending = std::move(m_waiting);
    m_waiting.reset();
    m_inFlight = true;
    // The waiting document is the newest, so its upload settles the requests up to this number:
    // after three saves during one upload, a single further write covers all three.
    m_sendingNumber = m_asked;
    const std::uint64_t login = m_login;
    CreateDatabaseReference().Write(
        *child, *m_sending, [mailbox = m_mailbox, login](const CloudDatabase::WriteResult& result) {
            mailbox->Post([login, end = result.end, error = result.error] {
                if (FirebaseWrapper* wrapper = Existing()) {
                    wrapper->uploaded(
                        login, end == CloudTaskEnd::Completed,
                        end == CloudTaskEnd::Completed
                            ? ""
                            : endName(end) + (error.empty() ? std::string() : ": " + error));
                }
            });
        });
}

void FirebaseWrapper::uploaded(std::uint64_t login, bool ok, const std::string& error) {
    m_inFlight = false;
    // SignOut may already have raised m_tried to 7 while this upload carried 5; the larger number
    // stands.
    m_tried = std::max(m_tried, m_sendingNumber);
    if (login != m_login) {
        // An upload of an earlier login: only the next one matters.
        m_sending.reset();
        pump();
        return;
    }
    if (ok) {
        m_failures = 0;
        m_sending.reset();
        pump();
        return;
    }
    // A newer document that came in during the upload takes the place of the failed one; putting
    // the old one back would undo it.
    if (!m_waiting) {
        m_waiting = std::move(m_sending);
    }
    m_sending.reset();
    ++m_failures;
    // The pauses run 2, 4, 8, 16, 32 and then 60 s, the sixth being 64 cut to the limit. The
    // exponent stops at 10 so that the shift cannot overflow after many failures.
    const float pause = std::min(
        RetryMaxSeconds, RetryFirstSeconds * static_cast<float>(1 << std::min(m_failures - 1, 10)));
    Log::Warning("[FIREBASE] The upload of the player's progress " + error +
                 "; the local progress is kept and sent again in " +
                 std::to_string(static_cast<int>(pause)) + " s");
    m_retry = StartRoutine(retryLater(pause));
}

Routine FirebaseWrapper::retryLater(float seconds) {
    co_await wait::seconds(seconds);
    // pump does nothing while m_retry runs, and this routine is that retry; without clearing the
    // handle the document would stay unsent.
    m_retry = RoutineHandle{};
    pump();
}

}  // namespace orchard
