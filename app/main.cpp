// orchard: the game and the tools around it. Without a sub-command it plays.
#include <CLI/CLI.hpp>

#include <map>

#include "app/Command.h"
#include "platform/engine/Log.h"

int main(int argc, char** argv) {
    CLI::App app{"Orchard, a match-3 fruit puzzle game, and its level tools"};
    app.require_subcommand(0, 1);
    app.fallthrough();
    bool verbose = false;
    const std::string logFile = orchard::LogFilePath();
    app.add_flag(
        "--verbose", verbose,
        "also print the game's log on the terminal (it always goes to " +
            (logFile.empty() ? std::string("no file: there is no user data folder") : logFile) +
            ")");
    std::map<CLI::App*, orchard::Command::Run> runs;
    CLI::App* play = nullptr;
    for (const auto& command : orchard::Command::All()) {
        CLI::App* sub = app.add_subcommand(command.name, command.description);
        runs[sub] = command.setUp(*sub);
        if (command.name == "play") {
            play = sub;
        }
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help is a success; every other complaint about the command line
        // exits 1 like any other bad input.
        return app.exit(error) == 0 ? 0 : 1;
    }
    orchard::Log::SetConsoleEnabled(verbose);
    if (!logFile.empty()) {
        orchard::Log::SetFile(logFile);
    }
    for (auto& [sub, run] : runs) {
        if (*sub) {
            return run();
        }
    }
    return play ? runs[play]() : 0;
}
