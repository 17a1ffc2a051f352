/*
 * Plays a script file from start to finish for the replay command and turns the outcome into an
 * exit code. RunReplay settles the two folders and reads the script before it builds the game,
 * then hands the script to a ReplaySession and steps through the actions, writing result lines to
 * standard output and explanations to standard error. Below it, setUpReplay ties the command
 * line's options to one shared struct, which the returned closure reads when the command runs.
 */
#include "app/ReplayCommand.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "app/Command.h"
#include "app/GameRuntime.h"
#include "app/ReplaySession.h"
#include "board/Board.h"

namespace orchard {

int RunReplay(const std::string& file, bool warp, double dt, bool sim, const std::string& saveDir,
              const std::string& servicesDir) {
    // An empty path means the option was not given, so there is nothing to check; the same holds
    // for servicesDir below.
    if (const auto problem = saveDir.empty() ? std::nullopt : SaveDirProblem(saveDir)) {
        std::cerr << *problem << '\n';
        return 1;
    }
    if (const auto problem = servicesDir.empty() ? std::nullopt : ServicesDirProblem(servicesDir)) {
        std::cerr << *problem << '\n';
        return 1;
    }
    std::string error;
    const auto script = ReplayScript::Read(file, error);
    if (!script) {
        std::cerr << error << '\n';
        return 1;
    }
    // Declared ahead of the runtime so that it is destroyed after it: a folder held here outlives
    // the game that saves into it.
    std::optional<TemporaryFolder> scratch;
    const std::optional<std::filesystem::path> folder =
        ScriptSaveDir(saveDir, file, script->restarts(), scratch, error);
    if (!folder) {
        std::cerr << error << '\n';
        return 1;
    }
    const std::optional<std::filesystem::path> services =
        RunServicesDir(servicesDir, file, script->services, error);
    if (!services) {
        std::cerr << error << '\n';
        return 1;
    }
    GameRuntime runtime(GameRuntime::Options{
        .saveDir = *folder, .deviceClockStart = script->clock, .servicesDir = *services});
    if (!runtime.servicesError().empty()) {
        std::cerr << file << ": the local social network and cloud cannot be opened: "
                  << runtime.servicesError() << '\n';
        return 1;
    }
    runtime.headless().setSimulation(sim);
    ReplaySession replay(runtime, warp, dt);
    if (!replay.start(*script, error)) {
        std::cerr << NameEachLine(file, error);
        return 1;
    }
    // Step 0 shows the game as it stands before the first action; its action is written as null.
    std::cout << replay.lineText(0, nullptr) << '\n';
    int step = 0;
    bool refused = false;
    for (const nlohmann::json& action : script->actions) {
        // A replay of one level stops at its result, leaving later actions unplayed, while a whole
        // game goes on past it.
        if (!script->wholeGame() && replay.ended()) {
            break;
        }
        ++step;
        if (const auto problem = replay.actionProblem(action)) {
            nlohmann::ordered_json line;
            line["step"] = step;
            line["action"] = action;
            line["error"] = *problem;
            std::cout << line.dump() << '\n';
            // ReplayScript::Read has let through only actions with exactly one key, so the first
            // key is the kind.
            const std::string kind = action.begin().key();
            // Steps count from 1 and the script's list from 0: the third action is step 3 here and
            // actions[2] in the message.
            std::cerr << file << ": actions[" << step - 1 << "]." << kind << ": " << *problem
                      << '\n';
            // A swap or touch the board cannot make is an error line of its own and
            // the rest still plays; a button that is not there stops it.
            if (kind != "swap" && kind != "touch") {
                return 1;
            }
            refused = true;
            continue;
        }
        const std::optional<bool> swapped = replay.perform(action, true);
        std::cout << replay.lineText(step, action, swapped) << '\n';
    }
    // This result is given only while a board with faults exists, so Board::Instance can be used
    // without a check.
    if (replay.result() == "unplayable") {
        for (const std::string& fault : Board::Instance->levelFaults) {
            std::cerr << NameEachLine(file, fault);
        }
        return 1;
    }
    return refused ? 1 : 0;
}

namespace {

struct ReplayOptions {
    std::string file;
    double dt = 1.0 / 60.0;
    bool warp = false;
    bool sim = false;
    std::string saveDir;
    std::string servicesDir;
};

// A frame of 0.1 ms to 1 s, in plain decimal.
CLI::Validator frameLength() {
    // CLI11 takes an empty string as accepted and other text as the error to show. Both ends of
    // the range pass.
    return CLI::Validator(
        [](std::string& text) -> std::string {
            const std::optional<double> value = DecimalNumber(text);
            const bool fine = value && *value >= 1e-4 && *value <= 1.0;
            return fine ? "" : "a frame length from 0.0001 to 1 second, got " + text;
        },
        "SECONDS");
}

Command::Run setUpReplay(CLI::App& app) {
    // Shared because CLI11 keeps references to these fields and fills them after this function has
    // returned; the closure's copy of the pointer keeps them alive until the run.
    auto options = std::make_shared<ReplayOptions>();
    app.add_option("FILE", options->file, "the replay script (JSON)")->required();
    auto* warp = app.add_flag("--warp", options->warp,
                              "skip the waiting: jump straight to the next moment something "
                              "happens (same lines, much faster)");
    app.add_option("--dt", options->dt,
                   "play in fixed frames of this many seconds, 1/60 by default")
        ->check(frameLength())
        ->excludes(warp);
    app.add_flag("--sim", options->sim,
                 "simulation: the rules alone, no effects, particles, animation or sound; "
                 "the same lines, a little faster");
    addSaveDirOption(app, options->saveDir, true);
    addServicesDirOption(app, options->servicesDir, true);
    return [options] {
        OpenLog("replay", options->saveDir, false);
        return RunReplay(options->file, options->warp, options->dt, options->sim, options->saveDir,
                         options->servicesDir);
    };
}

const Command kReplay{"replay", "play a replay script headless, one JSON line per settle",
                      setUpReplay};

}  // namespace

}  // namespace orchard
