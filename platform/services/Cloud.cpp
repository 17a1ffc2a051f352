/*
 * Hands out the installed authentication and database, each chosen independently, with one
 * OfflineCloud object standing in for either. Its tasks do no work: they only queue a faulted
 * answer on the Dispatcher.
 */
#include "platform/services/Cloud.h"

#include "platform/engine/Dispatcher.h"

namespace orchard {

namespace {

CloudAuth* g_auth = nullptr;
CloudDatabase* g_database = nullptr;

OfflineCloud& offline() {
    static OfflineCloud cloud;
    return cloud;
}

}  // namespace

CloudAuth& CloudAuth::Current() {
    return g_auth ? *g_auth : offline();
}

void CloudAuth::Install(CloudAuth* auth) {
    g_auth = auth;
}

CloudDatabase& CloudDatabase::Current() {
    return g_database ? *g_database : offline();
}

void CloudDatabase::Install(CloudDatabase* database) {
    g_database = database;
}

void OfflineCloud::SignInWithFacebookToken(const std::string&,
                                           std::function<void(const SignInResult&)> done) {
    // Calling an empty std::function would throw, so without a callback nothing is queued.
    if (done) {
        Dispatcher::Current().Enqueue([done = std::move(done)] {
            done(SignInResult{CloudTaskEnd::Faulted, kError, std::nullopt});
        });
    }
}

void OfflineCloud::Read(const std::string&, std::function<void(const ReadResult&)> done) {
    if (done) {
        Dispatcher::Current().Enqueue([done = std::move(done)] {
            // Faulted, not Completed: a completed read without a value would tell the caller that
            // the document does not exist.
            done(ReadResult{CloudTaskEnd::Faulted, kError, std::nullopt});
        });
    }
}

void OfflineCloud::Write(const std::string&, const nlohmann::json&,
                         std::function<void(const WriteResult&)> done) {
    if (done) {
        Dispatcher::Current().Enqueue([done = std::move(done)] {
            // The document is not kept for a later attempt; the faulted result is all that comes
            // of the write.
            done(WriteResult{CloudTaskEnd::Faulted, kError});
        });
    }
}

}  // namespace orchard
