// orchard: the game and the tools around it. Without a sub-command it plays.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/Command.h"
#include "platform/engine/Log.h"

int main(int argc, char** argv) {
    CLI::App app{"Orchard, a match-3 fruit puzzle game, and its level tools", "orchard"};
    app.require_subcommand(0, 1);
    app.fallthrough();
    // Bad input is one line naming the problem, as everywhere else.
    app.failure_message(
        [](const CLI::App*, const CLI::Error& error) { return std::string(error.what()) + "\n"; });
    bool verbose = false;
    app.add_flag("--verbose", verbose,
                 "also print the log on the terminal (the game writes orchard.log in its save "
                 "folder, a tool orchard-COMMAND.log in the user data folder, or orchard.log in "
                 "its --save-dir)");
    std::map<CLI::App*, orchard::Command::Run> runs;
    CLI::App* play = nullptr;
    for (const auto& command : orchard::Command::All()) {
        CLI::App* sub = app.add_subcommand(command.name, command.description);
        runs[sub] = command.setUp(*sub);
        if (command.name == "play") {
            play = sub;
        }
    }
    std::string problem;
    std::optional<std::vector<std::string>> words =
        orchard::CommandWords(std::vector<std::string>(argv + 1, argv + argc), problem);
    if (!words) {
        std::cerr << problem << '\n';
        return 1;
    }
    std::reverse(words->begin(), words->end());  // CLI11 takes them last first
    try {
        app.parse(*words);
    } catch (const CLI::ParseError& error) {
        // --help is a success; every other complaint about the command line
        // exits 1 like any other bad input.
        return app.exit(error) == 0 ? 0 : 1;
    }
    orchard::Log::SetConsoleEnabled(verbose);
    for (auto& [sub, run] : runs) {
        if (*sub) {
            return run();
        }
    }
    return play ? runs[play]() : 0;
}
