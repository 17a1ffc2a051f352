#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"

namespace orchard {
namespace {

namespace fs = std::filesystem;

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "orchard-prefs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        Prefs::SetDirectory(m_dir);
    }
    void TearDown() override {
        Prefs::SetDirectory({});
        fs::remove_all(m_dir);
    }
    fs::path file() const { return m_dir / Prefs::kFileName; }
    fs::path corruptCopy() const { return m_dir / "prefs.json.corrupt"; }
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
    EXPECT_EQ(Prefs::GetFloat("PrefsVolume"), 0.1f);
    EXPECT_EQ(Prefs::GetString("PrefsLastRewardTime"), text);
    EXPECT_EQ(Prefs::GetInt("Unsaved"), 3);
    EXPECT_FALSE(Prefs::HasKey("Gone"));
    EXPECT_FALSE(Prefs::HasKey("PrefsMusicOn"));
    EXPECT_EQ(Prefs::GetInt("PrefsMusicOn", 1), 1);
    EXPECT_EQ(Prefs::GetInt("PrefsVolume", 42), 42) << "a float read as an int is the fallback";
    EXPECT_EQ(Prefs::GetString("PrefsSoundOn", "none"), "none");

    LogCapture log;
    Prefs::SetFloat("PrefsVolume", NAN);
    EXPECT_EQ(Prefs::GetFloat("PrefsVolume"), 0.1f);
    EXPECT_TRUE(log.contains(Log::Level::Warning, "[PREFS] \"PrefsVolume\" not stored"));
}

TEST_F(PrefsTest, WithoutAFolderTheStoreIsMemoryOnly) {
    Prefs::SetDirectory({});
    Prefs prefs;
    Prefs::SetInt("a", 1);
    EXPECT_EQ(Prefs::GetInt("a"), 1);
    EXPECT_FALSE(Prefs::Save());
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(PrefsTest, ADamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    const char* damaged[] = {
        R"({"ints": {"PrefsSoundOn": 1)",  // cut short
        "",
        "not json at all",
        "[1, 2]",
        R"({"ints": {"PrefsSoundOn": "yes"}})",
        R"({"ints": {"big": 99999999999}})",
        R"({"floats": []})",
    };
    for (const char* content : damaged) {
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
        fs::remove(corruptCopy());
    }
}

std::string blobFor(int value) {
    // Small, so that most of a save is writing and flushing the file, where
    // a kill can do harm (about a third of the kills land there).
    return std::string(4 * 1024, static_cast<char>('a' + value % 26)) + std::to_string(value);
}

TEST_F(PrefsTest, AWriterKilledWhileSavingLeavesTheOldOrTheNewValue) {
    constexpr int kRounds = 100;
    constexpr int kPerRound = 1'000'000;
    {
        Prefs prefs;
        Prefs::SetInt("counter", 0);
        Prefs::SetString("blob", blobFor(0));
        ASSERT_TRUE(Prefs::Save());
    }
    std::mt19937 rng(20240611);
    int last = 0;
    int progressed = 0;
    for (int round = 1; round <= kRounds; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            Prefs writer;
            for (int value = round * kPerRound;; ++value) {
                Prefs::SetInt("counter", value);
                Prefs::SetString("blob", blobFor(value));
                Prefs::Save();
                if (value == round * kPerRound) {
                    const char byte = 1;
                    (void)!::write(ready[1], &byte, 1);  // one save is through
                }
            }
        }
        ::close(ready[1]);
        char byte = 0;
        const bool childSaved = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(rng() % 10000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(childSaved) << "round " << round;

        LogCapture log;
        Prefs reader;
        EXPECT_TRUE(log.entries().empty()) << "round " << round;
        ASSERT_FALSE(fs::exists(corruptCopy())) << "round " << round;
        const int value = Prefs::GetInt("counter", -1);
        const bool old = value == last;
        const bool fromThisRound = value >= round * kPerRound && value < (round + 1) * kPerRound;
        ASSERT_TRUE(old || fromThisRound) << "round " << round << ": " << value;
        ASSERT_EQ(Prefs::GetString("blob"), blobFor(value)) << "round " << round;
        progressed += fromThisRound;
        last = value;
    }
    EXPECT_EQ(progressed, kRounds) << "each round saved at least once before the kill";
}

}  // namespace
}  // namespace orchard
