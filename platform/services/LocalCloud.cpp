/*
 * Answers sign-ins and document requests by posting jobs to the worker, which call the database
 * and hand a result to the caller's callback. The signed-in user is the state shared between
 * calling threads and the worker, so it is touched only under m_mutex. Read and Write copy the
 * user when they are called and check access against that copy inside the job. Database failures
 * are caught in the jobs and become Faulted results.
 */
#include "platform/services/LocalCloud.h"

#include <utility>

namespace orchard {

LocalCloud::LocalCloud(LocalDatabase& database, LocalWorker& worker)
    : m_database(database), m_worker(worker) {}

void LocalCloud::SignInWithFacebookToken(const std::string& facebookToken,
                                         std::function<void(const SignInResult&)> done) {
    // The count is taken before the job is queued, so a sign-out at any point after this call
    // shows up as a difference on the worker.
    std::uint64_t signOuts = 0;
    {
        const std::lock_guard lock(m_mutex);
        signOuts = m_signOuts;
    }
    m_worker.Post<SignInResult>(
        [this, facebookToken, signOuts]() -> SignInResult {
            std::optional<std::string> profile;
            try {
                profile = m_database.TokenProfile(facebookToken);
            } catch (const LocalDatabase::Failure& failure) {
                return SignInResult{CloudTaskEnd::Faulted, failure.what(), std::nullopt};
            }
            if (!profile) {
                return SignInResult{CloudTaskEnd::Faulted, kTokenRefused, std::nullopt};
            }
            const std::lock_guard lock(m_mutex);
            // The comparison and the assignment to m_user share one lock, or a sign-out could slip
            // in between and be undone. With a count of 0 at the call and one SignOut before this
            // point, 1 differs from 0 and the sign-in ends as Cancelled.
            if (m_signOuts != signOuts) {
                return SignInResult{CloudTaskEnd::Cancelled, "signed out meanwhile", std::nullopt};
            }
            m_user = User{*profile};
            return SignInResult{CloudTaskEnd::Completed, {}, m_user};
        },
        std::move(done));
}

void LocalCloud::SignOut() {
    const std::lock_guard lock(m_mutex);
    m_user.reset();
    ++m_signOuts;
}

std::optional<CloudAuth::User> LocalCloud::CurrentUser() {
    const std::lock_guard lock(m_mutex);
    return m_user;
}

void LocalCloud::Read(const std::string& child, std::function<void(const ReadResult&)> done) {
    const std::optional<User> user = CurrentUser();
    m_worker.Post<ReadResult>(
        [&database = m_database, user, child]() -> ReadResult {
            try {
                // The user's own child is matched first, which spares the friendship query.
                if (!user || (child != user->uid && !database.AreFriends(user->uid, child))) {
                    return ReadResult{CloudTaskEnd::Faulted, kPermissionDenied, std::nullopt};
                }
                const std::optional<std::string> body = database.ReadDocument(child);
                if (!body) {
                    // A child without a document is a completed read with no value, not a fault.
                    return ReadResult{CloudTaskEnd::Completed, {}, std::nullopt};
                }
                // With exceptions turned off, bad JSON comes back as a discarded value, which is
                // tested next.
                nlohmann::json document = nlohmann::json::parse(*body, nullptr, false);
                if (document.is_discarded()) {
                    return ReadResult{CloudTaskEnd::Faulted, "the stored document is damaged",
                                      std::nullopt};
                }
                return ReadResult{CloudTaskEnd::Completed, {}, std::move(document)};
            } catch (const LocalDatabase::Failure& failure) {
                return ReadResult{CloudTaskEnd::Faulted, failure.what(), std::nullopt};
            }
        },
        std::move(done));
}

void LocalCloud::Write(const std::string& child, const nlohmann::json& document,
                       std::function<void(const WriteResult&)> done) {
    const std::optional<User> user = CurrentUser();
    // The document is turned into text here on the calling thread, so the job does not depend on
    // the caller's object. Invalid UTF-8 is replaced instead of making dump throw. A JSON string
    // "null" keeps its quotes in the text, so only a real null matches the delete test below.
    m_worker.Post<WriteResult>(
        [&database = m_database, user, child,
         body = document.dump(-1, ' ', false,
                              nlohmann::json::error_handler_t::replace)]() -> WriteResult {
            if (!user || child != user->uid) {
                return WriteResult{CloudTaskEnd::Faulted, kPermissionDenied};
            }
            try {
                // As in a realtime database, writing null removes the document.
                if (body == "null") {
                    database.DeleteDocument(child);
                } else {
                    database.WriteDocument(child, body);
                }
                return WriteResult{CloudTaskEnd::Completed, {}};
            } catch (const LocalDatabase::Failure& failure) {
                return WriteResult{CloudTaskEnd::Faulted, failure.what()};
            }
        },
        std::move(done));
}

}  // namespace orchard
