/*
 * Keeps the game's saved values as rows of one SQLite database, each under a file and a tag, in
 * the clear or encrypted with a key derived from a password and the salt stored in that database.
 * The file opens lazily: operations on values take the mutex and call ensureOpen, which checks the
 * file and, when it is damaged, salvages what it can, renames it and builds a new one. A write
 * keeps the value it replaces as the previous copy; a read that meets an unusable value moves it
 * to the damaged table and falls back to that copy. The connection, the salt and the derived key
 * belong to one file, so close drops them together.
 */
#include "platform/engine/SaveStore.h"

#include <sodium.h>
#include <sqlite3.h>

#include <array>
#include <atomic>
#include <cassert>
#include <charconv>
#include <ctime>
#include <system_error>
#include <utility>

#include "platform/engine/Log.h"

namespace orchard {

namespace {

namespace fs = std::filesystem;

// The store Current returns. Each constructor puts itself here and each destructor puts back the
// one it found, so stores must go in the reverse order of their creation.
SaveStore* s_current = nullptr;

// Written at creation and compared exactly at opening. With another text here, existing saves
// would be treated as damaged and rebuilt.
constexpr std::string_view kFormat = "orchard-save 1";
// First byte of a sealed value, followed by the nonce, then the ciphertext with its tag. With a
// 24-byte nonce and a 16-byte tag, a 5-byte text is stored in 1 + 24 + 5 + 16 = 46 bytes.
constexpr unsigned char kSealVersion = 1;
constexpr std::size_t kSaltBytes = crypto_pwhash_SALTBYTES;
constexpr std::size_t kNonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kKeyBytes = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;
constexpr std::size_t kTagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;

// The tables of a save, as SQLite keeps their definitions: a file whose
// tables read otherwise (a changed byte in a column's name) is not used.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kTables = {{
    {"meta", "CREATE TABLE meta(name TEXT PRIMARY KEY, value BLOB NOT NULL)"},
    {"entries",
     "CREATE TABLE entries(file TEXT NOT NULL, tag TEXT NOT NULL, sealed INTEGER NOT NULL, "
     "value BLOB NOT NULL, previous BLOB, previous_sealed INTEGER, PRIMARY KEY(file, tag))"},
    {"damaged",
     "CREATE TABLE damaged(id INTEGER PRIMARY KEY, file TEXT NOT NULL, tag TEXT NOT NULL, "
     "sealed INTEGER NOT NULL, value BLOB, reason TEXT, at TEXT)"},
}};

// Built on first use, so a directory can be chosen before any store exists. An empty path means a
// database held in memory.
fs::path& chosenDirectory() {
    static fs::path directory;
    return directory;
}

// One prepared statement, finalised when it goes.
struct Statement {
    // A statement that fails to prepare stays null. Binding to it has no effect and step then
    // answers SQLITE_ERROR, so callers may chain the binds and test only the result of step.
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            stmt = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return stmt != nullptr; }
    Statement& text(int index, std::string_view value) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so a temporary such as the result of
        // stamp() may be gone before the statement runs.
        sqlite3_bind_text(stmt, index, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    // An empty std::string has a non-null data pointer and so binds a zero-length blob, not NULL,
    // which the NOT NULL on the value column would refuse.
    Statement& blob(int index, std::string_view value) {
        sqlite3_bind_blob(stmt, index, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    Statement& integer(int index, int value) {
        sqlite3_bind_int(stmt, index, value);
        return *this;
    }
    int step() { return stmt ? sqlite3_step(stmt) : SQLITE_ERROR; }
    bool isNull(int column) const { return sqlite3_column_type(stmt, column) == SQLITE_NULL; }
    int columnInt(int column) const { return sqlite3_column_int(stmt, column); }
    // Uses the stored length, so zero bytes inside a sealed value survive. NULL and a zero-length
    // value both come back as an empty string; where the difference matters, ask isNull first.
    std::string column(int column) const {
        const void* data = sqlite3_column_blob(stmt, column);
        const int size = sqlite3_column_bytes(stmt, column);
        return data ? std::string(static_cast<const char*>(data), static_cast<std::size_t>(size))
                    : std::string();
    }

    sqlite3_stmt* stmt = nullptr;
};

// The current UTC time as 16 characters without colons, fit for a file name as well as for the
// damaged table. It resolves whole seconds, so two calls can give the same text.
std::string stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Authenticated along with a sealed value but not stored in it: a value copied to another file or
// tag no longer decrypts. The zero byte keeps the parts apart; without it, file "ab" with tag "c"
// and file "a" with tag "bc" would both give "abc".
std::string associatedData(std::string_view file, std::string_view tag) {
    std::string data(file);
    data.push_back('\0');
    data.append(tag);
    return data;
}

// Counts moments at which a saved value may read differently, across all stores. It rises when a
// change begins, so a write that then fails is counted too; a higher number means "read again",
// not "something changed".
std::atomic<std::uint64_t> s_changes{0};

void noteChange() {
    s_changes.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

std::uint64_t SaveStore::Changes() {
    return s_changes.load(std::memory_order_relaxed);
}

// Only takes note of the directory; the database is opened by the first operation that needs it.
SaveStore::SaveStore() : m_previous(s_current) {
    noteChange();
    s_current = this;
    m_directory = chosenDirectory();
}

SaveStore::~SaveStore() {
    noteChange();
    close();
    s_current = m_previous;
}

SaveStore& SaveStore::Current() {
    assert(s_current && "no engine is running");
    return *s_current;
}

// Does not open the new place itself: the running store is closed under its lock, and its next
// operation opens the database there.
void SaveStore::SetDirectory(fs::path directory) {
    chosenDirectory() = std::move(directory);
    noteChange();
    if (s_current) {
        std::lock_guard lock(s_current->m_mutex);
        s_current->close();
        s_current->m_directory = chosenDirectory();
    }
}

const fs::path& SaveStore::Directory() {
    return chosenDirectory();
}

fs::path SaveStore::DatabasePath() const {
    return m_directory.empty() ? fs::path() : m_directory / kFileName;
}

// Splits at the first "?tag=", whose length is the 5 skipped below: "profile?tag=gold" gives file
// "profile" and tag "gold", while "profile" gives an empty tag.
SaveStore::Key SaveStore::split(std::string_view key) {
    const std::size_t at = key.find("?tag=");
    if (at == std::string_view::npos) {
        return {std::string(key), {}};
    }
    return {std::string(key.substr(0, at)), std::string(key.substr(at + 5))};
}

// The cached key was derived from this file's salt, so it must go with the salt; kept, keyFor
// would hand it out for the next file. The bytes are wiped before clear, which by itself leaves
// them in memory.
void SaveStore::close() {
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    m_salt.clear();
    if (!m_key.empty()) {
        sodium_memzero(m_key.data(), m_key.size());
    }
    m_key.clear();
    m_keyPassword.clear();
}

// May run several statements in one text and stops at the first that fails. A transaction begun
// earlier can then still be open, which is why callers follow a failure with ROLLBACK.
bool SaveStore::exec(const char* sql) {
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Expects the caller to hold the mutex. An open connection is taken as already checked, so the
// checks in openFile run once per opening, not once per operation.
bool SaveStore::ensureOpen() {
    if (m_db) {
        return true;
    }
    noteChange();
    // Returns 1 when the library was already started, so only a negative result is a failure.
    if (sodium_init() < 0) {
        Log::Error("[SAVE] the encryption library cannot start; nothing is saved");
        return false;
    }
    m_rebuilt = false;
    auto failure = openFile();
    // A database in memory has no file to salvage or rename, so its failure is simply reported.
    if (failure && failure->damaged && !m_directory.empty()) {
        // The file is unreadable or not ours: keep it aside and start afresh
        // from whatever values can still be read out of it.
        Salvage salvage = salvageFile();
        // The order matters: the values and the salt are read while the file still has its name,
        // and the salt is handed to openFile because it is written when the tables are created. If
        // the rename fails, the second openFile meets the same file again.
        setFileAside(failure->why);
        failure = openFile(salvage.salt);
        m_rebuilt = true;
        if (!failure) {
            carryOver(salvage);
        }
    }
    if (failure) {
        // A busy or unreachable file is left as it is; the next use tries again.
        Log::Error("[SAVE] cannot open the save: " + failure->why);
        // openFile can fail with the connection still open. Left set, m_db would make the next
        // ensureOpen take the rejected file for a good one.
        close();
        return false;
    }
    return true;
}

// Reads the last error on m_db, so it must be called before anything else uses the connection. The
// mask reduces an extended code to its primary one: 267 & 0xff is 11, SQLITE_CORRUPT. Only the
// three codes below condemn the file; others, such as SQLITE_BUSY, leave it in place.
SaveStore::OpenFailure SaveStore::sqliteFailure() const {
    const int code = sqlite3_errcode(m_db) & 0xff;
    const bool damaged = code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_FORMAT;
    return {sqlite3_errmsg(m_db), damaged};
}

// Returns nothing when the file is ready for use, otherwise the reason and whether it counts as
// damage. It does not close on failure; that is left to the caller. keptSalt matters only when the
// tables are created here.
std::optional<SaveStore::OpenFailure> SaveStore::openFile(const std::string& keptSalt) {
    close();
    std::string path = ":memory:";
    if (!m_directory.empty()) {
        std::error_code error;
        fs::create_directories(m_directory, error);
        path = DatabasePath().string();
        if (fs::exists(path, error) && fs::file_size(path, error) == 0 && !error) {
            // SQLite takes an empty file for a new database; a save that was
            // there and is now empty is damage, not a fresh start.
            return OpenFailure{"the file is empty", true};
        }
    }
    std::error_code error;
    // Asked before opening, because SQLITE_OPEN_CREATE makes the file. An existing save keeps the
    // permissions it has.
    const bool existed = !m_directory.empty() && fs::exists(path, error);
    // Even a failed open normally leaves a handle, which sqliteFailure reads for the reason and
    // close must still release.
    if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        return sqliteFailure();
    }
    if (!m_directory.empty() && !existed) {
        // The player's own: like the preferences, readable by them alone
        // (SQLite gives its side files the same rights).
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, error);
    }
    // Another connection's lock is waited for up to 2 seconds before SQLite gives up with
    // SQLITE_BUSY. The mutex is held meanwhile, so other threads using this store wait as well.
    sqlite3_busy_timeout(m_db, 2000);
    {
        Statement check(m_db, "PRAGMA quick_check");
        if (!check || check.step() != SQLITE_ROW) {
            return sqliteFailure();
        }
        if (check.column(0) != "ok") {
            return OpenFailure{"the database is damaged: " + check.column(0), true};
        }
    }
    bool empty = true;
    bool known = false;
    {
        // No table at all means a new database to fill; tables with the right format mean a save;
        // anything else is refused. In a file without a meta table the second query cannot be
        // prepared, which leaves known false. The block finalises both queries, so no read is open
        // when the journal mode changes.
        Statement tables(m_db, "SELECT name FROM sqlite_master WHERE type='table'");
        empty = tables.step() != SQLITE_ROW;
        Statement format(m_db, "SELECT value FROM meta WHERE name='format'");
        known = format && format.step() == SQLITE_ROW && format.column(0) == kFormat;
    }
    if (!empty && !known) {
        return OpenFailure{"it is not an Orchard save", true};
    }
    if (!empty) {
        // The definitions are compared character by character. Changing even a space in kTables
        // makes existing saves fail here and go through salvage and rebuilding.
        for (const auto& [name, definition] : kTables) {
            Statement table(m_db, "SELECT sql FROM sqlite_master WHERE type='table' AND name=?1");
            table.text(1, name);
            if (!table || table.step() != SQLITE_ROW || table.column(0) != definition) {
                return OpenFailure{"its table \"" + std::string(name) + "\" is not as saved", true};
            }
        }
    }
    // Only a file known to be ours is changed. WAL: a commit appends to the
    // log and never rewrites the database in place, so a kill at any moment
    // leaves the old or the new value. NORMAL syncs the log at checkpoints,
    // not at every commit: a killed process loses nothing committed; only a
    // power cut may roll back to an earlier whole save.
    if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=NORMAL")) {
        return sqliteFailure();
    }
    if (empty) {
        // Tables, format and salt are committed together, so a process killed halfway leaves no
        // half-made save behind.
        std::string create = "BEGIN IMMEDIATE;";
        for (const auto& [name, definition] : kTables) {
            create.append(definition).append(";");
        }
        if (!exec(create.c_str())) {
            // Taken before the ROLLBACK, which would replace the error.
            const OpenFailure failure = sqliteFailure();
            exec("ROLLBACK");
            return failure;
        }
        // A file rebuilt from a damaged one keeps its salt, or the sealed
        // values carried over could not be opened.
        std::string newSalt = keptSalt;
        // Holds for an ordinary new save, where keptSalt is empty, and for a rebuilt one whose
        // salt could not be read.
        if (newSalt.size() != kSaltBytes) {
            newSalt.assign(kSaltBytes, '\0');
            randombytes_buf(newSalt.data(), newSalt.size());
        }
        Statement format(m_db, "INSERT INTO meta VALUES('format', ?1), ('salt', ?2)");
        format.text(1, kFormat).blob(2, newSalt);
        if (format.step() != SQLITE_DONE || !exec("COMMIT")) {
            const OpenFailure failure = sqliteFailure();
            exec("ROLLBACK");
            return failure;
        }
    }
    Statement salt(m_db, "SELECT value FROM meta WHERE name='salt'");
    const std::string bytes = salt && salt.step() == SQLITE_ROW ? salt.column(0) : std::string();
    // Key derivation reads exactly kSaltBytes from m_salt, so a shorter salt must not get through.
    // Counting this as damage lets the rebuild carry over the values stored in the clear.
    if (bytes.size() != kSaltBytes) {
        return OpenFailure{"its key salt is missing", true};
    }
    m_salt.assign(bytes.begin(), bytes.end());
    return std::nullopt;
}

// The connection is closed first so that nothing holds the file while it is renamed. If the main
// file cannot be moved, its side files stay with it.
void SaveStore::setFileAside(const std::string& reason) {
    close();
    const fs::path file = DatabasePath();
    // Never over an earlier copy: two set aside within one second are
    // numbered, as the settings file's copies are.
    const fs::path first = fs::path(file).concat(".damaged-" + stamp());
    fs::path copy = first;
    std::error_code error;
    // Tries the plain stamped name, then the same with ".1", ".2" and so on. symlink_status also
    // sees a link whose target is gone, and the "-wal" name is tested so that an earlier copy's
    // log is not overwritten.
    for (int n = 1; fs::exists(fs::symlink_status(copy, error)) ||
                    fs::exists(fs::symlink_status(fs::path(copy).concat("-wal"), error));
         ++n) {
        copy = fs::path(first).concat("." + std::to_string(n));
    }
    fs::rename(file, copy, error);
    if (error) {
        Log::Error("[SAVE] " + Quoted(file.string()) + " is damaged (" + reason +
                   ") and could not be set aside (" + error.message() + ")");
        return;
    }
    // The log may hold commits that are not yet in the main file, and SQLite pairs the two by
    // name. Left behind, it would lie beside the new database that takes over the old name.
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path side = fs::path(file).concat(suffix);
        std::error_code ignored;
        if (fs::exists(side, ignored)) {
            fs::rename(side, fs::path(copy).concat(suffix), ignored);
        }
    }
    Log::Error("[SAVE] " + Quoted(file.string()) + " is damaged (" + reason + "); kept it as " +
               Quoted(copy.string()) + " and started a new save");
}

// Reads through a read-only connection of its own and returns whatever it could get, possibly
// nothing. It must run before setFileAside, while DatabasePath still names the damaged file.
SaveStore::Salvage SaveStore::salvageFile() const {
    Salvage salvage;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(DatabasePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return salvage;
    }
    {
        // Read before the rows, because having the salt decides which of them are worth keeping.
        // The block ends both statements before the connection is closed.
        Statement salt(db, "SELECT value FROM meta WHERE name='salt'");
        if (salt && salt.step() == SQLITE_ROW && salt.column(0).size() == kSaltBytes) {
            salvage.salt = salt.column(0);
        }
        // Row by row: a damaged page ends the reading, and what came before
        // it is kept.
        Statement rows(db,
                       "SELECT file, tag, sealed, value, previous, previous_sealed FROM entries");
        while (rows && rows.step() == SQLITE_ROW) {
            SavedEntry entry{rows.column(0), rows.column(1), rows.columnInt(2),
                             rows.column(3), std::nullopt,   0};
            if (!rows.isNull(4)) {
                entry.previous = rows.column(4);
                entry.previousSealed = rows.columnInt(5);
            }
            // Sealed values need the file's salt to be opened again.
            const bool usable =
                salvage.salt.size() == kSaltBytes ||
                (entry.sealed == 0 && (!entry.previous || entry.previousSealed == 0));
            // A row is kept or dropped whole: without the salt, a clear value whose previous copy
            // is sealed is dropped too.
            if (usable) {
                salvage.entries.push_back(std::move(entry));
            }
        }
    }
    sqlite3_close_v2(db);
    return salvage;
}

// Sealed values are copied as they are, without a password. They still open because the new file
// has the same salt and each row keeps its file and tag, which the seal covers. A failure leaves
// the new save usable, only without these values.
void SaveStore::carryOver(const Salvage& salvage) {
    if (salvage.entries.empty()) {
        return;
    }
    // Inside a function each failure can simply return, and its statements are finalised before
    // the ROLLBACK below runs.
    const bool done = [&] {
        if (!exec("BEGIN IMMEDIATE")) {
            return false;
        }
        for (const SavedEntry& entry : salvage.entries) {
            Statement put(m_db,
                          "INSERT OR REPLACE INTO entries"
                          "(file, tag, sealed, value, previous, previous_sealed) "
                          "VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
            put.text(1, entry.file)
                .text(2, entry.tag)
                .integer(3, entry.sealed)
                .blob(4, entry.value);
            // Parameters left unbound are NULL, so an entry without an earlier copy gets NULL in
            // both previous columns.
            if (entry.previous) {
                put.blob(5, *entry.previous).integer(6, entry.previousSealed);
            }
            if (put.step() != SQLITE_DONE) {
                return false;
            }
        }
        return exec("COMMIT");
    }();
    if (!done) {
        exec("ROLLBACK");
        Log::Error("[SAVE] the values read from the damaged save could not be carried over: " +
                   std::string(sqlite3_errmsg(m_db)) + "; they stay in the copy set aside");
        return;
    }
    Log::Info("[SAVE] carried " + std::to_string(salvage.entries.size()) +
              " values over from the damaged save into the new one");
}

// Needs an open file, since the salt is part of the derivation. Argon2 is slow by design, so the
// last key is cached; alternating between two passwords derives it anew each time. The pointer
// holds until close or a call with another password. The passes, memory and algorithm are not
// stored in the save: changing one makes existing sealed values unreadable.
const std::vector<unsigned char>* SaveStore::keyFor(const std::string& password) {
    if (!m_key.empty() && m_keyPassword == password) {
        return &m_key;
    }
    std::vector<unsigned char> key(kKeyBytes);
    if (crypto_pwhash(key.data(), key.size(), password.data(), password.size(), m_salt.data(),
                      kArgonPasses, kArgonMemoryBytes, crypto_pwhash_ALG_ARGON2ID13) != 0) {
        Log::Error("[SAVE] not enough memory to derive the save key");
        return nullptr;
    }
    // Replaced only once the new key exists, so a failed derivation leaves the cached one in
    // place.
    if (!m_key.empty()) {
        sodium_memzero(m_key.data(), m_key.size());
    }
    m_key = std::move(key);
    m_keyPassword = password;
    return &m_key;
}

std::optional<std::string> SaveStore::seal(const Key& key, std::string_view text,
                                           const SaveSettings& settings) {
    const auto* secret = keyFor(settings.password);
    if (!secret) {
        return std::nullopt;
    }
    std::string sealed(1 + kNonceBytes + text.size() + kTagBytes, '\0');
    auto* out = reinterpret_cast<unsigned char*>(sealed.data());
    out[0] = kSealVersion;
    // A fresh random nonce for each sealing: using one twice under the same key would break the
    // encryption. It is not secret and is stored with the value.
    randombytes_buf(out + 1, kNonceBytes);
    const std::string ad = associatedData(key.file, key.tag);
    unsigned long long length = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(
        out + 1 + kNonceBytes, &length, reinterpret_cast<const unsigned char*>(text.data()),
        text.size(), reinterpret_cast<const unsigned char*>(ad.data()), ad.size(), nullptr, out + 1,
        secret->data());
    sealed.resize(1 + kNonceBytes + length);
    return sealed;
}

// Whenever it returns nothing, why holds the reason, which Load passes on to setAside.
std::optional<std::string> SaveStore::open(const Key& key, const std::string& stored, bool sealed,
                                           const SaveSettings& settings, std::string& why) {
    // The stored flag and the caller's settings must agree. A clear value is not accepted where an
    // encrypted one is expected, even though it could be read.
    if (sealed != settings.encrypt) {
        why = sealed ? "it is encrypted and was read without the password"
                     : "it should be encrypted but is stored in the clear";
        return std::nullopt;
    }
    if (!sealed) {
        return stored;
    }
    // The shortest sealed value, that of an empty text, has 1 + 24 + 16 = 41 bytes. Anything
    // shorter would make the subtraction that sizes text wrap around.
    if (stored.size() < 1 + kNonceBytes + kTagBytes ||
        static_cast<unsigned char>(stored[0]) != kSealVersion) {
        why = "the encrypted value is cut short or of an unknown kind";
        return std::nullopt;
    }
    const auto* secret = keyFor(settings.password);
    if (!secret) {
        why = "the key could not be derived";
        return std::nullopt;
    }
    const auto* in = reinterpret_cast<const unsigned char*>(stored.data());
    const std::string ad = associatedData(key.file, key.tag);
    std::string text(stored.size() - 1 - kNonceBytes - kTagBytes, '\0');
    unsigned long long length = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(
            reinterpret_cast<unsigned char*>(text.data()), &length, nullptr, in + 1 + kNonceBytes,
            stored.size() - 1 - kNonceBytes, reinterpret_cast<const unsigned char*>(ad.data()),
            ad.size(), in + 1, secret->data()) != 0) {
        why = "it was changed, or sealed with another password";
        return std::nullopt;
    }
    text.resize(length);
    return text;
}

// Without a tag, any entry of the file counts: with only "profile?tag=gold" saved, "profile"
// exists here, yet Load("profile") looks for the empty tag and reports Missing. The value is not
// opened, so it may still prove unusable. False also covers a save that cannot be opened.
bool SaveStore::Exists(std::string_view key) {
    std::lock_guard lock(m_mutex);
    if (!ensureOpen()) {
        return false;
    }
    const Key k = split(key);
    Statement query(m_db, k.tag.empty() ? "SELECT 1 FROM entries WHERE file=?1 LIMIT 1"
                                        : "SELECT 1 FROM entries WHERE file=?1 AND tag=?2");
    query.text(1, k.file);
    if (!k.tag.empty()) {
        query.text(2, k.tag);
    }
    return query.step() == SQLITE_ROW;
}

// Missing means there was no such entry, Damaged that there was one but no copy of it could be
// used, Unavailable that nothing can be said about it. If the value is spoiled and its previous
// copy good, the first round sets the value aside and the second returns the copy as Ok, marked
// recovered. If both are spoiled, the entry is gone by the next query, which gives Damaged.
SaveStore::Read SaveStore::Load(std::string_view key, const SaveSettings& settings) {
    std::lock_guard lock(m_mutex);
    const Key k = split(key);
    if (!ensureOpen()) {
        return {Status::Unavailable, {}, false};
    }
    bool recovered = false;
    // At most two rounds: the value, then the copy before it.
    for (;;) {
        std::string why;
        {
            // The inner block finalises this query before setAside changes the row it reads.
            Statement query(m_db, "SELECT sealed, value FROM entries WHERE file=?1 AND tag=?2");
            query.text(1, k.file).text(2, k.tag);
            const int found = query.step();
            if (found == SQLITE_DONE) {
                return {recovered ? Status::Damaged : Status::Missing, {}, false};
            }
            if (found != SQLITE_ROW) {
                Log::Error("[SAVE] cannot read " + Quoted(k.text()) + ": " + sqlite3_errmsg(m_db));
                return {Status::Unavailable, {}, false};
            }
            if (auto text = open(k, query.column(1), query.columnInt(0) != 0, settings, why)) {
                return {Status::Ok, std::move(*text), recovered};
            }
        }
        // Any refusal by open leads here, including a wrong password or encrypt setting, so a key
        // must be loaded with the settings it was saved with.
        if (!setAside(k, why)) {
            // Neither usable nor movable: left as it is, and nothing is
            // known of the value.
            return {Status::Unavailable, {}, false};
        }
        recovered = true;
    }
}

// The whole text must be a number that fits an int: "12" gives 12, while "12a", " 12", an empty
// text and an overflowing number give nothing. Such a text is not set aside; a caller who wants
// that uses Reject.
std::optional<int> SaveStore::LoadInt(std::string_view key) {
    const Read read = Load(key);
    if (read.status != Status::Ok) {
        return std::nullopt;
    }
    int value = 0;
    const char* end = read.text.data() + read.text.size();
    const auto [at, error] = std::from_chars(read.text.data(), end, value);
    return error == std::errc() && at == end ? std::optional<int>(value) : std::nullopt;
}

// Sealing comes before the write, so a key that cannot be derived leaves the stored value
// untouched.
bool SaveStore::Save(std::string_view key, std::string_view text, const SaveSettings& settings) {
    std::lock_guard lock(m_mutex);
    noteChange();
    const Key k = split(key);
    if (!ensureOpen()) {
        return false;
    }
    std::optional<std::string> stored(text);
    if (settings.encrypt) {
        stored = seal(k, text, settings);
        if (!stored) {
            return false;
        }
    }
    // One statement, one transaction: the old value becomes the previous
    // copy as the new one lands.
    Statement write(m_db,
                    "INSERT INTO entries(file, tag, sealed, value) VALUES(?1, ?2, ?3, ?4) "
                    "ON CONFLICT(file, tag) DO UPDATE SET "
                    "previous = value, previous_sealed = sealed, "
                    "sealed = excluded.sealed, value = excluded.value");
    // On a conflict, the right-hand sides of the update see the old row. After saving "1", "2" and
    // "3", the value is "3" and the previous copy "2"; "1" is gone. Saving the same text twice
    // makes both copies equal.
    write.text(1, k.file).text(2, k.tag).integer(3, settings.encrypt ? 1 : 0).blob(4, *stored);
    if (write.step() != SQLITE_DONE) {
        Log::Error("[SAVE] could not save " + Quoted(k.text()) + ": " + sqlite3_errmsg(m_db) +
                   "; the saved copy is unchanged");
        return false;
    }
    return true;
}

bool SaveStore::SaveInt(std::string_view key, int value) {
    return Save(key, std::to_string(value));
}

// Removes the previous copy along with the value, but not rows in the damaged table. Without a
// tag, every entry of the file goes. Deleting what is not there also succeeds.
bool SaveStore::Delete(std::string_view key) {
    std::lock_guard lock(m_mutex);
    noteChange();
    if (!ensureOpen()) {
        return false;
    }
    const Key k = split(key);
    Statement erase(m_db, k.tag.empty() ? "DELETE FROM entries WHERE file=?1"
                                        : "DELETE FROM entries WHERE file=?1 AND tag=?2");
    erase.text(1, k.file);
    if (!k.tag.empty()) {
        erase.text(2, k.tag);
    }
    return erase.step() == SQLITE_DONE;
}

// For a value that loaded well but that the caller cannot use. The next Load then finds the copy
// saved before it, if there is one.
bool SaveStore::Reject(std::string_view key, std::string_view reason) {
    std::lock_guard lock(m_mutex);
    return ensureOpen() && setAside(split(key), reason);
}

// Copies the row to the damaged table, then moves the previous copy into its place or, lacking
// one, deletes the row. It is one transaction, so a failure leaves the entry as it was. The
// copying must come first, because the update overwrites the value.
bool SaveStore::setAside(const Key& key, std::string_view reason) {
    noteChange();
    bool restored = false;
    const bool done = [&] {
        if (!exec("BEGIN IMMEDIATE")) {
            return false;
        }
        Statement keep(m_db,
                       "INSERT INTO damaged(file, tag, sealed, value, reason, at) "
                       "SELECT file, tag, sealed, value, ?3, ?4 FROM entries "
                       "WHERE file=?1 AND tag=?2");
        keep.text(1, key.file).text(2, key.tag).text(3, reason).text(4, stamp());
        Statement back(m_db,
                       "UPDATE entries SET value = previous, sealed = previous_sealed, "
                       "previous = NULL, previous_sealed = NULL "
                       "WHERE file=?1 AND tag=?2 AND previous IS NOT NULL");
        back.text(1, key.file).text(2, key.tag);
        if (keep.step() != SQLITE_DONE || back.step() != SQLITE_DONE) {
            return false;
        }
        // sqlite3_changes reports on the latest statement that changed rows, so it must be read
        // here, before the two deletes run. One changed row means a previous copy was there.
        restored = sqlite3_changes(m_db) > 0;
        // The last condition switches the deletion off after a restore: with 1 bound, 1 = 0
        // matches no row; with 0 bound, the unusable entry is removed.
        Statement drop(m_db, "DELETE FROM entries WHERE file=?1 AND tag=?2 AND ?3 = 0");
        drop.text(1, key.file).text(2, key.tag).integer(3, restored ? 1 : 0);
        // Only the kDamagedKept newest rows stay, so repeated damage cannot make the table grow
        // without limit.
        Statement trim(m_db,
                       "DELETE FROM damaged WHERE id NOT IN "
                       "(SELECT id FROM damaged ORDER BY id DESC LIMIT ?1)");
        trim.integer(1, kDamagedKept);
        return drop.step() == SQLITE_DONE && trim.step() == SQLITE_DONE && exec("COMMIT");
    }();
    if (!done) {
        exec("ROLLBACK");
        Log::Error("[SAVE] " + Quoted(key.text()) + " cannot be used (" + std::string(reason) +
                   ") and could not be set aside: " + sqlite3_errmsg(m_db));
        return false;
    }
    Log::Error("[SAVE] " + Quoted(key.text()) + " cannot be used (" + std::string(reason) +
               "); kept it aside and " +
               (restored ? "went back to the copy saved before it" : "there is no earlier copy"));
    return true;
}

// Lists key and reason, newest first, without the values. An empty list can also mean that the
// save could not be opened.
std::vector<std::string> SaveStore::DamagedEntries() {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> entries;
    if (!ensureOpen()) {
        return entries;
    }
    Statement query(m_db, "SELECT file, tag, reason FROM damaged ORDER BY id DESC");
    while (query.step() == SQLITE_ROW) {
        const Key key{query.column(0), query.column(1)};
        entries.push_back(key.text() + ": " + query.column(2));
    }
    return entries;
}

}  // namespace orchard
