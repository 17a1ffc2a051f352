/*
 * Checks that a watcher on a stretched screen rectangle tells its listeners when the rectangle's
 * size changes, and only then. The rectangle fills a scaled canvas, so a new screen size set on
 * the engine reaches it through the canvas, and a listener counts the calls.
 */
#include <gtest/gtest.h>

#include "meta/scenes/CanvasAutoScaler.h"
#include "meta/scenes/WindowChange.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Canvas.h"
#include "platform/render/RectTransform.h"

namespace orchard {
namespace {

constexpr double kFrame = 1.0 / 60;

TEST(WindowChangeTest, TellsWhenTheFullScreenRectangleChangesSizeOnly) {
    Engine engine;
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasAutoScaler>();
    GameObject* screen = GameObject::Create("Screen", &canvas->transform());
    screen->AddComponent<RectTransform>()->Stretch();
    auto* window = screen->AddComponent<WindowChange>();
    EXPECT_EQ(WindowChange::Instance, window);
    int resized = 0;
    window->windowResizeEvent.Add(*canvas, [&resized] { ++resized; });

    engine.step(kFrame);
    engine.step(kFrame);
    EXPECT_EQ(resized, 0);  // nothing changed since it started

    struct Step {
        int width;
        int height;
        int told;  // resizes told so far
    };
    // The count runs on through the table: the repeated size leaves it at 1, and turning the
    // screen raises it to 2.
    const Step steps[] = {
        {1080, 1920, 1},  // bigger, same shape
        {1080, 1920, 1},  // no change
        {1920, 1080, 2},  // turned
        {1536, 2048, 3},  // a tablet
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.width << " x " << s.height);
        engine.screen().setSize(s.width, s.height);
        engine.step(kFrame);
        // A second frame at the same size, so an event repeated on each frame would push the count
        // past the expected one.
        engine.step(kFrame);
        EXPECT_EQ(resized, s.told);
    }

    Destroy(screen);
    engine.step(kFrame);
    EXPECT_EQ(WindowChange::Instance, nullptr);
}

}  // namespace
}  // namespace orchard
