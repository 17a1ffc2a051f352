#pragma once

#include <functional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace orchard {

// One sub-command of `orchard`. Each command file registers itself:
//
//     static const Command kReplay{"replay", "play a scripted level", setUpReplay};
//
// `setUp` declares the command's options on its CLI11 sub-app and returns
// what runs when the command is chosen (its exit code).
class Command {
public:
    using Run = std::function<int()>;
    using SetUp = std::function<Run(CLI::App&)>;

    Command(std::string name, std::string description, SetUp setUp);

    struct Entry {
        std::string name;
        std::string description;
        SetUp setUp;
    };
    // In registration order; the game's own `play` comes first.
    static const std::vector<Entry>& All();
};

// Where the game's log is written: orchard.log in the user data folder, or
// empty when there is none.
std::string LogFilePath();
// `--save-dir DIR` of the commands that run the game: where the player's
// preferences and save database live.
// A `tool` (screenshot, replay) keeps them for its run only when no folder
// is given: it must never change the player's own progress.
void addSaveDirOption(CLI::App& app, std::string& saveDir, bool tool);
// An unset folder becomes the platform's user data folder.
void useDefaultSaveDir(std::string& saveDir);

}  // namespace orchard
