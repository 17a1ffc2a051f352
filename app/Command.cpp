/*
 * Keeps the table of sub-commands, turns the raw words of a command line into ones the parser can
 * take, and holds the checks and options that commands share. Command objects add themselves to
 * one table, which CommandWords then consults through UnknownCommandProblem. The folder checks all
 * end in FolderProblem, which makes the folder if needed and tries a write in it. OpenLog runs
 * that check on a given save folder before it picks the log file. Problems come back as one line
 * of text, returned or put in an out parameter, so the caller decides how to print them.
 */
#include "app/Command.h"

#include <CLI/CLI.hpp>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <regex>
#include <stdexcept>

#include "platform/engine/Log.h"
#include "platform/sdl/SdlBackend.h"

namespace orchard {

namespace {

// A local static is built on first use. Command objects in other source files may be constructed
// before this file's globals, in no fixed order, so a plain global vector might not exist yet when
// they register.
std::vector<Command::Entry>& registry() {
    static std::vector<Command::Entry> entries;
    return entries;
}

// How many letters must change to turn `a` into `b`.
std::size_t editDistance(const std::string& a, const std::string& b) {
    // One row of the edit table is enough: after round i, row[j] is the cost of turning the first
    // i letters of `a` into the first j of `b`. The first row is j insertions.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The old row[j] is the diagonal of the next column, so it is saved before being
            // overwritten.
            const std::size_t above = row[j];
            // Delete, insert or replace, whichever is cheapest. Two swapped letters count as two
            // changes: "relpay" is 2 away from "replay".
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

Command::Command(std::string name, std::string description, SetUp setUp) {
    auto& entries = registry();
    Entry entry{std::move(name), std::move(description), std::move(setUp)};
    // Static construction order between files is not fixed, so "play" is put in front explicitly
    // instead of relying on registering first.
    if (entry.name == "play") {
        entries.insert(entries.begin(), std::move(entry));
    } else {
        entries.push_back(std::move(entry));
    }
}

const std::vector<Command::Entry>& Command::All() {
    return registry();
}

std::optional<std::string> UnknownCommandProblem(const std::string& word) {
    const auto& commands = Command::All();
    std::string names;
    std::string nearest;
    std::size_t nearestDistance = 3;  // two slips at most
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const std::string& name = commands[i].name;
        if (name == word) {
            return std::nullopt;
        }
        // Three names read "a, b and c"; a lone name gets no separator because i == 0 is tested
        // first.
        names += (i == 0 ? "" : i + 1 == commands.size() ? " and " : ", ") + name;
        const std::size_t distance = editDistance(word, name);
        // Strictly less, so when two names are equally near, the one registered earlier stays.
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = name;
        }
    }
    return "no command \"" + word +
           "\": " + (nearest.empty() ? "the" : "did you mean \"" + nearest + "\"? The") +
           " commands are " + names + " (orchard --help)";
}

std::optional<std::vector<std::string>> CommandWords(std::vector<std::string> words,
                                                     std::string& problem) {
    // The program's own options may come before the command.
    const auto first = std::find_if(words.begin(), words.end(),
                                    [](const std::string& word) { return word != "--verbose"; });
    // No command at all, or a plain request for help, goes to the parser unchanged; otherwise
    // "--help" would become the help of "play".
    if (first == words.end() || *first == "-h" || *first == "--help") {
        return words;
    }
    if (first->starts_with('-')) {
        // Inserted after any leading --verbose: "--verbose --level 3" becomes "--verbose play
        // --level 3".
        words.insert(first, "play");
        return words;
    }
    if (const auto unknown = UnknownCommandProblem(*first)) {
        problem = *unknown;
        return std::nullopt;
    }
    return words;
}

std::optional<double> DecimalNumber(const std::string& text) {
    static const std::regex decimal(R"([+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?)");
    // The whole text must match before std::stod sees it, because stod alone accepts hex, "nan",
    // leading blanks and trailing junk such as the ",5" of "1,5".
    if (!std::regex_match(text, decimal)) {
        return std::nullopt;
    }
    try {
        const double value = std::stod(text);
        // A well-formed number can still be too large: "1e999" makes stod throw out_of_range,
        // which counts as no number.
        return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

// Empty means the name is fine. Case does not matter, so "Shot.PNG" passes, but a bare ".png" is
// refused, since a leading dot starts a file name and not an extension.
std::string PngFileProblem(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return extension == ".png" ? std::string()
                               : "the picture is written as a PNG: name it FILE.png, got " + path;
}

std::string LogFilePath(const std::string& command, const std::string& saveDir, bool game) {
    if (!saveDir.empty()) {
        return (std::filesystem::path(saveDir) / "orchard.log").string();
    }
    const std::string folder = SdlBackend::userDataPath();
    if (folder.empty()) {
        return {};
    }
    return (std::filesystem::path(folder) / (game ? "orchard.log" : "orchard-" + command + ".log"))
        .string();
}

void OpenLog(const std::string& command, const std::string& saveDir, bool game) {
    // A save folder that cannot be used is the command's one line to tell;
    // one that can is made first, so its log has somewhere to go.
    if (!saveDir.empty() && SaveDirProblem(saveDir)) {
        return;
    }
    const std::string file = LogFilePath(command, saveDir, game);
    // A log that cannot be written is only a warning; the command still runs.
    if (!file.empty() && !Log::SetFile(file)) {
        Log::Warning("[LOG] cannot write the log to " + file);
    }
}

void addSaveDirOption(CLI::App& app, std::string& saveDir, bool tool) {
    // The parser keeps a reference to `saveDir` and fills it while parsing, so the string must
    // outlive that. `tool` changes only the help text here.
    app.add_option("--save-dir", saveDir,
                   tool ? "folder for the player's settings and saved progress (default: none; "
                          "they last for this run only and the player's own are never touched)"
                        : "folder for the player's settings and saved progress (default: the "
                          "user data folder, $XDG_DATA_HOME/orchard, else "
                          "~/.local/share/orchard, on Linux)");
}

std::optional<std::filesystem::path> ScriptSaveDir(const std::string& saveDir,
                                                   const std::string& script, bool restarts,
                                                   std::optional<TemporaryFolder>& scratch,
                                                   std::string& error) {
    if (!saveDir.empty() || !restarts) {
        return std::filesystem::path(saveDir);
    }
    // `scratch` belongs to the caller, so the folder object outlives this call.
    scratch.emplace("orchard-save");
    if (!scratch->made()) {
        error = script +
                ": the script restarts the app, which needs a save folder: " + scratch->problem() +
                " (or give one with --save-dir)";
        return std::nullopt;
    }
    return scratch->path();
}

std::optional<std::string> FolderProblem(const std::string& where, const std::string& folder) {
    namespace fs = std::filesystem;
    const std::string prefix = where + ": " + folder + ": ";
    std::error_code error;
    // create_directories may return false without an error when there was nothing left to make, so
    // `error` has the last word.
    if (!fs::exists(folder, error) && !fs::create_directories(folder, error) && error) {
        return prefix + "cannot be made: " + error.message();
    }
    // A plain file of that name counts as existing above and is caught here.
    if (!fs::is_directory(folder, error)) {
        return prefix + "not a folder";
    }
    // Writing a file is the one sure test: permissions, a read-only disk
    // and a full one all show up here.
    std::string probe = (fs::path(folder) / ".orchard-write-test-XXXXXX").string();
    // mkstemp replaces the X's in place and creates a new file, so the test never overwrites an
    // existing one and two runs can probe the same folder at once.
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        return prefix + "cannot be written: " + std::strerror(errno);
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return std::nullopt;
}

// An empty name is not taken as "none given"; a caller for whom it means that tests for it first,
// as OpenLog does.
std::optional<std::string> SaveDirProblem(const std::string& saveDir) {
    return FolderProblem("--save-dir", saveDir);
}

void addServicesDirOption(CLI::App& app, std::string& servicesDir, bool tool) {
    app.add_option("--services-dir", servicesDir,
                   tool ? "folder of the local social network and cloud, shared by every save "
                          "folder (default: none; they last for this run only)"
                        : "folder of the local social network and cloud, shared by every save "
                          "folder (default: \"services\" in the user data folder)");
}

std::optional<std::string> ServicesDirProblem(const std::string& servicesDir) {
    return FolderProblem("--services-dir", servicesDir);
}

std::optional<std::filesystem::path> RunServicesDir(
    const std::string& servicesDir, const std::string& script,
    const std::optional<std::filesystem::path>& scriptServices, std::string& error) {
    // The command line wins over the script, whose folder is then not even checked.
    if (!servicesDir.empty()) {
        if (const auto problem = ServicesDirProblem(servicesDir)) {
            error = *problem;
            return std::nullopt;
        }
        return std::filesystem::path(servicesDir);
    }
    // An empty path is a valid answer here, while nullopt means failure with `error` set.
    if (!scriptServices) {
        return std::filesystem::path();
    }
    if (const auto problem = FolderProblem(script + ": services", scriptServices->string())) {
        error = *problem;
        return std::nullopt;
    }
    return *scriptServices;
}

}  // namespace orchard
