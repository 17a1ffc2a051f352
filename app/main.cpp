// orchard: the game and the tools around it. Without a sub-command it plays.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "app/Command.h"
#include "platform/engine/Log.h"

namespace {

// How many letters must change to turn `a` into `b`.
std::size_t editDistance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// A first word that names no command: which commands there are, and the one
// meant when it is a slip of the keyboard.
void unknownCommand(const std::string& word) {
    std::string names;
    std::string nearest;
    std::size_t nearestDistance = 3;  // two slips at most
    const auto& commands = orchard::Command::All();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const std::string& name = commands[i].name;
        names += (i == 0 ? "" : i + 1 == commands.size() ? " and " : ", ") + name;
        const std::size_t distance = editDistance(word, name);
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = name;
        }
    }
    std::cerr << "no command \"" << word << "\": ";
    if (!nearest.empty()) {
        std::cerr << "did you mean \"" << nearest << "\"? ";
    }
    std::cerr << (nearest.empty() ? "the" : "The") << " commands are " << names
              << " (orchard --help)\n";
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Orchard, a match-3 fruit puzzle game, and its level tools"};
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
    if (argc > 1 && argv[1][0] != '-') {
        const std::string word = argv[1];
        const auto& commands = orchard::Command::All();
        if (std::none_of(commands.begin(), commands.end(),
                         [&word](const auto& command) { return command.name == word; })) {
            unknownCommand(word);
            return 1;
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
    for (auto& [sub, run] : runs) {
        if (*sub) {
            return run();
        }
    }
    return play ? runs[play]() : 0;
}
