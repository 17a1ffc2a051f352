#include "platform/render/TextureSource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "tests/platform/render/FakeGraphics.h"
#include "tests/platform/render/PngHeader.h"

namespace orchard {
namespace {

// The size comes from the image's header; what is not a PNG of a sane size
// leaves the texture as it was.
TEST(TextureSourceTest, ImageBytesReplaceThePictureOnlyWhenTheyAreAPng) {
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<Vec2> size;
    };
    std::string wrongChunk = test::PngHeader(4, 4);
    wrongChunk[12] = 'X';
    const Case cases[] = {
        {"a PNG", test::PngHeader(300, 200), Vec2{300, 200}},
        {"one pixel", test::PngHeader(1, 1), Vec2{1, 1}},
        {"the largest size taken", test::PngHeader(65536, 2), Vec2{65536, 2}},
        {"too wide", test::PngHeader(65537, 2), std::nullopt},
        {"no width", test::PngHeader(0, 5), std::nullopt},
        {"cut short", test::PngHeader(4, 4).substr(0, 24), std::nullopt},
        {"not the header chunk first", wrongChunk, std::nullopt},
        {"a JPEG", std::string("\xff\xd8\xff\xe0") + std::string(40, '\0'), std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& image : cases) {
        SCOPED_TRACE(image.name);
        EXPECT_EQ(TextureSource::PngSize(image.bytes), image.size);
        TextureSource source("old.png", {10, 10});
        EXPECT_EQ(source.LoadImage(image.bytes, "new"), image.size.has_value());
        EXPECT_EQ(source.size(), image.size.value_or(Vec2{10, 10}));
        EXPECT_EQ(source.path(), image.size ? "new" : "old.png");
    }
}

// A replaced picture is decoded from its bytes, once for each backend, and
// the file it came from before is no longer read.
TEST(TextureSourceTest, ReplacedPictureIsDecodedFromItsBytesOncePerBackend) {
    TextureSource source("old.png", {10, 10});
    test::FakeGraphics graphics;
    EXPECT_EQ(source.texture(), 7);
    ASSERT_TRUE(source.LoadImage(test::PngHeader(20, 20), "720p/Old"));
    EXPECT_EQ(source.texture(), 8);
    EXPECT_EQ(source.texture(), 8);
    EXPECT_EQ(graphics.loaded, std::vector<std::string>{"old.png"});
    ASSERT_EQ(graphics.decoded.size(), 1u);
    EXPECT_EQ(graphics.decoded[0].first, "720p/Old");

    test::FakeGraphics another;
    EXPECT_EQ(source.texture(), 8);
    EXPECT_EQ(another.decoded.size(), 1u);
    EXPECT_TRUE(another.loaded.empty());
}

}  // namespace
}  // namespace orchard
