#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/services/LocalServices.h"

struct sqlite3;

namespace orchard {

// The local services' database (services.db): profiles, friendships, app
// requests, cloud documents, shares and login tokens, shared by every save
// folder of the computer and by processes one after another or at once
// (write-ahead log, a busy timeout). Any thread; one call at a time. Every
// value reaches SQL as a bound parameter.
//
// A query that SQLite cannot answer throws Failure, so that a busy or broken
// database is never read as an empty one. The directory's own calls (the
// sign-in sheet's) catch it and answer nothing instead.
class LocalDatabase : public LocalProfileDirectory {
public:
    struct Failure : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    struct Request {
        std::string id;
        std::string fromId;
        std::string fromName;
        std::string data;
        std::string message;
        std::string title;
        std::string created;
    };
    struct Share {
        std::string contentUrl;
        std::string title;
        std::string description;
        std::string pictureUrl;
        std::string created;
    };

    static constexpr std::size_t kNameMaxCharacters = 24;

    // `file` empty: in memory. Nothing, with the reason, when it cannot be
    // used (not a database, not ours, out of reach).
    static std::unique_ptr<LocalDatabase> Open(const std::filesystem::path& file,
                                               std::string& error);
    ~LocalDatabase() override;
    LocalDatabase(const LocalDatabase&) = delete;
    LocalDatabase& operator=(const LocalDatabase&) = delete;

    // The directory, for the sign-in sheet.
    std::vector<LocalProfile> Profiles() override;
    std::optional<LocalProfile> CreateProfile(const std::string& name, std::string& error) override;
    std::vector<LocalProfile> FriendsOf(const std::string& profileId) override;
    bool SetFriends(const std::string& a, const std::string& b, bool friends) override;

    // Profiles and friends (these throw Failure).
    std::optional<LocalProfile> Profile(const std::string& profileId);
    std::vector<LocalProfile> Friends(const std::string& profileId);
    bool AreFriends(const std::string& a, const std::string& b);

    // Login tokens: only a hash of a token is kept. A token names its row
    // (the selector) and proves itself with the rest, compared in constant
    // time.
    std::optional<std::string> IssueToken(const std::string& profileId);
    // The profile the token was issued to; nothing when it was not issued here
    // or was revoked.
    std::optional<std::string> TokenProfile(const std::string& token);
    void RevokeToken(const std::string& token);

    // App requests: the new request's id (nothing: the sender or recipient is
    // unknown).
    std::optional<std::string> SendRequest(const std::string& fromId, const std::string& toId,
                                           const std::string& data, const std::string& message,
                                           const std::string& title, const std::string& created);
    // Oldest first.
    std::vector<Request> RequestsTo(const std::string& profileId);
    // False when the request is gone or not addressed to `profileId`.
    bool DeleteRequest(const std::string& requestId, const std::string& profileId);

    void RecordShare(const std::string& profileId, const Share& share);
    std::vector<Share> SharesOf(const std::string& profileId);

    // Cloud documents, as JSON text; nothing when there is none.
    std::optional<std::string> ReadDocument(const std::string& child);
    void WriteDocument(const std::string& child, const std::string& json);
    void DeleteDocument(const std::string& child);

private:
    explicit LocalDatabase(sqlite3* db);
    void createTables();

    std::mutex m_mutex;
    sqlite3* m_db;
};

}  // namespace orchard
