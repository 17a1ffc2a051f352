/*
 * Checks that masked sprites are cut to the shape of a mask's mesh, mainly by measuring the area
 * that reaches the fake graphics. MaskScene sets up an engine, a camera and a 2 x 2 mask with
 * optional holes; addSquare() then places sprites and ties them to the mask. One world unit is 100
 * output pixels, so a whole square covers 10000 px squared and any smaller total tells how much
 * was cut away. Moving, replacing or deactivating the mask is followed by another render, which
 * must show the change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/platform/render/FakeGraphics.h"

namespace orchard {
namespace {

using test::FakeGraphics;

// The board's mask: a grid of 1-unit cells, two triangles per existing cell
// and six zeros for a missing one.
void setGridMesh(SpriteMask& mask, int rows, int cols, const std::set<std::pair<int, int>>& holes) {
    // One shared vertex per grid corner, row by row: a 2 x 2 grid has 9.
    std::vector<Vec2> vertices;
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= cols; ++c) {
            vertices.push_back({static_cast<float>(c), static_cast<float>(r)});
        }
    }
    std::vector<int> indices;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // The cell's corner with the lowest row and column. With 2 columns, row 1, column 0
            // gives v = 3, and the cell's corners are 3, 4, 6 and 7.
            const int v = r * (cols + 1) + c;
            if (holes.contains({r, c})) {
                // Triangles with no area cover nothing, while every cell still takes up six
                // indices.
                indices.insert(indices.end(), {0, 0, 0, 0, 0, 0});
            } else {
                // For v = 3 and 2 columns: triangles (3, 6, 4) and (4, 6, 7), which share the
                // diagonal 4-6.
                indices.insert(indices.end(),
                               {v, v + cols + 1, v + 1, v + 1, v + cols + 1, v + cols + 2});
            }
        }
    }
    mask.setMesh(std::move(vertices), std::move(indices));
}

// A 1 x 1 unit sprite (100 x 100 px) centred on its object.
SpriteRenderer* addSquare(Vec2 at, SpriteMask* mask) {
    auto* renderer = GameObject::Create("Piece")->AddComponent<SpriteRenderer>();
    renderer->transform().localPosition = at;
    renderer->sprite.name = "Square";
    // The rect fills the whole 100 x 100 texture, so uvs run from 0 to 1 and are easy to predict
    // from positions.
    renderer->sprite.rect = {0, 0, 100, 100};
    renderer->sprite.pixelsPerUnit = 100;
    renderer->sprite.source = TextureSource::Fixed(3, {100, 100});
    // Without a mask the sprite is left to draw whole.
    if (mask) {
        mask->addMasked(*renderer);
    }
    return renderer;
}

// Only one of these should be alive at a time, because its graphics become the current ones and
// clear that on destruction.
struct MaskScene {
    Engine engine;
    FakeGraphics graphics;
    SpriteMask* mask;

    explicit MaskScene(const std::set<std::pair<int, int>>& holes = {}) {
        GameObject* camera = GameObject::Create("Main Camera");
        camera->setTag("MainCamera");
        camera->AddComponent<Camera>();
        mask = GameObject::Create("Board")->AddComponent<SpriteMask>();
        setGridMesh(*mask, 2, 2, holes);
    }
};

TEST(SpriteMaskTest, SpriteHalfOutsideShowsOnlyItsInsideHalfWithMatchingUvs) {
    MaskScene scene;
    // The 2 x 2 mask covers world [0, 2] x [0, 2], output x 360..560 and
    // y 440..640. The sprite spans world x 1.5..2.5: its right half is out.
    addSquare({2.0f, 1.0f}, scene.mask);

    RenderSystem::Current().render();

    const auto triangles = scene.graphics.triangles(3);
    ASSERT_FALSE(triangles.empty());
    // 50 px wide and 100 px tall. An overlap between clipped pieces would push the sum above this.
    EXPECT_NEAR(test::Area(triangles), 50 * 100, 1e-2);
    for (const auto& triangle : triangles) {
        for (const Vertex& v : triangle) {
            EXPECT_GE(v.position.x, 360 - 1e-3);
            EXPECT_LE(v.position.x, 560 + 1e-3);
            EXPECT_GE(v.position.y, 440 - 1e-3);
            EXPECT_LE(v.position.y, 640 + 1e-3);
            // u runs 0..1 across output x 510..610: the cut at x 560 is u 0.5.
            EXPECT_NEAR(v.uv.x, (v.position.x - 510) / 100, 1e-4);
            // The sprite spans world y 0.5..1.5, which is output y 590 up to 490, so v is 0 at the
            // top edge.
            EXPECT_NEAR(v.uv.y, (v.position.y - 490) / 100, 1e-4);
        }
    }
}

TEST(SpriteMaskTest, HolesHideSpritesAndAFullGridMergesIntoOnePiece) {
    {
        // The block ends this scene before the next one installs its own graphics.
        MaskScene full;
        // Eight triangles in four cells become a single outline with just the square's four
        // corners.
        EXPECT_EQ(full.mask->pieces().size(), 1u);
        EXPECT_EQ(full.mask->pieces()[0].size(), 4u);
    }
    // Cell (row 1, column 0) is missing: world [0, 1] x [1, 2].
    MaskScene holed(std::set<std::pair<int, int>>{{1, 0}});
    SpriteRenderer* overHole = addSquare({0.5f, 1.5f}, holed.mask);
    SpriteRenderer* overCell = addSquare({1.5f, 1.5f}, holed.mask);
    SpriteRenderer* straddling = addSquare({0.5f, 1.0f}, holed.mask);  // half over the hole
    SpriteRenderer* unmasked = addSquare({-3.0f, -3.0f}, nullptr);
    const SpriteRenderer* all[] = {overHole, overCell, straddling, unmasked};
    // In the order of `all`: entirely in the hole, entirely in a cell, lower half in cell (0, 0),
    // and not masked at all.
    const float expected[] = {0, 10000, 5000, 10000};

    for (std::size_t i = 0; i < 4; ++i) {
        // One sprite is enabled per pass, so the area measured belongs to it alone.
        for (SpriteRenderer* r : {overHole, overCell, straddling, unmasked}) {
            r->enabled = r == all[i];
        }
        RenderSystem::Current().render();
        EXPECT_NEAR(test::Area(holed.graphics.triangles()), expected[i], 1e-2) << "sprite " << i;
    }

    // An inactive mask shows none of its sprites; unmasked ones draw on.
    for (SpriteRenderer* r : {overHole, overCell, straddling, unmasked}) {
        r->enabled = true;
    }
    holed.mask->gameObject().SetActive(false);
    RenderSystem::Current().render();
    // With all four enabled again, only the unmasked square is left to count.
    EXPECT_NEAR(test::Area(holed.graphics.triangles()), 10000, 1e-2);
}

TEST(SpriteMaskTest, MaskFollowsItsTransformAndItsNewMesh) {
    MaskScene scene;
    scene.mask->transform().localPosition = {-2.0f, 0.0f};  // now world [-2, 0] x [0, 2]
    SpriteRenderer* piece = addSquare({0.5f, 0.5f}, scene.mask);
    RenderSystem::Current().render();
    // The piece covers x 0..1 and the mask ends at x = 0; sharing an edge draws nothing.
    EXPECT_TRUE(scene.graphics.triangles().empty());

    piece->transform().localPosition = {0.0f, 0.5f};
    RenderSystem::Current().render();
    // Now the piece covers x -0.5..0.5, and its left half lies in the mask.
    EXPECT_NEAR(test::Area(scene.graphics.triangles()), 5000, 1e-2);

    // The piece starts at x = -0.5, beyond the new right edge at -1, so anything drawn would come
    // from the old mesh.
    setGridMesh(*scene.mask, 1, 1, {});  // shrinks to world [-2, -1] x [0, 1]
    RenderSystem::Current().render();
    EXPECT_TRUE(scene.graphics.triangles().empty());
}

}  // namespace
}  // namespace orchard
