/*
 * Triangles and text are drawn through SdlGraphics with SDL's software renderer into a surface in
 * memory, and the tests read single pixels back to see what landed where. Pictures are made on the
 * spot as PNG files in a scratch folder, so their colours and positions are known exactly. Drawing
 * happens after beginFrame, which clears the canvas to its colour; texture id 0 stands for no
 * texture throughout. Failed loads are checked through the captured log as well as the id.
 */
#include "platform/sdl/SdlGraphics.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "platform/engine/Log.h"
#include "tests/platform/ScratchFile.h"

namespace orchard {
namespace {

// The text test stops at its first line with a message if this font is not installed.
const std::string kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// An offscreen SdlGraphics; members go in reverse order, graphics first.
class OffscreenTarget {
public:
    // The initialisers build on each other: the renderer draws into the surface, and the graphics
    // object draws with the renderer. SDL's own free functions serve as deleters for the first
    // two.
    OffscreenTarget(int width, int height)
        : m_surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32),
                    SDL_FreeSurface),
          m_renderer(SDL_CreateSoftwareRenderer(m_surface.get()), SDL_DestroyRenderer),
          m_graphics(m_renderer.get(), SdlGraphics::Target::Offscreen) {}

    SdlGraphics& graphics() { return m_graphics; }

private:
    // The order of these three is the order they are built in, whatever the constructor's list
    // says. Moving the renderer above the surface would create it from a pointer not yet set.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> m_surface;
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> m_renderer;
    SdlGraphics m_graphics;
};

// Corners run clockwise from the top left, with y down, and the texture is stretched once over the
// whole quad. Both triangles share the diagonal from top left to bottom right. With texture 0 the
// quad is plain `tint`.
void drawQuad(SdlGraphics& graphics, TextureId texture, float left, float top, float right,
              float bottom, Color tint) {
    const Vertex corners[4] = {{{left, top}, tint, {0, 0}},
                               {{right, top}, tint, {1, 0}},
                               {{right, bottom}, tint, {1, 1}},
                               {{left, bottom}, tint, {0, 1}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    graphics.drawTriangles(texture, corners, 4, indices, 6);
}

// Blending rounds: half of 255 is 127.5 and may come out as 127 or 128. Two steps of slack per
// channel allow for that without letting a wrong colour through.
bool near(SdlGraphics::Pixel actual, SdlGraphics::Pixel expected) {
    auto close = [](int a, int b) { return std::abs(a - b) <= 2; };
    return close(actual.r, expected.r) && close(actual.g, expected.g) &&
           close(actual.b, expected.b) && close(actual.a, expected.a);
}

// Gives back the path, not the surface, which is freed here; callers load the picture as they
// would any file.
std::string redPng() {
    const std::string path = test::ScratchFile("red_4x4.png");
    SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(red, nullptr, SDL_MapRGBA(red->format, 255, 0, 0, 255));
    IMG_SavePNG(red, path.c_str());
    SDL_FreeSurface(red);
    return path;
}

TEST(SdlGraphicsTest, DrawsSolidTexturedAndBlendedTriangles) {
    OffscreenTarget canvas(96, 32);
    SdlGraphics& graphics = canvas.graphics();
    const TextureId red = graphics.loadTexture(redPng());
    ASSERT_NE(red, 0);
    EXPECT_EQ(graphics.textureSize(red), Vec2(4, 4));
    EXPECT_EQ(graphics.outputWidth(), 96);
    EXPECT_EQ(graphics.outputHeight(), 32);

    // The blue passed to beginFrame below, in bytes instead of fractions. Pixels outside the quads
    // are compared with it exactly, as nothing is blended there.
    const SdlGraphics::Pixel clear{0, 0, 255, 255};
    struct Case {
        const char* name;
        TextureId texture;
        Color tint;
        SdlGraphics::Pixel expected;
    };
    // The tint multiplies the texture, so red (1, 0, 0) times green (0, 1, 0) leaves black. Half
    // transparent white over blue gives 0.5 * 255 + 0.5 * 0, about 128, for red and green, and
    // keeps blue at 255.
    const Case cases[] = {
        {"solid", 0, {1, 0, 0, 1}, {255, 0, 0, 255}},
        {"textured", red, Color::White(), {255, 0, 0, 255}},
        {"half transparent over the clear colour", 0, {1, 1, 1, 0.5f}, {128, 128, 255, 255}},
        {"texture tinted green", red, {0, 1, 0, 1}, {0, 0, 0, 255}},
    };
    graphics.beginFrame({0, 0, 1, 1});
    for (int i = 0; i < 4; ++i) {
        // Each case has a column 24 wide with its quad 4 in from the left: case 2 covers x from 52
        // to 68, with its centre at 60.
        const float left = 24.0f * static_cast<float>(i) + 4.0f;
        drawQuad(graphics, cases[i].texture, left, 4, left + 16, 28, cases[i].tint);
    }
    graphics.endFrame();

    for (int i = 0; i < 4; ++i) {
        const int centre = 24 * i + 12;
        EXPECT_TRUE(near(graphics.readPixel(centre, 16), cases[i].expected)) << cases[i].name;
        // The quad ends at y 28, so row 30 is below it; centre - 10 is 2 into the column, left of
        // the quad's start at 4.
        EXPECT_EQ(graphics.readPixel(centre, 30), clear) << cases[i].name << " below";
        EXPECT_EQ(graphics.readPixel(centre - 10, 16), clear) << cases[i].name << " left";
    }
}

TEST(SdlGraphicsTest, TextTexturesAreCachedAndTheOldestGoFirst) {
    ASSERT_TRUE(std::filesystem::exists(kFont)) << "fonts-dejavu-core provides " << kFont;
    OffscreenTarget canvas(200, 60);
    SdlGraphics& graphics = canvas.graphics();
    // Captures for the whole test; the last line expects that neither evictions nor the empty text
    // logged anything.
    LogCapture log;
    // Size 12 keeps these fillers apart from both "Score 120" entries, which are asked for at 32
    // and 20.
    auto text = [&](const std::string& line) {
        return graphics.textTexture(line, kFont, 12, nullptr);
    };

    graphics.beginFrame(Color::Black());
    Vec2 size;
    const TextureId score = graphics.textTexture("Score 120", kFont, 32, &size);
    ASSERT_NE(score, 0);
    EXPECT_GT(size.x, 0);
    EXPECT_GT(size.y, 0);
    Vec2 again;
    // The same text, font and size must give the same id, and a hit must fill in the size just as
    // the first call did. Another size is an entry of its own.
    EXPECT_EQ(graphics.textTexture("Score 120", kFont, 32, &again), score);
    EXPECT_EQ(again, size);
    EXPECT_NE(graphics.textTexture("Score 120", kFont, 20, nullptr), score);
    drawQuad(graphics, score, 0, 0, size.x, size.y, Color::White());
    graphics.endFrame();
    // White on black, so a red value above 128 counts as part of a glyph. The two bounds rule out
    // both an empty texture and a solid block.
    int lit = 0;
    for (int y = 0; y < static_cast<int>(size.y); ++y) {
        for (int x = 0; x < static_cast<int>(size.x); ++x) {
            lit += graphics.readPixel(x, y).r > 128 ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 20) << "the glyphs are drawn";
    EXPECT_LT(lit, static_cast<int>(size.x * size.y) / 2) << "and the space between them is not";

    // Fill the cache (two texts are in it) and ask for the score again.
    graphics.beginFrame(Color::Black());
    // Two entries exist, this makes three, and the loop adds kTextCacheSize - 3 more, which fills
    // the cache exactly and evicts nothing. With a size of 5 it would add "3" and "4": 2 + 1 + 2 =
    // 5.
    const TextureId oldest = text("2");
    for (std::size_t i = 3; i < SdlGraphics::kTextCacheSize; ++i) {
        text(std::to_string(i));
    }
    // This hit makes the score the most recently asked entry although it was made first, which is
    // why it outlives `oldest` below.
    EXPECT_EQ(graphics.textTexture("Score 120", kFont, 32, nullptr), score);
    graphics.endFrame();

    // The 20 px score goes first, then the oldest of the last frame.
    graphics.beginFrame(Color::Black());
    const TextureId first = text("one more");
    text("and another");
    // A freed id has the size Vec2(), so textureSize tells here whether an entry is still alive.
    EXPECT_EQ(graphics.textureSize(oldest), Vec2()) << "least recently asked, freed";
    EXPECT_EQ(graphics.textureSize(score), size) << "recently asked, kept";
    // With the two texts above, this frame asks for kTextCacheSize + 2 entries. Those of the
    // current frame may not be freed, as their triangles may still need them, so the cache
    // outgrows its limit for now and only entries of earlier frames go.
    for (std::size_t i = 0; i < SdlGraphics::kTextCacheSize; ++i) {
        text("new " + std::to_string(i));
    }
    EXPECT_EQ(graphics.textureSize(score), Vec2());
    EXPECT_NE(graphics.textureSize(first), Vec2()) << "asked for in this frame, kept";
    graphics.endFrame();

    graphics.beginFrame(Color::Black());
    // The score was freed, so this renders it again under a new id. An id held from before can
    // then never show some other text.
    const TextureId remade = graphics.textTexture("Score 120", kFont, 32, nullptr);
    EXPECT_NE(remade, 0);
    EXPECT_NE(remade, score) << "ids are never reused";
    EXPECT_EQ(graphics.textureSize(first), Vec2()) << "back within bounds";
    graphics.endFrame();

    // Starts at a size other than zero, so the check below proves that the call wrote to it.
    Vec2 emptySize{1, 1};
    EXPECT_EQ(graphics.textTexture("", kFont, 32, &emptySize), 0);
    EXPECT_EQ(emptySize, Vec2());
    EXPECT_TRUE(log.entries().empty());
}

TEST(SdlGraphicsTest, MissingFilesGiveNoTextureAndOneError) {
    OffscreenTarget canvas(8, 8);
    SdlGraphics& graphics = canvas.graphics();
    struct Case {
        const char* name;
        // A callable, so that each case can be asked twice with the same arguments.
        std::function<TextureId()> load;
    };
    const Case cases[] = {
        {"texture", [&] { return graphics.loadTexture("/nonexistent/piece.png"); }},
        {"font", [&] { return graphics.textTexture("Hi", "/nonexistent/font.ttf", 20, nullptr); }},
    };
    for (const Case& c : cases) {
        // A fresh capture per case counts that case's errors alone. Two failed asks must leave one
        // entry, so a failure has to be remembered rather than reported every frame.
        LogCapture log;
        EXPECT_EQ(c.load(), 0) << c.name;
        EXPECT_EQ(c.load(), 0) << c.name;
        ASSERT_EQ(log.entries().size(), 1u) << c.name << ": logged once, not on every ask";
        EXPECT_TRUE(log.contains(Log::Level::Error, "[GRAPHICS]")) << c.name;
        EXPECT_TRUE(log.contains(Log::Level::Error, "/nonexistent/")) << c.name;
    }
}

// A picture decodes from its bytes as from its file; bytes that are no
// picture give no texture and an error naming them.
TEST(SdlGraphicsTest, PicturesDecodeFromTheirBytes) {
    OffscreenTarget canvas(8, 8);
    SdlGraphics& graphics = canvas.graphics();
    std::ifstream in(redPng(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The second argument is only a label for messages; the errors below are looked up by it.
    const TextureId red = graphics.loadTextureFromMemory(bytes, "720p/Red");
    ASSERT_NE(red, 0);
    EXPECT_EQ(graphics.textureSize(red), Vec2(4, 4));
    graphics.beginFrame({0, 0, 1, 1});
    // Fills the 8 x 8 canvas with the 4 x 4 picture, so the middle pixel must be the picture's red
    // and not the blue of the clear.
    drawQuad(graphics, red, 0, 0, 8, 8, Color::White());
    graphics.endFrame();
    EXPECT_TRUE(near(graphics.readPixel(4, 4), {255, 0, 0, 255}));

    LogCapture log;
    // Forty bytes hold the PNG signature (8) and the whole header chunk (25) but stop 7 bytes into
    // the next chunk. The data looks like a PNG and still has no picture to decode.
    EXPECT_EQ(graphics.loadTextureFromMemory(bytes.substr(0, 40), "720p/Cut"), 0);
    EXPECT_EQ(graphics.loadTextureFromMemory("", "720p/Empty"), 0);
    ASSERT_EQ(log.entries().size(), 2u);
    EXPECT_TRUE(log.contains(Log::Level::Error, "[GRAPHICS] cannot decode texture 720p/Cut"));
    EXPECT_TRUE(log.contains(Log::Level::Error, "720p/Empty"));
}

// Which of the four quarters of quartersPng() shows at an output pixel.
enum Quarter { TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT, NO_QUARTER };

Quarter quarterAt(const SdlGraphics& graphics, int x, int y) {
    const SdlGraphics::Pixel p = graphics.readPixel(x, y);
    // One bit per bright channel: red 4, green 2, blue 1, and white all three, 7. Black gives 0
    // and a mix such as yellow gives 6, both NO_QUARTER, so sampling the picture's black border or
    // blending two quarters is not taken for a hit.
    const int key = (p.r > 128 ? 4 : 0) + (p.g > 128 ? 2 : 0) + (p.b > 128 ? 1 : 0);
    switch (key) {
        case 4:
            return TOP_LEFT;
        case 2:
            return TOP_RIGHT;
        case 1:
            return BOTTOM_LEFT;
        case 7:
            return BOTTOM_RIGHT;
        default:
            return NO_QUARTER;
    }
}

// Red, green, blue and white quarters in the middle of a black 32 x 32
// image, as a sprite sits in an atlas.
std::string quartersPng() {
    const std::string path = test::ScratchFile("quarters_32x32.png");
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(image, nullptr, SDL_MapRGBA(image->format, 0, 0, 0, 255));
    // Paints one 8 x 8 quarter. The four together cover 8 to 24 in both directions, which leaves a
    // black border 8 wide.
    const auto fill = [image](int x, int y, Uint8 r, Uint8 g, Uint8 b) {
        const SDL_Rect rect{x, y, 8, 8};
        SDL_FillRect(image, &rect, SDL_MapRGBA(image->format, r, g, b, 255));
    };
    fill(8, 8, 255, 0, 0);
    fill(16, 8, 0, 255, 0);
    fill(8, 16, 0, 0, 255);
    fill(16, 16, 255, 255, 255);
    IMG_SavePNG(image, path.c_str());
    SDL_FreeSurface(image);
    return path;
}

// A square turned by each quarter turn and mirrored shows its picture's
// quarters where the texture coordinates put them (the software renderer
// drew a picture mirrored across its diagonal as if upright).
TEST(SdlGraphicsTest, TurnedAndMirroredSquaresShowTheirQuartersWhereTheCoordinatesPutThem) {
    OffscreenTarget target(64, 64);
    SdlGraphics& graphics = target.graphics();
    const TextureId texture = graphics.loadTexture(quartersPng());
    ASSERT_NE(texture, 0);

    // The output corner (y down) of each texture corner: top-left,
    // top-right, bottom-right and bottom-left of the picture.
    struct Case {
        // Three quarters are enough: all four differ, so the last is whichever remains, and no two
        // of the cases share the same three.
        const char* name;
        Vec2 corners[4];
        Quarter atTopLeft, atTopRight, atBottomLeft;
    };
    const Vec2 tl{16, 16}, tr{48, 16}, br{48, 48}, bl{16, 48};
    // In the clockwise turn the picture's top-left goes to the output's top-right and its
    // bottom-left to the top-left. The output then shows BOTTOM_LEFT at the top left and TOP_LEFT
    // at the top right.
    const Case cases[] = {
        {"upright", {tl, tr, br, bl}, TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT},
        {"quarter turn clockwise", {tr, br, bl, tl}, BOTTOM_LEFT, TOP_LEFT, BOTTOM_RIGHT},
        {"half turn", {br, bl, tl, tr}, BOTTOM_RIGHT, BOTTOM_LEFT, TOP_RIGHT},
        {"quarter turn anticlockwise", {bl, tl, tr, br}, TOP_RIGHT, BOTTOM_RIGHT, TOP_LEFT},
        {"mirrored", {tr, tl, bl, br}, TOP_RIGHT, TOP_LEFT, BOTTOM_RIGHT},
        {"mirrored across the diagonal", {tl, bl, br, tr}, TOP_LEFT, BOTTOM_LEFT, TOP_RIGHT},
    };
    // The coloured part alone: 8 / 32 = 0.25 to 24 / 32 = 0.75, in the same corner order as the
    // cases.
    const Vec2 uv[4] = {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.75f, 0.75f}, {0.25f, 0.75f}};
    // Two squares in one call, as a frame's batch holds many: the second, a
    // small copy in the corner, keeps the call from being a single quad.
    const int indices[12] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vertex quads[8];
        for (int i = 0; i < 4; ++i) {
            quads[i] = {c.corners[i], Color::White(), uv[i]};
            // A quarter of the size puts the copy at 4 to 12, clear of the big square at 16 to 48
            // and of the pixels read below.
            quads[i + 4] = {c.corners[i] * 0.25f, Color::White(), uv[i]};
        }
        graphics.beginFrame(Color::Black());
        graphics.drawTriangles(texture, quads, 8, indices, 12);
        // The square spans 16 to 48 and splits at 32, so 24 and 40 are the middles of its
        // quarters, far from any edge.
        EXPECT_EQ(quarterAt(graphics, 24, 24), c.atTopLeft);
        EXPECT_EQ(quarterAt(graphics, 40, 24), c.atTopRight);
        EXPECT_EQ(quarterAt(graphics, 24, 40), c.atBottomLeft);
    }
}

// A 2048 x 2048 atlas, black but for a green patch far into it.
std::string farPatchPng() {
    const std::string path = test::ScratchFile("far_patch_2048.png");
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 2048, 2048, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(image, nullptr, SDL_MapRGBA(image->format, 0, 0, 0, 255));
    const SDL_Rect patch{1760, 1760, 32, 32};
    SDL_FillRect(image, &patch, SDL_MapRGBA(image->format, 0, 255, 0, 255));
    IMG_SavePNG(image, path.c_str());
    SDL_FreeSurface(image);
    return path;
}

// Big triangles that sample far into a big texture: the software renderer
// overflowed on them (and crashed on a 1080 x 2340 screenshot). Each shape
// fills its whole area with the patch's green, and only that area.
TEST(SdlGraphicsTest, BigTrianglesFarIntoABigTextureDrawWhole) {
    OffscreenTarget target(1200, 1200);
    SdlGraphics& graphics = target.graphics();
    const TextureId atlas = graphics.loadTexture(farPatchPng());
    ASSERT_NE(atlas, 0);
    struct Case {
        const char* name;
        Vec2 corners[4];
    };
    // Corners go bottom-left, bottom-right, top-right, top-left, matching `uv`. The first shape
    // has edges about a ten-thousandth of a pixel off straight, so a test for exact equality would
    // not see a rectangle. The last has corners 90000 pixels out, and only a small part of it
    // falls on the canvas.
    const Case cases[] = {
        {"a rectangle to within float noise",
         {{100, 1100.0001f}, {1100, 1100}, {1100, 100.0001f}, {100, 100}}},
        {"a square turned a little", {{120, 1080}, {1100, 1100}, {1080, 120}, {100, 100}}},
        {"a slanted shape reaching far off the output",
         {{-90000, 90000}, {90000, 90000}, {90000, 100}, {-90000, 120}}},
    };
    // The patch covers texels 1760 to 1792. Staying 4 texels inside it on every side keeps the
    // black around it out of the samples, so the green can be compared exactly.
    const float low = 1764.0f / 2048.0f;
    const float high = 1788.0f / 2048.0f;
    const Vec2 uv[4] = {{low, high}, {high, high}, {high, low}, {low, low}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    const SdlGraphics::Pixel green{0, 255, 0, 255};
    const SdlGraphics::Pixel clear{0, 0, 255, 255};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vertex quad[4];
        for (int i = 0; i < 4; ++i) {
            quad[i] = {c.corners[i], Color::White(), uv[i]};
        }
        graphics.beginFrame({0, 0, 1, 1});
        graphics.drawTriangles(atlas, quad, 4, indices, 6);
        graphics.endFrame();
        // In the first two shapes the points with x + y = 1200 lie on the diagonal where the
        // triangles meet, so a gap along the seam would show as blue. The fourth point is well
        // inside the first triangle.
        for (const auto& [x, y] : {std::pair{600, 600}, std::pair{150, 1050}, std::pair{1050, 150},
                                   std::pair{1050, 1050}}) {
            EXPECT_EQ(graphics.readPixel(x, y), green) << "at " << x << "," << y;
        }
        // The top edges all lie at y 100 or lower down, so row 40 must keep the clear colour.
        EXPECT_EQ(graphics.readPixel(600, 40), clear) << "above the shape";
    }
}

}  // namespace
}  // namespace orchard
