#include "app/ReplayCommand.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

#include "app/Command.h"
#include "app/GameRuntime.h"
#include "app/ReplaySession.h"
#include "board/Board.h"
#include "platform/engine/Log.h"

namespace orchard {

int RunReplay(const std::string& file, bool warp, double dt, bool sim) {
    std::string error;
    const auto script = ReplayScript::Read(file, error);
    if (!script) {
        std::cerr << error << '\n';
        return 2;
    }
    Log::SetConsoleEnabled(false);
    GameRuntime runtime(GameRuntime::Options{});
    runtime.headless().setSimulation(sim);
    ReplaySession replay(runtime, warp, dt);
    if (!replay.start(*script, error)) {
        std::cerr << file << ": " << error << '\n';
        return 1;
    }
    std::cout << replay.line(0, nullptr).dump() << '\n';
    int step = 0;
    for (const nlohmann::json& action : script->actions) {
        if (replay.ended()) {
            break;
        }
        replay.perform(action, true);
        std::cout << replay.line(++step, action).dump() << '\n';
    }
    if (replay.result() == "unplayable") {
        for (const std::string& fault : Board::Instance->levelFaults) {
            std::cerr << file << ": " << fault << '\n';
        }
        return 1;
    }
    return 0;
}

namespace {

struct ReplayOptions {
    std::string file;
    double dt = 1.0 / 60.0;
    bool warp = false;
    bool sim = false;
};

Command::Run setUpReplay(CLI::App& app) {
    auto options = std::make_shared<ReplayOptions>();
    app.add_option("FILE", options->file, "the replay script (JSON)")->required();
    auto* warp = app.add_flag("--warp", options->warp, "jump from wake-up to wake-up");
    app.add_option("--dt", options->dt, "fixed frame length in seconds")
        ->check(CLI::PositiveNumber)
        ->excludes(warp);
    app.add_flag("--sim", options->sim,
                 "simulation: no effects, particles, animation or sound; the same game");
    return [options] { return RunReplay(options->file, options->warp, options->dt, options->sim); };
}

const Command kReplay{"replay", "play a scripted level headless, print JSON lines", setUpReplay};

}  // namespace

}  // namespace orchard
