#include <gtest/gtest.h>
#include <unistd.h>

#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/Command.h"
#include "app/GameRuntime.h"
#include "app/PlayCommand.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SaveStore.h"
#include "tests/platform/ScratchFile.h"
#include "tests/platform/engine/ScopedEnv.h"

namespace orchard {
namespace {

namespace fs = std::filesystem;

fs::path scratchFolder() {
    return test::ScratchFolder("savedir");
}

TEST(SaveDirTest, EveryCommandThatRunsTheGameTakesASaveAndAServicesFolder) {
    for (const char* option : {"--save-dir", "--services-dir"}) {
        for (const auto& command : Command::All()) {
            CLI::App app;
            command.setUp(app);
            const bool runsTheGame =
                command.name == "play" || command.name == "screenshot" || command.name == "replay";
            bool hasOption = true;
            try {
                app.get_option(option);
            } catch (const CLI::OptionNotFound&) {
                hasOption = false;
            }
            EXPECT_EQ(hasOption, runsTheGame) << command.name << " " << option;
        }
    }
}

TEST(SaveDirTest, AScreenshotRunKeepsThePlayersFilesInTheGivenFolder) {
    const fs::path folder = scratchFolder();
    ASSERT_FALSE(folder.empty());
    ScreenshotOptions options;
    options.level = 1;
    options.seconds = 0.2;
    options.path = (folder / "shot.png").string();
    // The "player" folder does not exist yet, so the run has to create it.
    options.saveDir = (folder / "player").string();
    ASSERT_EQ(RunScreenshot(options), 0);
    EXPECT_TRUE(fs::exists(folder / "player" / SaveStore::kFileName));
    EXPECT_TRUE(fs::exists(folder / "player" / Prefs::kFileName));
    EXPECT_TRUE(SaveStore::Directory().empty()) << "the next run is back in memory";
    EXPECT_TRUE(Prefs::Directory().empty());
    {
        // The store reads from the static folder, so it is pointed at the player's files first. It
        // is set back to empty afterwards, or later tests would use a folder that is deleted
        // below.
        SaveStore::SetDirectory(folder / "player");
        SaveStore store;
        EXPECT_TRUE(store.Exists("UserData")) << "the player record is there";
        SaveStore::SetDirectory({});
    }
    fs::remove_all(folder);
}

TEST(SaveDirTest, WithoutTheOptionTheFolderIsTheXdgDataFolder) {
    const ScopedEnv data("XDG_DATA_HOME", "/srv/people/ana/data");
    EXPECT_EQ(GameRuntime::DefaultSaveDir(), fs::path("/srv/people/ana/data/orchard/"));
    const ScopedEnv relative("XDG_DATA_HOME", "relative/path");
    const ScopedEnv home("HOME", "/home/ben");
    EXPECT_EQ(GameRuntime::DefaultSaveDir(), fs::path("/home/ben/.local/share/orchard/"))
        << "a relative XDG folder is ignored";
}

// Runs `words` (a command and its options) as main() would, with stdout
// and stderr captured; the exit code.
struct CommandRun {
    int code = -1;
    std::string out;
    std::string err;
};

CommandRun runCommand(const std::vector<std::string>& words) {
    CommandRun result;
    for (const auto& command : Command::All()) {
        if (command.name != words[0]) {
            continue;
        }
        CLI::App app;
        const Command::Run run = command.setUp(app);
        std::vector<std::string> arguments(words.rbegin(), words.rend() - 1);
        app.parse(arguments);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        result.code = run();
        result.out = testing::internal::GetCapturedStdout();
        result.err = testing::internal::GetCapturedStderr();
    }
    Log::SetFile({});
    return result;
}

// The tools never touch the player's own files: without --save-dir a
// replay (whose script may even write the player record), a screenshot and
// the picture `play` draws without a display keep everything for their
// run, and the user data folder holds no save. Nor do they replace the
// log of a game that may be running: each writes a log of its own.
TEST(SaveDirTest, ToolsWithoutTheOptionLeaveThePlayersFolderAlone) {
    const fs::path folder = scratchFolder();
    ASSERT_FALSE(folder.empty());
    const ScopedEnv data("XDG_DATA_HOME", (folder / "data").string());
    const ScopedEnv x11("DISPLAY", std::nullopt);
    const ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
    const fs::path player = folder / "data" / "orchard";
    fs::create_directories(player);
    std::ofstream(player / "orchard.log") << "the game's own log\n";
    const fs::path script = folder / "script.json";
    std::ofstream(script) << R"({"level": "Levels/1", "seed": 5, "player": {"Coin": 7},
                                "actions": [{"wait": 1.0}]})";
    const fs::path shot = folder / "shot.png";
    const std::vector<std::vector<std::string>> runs = {
        {"replay", script.string(), "--warp"},
        {"screenshot", "--level", "1", "--seconds", "0.2", "--out", shot.string()},
        {"play", "--level", "1", "--screenshot", shot.string()},
    };
    for (const std::vector<std::string>& words : runs) {
        SCOPED_TRACE(words[0]);
        EXPECT_EQ(runCommand(words).code, 0);
        EXPECT_FALSE(fs::exists(player / SaveStore::kFileName));
        EXPECT_FALSE(fs::exists(player / Prefs::kFileName));
        EXPECT_TRUE(fs::exists(player / ("orchard-" + words[0] + ".log")));
        std::ifstream log(player / "orchard.log");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(log), {}), "the game's own log\n");
    }
    fs::remove_all(folder);
}

// A folder that cannot hold the player's files is one line naming it and
// the problem, before anything plays.
TEST(SaveDirTest, AFolderThatCannotHoldTheFilesIsRefused) {
    const fs::path folder = scratchFolder();
    ASSERT_FALSE(folder.empty());
    const ScopedEnv x11("DISPLAY", std::nullopt);
    const ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
    const fs::path file = folder / "a-file";
    std::ofstream(file) << "x";
    const fs::path script = folder / "script.json";
    std::ofstream(script) << R"({"level": "Levels/1", "actions": []})";
    const fs::path shot = folder / "shot.png";
    struct Case {
        std::string saveDir;
        std::string problem;
    };
    const std::vector<Case> cases = {
        {file.string(), "not a folder"},
        {(file / "inside").string(), "cannot be made: Not a directory"},
    };
    for (const Case& c : cases) {
        const std::vector<std::vector<std::string>> runs = {
            {"replay", script.string(), "--save-dir", c.saveDir},
            {"screenshot", "--seconds", "0", "--out", shot.string(), "--save-dir", c.saveDir},
            {"play", "--level", "1", "--screenshot", shot.string(), "--save-dir", c.saveDir},
        };
        for (const std::vector<std::string>& words : runs) {
            SCOPED_TRACE(words[0] + " " + c.saveDir);
            const CommandRun run = runCommand(words);
            EXPECT_EQ(run.code, 1);
            EXPECT_EQ(run.err, "--save-dir: " + c.saveDir + ": " + c.problem + "\n");
            EXPECT_EQ(run.out, "");
        }
    }
    EXPECT_FALSE(fs::exists(shot));
    // A folder not there yet is made, as the game makes its own.
    EXPECT_EQ(SaveDirProblem((folder / "new" / "deeper").string()), std::nullopt);
    EXPECT_TRUE(fs::is_directory(folder / "new" / "deeper"));
    fs::remove_all(folder);
}

// A script that restarts the app needs a folder to keep the save in across
// the restart; without --save-dir each tool makes one of its own, and when
// it cannot (TMPDIR names a file) that is one line, not a crash or a
// restart that loses the progress.
TEST(SaveDirTest, ARestartWithNowhereToKeepTheSaveIsOneLine) {
    const fs::path folder = scratchFolder();
    ASSERT_FALSE(folder.empty());
    const fs::path script = folder / "script.json";
    std::ofstream(script) << R"({"start": "Map Scene", "actions": [{"restart": 1}]})";
    std::ofstream(folder / "not-a-folder") << "x";
    const ScopedEnv tmpdir("TMPDIR", (folder / "not-a-folder").string());
    const fs::path shot = folder / "shot.png";
    const std::vector<std::vector<std::string>> runs = {
        {"replay", script.string(), "--warp"},
        {"screenshot", "--replay", script.string(), "--seconds", "0", "--out", shot.string()},
    };
    for (const std::vector<std::string>& words : runs) {
        SCOPED_TRACE(words[0]);
        const CommandRun run = runCommand(words);
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(run.err, script.string() +
                               ": the script restarts the app, which needs a save folder: no "
                               "folder for temporary files (TMPDIR is " +
                               (folder / "not-a-folder").string() +
                               "): Not a directory (or give one with --save-dir)\n");
        EXPECT_EQ(run.out, "");
    }
    EXPECT_FALSE(fs::exists(shot));
    fs::remove_all(folder);
}

}  // namespace
}  // namespace orchard
