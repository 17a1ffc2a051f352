/*
 * These tests run SaveStore against a real SQLite file in a temporary folder made for each test.
 * Stores live in inner blocks so that they close before a test edits the file directly through
 * sqlite3 or file streams; a new store then opens it, and its status, text, log lines and
 * set-aside files are checked. The save folder is static state of SaveStore, so it must be set
 * before a store is constructed and cleared at the end. The later tests cover whole files that
 * cannot be used, a writer killed while saving, and a store without a folder.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/SaveStore.h"
#include "tests/platform/engine/KillWhileSaving.h"

namespace orchard {
namespace {

namespace fs = std::filesystem;

// Sealing on, with its password. Loads must pass the same settings as the save did: a value sealed
// with a different password is treated as damaged.
const SaveSettings kSealed{true, "pomelune"};

// The helpers are public because the damage cases are lambdas that call them through a
// SaveStoreTest reference; protected members could not be reached that way from a test body.
class SaveStoreTest : public ::testing::Test {
public:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "orchard-save-XXXXXX").string();
        // mkdtemp swaps the X's for a unique name inside the string itself, so the buffer must be
        // writable and holds the real path only after this call. A fatal failure here makes gtest
        // skip the test body.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        SaveStore::SetDirectory(m_dir);
    }
    void TearDown() override {
        // Clear the static folder before deleting it, or a store built later in the same process
        // would still point at a path that is gone.
        SaveStore::SetDirectory({});
        fs::remove_all(m_dir);
    }
    fs::path database() const { return m_dir / SaveStore::kFileName; }
    // Database files set aside beside the new one.
    std::vector<fs::path> setAside() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(m_dir)) {
            const std::string name = entry.path().filename().string();
            // SQLite's -wal and -shm companions carry the same stem as their database; counting
            // them would make one set-aside file look like two or three.
            if (name.find(".damaged-") != std::string::npos && !name.ends_with("-wal") &&
                !name.ends_with("-shm")) {
                files.push_back(entry.path());
            }
        }
        return files;
    }
    // The stored bytes of a key's value, read and written with the store
    // closed.
    std::string storedValue(const std::string& file) const {
        // Gives the raw bytes as stored, still sealed if they were saved sealed, or an empty
        // string when no row matches. The query looks at the file column alone and takes the first
        // row, so use it for keys without a tag.
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(database().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE file=?1", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, file.c_str(), -1, SQLITE_TRANSIENT);
        std::string value;
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            // The column pointer dies with the statement, so copy before finalizing. The explicit
            // length matters too: sealed bytes may contain zeros.
            value.assign(static_cast<const char*>(sqlite3_column_blob(stmt, 0)),
                         static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return value;
    }
    void setStoredValue(const std::string& file, const std::string& value) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(database().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "UPDATE entries SET value=?2 WHERE file=?1", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, file.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_blob(stmt, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        // An UPDATE that matches no row also ends in SQLITE_DONE, so the key must have been saved
        // before this is called.
        EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
    // Runs `sql` on the database with the store closed.
    void sql(const std::string& statement) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(database().c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        const int result = sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &error);
        // The message belongs to SQLite and is null on success, so it is copied before being
        // freed. The result is asserted last because ASSERT_EQ returns at once and would otherwise
        // skip the close.
        const std::string message = error ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        ASSERT_EQ(result, SQLITE_OK) << message;
    }
    static std::string read(const fs::path& path) {
        // Binary mode keeps every byte, which the before-and-after comparisons rely on. A file
        // that cannot be opened reads as an empty string.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path m_dir;
};

// The first store closes at the end of its block, so everything checked below has to come back
// from the file and not from that store's memory.
TEST_F(SaveStoreTest, ValuesSurviveAReopenPlainAndSealed) {
    {
        SaveStore store;
        EXPECT_FALSE(store.Exists("UserData"));
        EXPECT_EQ(store.Load("UserData", kSealed).status, SaveStore::Status::Missing);
        ASSERT_TRUE(store.Save("UserData", R"({"Coin": 75})", kSealed));
        ASSERT_TRUE(store.Save("RemoteConfigData", R"({"ABSegment": "b"})"));
        ASSERT_TRUE(store.SaveInt("data.txt?tag=coin", -40));
        ASSERT_TRUE(store.Save("data.txt?tag=session_id", "abc"));
    }
    const auto rights = fs::status(database()).permissions();
    // Masking leaves just the group and other bits: mode 0600 gives none and passes, while 0644
    // leaves 0044 and does not.
    EXPECT_EQ(rights & (fs::perms::group_all | fs::perms::others_all), fs::perms::none)
        << "the player's alone";
    SaveStore store;
    const auto record = store.Load("UserData", kSealed);
    EXPECT_EQ(record.status, SaveStore::Status::Ok);
    EXPECT_EQ(record.text, R"({"Coin": 75})");
    EXPECT_FALSE(record.recovered);
    EXPECT_EQ(store.Load("RemoteConfigData").text, R"({"ABSegment": "b"})");
    EXPECT_EQ(store.LoadInt("data.txt?tag=coin"), -40);
    EXPECT_EQ(store.LoadInt("data.txt?tag=session_id"), std::nullopt) << "not a number";
    EXPECT_EQ(store.LoadInt("data.txt?tag=open_level"), std::nullopt) << "missing";

    EXPECT_TRUE(store.Exists("data.txt")) << "a file name stands for all of its tags";
    // Deleting one tag leaves session_id, so the bare name still exists. Deleting the bare name
    // then removes what is left of data.txt and does not touch UserData.
    EXPECT_TRUE(store.Delete("data.txt?tag=coin"));
    EXPECT_FALSE(store.Exists("data.txt?tag=coin"));
    EXPECT_TRUE(store.Exists("data.txt"));
    EXPECT_TRUE(store.Delete("data.txt"));
    EXPECT_FALSE(store.Exists("data.txt?tag=session_id"));
    EXPECT_TRUE(store.Exists("UserData"));
}

// What a value reads back can change only when the count of changes moves:
// reads leave it, every write, delete, setting aside and reopening moves it.
TEST_F(SaveStoreTest, TheCountOfChangesMovesWithEveryChangeAndNoRead) {
    // Opening a store moves the count as well, so this one is opened before the first reading is
    // taken.
    SaveStore store;
    ASSERT_TRUE(store.Save("UserData", R"({"Coin": 1})", kSealed));
    std::uint64_t before = SaveStore::Changes();
    EXPECT_EQ(store.Load("UserData", kSealed).text, R"({"Coin": 1})");
    EXPECT_TRUE(store.Exists("UserData"));
    EXPECT_EQ(SaveStore::Changes(), before) << "reads change nothing";

    // The order matters: the whole number is written before it is deleted, and Coin 2 is saved
    // before Reject, which leaves Coin 1 as the copy to fall back on. Setting the very same folder
    // again still counts as a change.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a write", [&store] { store.Save("UserData", R"({"Coin": 2})", kSealed); }},
        {"a whole number written", [&store] { store.SaveInt("data.txt?tag=coin", 3); }},
        {"a delete", [&store] { store.Delete("data.txt?tag=coin"); }},
        {"a value set aside", [&store] { store.Reject("UserData", "does not parse"); }},
        {"another folder", [this] { SaveStore::SetDirectory(m_dir); }},
        {"a store opened", [] { SaveStore other; }},
    };
    for (const auto& [what, change] : changes) {
        change();
        // Greater-than leaves room for a change that moves the count by more than one. The reading
        // is renewed each time round, so no step can pass on the strength of the one before.
        EXPECT_GT(SaveStore::Changes(), before) << what;
        before = SaveStore::Changes();
    }
    EXPECT_EQ(store.Load("UserData", kSealed).text, R"({"Coin": 1})")
        << "the copy before the one set aside";
}

TEST_F(SaveStoreTest, ASealedValueIsNotReadableInTheFile) {
    const std::string secret = "the player's progress: level 42, coins 31337";
    {
        SaveStore store;
        ASSERT_TRUE(store.Save("UserData", secret, kSealed));
    }
    EXPECT_EQ(read(database()).find("31337"), std::string::npos);
    const std::string stored = storedValue("UserData");
    EXPECT_EQ(stored.find("31337"), std::string::npos);
    // This also guards the search above: a missing row would read as an empty string, in which the
    // digits are trivially absent, but would fail this size check.
    EXPECT_GT(stored.size(), secret.size()) << "nonce and tag travel with the value";
}

// Each way a sealed value can go bad; the copy saved before it comes back.
TEST_F(SaveStoreTest, ADamagedSealedValueIsSetAsideAndTheCopyBeforeItReturns) {
    // Each damage function runs with no store open and spoils the current UserData value; reason
    // is a piece of the error line that the next Load must log.
    struct Case {
        const char* name;
        std::function<void(SaveStoreTest&)> damage;
        const char* reason;
    };
    const Case cases[] = {
        {"a changed byte",
         [](SaveStoreTest& t) {
             std::string value = t.storedValue("UserData");
             // XOR with 0x10 flips exactly one bit, so the byte is sure to differ whatever it
             // held.
             value[value.size() / 2] ^= 0x10;
             t.setStoredValue("UserData", value);
         },
         "changed"},
        {"cut short",
         [](SaveStoreTest& t) {
             t.setStoredValue("UserData", t.storedValue("UserData").substr(0, 20));
         },
         "cut short"},
        {"moved from another key",
         [](SaveStoreTest& t) {
             {
                 // Sealed with the same password, so the password is not what gives it away.
                 // Refusing these bytes under UserData shows that a sealed value is tied to its
                 // own key.
                 SaveStore store;
                 ASSERT_TRUE(store.Save("Other", "not the record", kSealed));
             }
             t.setStoredValue("UserData", t.storedValue("Other"));
         },
         "changed"},
        {"sealed with another password",
         [](SaveStoreTest&) {
             SaveStore store;
             ASSERT_TRUE(store.Save("UserData", "someone else's", SaveSettings{true, "otherpwd"}));
         },
         "another password"},
        {"stored in the clear",
         [](SaveStoreTest& t) {
             // A plain value is well formed in itself, but Load is asked for a sealed one and must
             // not accept it in its place.
             t.sql(
                 "UPDATE entries SET sealed = 0, value = CAST('{\"Coin\": 999999}' AS BLOB) "
                 "WHERE file='UserData'");
         },
         "in the clear"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(database());
        {
            SaveStore store;
            ASSERT_TRUE(store.Save("UserData", "good", kSealed));
            // The damage below hits the second save; "good" is the copy before.
            if (std::string(c.name) != "sealed with another password") {
                ASSERT_TRUE(store.Save("UserData", "newer", kSealed));
            }
        }
        c.damage(*this);
        LogCapture log;
        SaveStore store;
        const auto read = store.Load("UserData", kSealed);
        EXPECT_EQ(read.status, SaveStore::Status::Ok);
        EXPECT_EQ(read.text, "good");
        EXPECT_TRUE(read.recovered);
        EXPECT_TRUE(log.contains(Log::Level::Error, "\"UserData\"")) << "names the key";
        EXPECT_TRUE(log.contains(Log::Level::Error, c.reason));
        ASSERT_EQ(store.DamagedEntries().size(), 1u) << "the bad copy is kept";
        EXPECT_EQ(store.Load("UserData", kSealed).text, "good") << "and stays recovered";
    }
}

TEST_F(SaveStoreTest, ADamagedValueWithoutAnEarlierCopyReadsAsDamagedNotMissing) {
    {
        SaveStore store;
        ASSERT_TRUE(store.Save("UserData", "only copy", kSealed));
    }
    sql("UPDATE entries SET value = zeroblob(60) WHERE file='UserData'");
    LogCapture log;
    SaveStore store;
    // Damaged tells the caller that a record was there and is lost. That same Load moves the bad
    // bytes out of the way, which is why the second one below reports Missing.
    EXPECT_EQ(store.Load("UserData", kSealed).status, SaveStore::Status::Damaged);
    EXPECT_TRUE(log.contains(Log::Level::Error, "there is no earlier copy"));
    EXPECT_EQ(store.DamagedEntries().size(), 1u);
    EXPECT_EQ(store.Load("UserData", kSealed).status, SaveStore::Status::Missing)
        << "once set aside the key is free for a new record";
}

// A bad value the store cannot move aside is left as it is and reads as
// unknown: never taken for missing, never asked for again and again.
TEST_F(SaveStoreTest, ABadValueThatCannotBeSetAsideReadsAsUnavailable) {
    {
        SaveStore store;
        ASSERT_TRUE(store.Save("UserData", "good", kSealed));
        ASSERT_TRUE(store.Save("UserData", "newer", kSealed));
    }
    // The trigger aborts every insert into the damaged table, so the bad value has nowhere to go.
    // It is stored in the database, so it still applies when the store opens the file again.
    sql("UPDATE entries SET value = zeroblob(60) WHERE file='UserData';"
        "CREATE TRIGGER refuse BEFORE INSERT ON damaged BEGIN SELECT RAISE(ABORT, 'no'); END;");
    const std::string bad = storedValue("UserData");
    LogCapture log;
    {
        SaveStore store;
        // The earlier copy "good" exists but is not returned, since the bad value still holds the
        // key. Reject runs into the same trigger and reports false.
        EXPECT_EQ(store.Load("UserData", kSealed).status, SaveStore::Status::Unavailable);
        EXPECT_FALSE(store.Reject("UserData", "test"));
        EXPECT_TRUE(log.contains(Log::Level::Error, "could not be set aside"));
    }
    EXPECT_EQ(storedValue("UserData"), bad) << "left as it was";
}

TEST_F(SaveStoreTest, ARejectedValueGivesWayToTheCopyBeforeIt) {
    SaveStore store;
    ASSERT_TRUE(store.Save("UserData", "{\"Coin\": 5}", kSealed));
    ASSERT_TRUE(store.Save("UserData", "{not json", kSealed));
    LogCapture log;
    // Here the seal is intact and the caller objects to the contents. Its reason ends up both in
    // the log and, after the key's name, in the list of damaged entries.
    store.Reject("UserData", "it is not valid JSON");
    EXPECT_EQ(store.Load("UserData", kSealed).text, "{\"Coin\": 5}");
    EXPECT_TRUE(log.contains(Log::Level::Error, "it is not valid JSON"));
    EXPECT_EQ(store.DamagedEntries(), std::vector<std::string>{"UserData: it is not valid JSON"});
}

// A database file that cannot be used is renamed aside, never overwritten,
// and a new one is started.
TEST_F(SaveStoreTest, AnUnusableDatabaseFileIsKeptAsideAndANewOneStarted) {
    struct Case {
        const char* name;
        std::function<void(SaveStoreTest&)> make;
    };
    const Case cases[] = {
        {"truncated",
         [](SaveStoreTest& t) {
             {
                 SaveStore store;
                 // Two hundred values of 200 characters come to at least 40,000 bytes, so cutting
                 // the file in half removes whole pages and not just a tail of unused space.
                 for (int i = 0; i < 200; ++i) {
                     ASSERT_TRUE(store.Save("data.txt?tag=level_" + std::to_string(i),
                                            std::string(200, 'x'), kSealed));
                 }
             }
             fs::resize_file(t.database(), fs::file_size(t.database()) / 2);
         }},
        {"empty",
         [](SaveStoreTest& t) { std::ofstream(t.database(), std::ios::binary | std::ios::trunc); }},
        {"not a database",
         [](SaveStoreTest& t) {
             std::ofstream out(t.database(), std::ios::binary);
             // A fixed seed gives the same 8192 bytes on every run, so a failure can be repeated.
             std::mt19937 rng(7);
             for (int i = 0; i < 8192; ++i) {
                 out.put(static_cast<char>(rng()));
             }
         }},
        {"another program's database",
         [](SaveStoreTest& t) { t.sql("CREATE TABLE notes(id INTEGER, text TEXT)"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole folder is cleared, not just the database, because a file set aside by the
        // previous case would break the count of one below.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        c.make(*this);
        const std::string before = read(database());
        LogCapture log;
        {
            SaveStore store;
            // None of the cases puts UserData in the old file, so it must be absent even if other
            // values were carried over.
            EXPECT_FALSE(store.Exists("UserData"));
            EXPECT_TRUE(store.Save("UserData", "fresh", kSealed));
            EXPECT_EQ(store.Load("UserData", kSealed).text, "fresh");
        }
        EXPECT_TRUE(log.contains(Log::Level::Error, "kept it as")) << "one clear line";
        const auto aside = setAside();
        ASSERT_EQ(aside.size(), 1u);
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing kilobytes of binary data.
        EXPECT_TRUE(read(aside[0]) == before) << "the bad file is kept as it was";
    }
}

// A file that fails its check, or whose format line is not known, is set
// aside whole; the values still readable in it come over into the new one,
// sealed ones included, each with the copy before it.
TEST_F(SaveStoreTest, ValuesStillReadableInAnUnusableFileAreCarriedOver) {
    struct Case {
        const char* name;
        std::function<void(SaveStoreTest&)> damage;
        const char* logged;
    };
    const Case cases[] = {
        {"a format line from elsewhere",
         [](SaveStoreTest& t) {
             t.sql("UPDATE meta SET value = 'orchard-save 9' WHERE name='format'");
         },
         "not an Orchard save"},
        {"a column's name changed by a flipped bit",
         [](SaveStoreTest& t) {
             // SQLite refuses direct edits to its schema table unless writable_schema is on. The
             // letters t (0x74) and v (0x76) differ in a single bit, and the entries table is left
             // alone.
             t.sql(
                 "PRAGMA writable_schema=ON;"
                 "UPDATE sqlite_master SET sql = replace(sql, 'tag TEXT', 'vag TEXT') "
                 "WHERE name='damaged'");
         },
         "its table \"damaged\" is not as saved"},
        {"an index page overwritten",
         [](SaveStoreTest& t) {
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(t.database().c_str(), &db), SQLITE_OK);
             sqlite3_stmt* stmt = nullptr;
             sqlite3_prepare_v2(db,
                                "SELECT rootpage FROM sqlite_master WHERE tbl_name='entries' AND "
                                "type='index'",
                                -1, &stmt, nullptr);
             ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
             // SQLite numbers pages from 1, hence the page - 1 in the offset below: page 3 of a
             // file with 4096-byte pages starts at byte 8192.
             const long page = sqlite3_column_int(stmt, 0);
             sqlite3_finalize(stmt);
             sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &stmt, nullptr);
             ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
             const long size = sqlite3_column_int(stmt, 0);
             sqlite3_finalize(stmt);
             sqlite3_close(db);
             // Opening for both reading and writing keeps the existing contents; out alone would
             // truncate the file. The SQLite connection is already closed, so it cannot write over
             // the change.
             std::fstream file(t.database(), std::ios::binary | std::ios::in | std::ios::out);
             file.seekp((page - 1) * size);
             file << std::string(static_cast<std::size_t>(size), '\x5a');
         },
         "the database is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        {
            SaveStore store;
            ASSERT_TRUE(store.Save("UserData", "progress 1", kSealed));
            // The second save turns "progress 1" into the copy before. The log is still expected
            // to say 3 values: one for each key, with earlier copies not counted.
            ASSERT_TRUE(store.Save("UserData", "progress 2", kSealed));
            ASSERT_TRUE(store.Save("RemoteConfigData", "{}"));
            ASSERT_TRUE(store.Save("data.txt?tag=coin", "40"));
            EXPECT_FALSE(store.WasRebuilt());
        }
        c.damage(*this);
        const std::string before = read(database());
        LogCapture log;
        SaveStore store;
        const auto record = store.Load("UserData", kSealed);
        EXPECT_EQ(record.status, SaveStore::Status::Ok);
        EXPECT_EQ(record.text, "progress 2");
        EXPECT_TRUE(store.WasRebuilt());
        EXPECT_TRUE(log.contains(Log::Level::Error, c.logged));
        EXPECT_TRUE(log.contains(Log::Level::Info, "carried 3 values over"));
        EXPECT_EQ(store.Load("RemoteConfigData").text, "{}");
        EXPECT_EQ(store.LoadInt("data.txt?tag=coin"), 40);
        // Rejecting "progress 2" is how the test reaches the earlier copy, which a plain Load does
        // not show while the current value is good.
        store.Reject("UserData", "test");
        EXPECT_EQ(store.Load("UserData", kSealed).text, "progress 1") << "the copy before came too";
        const auto aside = setAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(read(aside[0]) == before) << "the bad file is kept as it was";
    }
}

// Set aside twice within one second: the second copy is numbered, the
// first is never replaced.
TEST_F(SaveStoreTest, TwoFilesSetAsideInOneSecondAreBothKept) {
    for (const char* garbage : {"FIRST-garbage-", "SECOND-garbage-"}) {
        {
            // In the second round this truncates the good database that the first round's store
            // created, so there is again an unusable file to set aside.
            std::ofstream out(database(), std::ios::binary | std::ios::trunc);
            for (int i = 0; i < 300; ++i) {
                out << garbage;
            }
        }
        SaveStore store;
        EXPECT_TRUE(store.Save("UserData", "fresh", kSealed));
    }
    auto aside = setAside();
    ASSERT_EQ(aside.size(), 2u);
    // Directory order is unspecified, so sort by name; the checks below expect the second file's
    // name to sort after the first's.
    std::sort(aside.begin(), aside.end());
    EXPECT_EQ(read(aside[0]).substr(0, 6), "FIRST-");
    EXPECT_EQ(read(aside[1]).substr(0, 7), "SECOND-");
}

// Small records in a loop: most of the child's time is inside a commit.
std::string recordFor(int value) {
    // The number appears twice, ahead of 2000 filler characters, so a mix of two records or a
    // shortened one will not equal recordFor of the number read back. For 7 it starts with session
    // "s7" and Coin 7.
    return R"({"SessionId":"s)" + std::to_string(value) + R"(","Coin":)" + std::to_string(value) +
           R"(,"pad":")" + std::string(2000, 'p') + "\"}";
}

TEST_F(SaveStoreTest, AWriterKilledWhileSavingLeavesTheOldOrTheNewRecord) {
    constexpr int kRounds = 200;
    // Each round owns its own million numbers, so a value tells which round wrote it: round 3 has
    // 3,000,000 to 3,999,999. The highest possible, 200,999,999, still fits an int.
    constexpr int kPerRound = 1'000'000;
    {
        SaveStore store;
        ASSERT_TRUE(store.Save("UserData", recordFor(0), kSealed));
    }
    std::mt19937 rng(20261225);
    int last = 0;
    int progressed = 0;
    for (int round = 1; round <= kRounds; ++round) {
        // Left empty here and filled at the first save, so the database is opened by the process
        // that does the saving. A SQLite connection must not be carried across a fork.
        std::optional<SaveStore> writer;
        const bool childSaved =
            testing_support::KillWhileSaving(round * kPerRound, rng, 5000, [&writer](int value) {
                if (!writer) {
                    writer.emplace();
                }
                writer->Save("UserData", recordFor(value), kSealed);
            });
        ASSERT_TRUE(childSaved) << "round " << round;

        LogCapture log;
        SaveStore reader;
        const auto read = reader.Load("UserData", kSealed);
        ASSERT_EQ(read.status, SaveStore::Status::Ok) << "round " << round;
        // Without this check, a torn write could hide behind the fallback to the earlier copy and
        // still read as Ok.
        EXPECT_FALSE(read.recovered) << "round " << round;
        EXPECT_TRUE(log.entries().empty()) << "round " << round;
        const auto coin = read.text.find("\"Coin\":");
        ASSERT_NE(coin, std::string::npos) << "round " << round;
        // Seven is the length of "Coin" with its two quotes and the colon; stoi then stops at the
        // comma after the number.
        const int value = std::stoi(read.text.substr(coin + 7));
        ASSERT_EQ(read.text, recordFor(value)) << "round " << round << ": torn";
        const bool old = value == last;
        const bool fromThisRound = value >= round * kPerRound && value < (round + 1) * kPerRound;
        // The last record seen is accepted here, but such a round adds nothing to progressed, so
        // the final count would fall short of kRounds. A value from any other round stops the
        // test.
        ASSERT_TRUE(old || fromThisRound) << "round " << round << ": " << value;
        progressed += fromThisRound;
        last = value;
    }
    EXPECT_TRUE(setAside().empty());
    EXPECT_EQ(progressed, kRounds) << "each round saved at least once before the kill";
}

TEST_F(SaveStoreTest, WithoutAFolderTheStoreLivesInMemory) {
    // Undoes what SetUp chose before any store is built. SetUp's folder stays in place so that the
    // test can show nothing was written to it.
    SaveStore::SetDirectory({});
    {
        SaveStore store;
        ASSERT_TRUE(store.Save("UserData", "x", kSealed));
        EXPECT_EQ(store.Load("UserData", kSealed).text, "x");
        EXPECT_TRUE(store.DatabasePath().empty());
    }
    EXPECT_TRUE(fs::is_empty(m_dir));
    // The first store took its contents with it when it closed, so a second one starts empty.
    SaveStore again;
    EXPECT_FALSE(again.Exists("UserData"));
}

}  // namespace
}  // namespace orchard
