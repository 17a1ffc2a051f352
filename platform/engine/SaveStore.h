#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace orchard {

// How a value is kept: sealed with a key derived from `password`, or plain.
struct SaveSettings {
    bool encrypt = false;
    std::string password;
};

// The save library: the player's progress as keyed values in one SQLite
// database (save.db) in the user data folder. A key is a file name
// ("UserData") or a file name with a tag ("data.txt?tag=coin"); a file name
// alone also stands for all of its tags (exists, delete). Every write is one
// transaction, so whatever kills the process a value is either the old one
// or the new one. Sealed values are encrypted and authenticated (XChaCha20-
// Poly1305 under a key derived from the password with Argon2id and the
// database's own salt; the key name is bound in), so a changed byte, a value
// moved to another key or another password is detected, never decoded.
//
// Each value keeps the copy before it. A value that cannot be opened is set
// aside (kept in the database, never overwritten) and the copy before it
// comes back; a database file that SQLite cannot read, or that is not ours,
// is renamed aside and a new one started with the values that can still be
// read out of it. Each case logs one line.
// Without a folder the store lives in memory (tests, tools).
class SaveStore {
public:
    static constexpr const char* kFileName = "save.db";
    // Argon2id cost: two passes over 8 MiB (about 10 ms on a desktop core),
    // paid once per run when the first sealed value is read or written.
    static constexpr unsigned long long kArgonPasses = 2;
    static constexpr std::size_t kArgonMemoryBytes = 8u << 20;
    // Damaged copies kept aside, newest first.
    static constexpr int kDamagedKept = 16;

    SaveStore();
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    static SaveStore& Current();
    // Counts what may change a value any store reads back: a write, a
    // delete, a value set aside, a store opened or closed. While it stands
    // still, a value read before reads the same.
    static std::uint64_t Changes();

    // The user data folder; the running store closes and opens the new one.
    static void SetDirectory(std::filesystem::path directory);
    static const std::filesystem::path& Directory();

    // Damaged: the value was there and could not be used (it is kept
    // aside). Unavailable: the save could not be asked at all (not opened,
    // or busy), so nothing is known about the value.
    enum class Status { Ok, Missing, Damaged, Unavailable };
    struct Read {
        Status status = Status::Missing;
        std::string text;
        // The value read is the copy before a damaged one.
        bool recovered = false;
    };

    bool Exists(std::string_view key);
    // A sealed value read without encryption settings, or a plain one read
    // with them, counts as damaged.
    Read Load(std::string_view key, const SaveSettings& settings = {});
    // The value as a 32-bit integer; nothing when missing or not a number.
    std::optional<int> LoadInt(std::string_view key);
    // False (logged) when the value could not be written; the old one stays.
    bool Save(std::string_view key, std::string_view text, const SaveSettings& settings = {});
    bool SaveInt(std::string_view key, int value);
    bool Delete(std::string_view key);
    // For callers that find a value unusable (it does not parse): sets it
    // aside with `reason` and brings back the copy before it, if any.
    // False when it could not be moved (it stays as it is).
    bool Reject(std::string_view key, std::string_view reason);

    // Whether the database file had to be set aside when it was last
    // opened (the values still readable in it were carried over).
    bool WasRebuilt() const { return m_rebuilt; }

    // The database file (empty while the store lives in memory).
    std::filesystem::path DatabasePath() const;
    // Damaged values kept aside, newest first: "key: reason".
    std::vector<std::string> DamagedEntries();

private:
    struct Key {
        std::string file;
        std::string tag;
        std::string text() const { return tag.empty() ? file : file + "?tag=" + tag; }
    };
    static Key split(std::string_view key);

    bool ensureOpen();
    struct OpenFailure {
        std::string why;
        // The file itself is bad (else busy, locked or out of reach).
        bool damaged = false;
    };
    // Nothing on success, else why the file cannot be used.
    // `keptSalt`: the key salt of a new file (a fresh one when empty).
    std::optional<OpenFailure> openFile(const std::string& keptSalt = {});
    OpenFailure sqliteFailure() const;
    void close();
    void setFileAside(const std::string& reason);
    // What can still be read out of a damaged file: its salt and values.
    struct SavedEntry {
        std::string file;
        std::string tag;
        int sealed = 0;
        std::string value;
        std::optional<std::string> previous;
        int previousSealed = 0;
    };
    struct Salvage {
        std::string salt;
        std::vector<SavedEntry> entries;
    };
    Salvage salvageFile() const;
    void carryOver(const Salvage& salvage);
    bool exec(const char* sql);
    const std::vector<unsigned char>* keyFor(const std::string& password);
    std::optional<std::string> seal(const Key& key, std::string_view text,
                                    const SaveSettings& settings);
    std::optional<std::string> open(const Key& key, const std::string& stored, bool sealed,
                                    const SaveSettings& settings, std::string& why);
    // Moves the current value aside; the previous copy (if any) takes its
    // place. Logs `reason` with what happened; false when nothing moved.
    bool setAside(const Key& key, std::string_view reason);

    std::mutex m_mutex;
    std::filesystem::path m_directory;
    sqlite3* m_db = nullptr;
    std::atomic<bool> m_rebuilt = false;
    std::vector<unsigned char> m_salt;
    std::string m_keyPassword;
    std::vector<unsigned char> m_key;
    SaveStore* m_previous;
};

}  // namespace orchard
