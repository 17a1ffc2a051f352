#include <gtest/gtest.h>

#include <unistd.h>

#include <SDL_image.h>

#include <cstring>
#include <filesystem>

#include "app/PlayCommand.h"

namespace orchard {
namespace {

// A file of this process alone, so builds running the tests side by side
// never share one.
std::string scratchFile(const std::string& stem, const std::string& extension) {
    return (std::filesystem::temp_directory_path() /
            (stem + "-" + std::to_string(::getpid()) + extension))
        .string();
}

struct Rgba {
    int r, g, b, a;
};

Rgba pixelAt(SDL_Surface* surface, int x, int y) {
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    Uint32 value = 0;
    std::memcpy(&value, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, surface->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

// The demo draws the atlas: sky at the top of the background, grass at its
// foot, and the row of blockers (which stands still) in their own colours.
TEST(DemoScreenshotTest, TheOffscreenDemoShowsTheAtlasArt) {
    const std::string path = scratchFile("orchard-demo-test", ".png");
    ScreenshotOptions options;
    options.demo = true;
    options.seconds = 0.5;
    options.path = path;
    ASSERT_EQ(RunScreenshot(options), 0);

    SDL_Surface* image = IMG_Load(path.c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 720);
    EXPECT_EQ(image->h, 1280);
    const Rgba sky = pixelAt(image, 40, 40);
    EXPECT_GT(sky.b, sky.r + 30) << "sky " << sky.r << "," << sky.g << "," << sky.b;
    const Rgba grass = pixelAt(image, 360, 1240);
    EXPECT_GT(grass.g, grass.b + 30) << "grass " << grass.r << "," << grass.g << "," << grass.b;
    const Rgba biscuit = pixelAt(image, 302, 1013);  // between its dimples
    EXPECT_TRUE(biscuit.r > 180 && biscuit.g > 120 && biscuit.b < biscuit.g)
        << "biscuit " << biscuit.r << "," << biscuit.g << "," << biscuit.b;
    const Rgba chocolate = pixelAt(image, 514, 1030);
    EXPECT_TRUE(chocolate.r < 170 && chocolate.r > chocolate.g && chocolate.g >= chocolate.b)
        << "chocolate " << chocolate.r << "," << chocolate.g << "," << chocolate.b;
    SDL_FreeSurface(image);
    std::filesystem::remove(path);
}

// Zero seconds is the first frame a player sees, not an empty picture, and
// the picture takes the size asked for: the header's wood at the top, the
// board's cells in the middle.
TEST(DemoScreenshotTest, AtZeroSecondsThePlaySceneShowsItsFirstFrameAtTheSizeAsked) {
    const std::string path = scratchFile("orchard-first-frame-test", ".png");
    ScreenshotOptions options;
    options.level = 1;
    options.seconds = 0;
    options.width = 480;
    options.height = 854;
    options.path = path;
    ASSERT_EQ(RunScreenshot(options), 0);

    SDL_Surface* image = IMG_Load(path.c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 480);
    EXPECT_EQ(image->h, 854);
    const Rgba wood = pixelAt(image, 240, 30);
    EXPECT_TRUE(wood.r > wood.b + 40 && wood.r > 120)
        << "wood " << wood.r << "," << wood.g << "," << wood.b;
    const Rgba cell = pixelAt(image, 240, 500);
    EXPECT_GT(cell.r + cell.g + cell.b, 90) << "cell " << cell.r << "," << cell.g << "," << cell.b;
    SDL_FreeSurface(image);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace orchard
