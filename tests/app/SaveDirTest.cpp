#include <gtest/gtest.h>
#include <unistd.h>

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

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
    std::string saveDir;
    useDefaultSaveDir(saveDir);
    EXPECT_EQ(fs::path(saveDir), GameRuntime::DefaultSaveDir());
    std::string chosen = "/tmp/mine";
    useDefaultSaveDir(chosen);
    EXPECT_EQ(chosen, "/tmp/mine");
    const Env relative("XDG_DATA_HOME", "relative/path");
    const Env home("HOME", "/home/ben");
    EXPECT_EQ(GameRuntime::DefaultSaveDir(), fs::path("/home/ben/.local/share/orchard/"))
        << "a relative XDG folder is ignored";
}

}  // namespace
}  // namespace orchard
