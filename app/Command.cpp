/*
 * Collects the sub-commands as their static Command objects are constructed, and holds the log
 * path and save folder helpers that commands share.
 */
#include "app/Command.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>

#include "app/GameRuntime.h"
#include "platform/sdl/SdlBackend.h"

namespace orchard {

namespace {

// The list is created on first use, so commands in other files can register during static
// initialisation in whatever order those files are initialised.
std::vector<Command::Entry>& registry() {
    static std::vector<Command::Entry> entries;
    return entries;
}

}  // namespace

Command::Command(std::string name, std::string description, SetUp setUp) {
    auto& entries = registry();
    Entry entry{std::move(name), std::move(description), std::move(setUp)};
    // The test reads entry.name because the name parameter has already been moved from.
    if (entry.name == "play") {
        entries.insert(entries.begin(), std::move(entry));
    } else {
        entries.push_back(std::move(entry));
    }
}

const std::vector<Command::Entry>& Command::All() {
    return registry();
}

std::string LogFilePath() {
    const std::string folder = SdlBackend::userDataPath();
    // With no user data folder the result stays empty; joining would give a bare "orchard.log" in
    // the working directory.
    return folder.empty() ? std::string()
                          : (std::filesystem::path(folder) / "orchard.log").string();
}

void addSaveDirOption(CLI::App& app, std::string& saveDir, bool tool) {
    // CLI11 fills saveDir when it parses, so the string must outlive this call.
    app.add_option("--save-dir", saveDir,
                   tool ? "folder for the player's settings and saved progress (default: none; "
                          "they last for this run only and the player's own are never touched)"
                        : "folder for the player's settings and saved progress (default: the "
                          "user data folder, $XDG_DATA_HOME/orchard on Linux)");
}

void useDefaultSaveDir(std::string& saveDir) {
    if (saveDir.empty()) {
        saveDir = GameRuntime::DefaultSaveDir().string();
    }
}

}  // namespace orchard
