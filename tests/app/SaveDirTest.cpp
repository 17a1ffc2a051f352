#include <gtest/gtest.h>
#include <unistd.h>

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/Command.h"
#include "app/GameRuntime.h"
#include "app/PlayCommand.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SaveStore.h"

namespace orchard {
namespace {

namespace fs = std::filesystem;

fs::path scratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "orchard-savedir-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

// Sets an environment variable for the test's span.
class Env {
public:
    Env(const char* name, const std::string& value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        ::setenv(name, value.c_str(), 1);
    }
    ~Env() {
        if (m_old) {
            ::setenv(m_name, m_old->c_str(), 1);
        } else {
            ::unsetenv(m_name);
        }
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(SaveDirTest, EveryCommandThatRunsTheGameTakesASaveFolder) {
    for (const auto& command : Command::All()) {
        CLI::App app;
        command.setUp(app);
        const bool runsTheGame =
            command.name == "play" || command.name == "screenshot" || command.name == "replay";
        bool hasOption = true;
        try {
            app.get_option("--save-dir");
        } catch (const CLI::OptionNotFound&) {
            hasOption = false;
        }
        EXPECT_EQ(hasOption, runsTheGame) << command.name;
    }
}

TEST(SaveDirTest, AScreenshotRunKeepsThePlayersFilesInTheGivenFolder) {
    const fs::path folder = scratchFolder();
    ASSERT_FALSE(folder.empty());
    ScreenshotOptions options;
    options.level = 1;
    options.seconds = 0.2;
    options.path = (folder / "shot.png").string();
    options.saveDir = (folder / "player").string();
    ASSERT_EQ(RunScreenshot(options), 0);
    EXPECT_TRUE(fs::exists(folder / "player" / SaveStore::kFileName));
    EXPECT_TRUE(fs::exists(folder / "player" / Prefs::kFileName));
    EXPECT_TRUE(SaveStore::Directory().empty()) << "the next run is back in memory";
    EXPECT_TRUE(Prefs::Directory().empty());
    {
        SaveStore::SetDirectory(folder / "player");
        SaveStore store;
        EXPECT_TRUE(store.Exists("UserData")) << "the player record is there";
        SaveStore::SetDirectory({});
    }
    fs::remove_all(folder);
}

TEST(SaveDirTest, WithoutTheOptionTheFolderIsTheXdgDataFolder) {
    const Env data("XDG_DATA_HOME", "/srv/people/ana/data");
    EXPECT_EQ(GameRuntime::DefaultSaveDir(), fs::path("/srv/people/ana/data/orchard/"));
    const Env relative("XDG_DATA_HOME", "relative/path");
    const Env home("HOME", "/home/ben");
    EXPECT_EQ(GameRuntime::DefaultSaveDir(), fs::path("/home/ben/.local/share/orchard/"))
        << "a relative XDG folder is ignored";
}

// The tools never touch the player's own files: without --save-dir a
// replay (whose script may even write the player record) and a screenshot
// keep everything for their run, and the user data folder stays empty.
TEST(SaveDirTest, ToolsWithoutTheOptionLeaveThePlayersFolderAlone) {
    const fs::path folder = scratchFolder();
    ASSERT_FALSE(folder.empty());
    const Env data("XDG_DATA_HOME", (folder / "data").string());
    const fs::path script = folder / "script.json";
    std::ofstream(script) << R"({"level": "Levels/1", "seed": 5, "player": {"Coin": 7},
                                "actions": [{"wait": 1.0}]})";
    const fs::path shot = folder / "shot.png";
    const std::vector<std::vector<std::string>> runs = {
        {"replay", script.string(), "--warp"},
        {"screenshot", "--level", "1", "--seconds", "0.2", "--out", shot.string()},
    };
    for (const std::vector<std::string>& words : runs) {
        SCOPED_TRACE(words[0]);
        for (const auto& command : Command::All()) {
            if (command.name != words[0]) {
                continue;
            }
            CLI::App app;
            const Command::Run run = command.setUp(app);
            std::vector<std::string> arguments(words.rbegin(), words.rend() - 1);
            app.parse(arguments);
            testing::internal::CaptureStdout();
            EXPECT_EQ(run(), 0);
            testing::internal::GetCapturedStdout();
        }
        EXPECT_FALSE(fs::exists(folder / "data" / "orchard" / SaveStore::kFileName));
        EXPECT_FALSE(fs::exists(folder / "data" / "orchard" / Prefs::kFileName));
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace orchard
