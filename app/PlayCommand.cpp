#include "app/PlayCommand.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>

#include "app/Command.h"
#include "app/GameRuntime.h"
#include "app/ReplaySession.h"
#include "platform/engine/SceneManager.h"
#include "platform/sdl/SdlBackend.h"
#include "state/GameManager.h"

namespace orchard {

namespace {

void openScene(bool demo, int level) {
    if (demo) {
        SceneManager::LoadScene("Demo");
        return;
    }
    GameManager& game = GameManager::Instance();
    game.setPlayingLevel(level);
    game.setPlayingLevelType(game.TypeOfLevel(level));
    SceneManager::LoadScene("Gameplay");
}

Command::Run setUpPlay(CLI::App& app) {
    auto options = std::make_shared<PlayOptions>();
    options->screenshotPath = "orchard-screenshot.png";
    app.add_option("--level", options->level, "level number")->check(CLI::PositiveNumber);
    app.add_flag("--demo", options->demo, "show the engine demo scene");
    app.add_option("--screenshot", options->screenshotPath,
                   "where to write the picture when there is no display");
    addSaveDirOption(app, options->saveDir);
    return [options] {
        useDefaultSaveDir(options->saveDir);
        return RunPlay(*options);
    };
}

Command::Run setUpScreenshot(CLI::App& app) {
    auto options = std::make_shared<ScreenshotOptions>();
    app.add_option("--level", options->level, "level number")->check(CLI::PositiveNumber);
    app.add_flag("--demo", options->demo, "the engine demo scene");
    app.add_option("--seconds", options->seconds, "game time before the picture")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--out", options->path, "PNG file to write");
    app.add_option("--replay", options->replayFile,
                   "play this replay script first; the picture comes --seconds after its "
                   "last action began");
    addSaveDirOption(app, options->saveDir);
    return [options] {
        useDefaultSaveDir(options->saveDir);
        return RunScreenshot(*options);
    };
}

const Command kPlay{"play", "play in a window (the default)", setUpPlay};
const Command kScreenshot{"screenshot", "play a scene offscreen and save a PNG", setUpScreenshot};

// Plays the script's actions at 60 frames a second, the last one only
// `seconds` into its course.
bool playReplay(GameRuntime& runtime, const ScreenshotOptions& options) {
    std::string error;
    const auto script = ReplayScript::Read(options.replayFile, error);
    ReplaySession session(runtime, false, 1.0 / 60.0);
    if (!script || !session.start(*script, error)) {
        std::cerr << options.replayFile << ": " << error << '\n';
        return false;
    }
    const auto& actions = script->actions;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        session.perform(actions[i], i + 1 < actions.size());
    }
    session.runFor(options.seconds);
    return true;
}

}  // namespace

int RunScreenshot(const ScreenshotOptions& options) {
    GameRuntime runtime(GameRuntime::Options{.offscreen = true, .saveDir = options.saveDir});
    if (options.replayFile.empty()) {
        openScene(options.demo, options.level);
        runtime.headless().runFor(options.seconds, HeadlessBackend::Mode::Fixed(1.0 / 60.0));
    } else if (!playReplay(runtime, options)) {
        return 1;
    }
    if (!runtime.screenshot(options.path)) {
        std::cerr << options.path << ": the screenshot could not be written\n";
        return 1;
    }
    std::cout << std::filesystem::absolute(options.path).string() << '\n';
    return 0;
}

int RunPlay(const PlayOptions& options) {
    if (!SdlBackend::hasDisplay()) {
        std::cout << "no display found: rendering the game offscreen instead\n";
        ScreenshotOptions shot;
        shot.level = options.level;
        shot.demo = options.demo;
        shot.path = options.screenshotPath;
        shot.saveDir = options.saveDir;
        return RunScreenshot(shot);
    }
    GameRuntime runtime(GameRuntime::Options{
        .window = true,
        .sound = true,
        .saveDir = options.saveDir.empty() ? GameRuntime::DefaultSaveDir()
                                           : std::filesystem::path(options.saveDir)});
    openScene(options.demo, options.level);
    runtime.runWindow();
    return 0;
}

}  // namespace orchard
