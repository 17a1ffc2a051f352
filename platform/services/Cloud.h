#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace orchard {

// How an asynchronous cloud task ended.
enum class CloudTaskEnd { Completed, Cancelled, Faulted };

// The cloud's authentication as the game calls it: a sign-in with the social
// network's access token. Answers come on a service thread (never the
// caller's stack, never the main thread's frame): the caller hands them to
// the main thread itself. With nothing installed the game talks to an
// OfflineCloud.
class CloudAuth {
public:
    struct User {
        std::string uid;
    };
    struct SignInResult {
        CloudTaskEnd end = CloudTaskEnd::Faulted;
        std::string error;
        std::optional<User> user;
    };

    virtual ~CloudAuth() = default;

    static CloudAuth& Current();
    // nullptr goes back to the OfflineCloud; the caller keeps `auth` alive.
    static void Install(CloudAuth* auth);

    // `facebookToken` is a secret: never logged in the clear.
    virtual void SignInWithFacebookToken(const std::string& facebookToken,
                                         std::function<void(const SignInResult&)> done) = 0;
    virtual void SignOut() = 0;
    virtual std::optional<User> CurrentUser() = 0;
};

// The cloud's document database: one JSON document per child of the root,
// read and replaced whole. Answers come on a service thread, as above.
class CloudDatabase {
public:
    struct ReadResult {
        CloudTaskEnd end = CloudTaskEnd::Faulted;
        std::string error;
        // Completed: the document, or nothing when there is none. A read
        // that did not complete never passes for an absent document.
        std::optional<nlohmann::json> value;
    };
    struct WriteResult {
        CloudTaskEnd end = CloudTaskEnd::Faulted;
        std::string error;
    };

    virtual ~CloudDatabase() = default;

    static CloudDatabase& Current();
    // nullptr goes back to the OfflineCloud; the caller keeps `database` alive.
    static void Install(CloudDatabase* database);

    // `child`: the document's name under the root (a social id).
    virtual void Read(const std::string& child, std::function<void(const ReadResult&)> done) = 0;
    virtual void Write(const std::string& child, const nlohmann::json& document,
                       std::function<void(const WriteResult&)> done) = 0;
};

// No cloud on this device: every task ends faulted with a clear error, on
// the next frame (through the Dispatcher), never on the caller's stack.
class OfflineCloud : public CloudAuth, public CloudDatabase {
public:
    static constexpr const char* kError = "no cloud service on this device";

    void SignInWithFacebookToken(const std::string& facebookToken,
                                 std::function<void(const SignInResult&)> done) override;
    void SignOut() override {}
    std::optional<User> CurrentUser() override { return std::nullopt; }
    void Read(const std::string& child, std::function<void(const ReadResult&)> done) override;
    void Write(const std::string& child, const nlohmann::json& document,
               std::function<void(const WriteResult&)> done) override;
};

}  // namespace orchard
