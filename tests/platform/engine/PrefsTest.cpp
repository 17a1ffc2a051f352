/*
 * Drives the settings store through its file: a store sets values and saves them, by call or when
 * it is destroyed, and a new store on the same folder shows what survived. The static Prefs calls
 * work on the store that is alive, so the inner scopes stand for runs of the game and their ends
 * matter. Damaged files are set aside, bad values are dropped singly, and a file that cannot be
 * read is left in place and merged later. The last test kills a writing process to show that a
 * save is seen whole or not at all.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "tests/platform/engine/KillWhileSaving.h"

namespace orchard {
namespace {

namespace fs = std::filesystem;

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so it needs a string it can change.
        std::string pattern = (fs::temp_directory_path() / "orchard-prefs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        Prefs::SetDirectory(m_dir);
    }
    void TearDown() override {
        // The folder is static and would outlast the test, so it is cleared before the files go; a
        // store opened later cannot write into a removed folder.
        Prefs::SetDirectory({});
        fs::remove_all(m_dir);
    }
    fs::path file() const { return m_dir / Prefs::kFileName; }
    fs::path corruptCopy() const { return m_dir / "prefs.json.corrupt"; }
    // Returns the bytes unchanged, and an empty string when the file cannot be opened.
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path m_dir;
};

TEST_F(PrefsTest, ValuesSurviveAReopenWithTheirTypes) {
    const std::string text = "Zoë \"quoted\"\nline two";
    {
        Prefs prefs;
        Prefs::SetInt("PrefsSoundOn", 0);
        Prefs::SetInt("QV.PlayCounter.Level.12", -7);
        Prefs::SetFloat("PrefsVolume", 0.1f);
        Prefs::SetString("PrefsLastRewardTime", text);
        Prefs::SetString("Gone", "x");
        Prefs::DeleteKey("Gone");
        EXPECT_EQ(Prefs::GetInt("QV.PlayCounter.Level.12"), -7) << "visible before saving";
        EXPECT_TRUE(Prefs::Save());
        Prefs::SetInt("Unsaved", 3);  // written when the store goes away
    }
    Prefs prefs;
    EXPECT_EQ(Prefs::GetInt("PrefsSoundOn", 1), 0);
    EXPECT_EQ(Prefs::GetInt("QV.PlayCounter.Level.12"), -7);
    // Compared exactly: the float must come back from its text form with no rounding.
    EXPECT_EQ(Prefs::GetFloat("PrefsVolume"), 0.1f);
    EXPECT_EQ(Prefs::GetString("PrefsLastRewardTime"), text);
    EXPECT_EQ(Prefs::GetInt("Unsaved"), 3);
    EXPECT_FALSE(Prefs::HasKey("Gone"));
    EXPECT_FALSE(Prefs::HasKey("PrefsMusicOn"));
    EXPECT_EQ(Prefs::GetInt("PrefsMusicOn", 1), 1);
    EXPECT_EQ(Prefs::GetInt("PrefsVolume", 42), 42) << "a float read as an int is the fallback";
    EXPECT_EQ(Prefs::GetString("PrefsSoundOn", "none"), "none");

    LogCapture log;
    // JSON has no way to write NaN, so the store refuses it and the earlier 0.1 stays.
    Prefs::SetFloat("PrefsVolume", NAN);
    EXPECT_EQ(Prefs::GetFloat("PrefsVolume"), 0.1f);
    EXPECT_TRUE(log.contains(Log::Level::Warning, "[PREFS] \"PrefsVolume\" not stored"));
}

// A key that was in the file once and is deleted must not come back from
// the old file when the store writes again.
TEST_F(PrefsTest, AKeyDeletedAfterASaveStaysGoneAfterTheNextSave) {
    {
        Prefs prefs;
        Prefs::SetInt("PrefsRateLater", 1);
        Prefs::SetInt("PrefsSoundOn", 1);
        ASSERT_TRUE(Prefs::Save());
    }
    {
        Prefs prefs;
        // Proves the key was loaded from the file, so the delete that follows acts on a saved key
        // and not on one only in memory.
        ASSERT_TRUE(Prefs::HasKey("PrefsRateLater"));
        Prefs::DeleteKey("PrefsRateLater");
        Prefs::SetInt("PrefsSoundOn", 0);
        ASSERT_TRUE(Prefs::Save());
    }
    Prefs reopened;
    EXPECT_FALSE(Prefs::HasKey("PrefsRateLater"));
    EXPECT_EQ(Prefs::GetInt("PrefsSoundOn", 1), 0);
}

TEST_F(PrefsTest, WithoutAFolderTheStoreIsMemoryOnly) {
    Prefs::SetDirectory({});
    Prefs prefs;
    Prefs::SetInt("a", 1);
    EXPECT_EQ(Prefs::GetInt("a"), 1);
    EXPECT_FALSE(Prefs::Save());
    // file() still points into the test's folder, the place where a save would have landed had
    // SetDirectory not been cleared.
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(PrefsTest, ADamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    // Besides broken text, the list holds sound JSON of the wrong shape, such as a list for
    // "floats". The NUL case needs its explicit length: 31 keeps the 29 bytes of JSON, the NUL and
    // one space, where a plain C string would end at the NUL and be valid. The last case nests
    // 100000 deep, which could exhaust the stack of a parser that recurses per level.
    const std::string damaged[] = {
        R"({"ints": {"PrefsSoundOn": 1)",  // cut short
        "",
        "not json at all",
        "[1, 2]",
        R"({"floats": []})",
        std::string("{\"ints\": {\"PrefsSoundOn\": 1}}\0 trailing", 31),
        std::string(100000, '[') + std::string(100000, ']'),
    };
    for (const std::string& content : damaged) {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before a store opens it.
        std::ofstream(file(), std::ios::binary) << content;
        LogCapture log;
        {
            Prefs prefs;
            EXPECT_FALSE(Prefs::HasKey("PrefsSoundOn")) << content;
            EXPECT_TRUE(log.contains(Log::Level::Warning, "[PREFS]")) << content;
            EXPECT_EQ(read(corruptCopy()), content) << "the bad file is kept as it was";
            Prefs::SetInt("PrefsSoundOn", 1);
            EXPECT_TRUE(Prefs::Save());
        }
        Prefs reopened;
        EXPECT_EQ(Prefs::GetInt("PrefsSoundOn"), 1) << content;
        // Frees the plain name for the next round; with it taken, the next damaged file would get
        // a numbered name and the comparison above would read the old copy.
        fs::remove(corruptCopy());
    }
}

// One value that cannot be held is refused on its own: the rest of the
// player's settings stay, and the file is not set aside.
TEST_F(PrefsTest, ABadValueIsRefusedAndTheRestKept) {
    // The numbers sit just beyond or far beyond their types: 99999999999 is over the 32-bit limit
    // of 2147483647, while 1e39 and -3.5e38 fit a double but pass a float's limit of about 3.4e38.
    const std::string cases[] = {
        R"({"ints": {"PrefsSoundOn": 1, "Bad": "yes"}, "floats": {"PrefsVolume": 0.5}})",
        R"({"ints": {"PrefsSoundOn": 1, "Bad": 99999999999}, "floats": {"PrefsVolume": 0.5}})",
        R"({"ints": {"PrefsSoundOn": 1}, "floats": {"PrefsVolume": 0.5, "Bad": 1e39}})",
        R"({"ints": {"PrefsSoundOn": 1}, "floats": {"PrefsVolume": 0.5, "Bad": -3.5e38}})",
        // Too large for any number type: only that value goes.
        R"({"ints": {"PrefsSoundOn": 1}, "floats": {"PrefsVolume": 0.5, "Bad": 1e999}})",
        R"({"ints": {"PrefsSoundOn": 1, "Bad": -1e999}, "floats": {"PrefsVolume": 0.5}})",
        R"({"ints": {"PrefsSoundOn": 1}, "floats": {"PrefsVolume": 0.5}, "strings": {"Bad": 2}})",
    };
    for (const std::string& content : cases) {
        std::ofstream(file(), std::ios::binary) << content;
        LogCapture log;
        {
            Prefs prefs;
            EXPECT_EQ(Prefs::GetInt("PrefsSoundOn"), 1) << content;
            EXPECT_EQ(Prefs::GetFloat("PrefsVolume"), 0.5f) << content;
            EXPECT_FALSE(Prefs::HasKey("Bad")) << content;
            EXPECT_TRUE(log.contains(Log::Level::Warning, "\"Bad\"")) << content;
            EXPECT_FALSE(fs::exists(corruptCopy())) << content;
            // Gives the closing store a change to write, so the reopened file is the rewritten
            // one.
            Prefs::SetInt("Touched", 1);
        }
        // Written back without the bad value, the file reads cleanly.
        LogCapture again;
        Prefs reopened;
        EXPECT_EQ(Prefs::GetInt("PrefsSoundOn"), 1) << content;
        EXPECT_EQ(Prefs::GetFloat("PrefsVolume"), 0.5f) << content;
        // The streamed text is evaluated only when the expectation fails, and then entry 0 exists.
        EXPECT_TRUE(again.entries().empty()) << content << ": " << again.entries()[0].message;
        // A refused value must be left out of the file altogether, not kept as a null under its
        // key.
        EXPECT_EQ(read(file()).find("null"), std::string::npos) << read(file());
    }
}

TEST_F(PrefsTest, AnEarlierDamagedCopyIsNeverReplaced) {
    // Opening a store is enough to move the file aside, so each round writes a fresh file and each
    // copy takes the next free name: none, then .1, then .2.
    std::ofstream(file(), std::ios::binary) << "first damage";
    { Prefs prefs; }
    std::ofstream(file(), std::ios::binary) << "second damage";
    { Prefs prefs; }
    std::ofstream(file(), std::ios::binary) << "third damage";
    { Prefs prefs; }
    EXPECT_EQ(read(corruptCopy()), "first damage");
    EXPECT_EQ(read(m_dir / "prefs.json.corrupt.1"), "second damage");
    EXPECT_EQ(read(m_dir / "prefs.json.corrupt.2"), "third damage");
}

// A settings file out of reach is not damaged: the game starts with the
// defaults, says why, never renames or overwrites it, and saves once it
// can read it again.
TEST_F(PrefsTest, AFileThatCannotBeReadIsLeftAloneAndSavesWaitForIt) {
    // A folder under the file's name is there but cannot be read as a file, whatever the user's
    // rights.
    fs::create_directory(file());
    LogCapture log;
    {
        Prefs prefs;
        EXPECT_TRUE(log.contains(Log::Level::Error, "cannot be read (it is not a file)"));
        Prefs::SetInt("PrefsSoundOn", 0);
        EXPECT_EQ(Prefs::GetInt("PrefsSoundOn", 1), 0) << "set values are kept in memory";
        EXPECT_FALSE(Prefs::Save());
        EXPECT_TRUE(fs::is_directory(file()));
        EXPECT_FALSE(fs::exists(corruptCopy()));
        // The folder goes away: the next save writes.
        fs::remove(file());
        // The same store saves now without being reopened, so Save has to look at the file again
        // after an earlier failure.
        EXPECT_TRUE(Prefs::Save());
    }
    Prefs reopened;
    EXPECT_EQ(Prefs::GetInt("PrefsSoundOn", 1), 0);
}

TEST_F(PrefsTest, AnUnreadableFileKeepsItsValuesAndIsMergedOnceReadable) {
    std::ofstream(file(), std::ios::binary) << R"({"ints": {"PrefsMusicOn": 0, "A": 1}})";
    fs::permissions(file(), fs::perms::none);
    // A privileged user can read the file despite its permissions, and the case would not arise;
    // the rights are put back before skipping.
    if (std::ifstream(file())) {
        fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
        GTEST_SKIP() << "running as a user who reads any file";
    }
    {
        LogCapture log;
        Prefs prefs;
        EXPECT_TRUE(log.contains(Log::Level::Error, "cannot be read"));
        EXPECT_EQ(Prefs::GetInt("PrefsMusicOn", 1), 1) << "the default while it cannot be read";
        // "A" is now 1 in the file and 2 in memory, while "PrefsMusicOn" is only in the file, so
        // the merge is tested both with and without a conflict.
        Prefs::SetInt("A", 2);
        EXPECT_FALSE(Prefs::Save());
        EXPECT_FALSE(fs::exists(corruptCopy()));
        fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_TRUE(Prefs::Save());
    }
    Prefs reopened;
    EXPECT_EQ(Prefs::GetInt("PrefsMusicOn", 1), 0) << "the file's value survives";
    EXPECT_EQ(Prefs::GetInt("A"), 2) << "the value set since wins";
}

// Ties the text to the counter so that parts of two saves cannot pass as one: 1000000 % 26 is 14,
// giving 4096 times 'o' followed by "1000000". The next value changes the letter throughout.
std::string blobFor(int value) {
    // Small, so that most of a save is writing and flushing the file, where
    // a kill can do harm (about a third of the kills land there).
    return std::string(4 * 1024, static_cast<char>('a' + value % 26)) + std::to_string(value);
}

TEST_F(PrefsTest, AWriterKilledWhileSavingLeavesTheOldOrTheNewValue) {
    constexpr int kRounds = 100;
    // Gives each round its own range of values, far wider than the saves it has time for: round 3
    // owns 3000000 to 3999999. A value found later thus names the round that wrote it.
    constexpr int kPerRound = 1'000'000;
    {
        Prefs prefs;
        Prefs::SetInt("counter", 0);
        Prefs::SetString("blob", blobFor(0));
        ASSERT_TRUE(Prefs::Save());
    }
    // The fixed seed repeats the same delays on each run, though where a kill lands still depends
    // on the machine's timing.
    std::mt19937 rng(20240611);
    int last = 0;
    int progressed = 0;
    for (int round = 1; round <= kRounds; ++round) {
        // Stays empty in this process. The callback runs only in the forked child, which makes its
        // own store on the first call; the kill ends it without a destructor, so no closing write
        // can hide a broken save.
        std::optional<Prefs> writer;
        const bool childSaved =
            testing_support::KillWhileSaving(round * kPerRound, rng, 10000, [&writer](int value) {
                if (!writer) {
                    writer.emplace();
                }
                Prefs::SetInt("counter", value);
                Prefs::SetString("blob", blobFor(value));
                Prefs::Save();
            });
        ASSERT_TRUE(childSaved) << "round " << round;

        // Stands before the reader so that warnings from loading the file are caught.
        LogCapture log;
        Prefs reader;
        EXPECT_TRUE(log.entries().empty()) << "round " << round;
        ASSERT_FALSE(fs::exists(corruptCopy())) << "round " << round;
        // The fallback -1 is neither the last value nor in a round's range, so a lost counter
        // fails the check below.
        const int value = Prefs::GetInt("counter", -1);
        const bool old = value == last;
        const bool fromThisRound = value >= round * kPerRound && value < (round + 1) * kPerRound;
        ASSERT_TRUE(old || fromThisRound) << "round " << round << ": " << value;
        // Counter and blob were set before the same save, so a match shows that both come from one
        // whole save.
        ASSERT_EQ(Prefs::GetString("blob"), blobFor(value)) << "round " << round;
        progressed += fromThisRound;
        last = value;
    }
    // The helper kills only after the round's first save has returned, so finding the old value in
    // even one round would mean a finished save was lost.
    EXPECT_EQ(progressed, kRounds) << "each round saved at least once before the kill";
}

}  // namespace
}  // namespace orchard
