/*
 * Sets up the command line of the two commands and runs them. Parsing fills an options struct, and
 * the returned closure hands it to RunPlay or RunScreenshot. Both check scene, folders and level
 * before a GameRuntime is made, so a bad argument costs no start-up and answers 1. RunPlay then
 * opens the scene and blocks in the window, or turns its options into a screenshot when there is
 * no display. RunScreenshot steps the game at a fixed rate, or plays a replay script, and writes
 * the last frame as a PNG.
 */
#include "app/PlayCommand.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>
#include <vector>

#include "app/Command.h"
#include "app/GameRuntime.h"
#include "app/ReplaySession.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/sdl/SdlBackend.h"
#include "state/GameManager.h"

namespace orchard {

namespace {

// The demo wins over a named scene, and a scene over the level, which is used only when neither is
// given.
void openScene(bool demo, const std::string& scene, int level) {
    if (demo || !scene.empty()) {
        SceneManager::LoadScene(demo ? "Demo" : scene);
        return;
    }
    // The level and its type are set before the scene is asked for, so they are in place when
    // Gameplay starts.
    GameManager& game = *GameManager::Instance();
    game.setPlayingLevel(level);
    game.setPlayingLevelType(game.TypeOfLevel(level));
    SceneManager::LoadScene("Gameplay");
}

// "3" passes; "0", "-1", "3.5" or "x" get a message that says what a level
// number is.
CLI::Validator levelNumber() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // Nine digits at most keep the number within an int: 999999999 fits, while ten digits
            // could overflow. A leading zero is refused, so "007" fails as well as "0".
            const bool digits = !text.empty() && text.size() <= 9 && text[0] != '0' &&
                                std::all_of(text.begin(), text.end(),
                                            [](char ch) { return ch >= '0' && ch <= '9'; });
            // To CLI11 an empty answer means the text is accepted; other text is the error shown
            // to the user.
            return digits ? "" : "a level number is a whole number from 1, got " + text;
        },
        "LEVEL");
}

// Seconds of game time: a decimal number from 0 to an hour.
CLI::Validator gameSeconds() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // 3600 itself passes and 3600.5 does not. The limit comes from kMaxScreenshotSeconds,
            // but the message below and the help of --seconds spell the number out, so they change
            // together.
            const std::optional<double> value = DecimalNumber(text);
            const bool fine = value && *value >= 0 && *value <= kMaxScreenshotSeconds;
            return fine ? "" : "seconds from 0 to 3600, got " + text;
        },
        "SECONDS");
}

CLI::Validator sceneName() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // Only an empty name is refused while parsing. Whether the scene exists is looked up
            // by knownScene when the command runs.
            return text.empty() ? "the name of a scene (\"Map Scene\"), got nothing" : "";
        },
        "NAME");
}

CLI::Validator pngFile() {
    return CLI::Validator([](std::string& text) { return PngFileProblem(text); }, "FILE");
}

// What a run shows: a level, the demo, a scene or (for a screenshot) a
// replay's end. Each names a different picture, so asking for two is an
// error rather than one of them silently dropped.
void oneThingToShow(const std::vector<CLI::Option*>& options) {
    for (CLI::Option* option : options) {
        for (CLI::Option* other : options) {
            // CLI11 does not let an option exclude itself, so that pair is skipped.
            if (other != option) {
                option->excludes(other);
            }
        }
    }
}

Command::Run setUpPlay(CLI::App& app) {
    // CLI11 keeps references to these fields and writes them when it parses, after this function
    // has returned. The closure below shares ownership, which keeps the struct alive until the
    // run.
    auto options = std::make_shared<PlayOptions>();
    CLI::Option* level = app.add_option("--level", options->level,
                                        "play this level at once (else the game starts "
                                        "at its splash screen)")
                             ->check(levelNumber());
    CLI::Option* demo = app.add_flag("--demo", options->demo, "show the engine demo scene");
    CLI::Option* scene =
        app.add_option("--scene", options->scene, "open this scene (\"Map Scene\") instead")
            ->check(sceneName());
    oneThingToShow({level, demo, scene});
    app.add_option("--screenshot", options->screenshotPath,
                   "where to write the picture when there is no display")
        ->check(pngFile())
        ->capture_default_str();
    addSaveDirOption(app, options->saveDir, false);
    addServicesDirOption(app, options->servicesDir, false);
    return [options, level] {
        OpenLog("play", options->saveDir, SdlBackend::hasDisplay());
        // The count tells a typed --level 1 from the default 1. With no option at all the scene
        // becomes "Splash"; with --level 1 it stays empty and openScene goes on to the level.
        if (level->count() == 0 && !options->demo && options->scene.empty()) {
            options->scene = "Splash";
        }
        return RunPlay(*options);
    };
}

// Unlike play, nothing here falls back to the splash screen: without options the picture shows
// level 1.
Command::Run setUpScreenshot(CLI::App& app) {
    auto options = std::make_shared<ScreenshotOptions>();
    CLI::Option* level = app.add_option("--level", options->level, "level number")
                             ->check(levelNumber())
                             ->capture_default_str();
    CLI::Option* demo = app.add_flag("--demo", options->demo, "the engine demo scene");
    CLI::Option* scene =
        app.add_option("--scene", options->scene, "open this scene (\"Map Scene\") instead")
            ->check(sceneName());
    app.add_option("--seconds", options->seconds, "game time before the picture, 0 to 3600")
        ->check(gameSeconds())
        ->capture_default_str();
    app.add_option("--out", options->path, "PNG file to write")
        ->check(pngFile())
        ->capture_default_str();
    app.add_option("--width", options->width, "picture width in pixels, 64 to 4096")
        ->check(CLI::Range(64, 4096))
        ->capture_default_str();
    app.add_option("--height", options->height, "picture height in pixels, 64 to 4096")
        ->check(CLI::Range(64, 4096))
        ->capture_default_str();
    CLI::Option* replay =
        app.add_option("--replay", options->replayFile,
                       "play this replay script first; the picture comes --seconds after its "
                       "last action began");
    oneThingToShow({level, demo, scene, replay});
    addSaveDirOption(app, options->saveDir, true);
    addServicesDirOption(app, options->servicesDir, true);
    return [options] {
        OpenLog("screenshot", options->saveDir, false);
        return RunScreenshot(*options);
    };
}

const Command kPlay{"play", "play in a window, from the splash screen (the default)", setUpPlay};
const Command kScreenshot{"screenshot", "play a scene offscreen for a while and save a PNG",
                          setUpScreenshot};

// Plays the script's actions at 60 frames a second, the last one only
// `seconds` into its course.
bool playReplay(GameRuntime& runtime, const ReplayScript& script,
                const ScreenshotOptions& options) {
    std::string error;
    ReplaySession session(runtime, false, 1.0 / 60.0);
    if (!session.start(script, error)) {
        std::cerr << NameEachLine(options.replayFile, error);
        return false;
    }
    const auto& actions = script.actions;
    // Each action is checked when its turn comes, against the game as the earlier actions left it,
    // so a script can fail halfway through. The message gives the action's index counted from 0.
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (const auto problem = session.swapProblem(actions[i])) {
            std::cerr << options.replayFile << ": actions[" << i << "].swap: " << *problem << '\n';
            return false;
        }
        if (const auto problem = session.touchProblem(actions[i])) {
            std::cerr << options.replayFile << ": actions[" << i << "].touch: " << *problem << '\n';
            return false;
        }
        // The second argument says whether another action follows. For three actions it is true,
        // true, false, and the last one's time is then played by runFor below. With no actions,
        // runFor follows the start directly.
        session.perform(actions[i], i + 1 < actions.size());
    }
    session.runFor(options.seconds);
    return true;
}

// An unknown --scene is the caller's mistake: say so before opening anything.
bool knownScene(const std::string& scene) {
    // An empty name means no scene was asked for, so it passes.
    if (scene.empty() || SceneManager::HasScene(scene)) {
        return true;
    }
    std::cerr << "--scene: no scene named \"" << scene << "\"\n";
    return false;
}

}  // namespace

std::optional<std::string> MissingLevel(int level) {
    const std::string path = "Levels/" + std::to_string(level);
    if (Resources::LoadText(path)) {
        return std::nullopt;
    }
    // Counts upwards from 1 and stops at the first number that does not load, so files 1, 2 and 4
    // give 2. This runs only once the wanted level is known to be absent.
    int count = 0;
    while (Resources::LoadText("Levels/" + std::to_string(count + 1))) {
        ++count;
    }
    std::error_code error;
    const std::filesystem::path levels = Resources::Root() / "Levels";
    // The error_code form does not throw. When the folder cannot be resolved, for instance because
    // it does not exist, the message shows the path as it was built.
    const std::filesystem::path real = std::filesystem::canonical(levels, error);
    const std::string folder = (error ? levels : real).string();
    if (count == 0) {
        return "level " + std::to_string(level) + " does not exist: " + folder + " holds no levels";
    }
    return "level " + std::to_string(level) + " does not exist: the levels are 1 to " +
           std::to_string(count) + " (in " + folder + ")";
}

int RunScreenshot(const ScreenshotOptions& options) {
    if (!knownScene(options.scene)) {
        return 1;
    }
    // An empty folder name means the player's files last this run only, so there is nothing to
    // check.
    if (const auto problem =
            options.saveDir.empty() ? std::nullopt : SaveDirProblem(options.saveDir)) {
        std::cerr << *problem << '\n';
        return 1;
    }
    if (const auto problem =
            options.servicesDir.empty() ? std::nullopt : ServicesDirProblem(options.servicesDir)) {
        std::cerr << *problem << '\n';
        return 1;
    }
    // The level number matters only when nothing else is chosen; with a demo, scene or replay its
    // default of 1 is not looked up.
    if (!options.demo && options.scene.empty() && options.replayFile.empty()) {
        if (const auto missing = MissingLevel(options.level)) {
            std::cerr << *missing << '\n';
            return 1;
        }
    }
    std::optional<ReplayScript> script;
    if (!options.replayFile.empty()) {
        std::string error;
        script = ReplayScript::Read(options.replayFile, error);
        if (!script) {
            std::cerr << error << '\n';
            return 1;
        }
    }
    // Declared before the runtime on purpose: locals are destroyed in reverse order, so a folder
    // held here outlasts the game that uses it.
    std::optional<TemporaryFolder> scratch;
    std::string error;
    const std::optional<std::filesystem::path> folder = ScriptSaveDir(
        options.saveDir, options.replayFile, script && script->restarts(), scratch, error);
    if (!folder) {
        std::cerr << error << '\n';
        return 1;
    }
    const std::optional<std::filesystem::path> services =
        RunServicesDir(options.servicesDir, options.replayFile,
                       script ? script->services : std::optional<std::filesystem::path>(), error);
    if (!services) {
        std::cerr << error << '\n';
        return 1;
    }
    // Without a script the device clock starts at the present time. With one it starts at the
    // script's own.
    GameRuntime runtime(GameRuntime::Options{
        .offscreen = true,
        .offscreenWidth = options.width,
        .offscreenHeight = options.height,
        .saveDir = *folder,
        .deviceClockStart = script ? std::optional<DateTime>(script->clock) : std::nullopt,
        .servicesDir = *services});
    if (!runtime.servicesError().empty()) {
        std::cerr << "the local social network and cloud cannot be opened: "
                  << runtime.servicesError() << '\n';
        return 1;
    }
    if (!script) {
        openScene(options.demo, options.scene, options.level);
        // Two frames of no length load the scene and start its objects, so
        // even 0 seconds shows the first frame a player sees.
        runtime.headless().stepFixed(0);
        runtime.headless().stepFixed(0);
        // The default 4 seconds at 60 steps a second come to about 240 steps of game time, however
        // long they take to compute.
        runtime.headless().runFor(options.seconds, HeadlessBackend::Mode::Fixed(1.0 / 60.0));
    } else if (!playReplay(runtime, *script, options)) {
        return 1;
    }
    if (const auto problem = runtime.screenshot(options.path)) {
        std::cerr << options.path << ": the screenshot could not be written: " << *problem << '\n';
        return 1;
    }
    // Problems go to the error stream, so a caller can read the picture's full path from standard
    // output.
    std::cout << std::filesystem::absolute(options.path).string() << '\n';
    return 0;
}

int RunPlay(const PlayOptions& options) {
    if (!knownScene(options.scene)) {
        return 1;
    }
    if (const auto problem =
            options.saveDir.empty() ? std::nullopt : SaveDirProblem(options.saveDir)) {
        std::cerr << *problem << '\n';
        return 1;
    }
    if (const auto problem =
            options.servicesDir.empty() ? std::nullopt : ServicesDirProblem(options.servicesDir)) {
        std::cerr << *problem << '\n';
        return 1;
    }
    if (!options.demo && options.scene.empty()) {
        if (const auto missing = MissingLevel(options.level)) {
            std::cerr << *missing << '\n';
            return 1;
        }
    }
    if (!SdlBackend::hasDisplay()) {
        // A picture, not a play: like the other tools it keeps the player's
        // files for its run alone unless told a folder.
        std::cout << "no display found: rendering the game offscreen instead\n";
        // Fields not copied keep their defaults, so the picture is 720 by 1280 and taken after 4
        // seconds. RunScreenshot repeats the checks made above.
        ScreenshotOptions shot;
        shot.level = options.level;
        shot.demo = options.demo;
        shot.scene = options.scene;
        shot.path = options.screenshotPath;
        shot.saveDir = options.saveDir;
        shot.servicesDir = options.servicesDir;
        return RunScreenshot(shot);
    }
    // A folder named by the caller was already checked above, where a problem ends the run. A
    // problem found from here on costs only the stored profiles: an empty path makes the services
    // keep them in memory.
    std::filesystem::path services = options.servicesDir.empty()
                                         ? GameRuntime::DefaultServicesDir()
                                         : std::filesystem::path(options.servicesDir);
    if (const auto problem =
            services.empty() ? std::nullopt : FolderProblem("services folder", services.string())) {
        // The game still plays, its social side for this run only.
        Log::Warning("[SERVICES] " + *problem +
                     "; the social network and cloud last this run only");
        services.clear();
    }
    GameRuntime runtime(GameRuntime::Options{
        .window = true,
        .sound = true,
        .saveDir = options.saveDir.empty() ? GameRuntime::DefaultSaveDir()
                                           : std::filesystem::path(options.saveDir),
        .servicesDir = services});
    // The scene is requested before runWindow, which does not return until the player closes the
    // window.
    openScene(options.demo, options.scene, options.level);
    runtime.runWindow();
    return 0;
}

}  // namespace orchard
