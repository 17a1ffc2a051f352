#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/TemporaryFolder.h"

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

// Why `word`, the first word of a command line, names no command: the
// commands there are, and the one meant when it is a slip of the keyboard.
// Nothing when it names one.
std::optional<std::string> UnknownCommandProblem(const std::string& word);
// The words after the program's name as the parser takes them: options
// alone are the game's ("--level 3" becomes "play --level 3"). Nothing, with
// UnknownCommandProblem in `problem`, when the first word names no command.
std::optional<std::vector<std::string>> CommandWords(std::vector<std::string> words,
                                                     std::string& problem);

// A number written in plain decimal ("2", "-0.5", "1e-3"), finite; nothing
// for anything else ("0x10", "nan", "1,5", "").
std::optional<double> DecimalNumber(const std::string& text);
// The picture a command writes is a PNG: a file name that says otherwise
// is refused before anything is played.
std::string PngFileProblem(const std::string& path);

// Where a run's log is written. The game in a window writes orchard.log in
// its save folder (`saveDir`, else the user data folder). A tool writes
// orchard.log in the `saveDir` it was given, else orchard-COMMAND.log in the
// user data folder, so it never replaces the log of a game that may be
// running. Empty when there is no user data folder.
std::string LogFilePath(const std::string& command, const std::string& saveDir, bool game);
// Sends the log to LogFilePath from now on.
void OpenLog(const std::string& command, const std::string& saveDir, bool game);
// `--save-dir DIR` of the commands that run the game: where the player's
// preferences and save database live.
// A `tool` (screenshot, replay) keeps them for its run only when no folder
// is given: it must never change the player's own progress.
void addSaveDirOption(CLI::App& app, std::string& saveDir, bool tool);
// The folder a run of `script` keeps the player's files in: `saveDir`, or,
// when none is given and the script restarts the app (the save must outlast
// the restart), a folder of the run's own made in `scratch`; empty keeps
// them in memory. Nothing, with the line to print in `error`, when that
// folder cannot be made.
std::optional<std::filesystem::path> ScriptSaveDir(const std::string& saveDir,
                                                   const std::string& script, bool restarts,
                                                   std::optional<TemporaryFolder>& scratch,
                                                   std::string& error);
// Why `folder` cannot hold files, as one line "WHERE: DIR: problem" (not a
// folder, cannot be made, cannot be written); a folder that does not exist
// yet is made. `where` names the option or key that gave the folder.
std::optional<std::string> FolderProblem(const std::string& where, const std::string& folder);
// Why `saveDir` cannot hold the player's files, as one line "--save-dir:
// DIR: problem" (not a folder, cannot be made, cannot be written); nothing
// when it can. A folder that does not exist yet is made.
std::optional<std::string> SaveDirProblem(const std::string& saveDir);
// `--services-dir DIR` of the commands that run the game: where the local
// social network and cloud keep the profiles of this computer, shared by
// every save folder. A `tool` keeps them for its run only when none is given.
void addServicesDirOption(CLI::App& app, std::string& servicesDir, bool tool);
// The same checks as SaveDirProblem, the line naming "--services-dir".
std::optional<std::string> ServicesDirProblem(const std::string& servicesDir);
// The local services' folder of a tool's run: the command's `servicesDir`,
// else the `scriptServices` of the script `script` ("services"), else
// empty (in memory). Nothing, with the line to print in `error`, when that
// folder cannot be used.
std::optional<std::filesystem::path> RunServicesDir(
    const std::string& servicesDir, const std::string& script,
    const std::optional<std::filesystem::path>& scriptServices, std::string& error);

}  // namespace orchard
