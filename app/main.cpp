// orchard: the game and the tools around it. Without a sub-command it plays.
#include <CLI/CLI.hpp>

#include <map>

#include "app/Command.h"

int main(int argc, char** argv) {
    CLI::App app{"Orchard, a match-3 fruit puzzle game, and its level tools"};
    app.require_subcommand(0, 1);
    std::map<CLI::App*, orchard::Command::Run> runs;
    CLI::App* play = nullptr;
    for (const auto& command : orchard::Command::All()) {
        CLI::App* sub = app.add_subcommand(command.name, command.description);
        runs[sub] = command.setUp(*sub);
        if (command.name == "play") {
            play = sub;
        }
    }
    CLI11_PARSE(app, argc, argv);
    for (auto& [sub, run] : runs) {
        if (*sub) {
            return run();
        }
    }
    return play ? runs[play]() : 0;
}
