/*
 * Runs ResourceManager through real engine frames against a temporary resource root and checks
 * which listed textures switch to an image under 720p/. The tests write their image files first,
 * then create the component, fill its list and step the engine, since the replacing is done as
 * frames pass. Results are read from the TextureSource objects behind the list entries, and in the
 * first test also from the captured log and a fake graphics layer.
 */
#include "board/ResourceManager.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "tests/platform/render/FakeGraphics.h"
#include "tests/platform/render/PngHeader.h"

namespace orchard {
namespace {

namespace fs = std::filesystem;

class ResourceManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "orchard-720p-XXXXXX").string();
        // mkdtemp overwrites the X characters of pattern in place, so m_root can be taken from it
        // only after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        Resources::SetRoot(m_root);
    }
    void TearDown() override {
        // The root is process-wide state, so it is reset before the directory goes; otherwise a
        // later test would look for resources in a deleted folder.
        Resources::SetRoot({});
        fs::remove_all(m_root);
    }
    void write(const std::string& name, const std::string& bytes) {
        fs::create_directories(m_root / "720p");
        // The stream is a temporary, so the file is flushed and closed when this statement ends
        // and is complete before a frame reads it.
        std::ofstream(m_root / "720p" / name, std::ios::binary) << bytes;
    }
    static MyTexture entry(const std::string& path, const std::string& file, Vec2 size) {
        return {path, 0, 0, std::make_shared<TextureSource>(file, size)};
    }

    Engine engine;
    fs::path m_root;
};

// Each listed texture whose 720p image ships takes that image, one a frame;
// the others keep theirs, and an image that cannot be read says so.
TEST_F(ResourceManagerTest, ListedTexturesTakeTheirShippedImagesOneAFrame) {
    write("Atlas", test::PngHeader(2048, 1024));
    write("Broken", "not a picture");
    write("Header", test::PngHeader(720, 180));
    auto* manager = GameObject::Create("Resources")->AddComponent<ResourceManager>();
    manager->ReplacementTextures = {
        entry("Atlas", "atlas.png", {1024, 512}), entry("Missing", "missing.png", {16, 16}),
        entry("Broken", "broken.png", {8, 8}), entry("Header", "header.png", {360, 90})};
    // The copied entries share their TextureSource objects with the manager's list, so the loop
    // below sees a replacement only because the source itself is changed in place.
    const std::vector<MyTexture> textures = manager->ReplacementTextures;
    LogCapture log;

    // Holds the first frame at which each texture showed a 720p/ path; -1 means it never did.
    std::vector<int> replacedAt(textures.size(), -1);
    for (int frame = 0; frame < 20; ++frame) {
        engine.step(1.0 / 60.0);
        for (std::size_t i = 0; i < textures.size(); ++i) {
            if (replacedAt[i] < 0 && textures[i].TextureRef->path().starts_with("720p/")) {
                replacedAt[i] = frame;
            }
        }
    }
    EXPECT_TRUE(manager->replaced);
    EXPECT_EQ(textures[0].TextureRef->size(), (Vec2{2048, 1024}));
    EXPECT_EQ(textures[0].TextureRef->path(), "720p/Atlas");
    EXPECT_EQ(textures[3].TextureRef->size(), (Vec2{720, 180}));
    ASSERT_GE(replacedAt[0], 0);
    EXPECT_GT(replacedAt[3], replacedAt[0]) << "one image a frame";
    for (const std::size_t kept : {1, 2}) {
        EXPECT_EQ(replacedAt[kept], -1);
        EXPECT_EQ(textures[kept].TextureRef->path(), kept == 1 ? "missing.png" : "broken.png");
    }
    EXPECT_EQ(textures[2].TextureRef->size(), (Vec2{8, 8}));
    EXPECT_TRUE(log.contains(Log::Level::Error, "\"720p/Broken\" is not a PNG image"));
    EXPECT_FALSE(log.contains(Log::Level::Error, "Missing")) << "a missing image is not an error";

    // The two handles tell the routes apart: 8 goes with bytes passed to decoded, 7 with a file
    // name recorded in loaded.
    test::FakeGraphics graphics;
    EXPECT_EQ(textures[0].TextureRef->texture(), 8);
    ASSERT_EQ(graphics.decoded.size(), 1u);
    EXPECT_EQ(graphics.decoded[0].first, "720p/Atlas");
    EXPECT_EQ(graphics.decoded[0].second, test::PngHeader(2048, 1024).size());
    EXPECT_EQ(textures[1].TextureRef->texture(), 7) << "still drawn from its own file";
    EXPECT_EQ(graphics.loaded, std::vector<std::string>{"missing.png"});
}

// A manager that has done its work once does not do it again.
TEST_F(ResourceManagerTest, ReplacedManagerLeavesItsTexturesAlone) {
    // The shipped image is 64 by 64 and the entry 32 by 32, so a replacement would show up in the
    // size.
    write("Atlas", test::PngHeader(64, 64));
    auto* manager = GameObject::Create("Resources")->AddComponent<ResourceManager>();
    manager->ReplacementTextures = {entry("Atlas", "atlas.png", {32, 32})};
    manager->replaced = true;
    for (int frame = 0; frame < 5; ++frame) {
        engine.step(1.0 / 60.0);
    }
    EXPECT_EQ(manager->ReplacementTextures[0].TextureRef->size(), (Vec2{32, 32}));
}

}  // namespace
}  // namespace orchard
