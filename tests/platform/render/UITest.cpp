/*
 * Checks what the UI components draw and how a button answers input, with FakeGraphics recording
 * the draws in place of a real backend. Each test builds an Engine and a fake, assembles canvases
 * and widgets, renders through RenderSystem, and reads the recorded triangles; the button test
 * also feeds events and steps frames. Every image gets a texture number of its own, by which its
 * triangles are found again. Two directions of y meet here: output pixels count down from the top,
 * while input and containsScreenPoint count up from the bottom.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Canvas.h"
#include "platform/render/RectTransform.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIImage.h"
#include "platform/render/UISlider.h"
#include "platform/render/UIText.h"
#include "tests/platform/render/FakeGraphics.h"

namespace orchard {
namespace {

using test::FakeGraphics;

// The rect covers the whole 10 x 10 source; the texture number is what tells one plain sprite from
// another in the recorded draws.
Sprite plainSprite(TextureId texture) {
    Sprite sprite;
    sprite.name = "Bar";
    sprite.rect = {0, 0, 10, 10};
    sprite.source = TextureSource::Fixed(texture, {10, 10});
    return sprite;
}

// A canvas with a higher order draws later, on top, and can keep presses from those below it.
Canvas* addCanvas(int sortingOrder = 0) {
    auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

// No anchor or position is set, so the image sits centred on its parent: 200 wide on a 720-unit
// canvas covers x 260..460.
GameObject* addImage(Transform* parent, Vec2 size, TextureId texture) {
    GameObject* object = GameObject::Create("Image", parent);
    object->AddComponent<RectTransform>()->size = size;
    object->AddComponent<UIImage>()->sprite = plainSprite(texture);
    return object;
}

// The horizontal span of the quads of `texture`, in output pixels.
std::pair<float, float> spanOf(const FakeGraphics& graphics, TextureId texture) {
    // The bounds start reversed, so a texture that was not drawn gives 1e9 for the left and -1e9
    // for the right. Where nothing may be drawn, check for triangles before using the span.
    float lo = 1e9f;
    float hi = -1e9f;
    for (const auto& triangle : graphics.triangles(texture)) {
        for (const Vertex& v : triangle) {
            lo = std::min(lo, v.position.x);
            hi = std::max(hi, v.position.x);
        }
    }
    return {lo, hi};
}

TEST(UITest, SliderFillFollowsItsValueWithinItsRange) {
    struct Case {
        int screenWidth;
        int screenHeight;
        float min;
        float max;
        float value;
        float kept;       // the value the slider keeps
        float left;       // the bar's left edge, output pixels
        float fillWidth;  // output pixels
    };
    const Case cases[] = {
        {720, 1280, 0, 1, 0.25f, 0.25f, 160, 100},  {720, 1280, 0, 10, 5, 5, 160, 200},
        {720, 1280, 0, 1, 2, 1, 160, 400},           // clamped to the top
        {720, 1280, 0, 1, -1, 0, 160, 0},            // empty: no fill drawn
        {1440, 2560, 0, 1, 0.25f, 0.25f, 320, 200},  // twice the pixels per canvas unit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " in " << c.min << ".." << c.max);
        Engine engine;
        // The fake gets the same size as the engine's screen, so layout and recorded pixels agree.
        // At 1440 x 2560 a canvas unit is two pixels and the 400-unit bar starts at 320.
        engine.screen().setSize(c.screenWidth, c.screenHeight);
        FakeGraphics graphics(c.screenWidth, c.screenHeight);
        Canvas* canvas = addCanvas();
        UISlider* slider = UISlider::Create("Health", &canvas->transform(), {400, 40},
                                            plainSprite(11), plainSprite(12));
        // The range goes in ahead of the value so that clamping works against this case's limits:
        // 2 in 0..1 is kept as 1, while 5 in 0..10 stays and fills half of the 400.
        slider->minValue = c.min;
        slider->maxValue = c.max;
        slider->setValue(c.value);
        RenderSystem::Current().render();

        EXPECT_FLOAT_EQ(slider->value(), c.kept);
        EXPECT_NEAR(spanOf(graphics, 11).first, c.left, 1e-3);
        if (c.fillWidth == 0) {
            EXPECT_TRUE(graphics.triangles(12).empty());
            continue;
        }
        const auto fill = spanOf(graphics, 12);
        EXPECT_NEAR(fill.first, c.left, 1e-3);
        EXPECT_NEAR(fill.second - fill.first, c.fillWidth, 1e-3);
    }
}

TEST(UITest, LayoutPlacesByAnchorAndPivotAndCanvasesDrawAfterTheWorldInOrder) {
    Engine engine;
    FakeGraphics graphics;
    GameObject* camera = GameObject::Create("Main Camera");
    camera->setTag("MainCamera");
    camera->AddComponent<Camera>();
    // The front canvas is created first, so drawing in creation order would put it too early; its
    // sortingOrder has to bring it last.
    Canvas* front = addCanvas(2);
    Canvas* back = addCanvas(1);
    auto* worldSprite = GameObject::Create("World")->AddComponent<SpriteRenderer>();
    worldSprite->sprite = plainSprite(30);
    // Even a high order in the "UI" layer must not lift a world sprite above a canvas.
    worldSprite->sortingLayerName = "UI";
    worldSprite->sortingOrder = 1000;

    // Top-left corner of the screen, 10 units in from both edges.
    GameObject* corner = addImage(&front->transform(), {100, 50}, 21);
    auto* rect = corner->GetComponent<RectTransform>();
    // With anchor and pivot both at the top left, the image's own corner lands at (10, -10) from
    // the screen's, which gives x 10..110 and, counted down from the top, y 10..60.
    rect->SetAnchor({0, 1});
    rect->pivot = {0, 1};
    corner->transform().localPosition = {10, -10};
    addImage(&back->transform(), {10, 10}, 22);

    GameObject* label = GameObject::Create("Label", &back->transform());
    label->AddComponent<RectTransform>()->size = {200, 100};
    auto* text = label->AddComponent<UIText>();
    text->text = "abcd";
    text->fontSize = 40;
    text->alignment = TextAlignment::Right;

    RenderSystem::Current().render();

    std::vector<TextureId> order;
    for (const auto& call : graphics.calls) {
        order.push_back(call.texture);
    }
    // One call for each item drawn, the label having a single line. The assertion ends the test
    // here if the count is off, before the indexing below could run past the end.
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0], 30);
    EXPECT_EQ(order[1], 22);
    EXPECT_GE(order[2], 1000);  // the label's line texture
    EXPECT_EQ(order[3], 21);

    const auto cornerQuad = graphics.triangles(21);
    // Output y grows downward, so the smallest y is the top edge.
    float top = 1e9f;
    float bottom = -1e9f;
    for (const auto& t : cornerQuad) {
        for (const Vertex& v : t) {
            top = std::min(top, v.position.y);
            bottom = std::max(bottom, v.position.y);
        }
    }
    EXPECT_NEAR(spanOf(graphics, 21).first, 10, 1e-3);
    EXPECT_NEAR(spanOf(graphics, 21).second, 110, 1e-3);
    EXPECT_NEAR(top, 10, 1e-3);
    EXPECT_NEAR(bottom, 60, 1e-3);
    // Counted from the bottom the image covers y 1220..1270, from 1280 - 60 to 1280 - 10, so 1250
    // is inside and 1200 is below it.
    EXPECT_TRUE(rect->containsScreenPoint({50, 1250}));
    EXPECT_FALSE(rect->containsScreenPoint({50, 1200}));

    // "abcd" at 40 px is 80 px wide in the fake; right-aligned in 260..460.
    const auto textSpan = spanOf(graphics, order[2]);
    EXPECT_NEAR(textSpan.first, 380, 1e-3);
    EXPECT_NEAR(textSpan.second, 460, 1e-3);
}

// A wrapping label breaks between words to stay inside its rect; each '\n'
// still starts a line. Without wrap the long line runs past the rect.
TEST(UITest, WrappedTextStaysInsideItsRect) {
    for (const bool wrap : {true, false}) {
        SCOPED_TRACE(wrap);
        Engine engine;
        FakeGraphics graphics;
        GameObject* camera = GameObject::Create("Main Camera");
        camera->setTag("MainCamera");
        camera->AddComponent<Camera>();
        Canvas* canvas = addCanvas(1);
        GameObject* label = GameObject::Create("Label", &canvas->transform());
        label->AddComponent<RectTransform>()->size = {200, 300};
        auto* text = label->AddComponent<UIText>();
        // 20 px a letter in the fake: "aaaa bbbb" is 180 px, one more word 280.
        text->text = "aaaa bbbb cccc dddd\nee averyveryverylongword";
        text->fontSize = 40;
        text->wrap = wrap;

        RenderSystem::Current().render();

        std::vector<std::string> lines;
        for (const auto& call : graphics.calls) {
            // The fake numbers line textures from 1001 in the order it stores the texts, so the
            // number less 1001 finds the text. This holds only while everything drawn in the scene
            // is text.
            const std::string& line = graphics.texts[static_cast<size_t>(call.texture - 1001)];
            lines.push_back(line);
            const auto [left, right] = spanOf(graphics, call.texture);
            // Up to ten letters fit the 200 px box. The last word has 21, which is 420 px, and
            // offers no space to break at, so it is left out of the edge check.
            if (wrap && line.size() * 20 <= 200) {
                EXPECT_GE(left, 260 - 1e-3) << line;
                EXPECT_LE(right, 460 + 1e-3) << line;
            }
        }
        const std::vector<std::string> expected =
            wrap ? std::vector<std::string>{"aaaa bbbb", "cccc dddd", "ee", "averyveryverylongword"}
                 : std::vector<std::string>{"aaaa bbbb cccc dddd", "ee averyveryverylongword"};
        EXPECT_EQ(lines, expected);
    }
}

TEST(UITest, ButtonClicksForAPressAndReleaseOverItOnly) {
    enum class Kind { Touch, MouseDown, MouseUp };
    struct Event {
        Kind kind;
        Vec2 at;
        // Read for touches only; mouse events leave it at its default.
        TouchPhase phase = TouchPhase::Began;
    };
    // The button covers screen x 260..460, y 590..690 (origin bottom-left).
    const Vec2 in{300, 600};
    const Vec2 out{100, 100};
    struct Case {
        const char* name;
        std::vector<Event> first;
        std::vector<Event> second;
        bool covered;
        bool interactable;
        int clicks;
    };
    const Case cases[] = {
        {"touch inside",
         {{Kind::Touch, in, TouchPhase::Began}},
         {{Kind::Touch, in, TouchPhase::Ended}},
         false,
         true,
         1},
        {"touch outside",
         {{Kind::Touch, out, TouchPhase::Began}},
         {{Kind::Touch, out, TouchPhase::Ended}},
         false,
         true,
         0},
        {"pressed inside, released outside",
         {{Kind::Touch, in, TouchPhase::Began}},
         {{Kind::Touch, out, TouchPhase::Ended}},
         false,
         true,
         0},
        {"pressed outside, released inside",
         {{Kind::Touch, out, TouchPhase::Began}},
         {{Kind::Touch, in, TouchPhase::Ended}},
         false,
         true,
         0},
        {"tap within one frame",
         {},
         {{Kind::Touch, in, TouchPhase::Began}, {Kind::Touch, in, TouchPhase::Ended}},
         false,
         true,
         1},
        {"mouse click", {{Kind::MouseDown, in}}, {{Kind::MouseUp, in}}, false, true, 1},
        {"covered by a popup", {{Kind::MouseDown, in}}, {{Kind::MouseUp, in}}, true, true, 0},
        {"not interactable",
         {{Kind::Touch, in, TouchPhase::Began}},
         {{Kind::Touch, in, TouchPhase::Ended}},
         false,
         false,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        FakeGraphics graphics;
        Canvas* canvas = addCanvas();
        GameObject* object = addImage(&canvas->transform(), {200, 100}, 40);
        auto* button = object->AddComponent<UIButton>();
        button->interactable = c.interactable;
        int clicks = 0;
        button->onClick = [&clicks] { ++clicks; };
        // A full-screen image on a canvas of order 5 lies over the button. It is half transparent,
        // so the button still shows through, yet the press must not get through.
        if (c.covered) {
            addImage(&addCanvas(5)->transform(), {720, 1280}, 41)
                ->GetComponent<UIImage>()
                ->color.a = 0.5f;
        }
        // One list of events is one frame: they are fed together, then the engine steps once. An
        // empty list still steps, so the cases all run for the same number of frames.
        auto feed = [&](const std::vector<Event>& events) {
            for (const Event& e : events) {
                if (e.kind == Kind::Touch) {
                    engine.input().feedTouch(1, e.at, e.phase);
                } else {
                    engine.input().feedMousePosition(e.at);
                    engine.input().feedMouseButton(0, e.kind == Kind::MouseDown);
                }
            }
            engine.step(1.0 / 60);
        };
        engine.step(1.0 / 60);
        feed(c.first);
        // Only a case that ends in a click and was pressed in the first frame is held at this
        // point; the one-frame tap has not begun yet.
        if (c.clicks > 0 && !c.first.empty()) {
            // Held down: the button shows shrunk around its centre.
            EXPECT_TRUE(button->isPressed());
            RenderSystem::Current().render();
            const auto span = spanOf(graphics, 40);
            EXPECT_NEAR(span.second - span.first, 200 * button->pressedScale, 1e-3);
            // The two edges add up to twice the centre, 2 * 360, whatever the scale, so this shows
            // that both sides shrink evenly.
            EXPECT_NEAR(span.first + span.second, 720, 1e-3);
        }
        feed(c.second);
        // A tap within one frame ends in the frame after it began.
        engine.step(1.0 / 60);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_FALSE(button->isPressed());
    }
}

}  // namespace
}  // namespace orchard
