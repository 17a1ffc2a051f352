#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "platform/services/Cloud.h"
#include "platform/services/LocalDatabase.h"
#include "platform/services/LocalWorker.h"

namespace orchard {

// The cloud of this computer: a sign-in that accepts only tokens the local
// social network issued (the user's uid is the profile id), and one JSON
// document per child of the root in the services database. Its access rules:
// a signed-in user reads their own document and their friends', and writes
// only their own. Calls from any thread; answers come on the worker.
class LocalCloud : public CloudAuth, public CloudDatabase {
public:
    static constexpr const char* kPermissionDenied = "permission denied";
    static constexpr const char* kTokenRefused =
        "the token was not issued by the local social network";

    LocalCloud(LocalDatabase& database, LocalWorker& worker);

    void SignInWithFacebookToken(const std::string& facebookToken,
                                 std::function<void(const SignInResult&)> done) override;
    void SignOut() override;
    std::optional<User> CurrentUser() override;

    void Read(const std::string& child, std::function<void(const ReadResult&)> done) override;
    void Write(const std::string& child, const nlohmann::json& document,
               std::function<void(const WriteResult&)> done) override;

private:
    LocalDatabase& m_database;
    LocalWorker& m_worker;
    std::mutex m_mutex;
    std::optional<User> m_user;
    // Counts sign-outs, so that a sign-in still under way when the player
    // signs out does not sign them back in.
    std::uint64_t m_signOuts = 0;
};

}  // namespace orchard
