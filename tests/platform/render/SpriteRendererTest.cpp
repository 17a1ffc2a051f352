/*
 * Checks where sprites and lines end up on screen, in which order they are drawn and how they are
 * grouped into draw calls. The tests build a small scene, render one or more frames into
 * FakeGraphics and compare the recorded vertices with positions worked out by hand. World y grows
 * upwards and output y downwards, so a point (x, y) seen by a camera at the origin lands at (360 +
 * 100x, 640 - 100y). Corners are recognised by their texture coordinates, which keeps the
 * placement checks free of any vertex order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/platform/render/FakeGraphics.h"

namespace orchard {
namespace {

using test::FakeGraphics;

// A 100 x 50 px sprite at 100 px per unit (1 x 0.5 world units) in the
// top-left quarter of a 200 x 100 texture: its bottom-left texel is at
// uv (0, 0.5) and its top-right texel at uv (0.5, 0).
Sprite testSprite(Vec2 pivot, TextureId texture = 5) {
    Sprite sprite;
    sprite.name = "Test";
    sprite.rect = {0, 0, 100, 50};
    sprite.pivot = pivot;
    sprite.pixelsPerUnit = 100;
    // A fixed id and size need no image load; the size is what turns the pixel rect into uvs.
    sprite.source = TextureSource::Fixed(texture, {200, 100});
    return sprite;
}

// The 720 x 1280 screen with the default camera: 100 px per unit, the
// world origin at output pixel (360, 640), output y growing downwards.
Camera* addCamera(Vec2 at = {}) {
    GameObject* object = GameObject::Create("Main Camera");
    object->setTag("MainCamera");
    object->transform().localPosition = at;
    return object->AddComponent<Camera>();
}

// Returns null when no vertex matches. The pointer goes into the recorded call, so it is valid
// only until the next frame clears the calls.
const Vertex* vertexWithUv(const FakeGraphics::Call& call, Vec2 uv) {
    for (const Vertex& v : call.vertices) {
        if (std::abs(v.uv.x - uv.x) < 1e-5f && std::abs(v.uv.y - uv.y) < 1e-5f) {
            return &v;
        }
    }
    return nullptr;
}

TEST(SpriteRendererTest, QuadIsPlacedByCameraPivotFlipRotationAndScale) {
    // Two opposite texels are enough to tell a move, a mirror image and a turn apart.
    struct Case {
        const char* name;
        Vec2 camera;
        Vec2 pivot;
        Vec2 position;
        float rotation;
        Vec2 parentScale;
        bool flipX;
        bool flipY;
        Vec2 bottomLeftTexel;  // where the sprite's bottom-left texel lands
        Vec2 topRightTexel;
    };
    // First case: the pivot at world (1, 2) lands at (460, 440), and the opposite corner is 100 px
    // right and 50 px up, at (560, 390). Flips mirror about the pivot: with a centred pivot the
    // left edge goes from x 310 to 410, and with a pivot at the bottom the picture hangs below it.
    // A turn of 90 degrees is counter-clockwise, taking (1, 0.5) to (-0.5, 1). A parent's scale
    // stretches the child's offset too, so position 1 becomes 2 and lands at x 560.
    const Case cases[] = {
        {"pivot at bottom-left",
         {0, 0},
         {0, 0},
         {1, 2},
         0,
         {1, 1},
         false,
         false,
         {460, 440},
         {560, 390}},
        {"camera moved", {2, 1}, {0, 0}, {2, 1}, 0, {1, 1}, false, false, {360, 640}, {460, 590}},
        {"centred pivot, flipped x",
         {0, 0},
         {0.5f, 0.5f},
         {0, 0},
         0,
         {1, 1},
         true,
         false,
         {410, 665},
         {310, 615}},
        {"flipped y", {0, 0}, {0, 0}, {0, 0}, 0, {1, 1}, false, true, {360, 640}, {460, 690}},
        {"turned 90 degrees",
         {0, 0},
         {0, 0},
         {0, 0},
         90,
         {1, 1},
         false,
         false,
         {360, 640},
         {310, 540}},
        {"parent scaled twice",
         {0, 0},
         {0, 0},
         {1, 0},
         0,
         {2, 2},
         false,
         false,
         {560, 640},
         {760, 540}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own world and recorder, so no camera or sprite is carried over.
        Engine engine;
        FakeGraphics graphics;
        addCamera(c.camera);
        GameObject* parent = GameObject::Create("Parent");
        parent->transform().localScale = c.parentScale;
        GameObject* object = GameObject::Create("Sprite", &parent->transform());
        object->transform().localPosition = c.position;
        object->transform().localRotation = c.rotation;
        auto* renderer = object->AddComponent<SpriteRenderer>();
        renderer->sprite = testSprite(c.pivot);
        renderer->flipX = c.flipX;
        renderer->flipY = c.flipY;
        // The colour channels are mostly different, so swapped ones would show up in the
        // comparison below.
        renderer->color = {1, 0.5f, 0.25f, 0.5f};

        RenderSystem::Current().render();

        ASSERT_EQ(graphics.calls.size(), 1u);
        const auto& call = graphics.calls[0];
        EXPECT_EQ(call.texture, 5);
        ASSERT_EQ(call.indices.size(), 6u);
        // The lower left of the rect is pixel (0, 50) in a 200 x 100 texture, hence uv (0, 0.5).
        const Vertex* bottomLeft = vertexWithUv(call, {0, 0.5f});
        const Vertex* topRight = vertexWithUv(call, {0.5f, 0});
        ASSERT_TRUE(bottomLeft && topRight);
        EXPECT_NEAR(bottomLeft->position.x, c.bottomLeftTexel.x, 1e-3);
        EXPECT_NEAR(bottomLeft->position.y, c.bottomLeftTexel.y, 1e-3);
        EXPECT_NEAR(topRight->position.x, c.topRightTexel.x, 1e-3);
        EXPECT_NEAR(topRight->position.y, c.topRightTexel.y, 1e-3);
        EXPECT_EQ(bottomLeft->color, renderer->color);
        // Flips and turns keep the area at 5000; the parent scale of (2, 2) makes it 20000.
        EXPECT_NEAR(test::Area(graphics.triangles()), 100 * 50 * c.parentScale.x * c.parentScale.y,
                    1e-2);
    }
}

TEST(SpriteRendererTest, DrawsByLayerThenOrderThenCreationAndBatchesSharedTextures) {
    Engine engine;
    FakeGraphics graphics;
    LogCapture log;
    addCamera();
    auto add = [](const char* layer, int order, TextureId texture) {
        auto* renderer = GameObject::Create(layer)->AddComponent<SpriteRenderer>();
        renderer->sprite = testSprite({0.5f, 0.5f}, texture);
        renderer->sortingLayerName = layer;
        renderer->sortingOrder = order;
        return renderer;
    };
    add("Items", 0, 1);
    add("Board", 5, 2);
    // These two tie on layer and order, so the one created first is drawn first; both precede
    // order 0 despite being added after it.
    add("Items", -1, 3);
    add("Items", -1, 4);
    add("Nowhere", 100, 5);  // unknown: drawn as "Default", behind the board
    add("Effect", 0, 6);
    add("Effect", 0, 6);  // shares the texture with the one before it
    // Texture 9 must not appear: a disabled renderer and an inactive object are both left out.
    add("Items", 0, 9)->enabled = false;
    add("Items", 0, 9)->gameObject().SetActive(false);

    RenderSystem::Current().render();

    std::vector<TextureId> order;
    for (const auto& call : graphics.calls) {
        order.push_back(call.texture);
    }
    // Layers run Default, Board, Items, Effect. The unknown layer's order of 100 cannot lift it
    // above a later layer, because order counts only within a layer.
    EXPECT_EQ(order, (std::vector<TextureId>{5, 2, 3, 4, 1, 6}));
    // The two "Effect" quads share one call: 2 * 6 indices.
    EXPECT_EQ(graphics.calls.back().indices.size(), 12u);
    EXPECT_EQ(RenderSystem::Current().stats().drawCalls, 6);
    // Seven visible sprites with two triangles each, although there are only six calls.
    EXPECT_EQ(RenderSystem::Current().stats().triangles, 14);
    EXPECT_TRUE(log.contains(Log::Level::Warning, "Nowhere"));

    // The layer order is shared by the whole process, so it is saved here and put back before the
    // checks, for the tests that follow.
    const std::vector<std::string> gameOrder = SortingLayers::Order();
    SortingLayers::SetOrder({"Effect", "Items", "Default", "Board"});
    RenderSystem::Current().render();
    SortingLayers::SetOrder(gameOrder);
    order.clear();
    for (const auto& call : graphics.calls) {
        order.push_back(call.texture);
    }
    // The same sprites follow the new layer order without being touched; the unknown layer still
    // moves along with "Default".
    EXPECT_EQ(order, (std::vector<TextureId>{6, 3, 4, 1, 5, 2}));
}

TEST(SpriteRendererTest, NothingIsDrawnWithoutGraphicsOrCamera) {
    Engine engine;
    addCamera();
    GameObject::Create("Sprite")->AddComponent<SpriteRenderer>()->sprite = testSprite({0, 0});
    RenderSystem::Current().render();  // headless: returns at once

    // Removes the camera as well; the sprite added next has nothing to view it.
    engine.world().destroyScene();
    FakeGraphics graphics;
    GameObject::Create("Sprite")->AddComponent<SpriteRenderer>()->sprite = testSprite({0, 0});
    RenderSystem::Current().render();
    // With graphics but no camera a frame is still begun, and it clears the screen to black.
    EXPECT_EQ(graphics.frames, 1);
    EXPECT_TRUE(graphics.calls.empty());
    EXPECT_EQ(graphics.clear, Color::Black());
}

TEST(LineRendererTest, StripKeepsItsWidthAcrossABendAndBlendsColours) {
    Engine engine;
    FakeGraphics graphics;
    addCamera();
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    // One unit right, then one up: output (360, 640) to (460, 640) to (460, 540).
    line->setPositions({{0, 0}, {1, 0}, {1, 1}});
    line->setWidth(0.2f);
    line->startColor = {1, 0, 0, 1};
    line->endColor = {0, 0, 1, 1};

    RenderSystem::Current().render();

    const auto triangles = graphics.triangles(0);
    // Two segments with two triangles each, drawn with texture 0.
    ASSERT_EQ(triangles.size(), 4u);
    // Two 1 x 0.2 unit arms meeting in a mitred corner: 2 * 100 * 20 px.
    EXPECT_NEAR(test::Area(triangles), 4000, 1);
    const auto& vertices = graphics.calls[0].vertices;
    // Three points with two vertices each: both arms share the corner's pair, so the bend has no
    // gap or overlap.
    ASSERT_EQ(vertices.size(), 6u);
    // The corner's outer vertex sits on the diagonal, the colour halfway.
    EXPECT_NEAR(vertices[3].position.x, 470, 1e-3);
    // Half the width is 10 px, so the outer corner is 10 px right of and 10 px below the bend at
    // (460, 640).
    EXPECT_NEAR(vertices[3].position.y, 650, 1e-3);
    // The bend lies at 1 of 2 units along the line, where red has dropped from 1 to 0.5.
    EXPECT_NEAR(vertices[3].color.r, 0.5f, 1e-5);
    // The last vertex belongs to the end point and has the full end colour.
    EXPECT_NEAR(vertices[5].color.b, 1.0f, 1e-5);
}

}  // namespace
}  // namespace orchard
