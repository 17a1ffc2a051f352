/*
 * Checks how sprites are looked up in an atlas described by a JSON file, and which scaled copy of
 * the atlas is picked for a display. A test writes a description into its own folder through the
 * fixture and then asks Sprites or SpriteAtlas for the result; a later write in the same test must
 * replace what was read before. Bad input is expected to give an empty sprite or a default along
 * with a log entry, so a LogCapture is opened before the write it watches.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "tests/platform/render/FakeGraphics.h"
#include "tests/platform/render/TempAtlas.h"

namespace orchard {
namespace {

class SpriteAtlasTest : public testing::Test {
protected:
    // Named after the running test, which keeps the tests' folders apart. GoogleTest sets the
    // current test before it builds the fixture, so the name is available here.
    test::TempAtlas m_atlas{testing::UnitTest::GetInstance()->current_test_info()->name()};
};

TEST_F(SpriteAtlasTest, SpritesAreFoundByNameWithoutGraphicsAndLoadTheImageOnceWhenDrawn) {
    LogCapture log;
    m_atlas.write(R"({"image": "atlas.png", "width": 512, "height": 256, "sprites": {
        "Items/Blue": {"x": 128, "y": 0, "w": 128, "h": 64, "pivot": [0.5, 0.25], "ppu": 110.34},
        "Items/Bad": {"x": 500, "y": 0, "w": 128, "h": 64},
        "Items/Red": {"x": 0, "y": 128, "w": 64, "h": 64}}})");

    // No Engine or graphics exists yet: name, pivot and size come from the description alone, and
    // the image is not needed until something is drawn.
    const Sprite blue = Sprites::Get("Items/Blue");
    EXPECT_EQ(blue.name, "Items/Blue");
    EXPECT_FALSE(blue.empty());
    EXPECT_EQ(blue.texture(), 0);  // headless
    EXPECT_FLOAT_EQ(blue.pivot.y, 0.25f);
    EXPECT_NEAR(blue.worldSize().x, 128 / 110.34f, 1e-5);
    // Texture coordinates are pixels divided by the image size: 128 / 512 = 0.25 across and (0 +
    // 64) / 256 = 0.25 down, counted from the top.
    EXPECT_FLOAT_EQ(blue.uvMin().x, 0.25f);
    EXPECT_FLOAT_EQ(blue.uvMax().y, 0.25f);
    EXPECT_FLOAT_EQ(Sprites::Get("Items/Red").pixelsPerUnit, 100.0f);  // the default
    EXPECT_FLOAT_EQ(blue.scale, 1.0f);                                 // a full-size atlas
    // An entry reaching outside the image is refused on its own.
    EXPECT_TRUE(log.contains(Log::Level::Error, "Items/Bad"));
    // Its right edge would be at 500 + 128 = 628 in an image 512 wide. Only this entry is lost;
    // the others in the file still load.
    EXPECT_TRUE(Sprites::Get("Items/Bad").empty());

    Engine engine;
    test::FakeGraphics graphics;
    GameObject* camera = GameObject::Create("Main Camera");
    camera->setTag("MainCamera");
    camera->AddComponent<Camera>();
    for (const char* name : {"Items/Blue", "Items/Red"}) {
        GameObject::Create(name)->AddComponent<SpriteRenderer>()->sprite = Sprites::Get(name);
    }
    // Rendered twice to show that the second frame reuses the loaded texture. The 0 returned
    // earlier without graphics must not stick either, as the draw call has to carry the fake's
    // first texture number, 7.
    RenderSystem::Current().render();
    RenderSystem::Current().render();
    ASSERT_EQ(graphics.loaded.size(), 1u);
    EXPECT_EQ(graphics.loaded[0], (m_atlas.folder() / "atlas.png").string());
    ASSERT_EQ(graphics.calls.size(), 1u);  // one texture: one call
    EXPECT_EQ(graphics.calls[0].texture, 7);
}

TEST_F(SpriteAtlasTest, MissingNamesWarnOnceAndBrokenFilesAreReportedNotFatal) {
    {
        LogCapture log;
        m_atlas.write(R"({"image": "atlas.png", "width": 64, "height": 64, "sprites": {}})");
        // The empty sprite keeps the name that was asked for. Of the two lookups only the first
        // may log, so the single entry also shows that an atlas with no sprites is valid in
        // itself.
        EXPECT_TRUE(Sprites::Get("Items/Pink").empty());
        EXPECT_EQ(Sprites::Get("Items/Pink").name, "Items/Pink");
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries()[0].level, Log::Level::Warning);
    }
    // In order: JSON cut off in the middle, a description without a height, and a document that is
    // not an object.
    const char* broken[] = {
        R"({"image": "atlas.png", "width": 64, "sprites": )",
        R"({"image": "atlas.png", "width": 64, "sprites": {}})",
        R"([1, 2, 3])",
    };
    for (const char* json : broken) {
        SCOPED_TRACE(json);
        LogCapture log;
        m_atlas.write(json);
        EXPECT_TRUE(Sprites::Get("Items/Blue").empty());
        EXPECT_TRUE(log.contains(Log::Level::Error, "[SPRITE ATLAS]"));
    }
    LogCapture log;
    SpriteAtlas::SetFolder((m_atlas.folder() / "nowhere").string());
    EXPECT_EQ(SpriteAtlas::Current().size(), 0u);
    EXPECT_TRUE(log.contains(Log::Level::Error, "cannot open"));
}

// The copy drawn nearest the display's pixels per unit is read, nearness
// taken on a ratio scale; copies listed but missing, a display size of 0 and
// an atlas without copies all fall back to the full-size file.
TEST_F(SpriteAtlasTest, TheCopyNearestTheDisplaySizeIsChosen) {
    m_atlas.write(R"({"image": "atlas.png", "width": 8, "height": 8, "pixelsPerUnit": 100,
        "variants": [{"scale": 0.75, "atlas": "atlas-750.json"},
                     {"scale": 0.5, "atlas": "atlas-500.json"},
                     {"scale": 0.25, "atlas": "atlas-250.json"}],
        "sprites": {}})");
    // The 0.25 copy is listed above but gets no file, so it has to be passed over.
    for (const char* copy : {"atlas-750.json", "atlas-500.json"}) {
        std::ofstream(m_atlas.folder() / copy) << R"({"image": "x.png", "sprites": {}})";
    }
    const std::string folder = m_atlas.folder().string();
    const struct {
        float displayPixelsPerUnit;
        const char* expected;
    } cases[] = {
        {0, "atlas.json"},      {140, "atlas.json"},    {90, "atlas.json"},
        {80, "atlas-750.json"}, {64, "atlas-750.json"}, {58, "atlas-500.json"},
        {50, "atlas-500.json"}, {20, "atlas-500.json"},  // the 0.25 copy is missing
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SpriteAtlas::ChooseFile(folder, c.displayPixelsPerUnit), c.expected)
            << c.displayPixelsPerUnit << " px per unit";
    }

    m_atlas.write(R"({"image": "atlas.png", "sprites": {}})");
    EXPECT_EQ(SpriteAtlas::ChooseFile(folder, 50), "atlas.json") << "no copies listed";
}

// A smaller copy says how much smaller its pictures are; its sprites carry
// that, so borders given in pixels of the art still fit them.
TEST_F(SpriteAtlasTest, ASmallerCopysSpritesKnowTheirScale) {
    m_atlas.write(R"({"image": "atlas-500.png", "width": 64, "height": 64, "scale": 0.5,
        "sprites": {"UI/Panel": {"x": 0, "y": 0, "w": 48, "h": 48, "ppu": 32}}})");
    EXPECT_FLOAT_EQ(Sprites::Get("UI/Panel").scale, 0.5f);
    // Opened after the valid atlas was read, so the error found below belongs to the negative
    // scale, which is replaced by 1.
    LogCapture log;
    m_atlas.write(R"({"image": "atlas.png", "width": 64, "height": 64, "scale": -1,
        "sprites": {"UI/Panel": {"x": 0, "y": 0, "w": 48, "h": 48}}})");
    EXPECT_FLOAT_EQ(Sprites::Get("UI/Panel").scale, 1.0f);
    EXPECT_TRUE(log.contains(Log::Level::Error, "scale"));
}

}  // namespace
}  // namespace orchard
