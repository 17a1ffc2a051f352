/*
 * Builds small canvas scenes and compares where the widgets land, what they draw and how they
 * answer touches with numbers worked out by hand. The helpers make a canvas, hang sized rectangles
 * under it, feed touches and collect what the fake graphics recorded for one texture. Tests with a
 * case table build a new Engine for each case, so no object, touch or running animation carries
 * over. Input takes effect through engine.step, while drawing needs a separate render call before
 * the recorded triangles can be read. The expected numbers rest on a 720 x 1280 screen whose
 * centre is (360, 640), with one canvas unit per pixel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Canvas.h"
#include "platform/render/RectTransform.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIImage.h"
#include "platform/render/UIScreenFader.h"
#include "platform/render/UISlider.h"
#include "platform/render/UIText.h"
#include "platform/render/UIToggle.h"
#include "tests/platform/render/FakeGraphics.h"
#include "tests/platform/render/ScreenRect.h"

namespace orchard {
namespace {

using test::FakeGraphics;

// Steps are fixed, so a count of steps is a length of time: 30 of them make half a second.
constexpr double kFrame = 1.0 / 60;

// The source is exactly as large as the sprite's rect, so texture coordinates run from 0 to 1
// across the picture. Tests give each sprite its own texture number, because that number is how
// they later pick one widget's triangles out of the recording.
Sprite plainSprite(TextureId texture, float side = 10) {
    Sprite sprite;
    sprite.name = "Plain";
    sprite.rect = {0, 0, side, side};
    sprite.pixelsPerUnit = 64;
    sprite.source = TextureSource::Fixed(texture, {side, side});
    return sprite;
}

// Returns the transform rather than the canvas because callers only need it as a parent.
Transform* addCanvas(int sortingOrder = 0) {
    auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return &canvas->transform();
}

// The new rectangle keeps the default anchors and pivot, which centre it on its parent. A {200,
// 100} object directly under the canvas therefore covers x 260..460 and y 590..690, the numbers
// many cases start from.
GameObject* addRect(const std::string& name, Transform* parent, Vec2 size) {
    GameObject* object = GameObject::Create(name, parent);
    object->AddComponent<RectTransform>()->size = size;
    return object;
}

// The screen rectangle an object covers (no rotation).
// Every distinct x and y of the vertices of `texture`, output pixels.
std::pair<std::set<float>, std::set<float>> gridOf(const FakeGraphics& graphics,
                                                   TextureId texture) {
    std::set<float> xs;
    std::set<float> ys;
    for (const auto& triangle : graphics.triangles(texture)) {
        for (const Vertex& v : triangle) {
            // Rounding to hundredths merges corners that differ only by float error. Without it
            // one edge could enter the set twice, and the exact set comparisons in the slicing
            // test would fail.
            xs.insert(std::round(v.position.x * 100) / 100);
            ys.insert(std::round(v.position.y * 100) / 100);
        }
    }
    // Both sets are empty when nothing was drawn with the texture, so a caller must know that
    // something was drawn before it reads the first or last element.
    return {xs, ys};
}

// Each phase gets a step of its own, so the press is handled in one frame and the release in the
// next. A tap therefore also moves time on by two frames, which counts for animations that are
// running.
void tap(Engine& engine, Vec2 down, Vec2 up) {
    engine.input().feedTouch(1, down, TouchPhase::Began);
    engine.step(kFrame);
    engine.input().feedTouch(1, up, TouchPhase::Ended);
    engine.step(kFrame);
}

TEST(UIWidgetsTest, RectanglesStretchBetweenTheirAnchorsInsideTheirInsets) {
    struct Case {
        const char* name;
        Vec2 anchorMin;
        Vec2 anchorMax;
        Vec2 size;
        Vec2 pivot;
        Vec2 position;
        Rect expected;  // screen pixels; the parent spans x 160..560, y 540..740
    };
    // Here y grows upward, unlike the output pixels in the drawing tests. In the top-left case the
    // offset of -10 puts the top edge at 740 - 10 = 730, so the rectangle starts at 730 - 50 =
    // 680. Between separated anchors, size is added to the anchored span: the bottom strip is 400
    // - 20 = 380 wide. An inset that would give 400 - 500 = -100 ends at zero width, at the
    // centre.
    const Case cases[] = {
        {"point anchor at the centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 50},
         {0.5f, 0.5f},
         {0, 0},
         {310, 615, 100, 50}},
        {"top-left corner, pivot there",
         {0, 1},
         {0, 1},
         {100, 50},
         {0, 1},
         {10, -10},
         {170, 680, 100, 50}},
        {"whole parent", {0, 0}, {1, 1}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {160, 540, 400, 200}},
        {"left half, full height",
         {0, 0},
         {0.5f, 1},
         {0, 0},
         {0.5f, 0.5f},
         {0, 0},
         {160, 540, 200, 200}},
        {"bottom strip 30 tall", {0, 0}, {1, 0}, {-20, 30}, {0.5f, 0}, {0, 5}, {170, 545, 380, 30}},
        {"inset larger than the parent",
         {0, 0},
         {1, 1},
         {-500, -300},
         {0.5f, 0.5f},
         {0, 0},
         {360, 640, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        GameObject* parent = addRect("Panel", addCanvas(), {400, 200});
        GameObject* child = addRect("Child", &parent->transform(), c.size);
        auto* rect = child->GetComponent<RectTransform>();
        rect->anchorMin = c.anchorMin;
        rect->anchorMax = c.anchorMax;
        rect->pivot = c.pivot;
        child->transform().localPosition = c.position;
        const Rect got = test::ScreenRect(*child);
        EXPECT_NEAR(got.x, c.expected.x, 1e-3);
        EXPECT_NEAR(got.y, c.expected.y, 1e-3);
        EXPECT_NEAR(got.width, c.expected.width, 1e-3);
        EXPECT_NEAR(got.height, c.expected.height, 1e-3);
    }

    // Stretch insets each side, whatever the pivot.
    for (const Vec2 pivot : {Vec2{0.5f, 0.5f}, Vec2{0, 1}, Vec2{1, 0}}) {
        Engine engine;
        GameObject* parent = addRect("Panel", addCanvas(), {400, 200});
        GameObject* child = addRect("Child", &parent->transform(), {});
        child->GetComponent<RectTransform>()->pivot = pivot;
        // The arguments are the left, bottom, right and top insets. The parent starts at (160,
        // 540) and measures 400 x 200, so the result starts at (170, 560) and measures 400 - 10 -
        // 30 = 360 by 200 - 20 - 40 = 140.
        child->GetComponent<RectTransform>()->Stretch(10, 20, 30, 40);
        const Rect got = test::ScreenRect(*child);
        EXPECT_NEAR(got.x, 170, 1e-3);
        EXPECT_NEAR(got.y, 560, 1e-3);
        EXPECT_NEAR(got.width, 360, 1e-3);
        EXPECT_NEAR(got.height, 140, 1e-3);
    }
}

TEST(UIWidgetsTest, ASlicedImageKeepsItsCornersAndStretchesItsMiddle) {
    struct Case {
        const char* name;
        Vec2 size;
        float side;          // the sprite's pixels in its atlas copy
        float scale;         // the copy's size against the full-size art
        std::set<float> xs;  // output pixels of the slice edges
        std::set<float> ys;
        std::set<float> us;  // texture coordinates across, to three places
        // Nine cells of two triangles make 18. At 15 wide the two 10-unit borders do not fit, so
        // each shrinks to 7.5 and they meet at x 360. The middle column disappears, leaving six
        // cells and 12 triangles, yet all four texture coordinates remain because the left column
        // still ends at 0.333 and the right one starts at 0.667.
        std::size_t triangles;
    };
    // The image is centred on the 720 x 1280 screen; its 30-pixel sprite has
    // a 10-pixel border, drawn 10 canvas units wide, whichever copy of the
    // atlas it comes from (the half-size copy's corners fell apart).
    const Case cases[] = {
        {"wide panel",
         {200, 100},
         30,
         1,
         {260, 270, 450, 460},
         {590, 600, 680, 690},
         {0, 0.333f, 0.667f, 1},
         18},
        {"narrower than both borders",
         {15, 100},
         30,
         1,
         {352.5f, 360, 367.5f},
         {590, 600, 680, 690},
         {0, 0.333f, 0.667f, 1},
         12},
        {"from a half-size atlas copy",
         {200, 100},
         15,
         0.5f,
         {260, 270, 450, 460},
         {590, 600, 680, 690},
         {0, 0.333f, 0.667f, 1},
         18},
        {"from a copy of three eighths",
         {200, 100},
         11.25f,
         0.375f,
         {260, 270, 450, 460},
         {590, 600, 680, 690},
         {0, 0.333f, 0.667f, 1},
         18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        FakeGraphics graphics;
        GameObject* panel = addRect("Panel", addCanvas(), c.size);
        auto* image = panel->AddComponent<UIImage>();
        image->sprite = plainSprite(30, c.side);
        // Pixels per unit shrinks along with the sprite's side, so the copy keeps its size in
        // units: 30 / 64 equals 15 / 32. The border passed to SetSliced stays 10 for every copy,
        // as it is counted in pixels of the full-size art.
        image->sprite.pixelsPerUnit = 64 * c.scale;
        image->sprite.scale = c.scale;
        image->SetSliced(10);
        RenderSystem::Current().render();
        const auto [xs, ys] = gridOf(graphics, 30);
        EXPECT_EQ(xs, c.xs);
        EXPECT_EQ(ys, c.ys);
        EXPECT_EQ(graphics.triangles(30).size(), c.triangles);
        std::set<float> us;
        for (const auto& triangle : graphics.triangles(30)) {
            for (const Vertex& v : triangle) {
                // Three places are enough to tell the slice edges apart, and they make the thirds
                // compare equal to the 0.333 and 0.667 in the table.
                us.insert(std::round(v.uv.x * 1000) / 1000);
            }
        }
        EXPECT_EQ(us, c.us);
    }
}

// A backdrop that fills its rectangle keeps its picture's shape: the sides
// that do not fit are left off the picture, evenly, whatever the screen.
TEST(UIWidgetsTest, AnImageFillingItsRectangleKeepsThePicturesShape) {
    struct Case {
        const char* name;
        Vec2 size;
        // The picture is square. A 200 x 100 rectangle has room for only 100 / 200 = half of its
        // height, so a quarter is cut from the top and from the bottom, leaving 0.25 to 0.75.
        Vec2 uvMin, uvMax;  // the part of the picture shown
    };
    const Case cases[] = {
        {"wider than the picture", {200, 100}, {0, 0.25f}, {1, 0.75f}},
        {"taller than the picture", {100, 200}, {0.25f, 0}, {0.75f, 1}},
        {"the picture's own shape", {150, 150}, {0, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        FakeGraphics graphics;
        auto* image = addRect("Backdrop", addCanvas(), c.size)->AddComponent<UIImage>();
        image->sprite = plainSprite(40, 30);
        image->fillKeepingShape = true;
        RenderSystem::Current().render();
        const auto triangles = graphics.triangles(40);
        ASSERT_EQ(triangles.size(), 2u);
        // The bounds start inverted, low at the greatest coordinate and high at the least, so the
        // first vertex replaces both.
        Vec2 low{1, 1};
        Vec2 high{0, 0};
        for (const auto& triangle : triangles) {
            for (const Vertex& v : triangle) {
                low = {std::min(low.x, v.uv.x), std::min(low.y, v.uv.y)};
                high = {std::max(high.x, v.uv.x), std::max(high.y, v.uv.y)};
            }
        }
        EXPECT_NEAR(low.x, c.uvMin.x, 1e-5f);
        EXPECT_NEAR(low.y, c.uvMin.y, 1e-5f);
        EXPECT_NEAR(high.x, c.uvMax.x, 1e-5f);
        EXPECT_NEAR(high.y, c.uvMax.y, 1e-5f);
        const auto [xs, ys] = gridOf(graphics, 40);
        EXPECT_FLOAT_EQ(*xs.rbegin() - *xs.begin(), c.size.x) << "the whole rectangle is drawn";
        EXPECT_FLOAT_EQ(*ys.rbegin() - *ys.begin(), c.size.y);
    }
}

TEST(UIWidgetsTest, TextWrapsAlignsAndShrinksToFitItsBox) {
    // The fake font draws every byte half the line height wide.
    struct Case {
        const char* name;
        std::string text;
        Vec2 box;
        float fontSize;
        bool wrap;
        bool bestFit;
        float minFontSize;
        std::vector<std::string> lines;
        // The largest size expected. Ten bytes at size 40 need 10 * 20 = 200 units, so a 100-unit
        // box brings the size down to 20. In the last case "aa bb" is five bytes and fits 40 units
        // only at size 16 or less: three steps of 0.94 from 20 give 16.6, the fourth gives 15.6,
        // and two such lines also fit the height of 40.
        float drawnSize;
    };
    const Case cases[] = {
        {"one line that fits", "abcd", {200, 50}, 20, false, false, 1, {"abcd"}, 20},
        {"wrapped between words",
         "aaaa bbbb cccc",
         {100, 100},
         20,
         true,
         false,
         1,
         {"aaaa bbbb", "cccc"},
         20},
        {"a word wider than the box keeps its own line",
         "a bbbbbbbbbbbb c",
         {100, 100},
         20,
         true,
         false,
         1,
         {"a", "bbbbbbbbbbbb", "c"},
         20},
        {"line breaks kept", "ab\ncd", {200, 100}, 20, true, false, 1, {"ab", "cd"}, 20},
        {"too long: shrinks", "abcdefghij", {100, 100}, 40, false, true, 1, {"abcdefghij"}, 20},
        {"too long: stops at the smallest size",
         "abcdefghij",
         {100, 100},
         40,
         false,
         true,
         30,
         {"abcdefghij"},
         30},
        {"too many lines: shrinks",
         "aa bb cc dd",
         {40, 40},
         20,
         true,
         true,
         1,
         {"aa bb", "cc dd"},
         20 * 0.94f * 0.94f * 0.94f * 0.94f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        FakeGraphics graphics;
        auto* text = addRect("Label", addCanvas(), c.box)->AddComponent<UIText>();
        text->text = c.text;
        text->fontSize = c.fontSize;
        text->wrap = c.wrap;
        text->bestFit = c.bestFit;
        text->minFontSize = c.minFontSize;
        RenderSystem::Current().render();
        EXPECT_EQ(graphics.texts, c.lines);
        // The size may fall short of the expected one by less than one shrinking step of 0.94. For
        // an expected 20, anything above 18.8 and up to 20 passes, so the check does not depend on
        // exactly where the steps land.
        EXPECT_LE(text->drawnFontSize(), c.drawnSize + 1e-3f);
        EXPECT_GT(text->drawnFontSize(), c.drawnSize * 0.94f);
    }
}

TEST(UIWidgetsTest, TextSitsAtTheTopMiddleOrBottomWithAnOutlineAround) {
    struct Case {
        VerticalAlignment alignment;
        float top;  // output pixels of the line's top; the box spans y 590..690
    };
    // In these output pixels y grows downward, so Top has the smallest number. The line is 20
    // tall: centred it starts at 640 - 10 = 630, and at the bottom it starts at 690 - 20 = 670.
    for (const Case c : {Case{VerticalAlignment::Top, 590}, Case{VerticalAlignment::Middle, 630},
                         Case{VerticalAlignment::Bottom, 670}}) {
        Engine engine;
        FakeGraphics graphics;
        auto* text = addRect("Label", addCanvas(), {200, 100})->AddComponent<UIText>();
        text->text = "ab";
        text->fontSize = 20;
        text->verticalAlignment = c.alignment;
        // Left alignment ties the text to the box's edge at x 260, so the leftmost outline copy
        // must start at 258 whatever the width of the text.
        text->alignment = TextAlignment::Left;
        text->outline = true;
        text->outlineWidth = 2;
        RenderSystem::Current().render();
        const auto lines = graphics.triangles();
        // Eight outline copies around the text itself, two triangles each.
        ASSERT_EQ(lines.size(), 18u);
        // Text is recorded under texture -1, which keeps it apart from the sprites.
        const auto [xs, ys] = gridOf(graphics, -1);
        EXPECT_EQ(*xs.begin(), 258);  // the box's left edge, less the outline
        EXPECT_EQ(*ys.begin(), c.top - 2);
        EXPECT_TRUE(ys.contains(c.top));
    }
}

TEST(UIWidgetsTest, APressedOrDisabledButtonTintsItselfAndItsLabel) {
    struct Case {
        const char* name;
        bool interactable;
        bool held;
        float shade;  // the red channel drawn, of white
        float width;  // output pixels
    };
    // Being disabled wins over being held: the last case keeps the disabled shade and the full
    // width, so a press must not shrink a button that cannot be used. A held one is drawn 200 *
    // 0.92 = 184 wide.
    const Case cases[] = {
        {"idle", true, false, 1, 200},
        {"held", true, true, 0.86f, 200 * 0.92f},
        {"disabled", false, false, 0.62f, 200},
        {"disabled and held", false, true, 0.62f, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        FakeGraphics graphics;
        GameObject* object = addRect("Button", addCanvas(), {200, 100});
        object->AddComponent<UIImage>()->sprite = plainSprite(40);
        auto* button = object->AddComponent<UIButton>();
        button->interactable = c.interactable;
        auto* label = addRect("Label", &object->transform(), {200, 100})->AddComponent<UIText>();
        label->text = "Play";
        // The label covers the whole button, so it is taken out of touch picking and the press at
        // the centre is left to the button.
        label->raycastTarget = false;
        engine.step(kFrame);
        if (c.held) {
            // No Ended phase follows, so the button is still held when the picture is drawn.
            engine.input().feedTouch(1, {360, 640}, TouchPhase::Began);
            engine.step(kFrame);
        }
        RenderSystem::Current().render();
        const auto [xs, ys] = gridOf(graphics, 40);
        EXPECT_NEAR(*xs.rbegin() - *xs.begin(), c.width, 1e-2);
        for (const auto& triangle : graphics.triangles()) {
            EXPECT_NEAR(triangle[0].color.r, c.shade, 1e-4);
        }
        // Two triangles for the image and two for the label. This also proves that the loop above
        // looked at both, since it would pass without checking anything if nothing had been drawn.
        EXPECT_EQ(graphics.triangles().size(), 4u);
    }
}

TEST(UIWidgetsTest, AToggleFlipsOnAClickOverItOnly) {
    struct Case {
        const char* name;
        Vec2 down;
        Vec2 up;
        bool interactable;
        // The toggle starts off, so this is both the expected final state and whether the callback
        // is expected to run, once and with true.
        bool on;
    };
    // The toggle spans x 310..410, y 615..665.
    const Case cases[] = {
        {"click", {330, 640}, {390, 640}, true, true},
        {"released outside", {330, 640}, {330, 900}, true, false},
        {"pressed outside", {330, 900}, {330, 640}, true, false},
        {"disabled", {330, 640}, {330, 640}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        FakeGraphics graphics;
        UIToggle* toggle =
            UIToggle::Create("Sound", addCanvas(), {100, 50}, plainSprite(50), plainSprite(51));
        toggle->interactable = c.interactable;
        GameObject* mark = addRect("Check", &toggle->transform(), {20, 20});
        toggle->graphic = mark;
        std::vector<bool> heard;
        // Keeping the values, not just a count, catches a callback that runs twice as well as one
        // that reports the wrong state.
        toggle->onValueChanged = [&heard](bool on) { heard.push_back(on); };
        engine.step(kFrame);
        EXPECT_FALSE(mark->activeSelf());
        tap(engine, c.down, c.up);
        // The knob needs time to reach its end, so its position is checked only after half a
        // second of frames.
        for (int i = 0; i < 30; ++i) {
            engine.step(kFrame);  // the knob's slide
        }
        EXPECT_EQ(toggle->isOn(), c.on);
        EXPECT_EQ(mark->activeSelf(), c.on);
        EXPECT_EQ(heard, c.on ? std::vector<bool>{true} : std::vector<bool>{});
        // The knob rests inside the track at the state's end.
        const Rect knob = test::ScreenRect(toggle->knob->gameObject());
        // The track starts at 310 and is 100 wide. Off leaves the knob at the left end; on moves
        // its left edge to the middle, 360.
        EXPECT_NEAR(knob.x, c.on ? 360 : 310, 1e-3);
        EXPECT_NEAR(toggle->background->color.r, (c.on ? toggle->onColor : toggle->offColor).r,
                    1e-6);
    }

    // Set from code: shown at once, told only when asked.
    Engine engine;
    UIToggle* toggle =
        UIToggle::Create("Music", addCanvas(), {100, 50}, plainSprite(50), plainSprite(51));
    int told = 0;
    toggle->onValueChanged = [&told](bool) { ++told; };
    // The first call changes the state but asks for silence, and the second asks for the callback
    // but changes nothing, so neither is counted. Only the later switch to off is a change that
    // gets reported.
    toggle->setIsOn(true, false);
    toggle->setIsOn(true);
    EXPECT_EQ(told, 0);
    toggle->setIsOn(false);
    EXPECT_EQ(told, 1);
    // No frame has been stepped since the toggle was made, so the knob must have moved straight to
    // its place without the slide a click gives.
    EXPECT_NEAR(test::ScreenRect(toggle->knob->gameObject()).x, 310, 1e-3);
}

TEST(UIWidgetsTest, ASliderWithAHandleFollowsThePressAndADragReleasedAnywhere) {
    struct Case {
        const char* name;
        bool withHandle;
        bool wholeNumbers;
        float max;
        std::vector<Vec2> path;  // began, moved..., ended
        // A press at x 260 is (260 - 160) / 400 = 0.25 of the bar. With whole numbers up to 10, x
        // 290 gives 3.25, which becomes 3. A point beyond the bar's end, such as x 900, is held at
        // the maximum.
        float value;
        // Counts changes of value, not touch events: a release at the point of the press adds
        // nothing, while the long drag changes the value at each of its three points.
        int told;
    };
    // The bar spans x 160..560 around y 640.
    const Case cases[] = {
        {"press jumps there", true, false, 1, {{260, 640}, {260, 640}}, 0.25f, 1},
        {"dragged and released far outside",
         true,
         false,
         1,
         {{260, 640}, {460, 700}, {900, 1000}},
         1,
         3},
        {"whole numbers", true, true, 10, {{290, 640}, {290, 640}}, 3, 1},
        {"a bar without a handle only shows", false, false, 1, {{260, 640}, {460, 640}}, 0.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        FakeGraphics graphics;
        UISlider* slider =
            UISlider::Create("Volume", addCanvas(), {400, 40}, plainSprite(60), plainSprite(61));
        slider->maxValue = c.max;
        slider->wholeNumbers = c.wholeNumbers;
        // This happens before the callback is attached, so the count below covers only changes
        // made by touch. Halfway is also the value that the bar without a handle must still show
        // at the end.
        slider->setValue(c.max * 0.5f);
        if (c.withHandle) {
            slider->AddHandle(plainSprite(62));
        }
        int told = 0;
        slider->onValueChanged = [&told](float) { ++told; };
        engine.step(kFrame);
        for (std::size_t i = 0; i < c.path.size(); ++i) {
            // The first point presses and the last one releases, so a path needs at least two
            // points; with just two there is no Moved phase.
            const TouchPhase phase = i == 0                   ? TouchPhase::Began
                                     : i + 1 == c.path.size() ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            engine.input().feedTouch(1, c.path[i], phase);
            engine.step(kFrame);
        }
        EXPECT_FLOAT_EQ(slider->value(), c.value);
        EXPECT_EQ(told, c.told);
        if (c.withHandle) {
            const Rect handle = test::ScreenRect(slider->handle->gameObject());
            // The handle's centre follows the stored value, not the finger. In the whole-number
            // case the press is at 290, but the value 3 of 10 puts the handle at 160 + 400 * 0.3 =
            // 280.
            EXPECT_NEAR(handle.x + handle.width / 2, 160 + 400 * slider->normalizedValue(), 1e-3);
        }
    }
}

TEST(UIWidgetsTest, TheScreenFaderHidesAndShieldsTheScreenWhileItShows) {
    Engine engine;
    FakeGraphics graphics;
    GameObject* object = addRect("Play", addCanvas(), {200, 100});
    // The image gets no sprite, so it is drawn with texture 0, the same as the fader; the area
    // check further down counts both.
    object->AddComponent<UIImage>();
    int clicks = 0;
    object->AddComponent<UIButton>()->onClick = [&clicks] { ++clicks; };
    UIScreenFader* fader = UIScreenFader::Create();
    engine.step(kFrame);

    tap(engine, {360, 640}, {360, 640});
    EXPECT_EQ(clicks, 1);  // clear: out of the way

    bool done = false;
    fader->FadeIn(0.5f).SetEase(Ease::Linear).OnComplete([&done] { done = true; });
    // Fifteen frames are a quarter of a second, half of the linear fade. One frame changes alpha
    // by about 0.033, so the tolerance of 0.05 allows for being a single frame off.
    for (int i = 0; i < 15; ++i) {
        engine.step(kFrame);
    }
    EXPECT_NEAR(fader->alpha(), 0.5f, 0.05f);
    tap(engine, {360, 640}, {360, 640});
    // The count stays at 1 because a half-transparent fader already catches touches; it need not
    // be opaque to shield the button.
    EXPECT_EQ(clicks, 1);
    // With the 15 frames before and the two of the tap this makes 37, past the 30 that the fade
    // lasts, so both the end value and the completion callback are due.
    for (int i = 0; i < 20; ++i) {
        engine.step(kFrame);
    }
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(fader->alpha(), 1);
    RenderSystem::Current().render();
    // The fader must cover the whole screen, 921600 square pixels, on top of the button's 20000.
    // The total is 941600, as overlapping areas are both counted.
    EXPECT_NEAR(test::Area(graphics.triangles(0)), 720 * 1280 + 200 * 100, 1);

    // A fade of no length needs no extra frames: the very next tap must reach the button again.
    fader->FadeOut(0);
    tap(engine, {360, 640}, {360, 640});
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace orchard
