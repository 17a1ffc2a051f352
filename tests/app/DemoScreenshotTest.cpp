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

// The widget gallery's dialog: a cream panel face all across its middle
// (the sliced panel stretched to 620 x 960), the green and blue buttons,
// the red ribbon and the greyed-out locked button.
TEST(DemoScreenshotTest, TheWidgetGalleryShowsItsDialog) {
    const std::string path = scratchFile("orchard-widgets-test", ".png");
    ScreenshotOptions options;
    options.scene = "Widgets";
    options.seconds = 0.2;
    options.path = path;
    ASSERT_EQ(RunScreenshot(options), 0);

    SDL_Surface* image = IMG_Load(path.c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    for (const auto& [x, y] : {std::pair{300, 630}, std::pair{600, 770}, std::pair{150, 350}}) {
        const Rgba face = pixelAt(image, x, y);
        EXPECT_TRUE(face.r > 225 && face.g > 200 && face.b > 160 && face.b < face.r)
            << "panel at " << x << "," << y << ": " << face.r << "," << face.g << "," << face.b;
    }
    const Rgba play = pixelAt(image, 160, 1080);
    EXPECT_GT(play.g, play.r + 50) << "play " << play.r << "," << play.g << "," << play.b;
    const Rgba share = pixelAt(image, 560, 1080);
    EXPECT_GT(share.b, share.r + 80) << "share " << share.r << "," << share.g << "," << share.b;
    const Rgba ribbon = pixelAt(image, 330, 240);
    EXPECT_GT(ribbon.r, ribbon.g + 80)
        << "ribbon " << ribbon.r << "," << ribbon.g << "," << ribbon.b;
    const Rgba locked = pixelAt(image, 300, 1000);
    EXPECT_TRUE(locked.r < 200 && locked.r > locked.b)
        << "locked " << locked.r << "," << locked.g << "," << locked.b;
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
