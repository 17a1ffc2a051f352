#include "app/CheckLevelsCommand.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "app/Command.h"
#include "app/GameRuntime.h"
#include "app/ReplaySession.h"
#include "board/LevelCheck.h"
#include "platform/engine/Resources.h"

namespace orchard {

namespace {

namespace fs = std::filesystem;

// The level files of the folder, by number.
std::map<int, fs::path> levelFiles(const fs::path& dir) {
    std::map<int, fs::path> files;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, error)) {
        const std::string stem = entry.path().stem().string();
        const bool number =
            !stem.empty() && stem.size() <= 9 && stem[0] != '0' &&
            std::all_of(stem.begin(), stem.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
        if (entry.path().extension() == ".json" && number) {
            files[std::stoi(stem)] = entry.path();
        }
    }
    return files;
}

bool hasError(const std::vector<std::string>& faults, const std::string& file) {
    return std::any_of(faults.begin(), faults.end(), [&file](const std::string& fault) {
        return fault.starts_with(file + ": ") && fault.find(": warning: ") == std::string::npos;
    });
}

// Starts the level in the game, headless, as a player would: whatever the
// file checks cannot see (an opening board the fill can never finish) shows
// up as the reason it does not start.
std::optional<std::string> startProblem(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    ReplayScript script;
    script.levelText = std::string{std::istreambuf_iterator<char>(in), {}};
    script.levelName = file.string();
    script.levelNumber = 0;
    // A level seeded from the clock is tried with a seed of its own, so the
    // check gives the same answer every time.
    script.seed = 1;
    GameRuntime runtime(GameRuntime::Options{});
    ReplaySession session(runtime, true, 1.0 / 60.0);
    std::string error;
    if (session.start(script, error)) {
        return std::nullopt;
    }
    std::string reason;
    std::istringstream lines(error);
    for (std::string line; std::getline(lines, line);) {
        if (line != "the level did not start") {
            reason += (reason.empty() ? "" : "; ") + line;
        }
    }
    return reason;
}

}  // namespace

int RunCheckLevels(const std::string& directory) {
    std::vector<std::string> faults = CheckLevelDirectory(directory);
    for (const auto& [number, file] : levelFiles(directory)) {
        if (hasError(faults, file.string())) {
            continue;
        }
        if (const auto problem = startProblem(file)) {
            faults.push_back(file.string() +
                             ": layers: the game does not start this level: " + *problem);
        }
    }
    for (const std::string& fault : faults) {
        std::cout << fault << '\n';
    }
    if (faults.empty()) {
        std::cout << directory << ": every level is fine\n";
    }
    return faults.empty() ? 0 : 1;
}

}  // namespace orchard

namespace orchard {

namespace {

Command::Run setUpCheckLevels(CLI::App& app) {
    // The source tree's levels: the build links them beside the executable.
    std::error_code error;
    const std::filesystem::path levels = Resources::Root() / "Levels";
    const std::filesystem::path real = std::filesystem::canonical(levels, error);
    auto directory = std::make_shared<std::string>(error ? levels.string() : real.string());
    app.add_option(
           "DIR", *directory,
           "folder of level files (1.json, 2.json ...) and their type list, a file named type")
        ->capture_default_str();
    return [directory] {
        OpenLog("check-levels", "", false);
        return RunCheckLevels(*directory);
    };
}

const Command kCheckLevels{"check-levels",
                           "check level files and start each level headless, as the game would",
                           setUpCheckLevels};

}  // namespace

}  // namespace orchard
