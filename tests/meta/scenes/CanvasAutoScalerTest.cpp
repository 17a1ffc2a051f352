/*
 * Gives a canvas screens of different shapes and checks which side its scaler follows, and the
 * scale and canvas size that result.
 */
#include <gtest/gtest.h>

#include "meta/scenes/CanvasAutoScaler.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Canvas.h"

namespace orchard {
namespace {

TEST(CanvasAutoScalerTest, TallScreensKeepTheWidthAndSquarerOnesTheHeight) {
    struct Case {
        int width;
        int height;
        float match;
        float scale;  // screen pixels per canvas unit (reference 720 x 1280)
        Vec2 size;    // the canvas in its units
    };
    // Match 0 follows the width: 1080 / 720 = 1.5, so 1920 pixels make 1280 units. Match 1 follows
    // the height: 2048 / 1280 = 1.6, so 1536 pixels make 960. The 1919 row sits just under the 1.6
    // limit.
    const Case cases[] = {
        {1080, 1920, 0, 1.5f, {720, 1280}},           // 1.78
        {1536, 2048, 1, 1.6f, {960, 1280}},           // 1.33, a tablet
        {1080, 2400, 0, 1.5f, {720, 1600}},           // 2.22, a tall phone
        {1000, 1600, 0, 1000 / 720.0f, {720, 1152}},  // exactly 1.6 counts as tall
        {1200, 1919, 1, 1919 / 1280.0f, {1200 * 1280 / 1919.0f, 1280}},
        {2048, 1536, 1, 1.2f, {2048 / 1.2f, 1280}},  // landscape
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        Engine engine;
        engine.screen().setSize(c.width, c.height);
        GameObject* object = GameObject::Create("Canvas");
        auto* canvas = object->AddComponent<Canvas>();
        // Added after the canvas and checked without a frame, so the scaler must take effect on
        // being added.
        object->AddComponent<CanvasAutoScaler>();
        EXPECT_EQ(canvas->matchWidthOrHeight, c.match);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4);
        EXPECT_NEAR(canvas->size().x, c.size.x, 0.01);
        EXPECT_NEAR(canvas->size().y, c.size.y, 0.01);
    }
}

}  // namespace
}  // namespace orchard
