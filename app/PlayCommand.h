#pragma once

#include <string>

namespace orchard {

struct PlayOptions {
    int level = 1;
    bool demo = false;           // the engine demo scene instead of a level
    std::string screenshotPath;  // where the offscreen fallback writes its picture
    std::string saveDir;         // the player's files (empty: the user data folder)
};

// `orchard play`: the game in a window. Without a display it says so and
// renders the scene offscreen into a screenshot instead.
int RunPlay(const PlayOptions& options);

struct ScreenshotOptions {
    int level = 1;
    bool demo = false;
    double seconds = 4.0;  // game time played before the picture is taken
    std::string path = "orchard.png";
    // A replay script: its actions are played, and the picture is taken
    // `seconds` after the last one began.
    std::string replayFile;
    // The player's files; empty keeps them in memory for this run.
    std::string saveDir;
};

// `orchard screenshot`: plays a scene offscreen for a while, saves a PNG.
int RunScreenshot(const ScreenshotOptions& options);

}  // namespace orchard
