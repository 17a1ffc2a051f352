#pragma once

#include <optional>
#include <string>

namespace orchard {

// The picture both commands write when not told where.
inline constexpr const char* kDefaultScreenshot = "orchard-screenshot.png";
// The longest stretch of game time a screenshot may play.
inline constexpr double kMaxScreenshotSeconds = 3600.0;

struct PlayOptions {
    int level = 1;
    bool demo = false;  // the engine demo scene instead of a level
    std::string scene;  // a scene by name instead of a level
    // The player's files (empty: the user data folder for the game in a
    // window, kept for the run alone for the picture drawn without one).
    std::string saveDir;
    // The local social network and cloud (empty: "services" in the user
    // data folder for the game in a window, the run alone for the picture).
    std::string servicesDir;
    // Where the offscreen fallback writes its picture.
    std::string screenshotPath = kDefaultScreenshot;
};

// `orchard play`: the game in a window. Without a display it says so and
// renders the scene offscreen into a screenshot instead.
int RunPlay(const PlayOptions& options);

struct ScreenshotOptions {
    int level = 1;
    bool demo = false;
    std::string scene;
    double seconds = 4.0;  // game time played before the picture is taken
    std::string path = kDefaultScreenshot;
    int width = 720;  // the picture's size in pixels
    int height = 1280;
    // A replay script: its actions are played, and the picture is taken
    // `seconds` after the last one began.
    std::string replayFile;
    // The player's files; empty keeps them for this run alone (in memory, or
    // in a folder of its own when the replay script restarts the app).
    std::string saveDir;
    // The local social network and cloud; empty: the replay script's
    // "services", else kept for this run alone.
    std::string servicesDir;
};

// Why level `level` cannot be played (it has no file), naming the levels
// there are; nothing when it exists.
std::optional<std::string> MissingLevel(int level);

// `orchard screenshot`: plays a scene offscreen for a while, saves a PNG.
int RunScreenshot(const ScreenshotOptions& options);

}  // namespace orchard
