/*
 * Keeps profiles, friendships, app requests, shares, login tokens and JSON documents in one SQLite
 * file. Open prepares the connection and its tables; after that a method typically parses the
 * decimal ids it is given, takes m_mutex and runs a Query on the shared connection. Changes that
 * depend on an earlier check, such as creating a profile, run in a Transaction so that other
 * processes cannot interfere. SQLite errors travel as Failure: some methods catch and log it,
 * while the others let it reach their caller.
 */
#include "platform/services/LocalDatabase.h"

#include <sodium.h>
#include <sqlite3.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <system_error>

#include "platform/engine/Log.h"

namespace orchard {

namespace {

// "OLS1": tells a services database from any other SQLite file.
constexpr int kApplicationId = 0x4F4C5331;
// Used only while the profiles table is empty; later ids are counted up from the highest one
// present.
constexpr std::int64_t kFirstProfileId = 1000000000000001;
constexpr std::int64_t kFirstRequestId = 2000000000000001;
// Sizes are in raw bytes, and hex text doubles them: 16 and 32 bytes give 32 and 64 characters, so
// a token is 96 characters long. Changing either size makes splitToken refuse the tokens already
// issued.
constexpr std::size_t kSelectorBytes = 16;
constexpr std::size_t kVerifierBytes = 32;
constexpr std::size_t kHashBytes = 32;

// These run on every open, so each statement must do nothing when its table or index exists;
// editing a column here does not alter an existing file. A friendship is stored as two rows, one
// per direction. AUTOINCREMENT on app_requests makes SQLite keep the sqlite_sequence row that
// SendRequest looks at.
constexpr const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS profiles(id INTEGER PRIMARY KEY, "
    "name TEXT NOT NULL UNIQUE COLLATE NOCASE)",
    "CREATE TABLE IF NOT EXISTS friendships(profile INTEGER NOT NULL, friend INTEGER NOT NULL, "
    "PRIMARY KEY(profile, friend))",
    "CREATE TABLE IF NOT EXISTS app_requests(id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "sender INTEGER NOT NULL, recipient INTEGER NOT NULL, data TEXT NOT NULL, "
    "message TEXT NOT NULL, title TEXT NOT NULL, created TEXT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS app_requests_recipient ON app_requests(recipient)",
    "CREATE TABLE IF NOT EXISTS documents(child TEXT PRIMARY KEY, body TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS shares(id INTEGER PRIMARY KEY, profile INTEGER NOT NULL, "
    "content_url TEXT NOT NULL, title TEXT NOT NULL, description TEXT NOT NULL, "
    "picture_url TEXT NOT NULL, created TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS login_tokens(selector TEXT PRIMARY KEY, "
    "verifier_hash BLOB NOT NULL, profile INTEGER NOT NULL)",
};

// One prepared statement; a failure to prepare or step throws.
class Query {
public:
    // When this throws, the destructor does not run, but a failed prepare leaves m_stmt null, so
    // there is nothing to finalize.
    Query(sqlite3* db, const char* sql) : m_db(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) {
            fail();
        }
    }
    ~Query() { sqlite3_finalize(m_stmt); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // Parameter indexes start at 1, as in ?1. SQLITE_TRANSIENT makes SQLite copy the bytes, so the
    // caller's text may go before the statement is stepped. Returning the query lets binds be
    // chained.
    Query& bind(int index, std::string_view text) {
        check(sqlite3_bind_text(m_stmt, index, text.data(), static_cast<int>(text.size()),
                                SQLITE_TRANSIENT));
        return *this;
    }
    Query& bind(int index, std::int64_t value) {
        check(sqlite3_bind_int64(m_stmt, index, value));
        return *this;
    }
    Query& bindBlob(int index, const unsigned char* data, std::size_t size) {
        check(sqlite3_bind_blob(m_stmt, index, data, static_cast<int>(size), SQLITE_TRANSIENT));
        return *this;
    }
    // True while there is a row.
    bool next() {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW) {
            return true;
        }
        // Anything but a row or the normal end is an error, including a lock that outlasted the
        // busy timeout.
        if (rc != SQLITE_DONE) {
            fail();
        }
        return false;
    }
    // Steps to the end, which is what carries out an INSERT or DELETE; binding alone changes
    // nothing.
    void run() {
        while (next()) {
        }
    }
    // Columns count from 0, unlike bind indexes, and hold a value only after next() has returned
    // true.
    std::int64_t integer(int column) const { return sqlite3_column_int64(m_stmt, column); }
    // Reads by pointer and length, so it serves blobs such as the verifier hash as well as text,
    // and zero bytes do not cut it short. The pointer is fetched before the size, the order SQLite
    // asks for. A NULL or zero-length value gives an empty string.
    std::string text(int column) const {
        const auto* data = sqlite3_column_blob(m_stmt, column);
        const int size = sqlite3_column_bytes(m_stmt, column);
        return data ? std::string(static_cast<const char*>(data), static_cast<std::size_t>(size))
                    : std::string();
    }
    // SQLite counts this per connection, not per statement, so read it right after run() and while
    // m_mutex is still held.
    int changes() const { return sqlite3_changes(m_db); }

private:
    void check(int rc) {
        if (rc != SQLITE_OK) {
            fail();
        }
    }
    [[noreturn]] void fail() {
        // sqlite3_errmsg describes the latest call on the connection, so the text is copied into
        // the exception before another call can replace it.
        throw LocalDatabase::Failure(std::string("the services database failed: ") +
                                     sqlite3_errmsg(m_db));
    }

    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

void execute(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // The message belongs to SQLite; it is copied first and then released, before the throw
        // leaves the function.
        const std::string why = message ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        throw LocalDatabase::Failure("the services database failed: " + why);
    }
}

// BEGIN IMMEDIATE (it waits for another process's write to end) until
// commit(); rolled back when left any other way.
class Transaction {
public:
    // If BEGIN fails, the constructor throws and the destructor does not run, so no ROLLBACK is
    // sent for a transaction that was not opened.
    explicit Transaction(sqlite3* db) : m_db(db) { execute(db, "BEGIN IMMEDIATE"); }
    ~Transaction() {
        if (!m_done) {
            // The result is ignored because this may run while a Failure is already unwinding,
            // when a second exception would end the program.
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit() {
        execute(m_db, "COMMIT");
        // Reached only when COMMIT succeeded; after a failed one the destructor still rolls back.
        m_done = true;
    }

private:
    sqlite3* m_db;
    bool m_done = false;
};

// A profile id as the database keeps it; nothing for anything but a decimal
// number that fits.
std::optional<std::int64_t> parseId(std::string_view text) {
    // The largest 64-bit value, 9223372036854775807, has 19 digits, so longer text cannot be an id
    // in normal form.
    if (text.empty() || text.size() > 19) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reports overflow through ec, and the end check refuses trailing characters: "12a"
    // stops after "12" and gives nothing. It reads a minus sign, so zero and negative numbers are
    // refused by value. Leading zeros pass, so "007" gives 7.
    if (ec != std::errc() || end != text.data() + text.size() || value <= 0) {
        return std::nullopt;
    }
    return value;
}

std::string hex(const unsigned char* bytes, std::size_t size) {
    // sodium_bin2hex also writes a terminating zero, hence the extra character, which pop_back
    // removes again.
    std::string text(size * 2 + 1, '\0');
    sodium_bin2hex(text.data(), text.size(), bytes, size);
    text.pop_back();
    return text;
}

// Hashes the verifier's hex text, not its raw bytes, with no key. IssueToken and TokenProfile both
// go through here, and a change to the input or the length would stop stored hashes from matching.
std::array<unsigned char, kHashBytes> hashOf(std::string_view verifier) {
    std::array<unsigned char, kHashBytes> hash{};
    crypto_generichash(hash.data(), hash.size(),
                       reinterpret_cast<const unsigned char*>(verifier.data()), verifier.size(),
                       nullptr, 0);
    return hash;
}

// The token's two halves: the row it names, the secret that proves it.
struct TokenParts {
    std::string selector;
    std::string verifier;
};

// Only the length is checked. A token with the right length but odd characters simply finds no
// matching row.
std::optional<TokenParts> splitToken(std::string_view token) {
    if (token.size() != (kSelectorBytes + kVerifierBytes) * 2) {
        return std::nullopt;
    }
    return TokenParts{std::string(token.substr(0, kSelectorBytes * 2)),
                      std::string(token.substr(kSelectorBytes * 2))};
}

// Compares against fixed characters instead of calling std::isspace, which depends on the locale
// and is undefined for negative char values such as UTF-8 bytes.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Text made only of spaces becomes empty, which CreateProfile reports as a missing name.
std::string trimmed(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isSpace(text[begin])) {
        ++begin;
    }
    while (end > begin && isSpace(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

// Characters of well-formed UTF-8 text without control characters; nothing
// for anything else.
std::optional<std::size_t> printableCharacters(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t point = 0;
        // The lead byte's high bits give the sequence length and its low bits start the code
        // point. A stray continuation byte, such as 0x80, matches no branch and is refused.
        if (lead < 0x80) {
            length = 1;
            point = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            point = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            point = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            point = lead & 0x07;
        } else {
            return std::nullopt;
        }
        // Checked before the continuation bytes are read, so a sequence cut off at the end of the
        // text does not read past it.
        if (i + length > text.size()) {
            return std::nullopt;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            // Each continuation byte adds six bits. For the bytes C3 A9, the lead gives 3, and 3 *
            // 64 + 0x29 is 0xE9, one character from two bytes.
            point = (point << 6) | (next & 0x3F);
        }
        // Indexed by sequence length: the smallest code point that needs that many bytes. C0 AF
        // decodes to 0x2F, below 0x80, so this overlong form is refused. The same test drops
        // surrogates, values past 0x10FFFF and both control ranges, which include tab and newline.
        constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < kSmallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF) ||
            point < 0x20 || (point >= 0x7F && point < 0xA0)) {
            return std::nullopt;
        }
        i += length;
        ++count;
    }
    return count;
}

// Expects the id in column 0 and the name in column 1; a query passed here must select them in
// that order.
std::vector<LocalProfile> profilesOf(Query& query) {
    std::vector<LocalProfile> profiles;
    while (query.next()) {
        profiles.push_back(LocalProfile{std::to_string(query.integer(0)), query.text(1)});
    }
    return profiles;
}

}  // namespace

// Returns null and fills in the error on failure; on success the error is left untouched. An empty
// path opens a database in memory, which is gone once the connection closes.
std::unique_ptr<LocalDatabase> LocalDatabase::Open(const std::filesystem::path& file,
                                                   std::string& error) {
    // sodium_init returns 1 when it has already run, so only a negative value is a failure.
    if (sodium_init() < 0) {
        error = "the services cannot start their cryptography";
        return nullptr;
    }
    const std::string name = file.empty() ? std::string(":memory:") : file.string();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        error = "cannot open " + Quoted(name) + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        // SQLite usually hands back a handle even when opening fails, and it must be closed after
        // its message has been read. Closing null does nothing.
        sqlite3_close(db);
        return nullptr;
    }
    // Lets a statement wait up to 5000 ms for another process's lock. It is set before
    // createTables, which may already meet one.
    sqlite3_busy_timeout(db, 5000);
    // From here the object owns the connection, so the return after a failed createTables closes
    // it as well.
    std::unique_ptr<LocalDatabase> database(new LocalDatabase(db));
    try {
        database->createTables();
    } catch (const Failure& failure) {
        error = Quoted(name) + " cannot be used: " + failure.what();
        return nullptr;
    }
    return database;
}

LocalDatabase::LocalDatabase(sqlite3* db) : m_db(db) {}

LocalDatabase::~LocalDatabase() {
    // sqlite3_close refuses to close while statements are open; the Query objects are locals of
    // the methods, so they are finalized by then.
    sqlite3_close(m_db);
}

void LocalDatabase::createTables() {
    const std::lock_guard lock(m_mutex);
    // Another process may be setting the file up at the same moment.
    execute(m_db, "PRAGMA journal_mode=WAL");
    // The journal mode has to be set before this, since SQLite cannot switch to WAL inside a
    // transaction. The check, the tables and the application id then form one unit, so another
    // process sees either none of the setup or the whole of it.
    Transaction transaction(m_db);
    std::int64_t application = 0;
    std::int64_t tables = 0;
    {
        // The inner block finalizes both queries before the schema statements run.
        Query id(m_db, "PRAGMA application_id");
        id.next();
        application = id.integer(0);
        Query count(m_db, "SELECT count(*) FROM sqlite_master");
        count.next();
        tables = count.integer(0);
    }
    // A new file has application id 0 and no tables, so it passes. A file with tables must carry
    // this id, otherwise the throw leaves its contents as they were, because no table has been
    // created yet.
    if (application != kApplicationId && tables > 0) {
        throw Failure("the file holds something other than the local services");
    }
    for (const char* sql : kSchema) {
        execute(m_db, sql);
    }
    execute(m_db, ("PRAGMA application_id=" + std::to_string(kApplicationId)).c_str());
    transaction.commit();
}

// A failure is logged and gives an empty list, which the caller cannot tell from a database
// without profiles.
std::vector<LocalProfile> LocalDatabase::Profiles() {
    try {
        const std::lock_guard lock(m_mutex);
        Query query(m_db, "SELECT id, name FROM profiles ORDER BY name COLLATE NOCASE, id");
        return profilesOf(query);
    } catch (const Failure& failure) {
        Log::Error(std::string("[LOCAL SERVICES] cannot list the profiles: ") + failure.what());
        return {};
    }
}

std::optional<LocalProfile> LocalDatabase::CreateProfile(const std::string& name,
                                                         std::string& error) {
    // Trimming comes first, so the checks, the search for a duplicate and the stored name all use
    // the same text.
    const std::string clean = trimmed(name);
    const std::optional<std::size_t> characters = printableCharacters(clean);
    if (!characters) {
        error = "A name can only have letters, digits, spaces and signs.";
        return std::nullopt;
    }
    if (*characters == 0) {
        error = "Enter a name.";
        return std::nullopt;
    }
    // The limit counts code points, not bytes, so an accented letter encoded in two bytes still
    // counts once.
    if (*characters > kNameMaxCharacters) {
        error = "A name can have at most " + std::to_string(kNameMaxCharacters) + " characters.";
        return std::nullopt;
    }
    try {
        const std::lock_guard lock(m_mutex);
        // One transaction: two games creating profiles at once take turns.
        Transaction transaction(m_db);
        bool taken = false;
        {
            // The column's NOCASE collation applies to this comparison, so "Ann" is taken once
            // "ann" exists. It folds ASCII letters only. Returning with the name taken rolls the
            // transaction back.
            Query same(m_db, "SELECT 1 FROM profiles WHERE name = ?1");
            taken = same.bind(1, clean).next();
        }
        if (taken) {
            error = "The name " + Quoted(clean) + " is taken.";
            return std::nullopt;
        }
        // MAX over an empty table is NULL, and NULL + 1 stays NULL, so COALESCE falls back to ?1.
        // The first profile gets 1000000000000001 and the next 1000000000000002.
        Query insert(m_db,
                     "INSERT INTO profiles(id, name) VALUES("
                     "COALESCE((SELECT MAX(id) FROM profiles) + 1, ?1), ?2)");
        insert.bind(1, kFirstProfileId).bind(2, clean).run();
        transaction.commit();
        Log::Info("[LOCAL SERVICES] a profile was created");
        // The last rowid belongs to the connection, so it is read while m_mutex still keeps other
        // inserts out. It equals the id, which is the table's INTEGER PRIMARY KEY.
        return LocalProfile{std::to_string(sqlite3_last_insert_rowid(m_db)), clean};
    } catch (const Failure& failure) {
        error = "The profile could not be created.";
        Log::Error(std::string("[LOCAL SERVICES] cannot create a profile: ") + failure.what());
        return std::nullopt;
    }
}

// The same list as Friends, for callers that do not handle Failure: an error is logged and gives
// an empty list. It takes no lock because Friends does.
std::vector<LocalProfile> LocalDatabase::FriendsOf(const std::string& profileId) {
    try {
        return Friends(profileId);
    } catch (const Failure& failure) {
        Log::Error(std::string("[LOCAL SERVICES] cannot list friends: ") + failure.what());
        return {};
    }
}

// False means a malformed or unknown id, the same profile twice, or a database failure. Asking for
// a state that already holds still returns true.
bool LocalDatabase::SetFriends(const std::string& a, const std::string& b, bool friends) {
    const std::optional<std::int64_t> first = parseId(a);
    const std::optional<std::int64_t> second = parseId(b);
    if (!first || !second || *first == *second) {
        return false;
    }
    try {
        const std::lock_guard lock(m_mutex);
        Query known(m_db, "SELECT count(*) FROM profiles WHERE id IN (?1, ?2)");
        known.bind(1, *first).bind(2, *second).next();
        // The two ids differ, as checked above, so both profiles exist exactly when the count is
        // 2.
        if (known.integer(0) != 2) {
            return false;
        }
        Transaction transaction(m_db);
        {
            // Both directions change in one statement. AreFriends and Friends look at a single
            // direction and rely on this symmetry. OR IGNORE skips pairs already present under the
            // primary key.
            Query change(m_db, friends ? "INSERT OR IGNORE INTO friendships(profile, friend) "
                                         "VALUES(?1, ?2), (?2, ?1)"
                                       : "DELETE FROM friendships WHERE (profile = ?1 AND "
                                         "friend = ?2) OR (profile = ?2 AND friend = ?1)");
            change.bind(1, *first).bind(2, *second).run();
        }
        transaction.commit();
        return true;
    } catch (const Failure& failure) {
        Log::Error(std::string("[LOCAL SERVICES] cannot change a friendship: ") + failure.what());
        return false;
    }
}

// Unlike Profiles, this lets Failure through, so an empty result means a malformed or unknown id.
std::optional<LocalProfile> LocalDatabase::Profile(const std::string& profileId) {
    const std::optional<std::int64_t> id = parseId(profileId);
    if (!id) {
        return std::nullopt;
    }
    const std::lock_guard lock(m_mutex);
    Query query(m_db, "SELECT id, name FROM profiles WHERE id = ?1");
    query.bind(1, *id);
    std::vector<LocalProfile> found = profilesOf(query);
    if (found.empty()) {
        return std::nullopt;
    }
    return found.front();
}

std::vector<LocalProfile> LocalDatabase::Friends(const std::string& profileId) {
    const std::optional<std::int64_t> id = parseId(profileId);
    if (!id) {
        return {};
    }
    const std::lock_guard lock(m_mutex);
    // The rows with this profile on the left are enough, since SetFriends stores the mirrored row
    // too. The join supplies the names.
    Query query(m_db,
                "SELECT p.id, p.name FROM friendships f JOIN profiles p ON p.id = f.friend "
                "WHERE f.profile = ?1 ORDER BY p.name COLLATE NOCASE, p.id");
    query.bind(1, *id);
    return profilesOf(query);
}

// Text that is not an id gives false rather than an error, so LocalCloud::Read refuses such a
// child with permission denied.
bool LocalDatabase::AreFriends(const std::string& a, const std::string& b) {
    const std::optional<std::int64_t> first = parseId(a);
    const std::optional<std::int64_t> second = parseId(b);
    if (!first || !second) {
        return false;
    }
    const std::lock_guard lock(m_mutex);
    Query query(m_db, "SELECT 1 FROM friendships WHERE profile = ?1 AND friend = ?2");
    return query.bind(1, *first).bind(2, *second).next();
}

std::optional<std::string> LocalDatabase::IssueToken(const std::string& profileId) {
    const std::optional<std::int64_t> id = parseId(profileId);
    // Profile takes m_mutex itself, so it has to be called before the lock below.
    if (!id || !Profile(profileId)) {
        return std::nullopt;
    }
    std::array<unsigned char, kSelectorBytes> selector{};
    std::array<unsigned char, kVerifierBytes> verifier{};
    randombytes_buf(selector.data(), selector.size());
    randombytes_buf(verifier.data(), verifier.size());
    const TokenParts parts{hex(selector.data(), selector.size()),
                           hex(verifier.data(), verifier.size())};
    const auto hash = hashOf(parts.verifier);
    const std::lock_guard lock(m_mutex);
    // Only the verifier's hash is stored. The full token exists in the return value alone and
    // cannot be rebuilt from the table.
    Query insert(m_db,
                 "INSERT INTO login_tokens(selector, verifier_hash, profile) VALUES(?1, ?2, ?3)");
    insert.bind(1, parts.selector).bindBlob(2, hash.data(), hash.size()).bind(3, *id).run();
    return parts.selector + parts.verifier;
}

// Gives nothing for a wrong length, an unknown selector, a verifier that does not match or a
// profile that no longer exists; the join covers the last case. Database errors throw, so
// LocalCloud can tell a refused token from a failed lookup.
std::optional<std::string> LocalDatabase::TokenProfile(const std::string& token) {
    const std::optional<TokenParts> parts = splitToken(token);
    if (!parts) {
        return std::nullopt;
    }
    const auto hash = hashOf(parts->verifier);
    const std::lock_guard lock(m_mutex);
    Query query(m_db,
                "SELECT t.verifier_hash, t.profile FROM login_tokens t "
                "JOIN profiles p ON p.id = t.profile WHERE t.selector = ?1");
    query.bind(1, parts->selector);
    if (!query.next()) {
        return std::nullopt;
    }
    const std::string stored = query.text(0);
    // The size is compared first because sodium_memcmp reads hash.size() bytes from both sides.
    // Its running time does not depend on where the bytes differ.
    if (stored.size() != hash.size() ||
        sodium_memcmp(stored.data(), hash.data(), hash.size()) != 0) {
        return std::nullopt;
    }
    return std::to_string(query.integer(1));
}

// The row is found by the selector half. A malformed or already revoked token changes nothing and
// is not an error.
void LocalDatabase::RevokeToken(const std::string& token) {
    const std::optional<TokenParts> parts = splitToken(token);
    if (!parts) {
        return;
    }
    const std::lock_guard lock(m_mutex);
    Query query(m_db, "DELETE FROM login_tokens WHERE selector = ?1");
    query.bind(1, parts->selector).run();
}

std::optional<std::string> LocalDatabase::SendRequest(
    const std::string& fromId, const std::string& toId, const std::string& data,
    const std::string& message, const std::string& title, const std::string& created) {
    const std::optional<std::int64_t> from = parseId(fromId);
    const std::optional<std::int64_t> to = parseId(toId);
    // Both profiles are looked up before the lock is taken, since Profile locks m_mutex on its
    // own.
    if (!from || !to || !Profile(fromId) || !Profile(toId)) {
        return std::nullopt;
    }
    const std::lock_guard lock(m_mutex);
    // The first request of a new file gets the first id; later ones count on
    // from the highest id ever given, so a deleted request's id never returns.
    Query insert(m_db,
                 "INSERT INTO app_requests(id, sender, recipient, data, message, title, created) "
                 "VALUES(CASE WHEN (SELECT seq FROM sqlite_sequence WHERE name = 'app_requests') "
                 "IS NULL THEN ?1 END, ?2, ?3, ?4, ?5, ?6, ?7)");
    // The CASE has no ELSE, so once sqlite_sequence has a row for the table the id is NULL and
    // SQLite picks the next one. After 2000000000000001 comes 2000000000000002, even if the first
    // request was deleted in between.
    insert.bind(1, kFirstRequestId)
        .bind(2, *from)
        .bind(3, *to)
        .bind(4, data)
        .bind(5, message)
        .bind(6, title)
        .bind(7, created)
        .run();
    return std::to_string(sqlite3_last_insert_rowid(m_db));
}

std::vector<LocalDatabase::Request> LocalDatabase::RequestsTo(const std::string& profileId) {
    const std::optional<std::int64_t> id = parseId(profileId);
    if (!id) {
        return {};
    }
    const std::lock_guard lock(m_mutex);
    // The selected columns follow the order in which Request is filled below, so the two must
    // change together. Sorting by id lists the oldest request first.
    Query query(m_db,
                "SELECT r.id, r.sender, p.name, r.data, r.message, r.title, r.created "
                "FROM app_requests r JOIN profiles p ON p.id = r.sender "
                "WHERE r.recipient = ?1 ORDER BY r.id");
    query.bind(1, *id);
    std::vector<Request> requests;
    while (query.next()) {
        requests.push_back(Request{std::to_string(query.integer(0)),
                                   std::to_string(query.integer(1)), query.text(2), query.text(3),
                                   query.text(4), query.text(5), query.text(6)});
    }
    return requests;
}

bool LocalDatabase::DeleteRequest(const std::string& requestId, const std::string& profileId) {
    const std::optional<std::int64_t> request = parseId(requestId);
    const std::optional<std::int64_t> profile = parseId(profileId);
    if (!request || !profile) {
        return false;
    }
    const std::lock_guard lock(m_mutex);
    // The recipient is part of the condition, so a request addressed to another profile is left
    // alone. The id is unique, so the change count is 0 or 1, and 0 gives false.
    Query query(m_db, "DELETE FROM app_requests WHERE id = ?1 AND recipient = ?2");
    query.bind(1, *request).bind(2, *profile).run();
    return query.changes() == 1;
}

void LocalDatabase::RecordShare(const std::string& profileId, const Share& share) {
    const std::optional<std::int64_t> id = parseId(profileId);
    if (!id) {
        // A malformed id throws here, where SharesOf answers it with an empty list. Whether the
        // profile exists is not checked.
        throw Failure("a share needs a profile");
    }
    const std::lock_guard lock(m_mutex);
    Query insert(m_db,
                 "INSERT INTO shares(profile, content_url, title, description, picture_url, "
                 "created) VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    insert.bind(1, *id)
        .bind(2, share.contentUrl)
        .bind(3, share.title)
        .bind(4, share.description)
        .bind(5, share.pictureUrl)
        .bind(6, share.created)
        .run();
}

std::vector<LocalDatabase::Share> LocalDatabase::SharesOf(const std::string& profileId) {
    const std::optional<std::int64_t> id = parseId(profileId);
    if (!id) {
        return {};
    }
    const std::lock_guard lock(m_mutex);
    Query query(m_db,
                "SELECT content_url, title, description, picture_url, created FROM shares "
                "WHERE profile = ?1 ORDER BY id");
    query.bind(1, *id);
    std::vector<Share> shares;
    while (query.next()) {
        // Filled by position, so the column order in the query must match the order of the fields
        // in Share.
        shares.push_back(
            Share{query.text(0), query.text(1), query.text(2), query.text(3), query.text(4)});
    }
    return shares;
}

// Nothing means there is no row for the child; a stored empty body would come back as an empty
// string.
std::optional<std::string> LocalDatabase::ReadDocument(const std::string& child) {
    const std::lock_guard lock(m_mutex);
    Query query(m_db, "SELECT body FROM documents WHERE child = ?1");
    query.bind(1, child);
    if (!query.next()) {
        return std::nullopt;
    }
    return query.text(0);
}

void LocalDatabase::WriteDocument(const std::string& child, const std::string& json) {
    const std::lock_guard lock(m_mutex);
    // One statement either inserts or replaces, so a child keeps a single row. The body is stored
    // as given, without checking that it is JSON.
    Query query(m_db,
                "INSERT INTO documents(child, body) VALUES(?1, ?2) "
                "ON CONFLICT(child) DO UPDATE SET body = excluded.body");
    query.bind(1, child).bind(2, json).run();
}

// Deleting a child that has no document succeeds without changing anything.
void LocalDatabase::DeleteDocument(const std::string& child) {
    const std::lock_guard lock(m_mutex);
    Query query(m_db, "DELETE FROM documents WHERE child = ?1");
    query.bind(1, child).run();
}

}  // namespace orchard
