#include "app/CheckLevelsCommand.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <memory>

#include "app/Command.h"
#include "board/LevelCheck.h"
#include "platform/engine/Resources.h"

namespace orchard {

int RunCheckLevels(const std::string& directory) {
    const auto faults = CheckLevelDirectory(directory);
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
    app.add_option("DIR", *directory, "folder of level files")->capture_default_str();
    return [directory] { return RunCheckLevels(*directory); };
}

const Command kCheckLevels{"check-levels", "validate level files", setUpCheckLevels};

}  // namespace

}  // namespace orchard
