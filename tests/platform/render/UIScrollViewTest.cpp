#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Canvas.h"
#include "platform/render/RectTransform.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIImage.h"
#include "platform/render/UIScrollView.h"
#include "tests/platform/render/FakeGraphics.h"

namespace orchard {
namespace {

using test::FakeGraphics;

constexpr double kFrame = 1.0 / 60;

// A 400 x 400 list in the middle of a 720 x 1280 screen (x 160..560,
// y 440..840), its content three viewports tall with a button across its
// top row.
struct List {
    UIScrollView* view = nullptr;
    UIButton* button = nullptr;
    int clicks = 0;

    List() {
        auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        view = UIScrollView::Create("List", &canvas->transform(), {400, 400}, {400, 1200});
        GameObject* row = GameObject::Create("Row", &view->content->transform());
        auto* rect = row->AddComponent<RectTransform>();
        // Anchor and pivot at the top centre hang the row from the content's top edge, so
        // unscrolled it covers y 740..840 and a press at (300, 800) lands on it.
        rect->SetAnchor({0.5f, 1});
        rect->pivot = {0.5f, 1};
        rect->size = {400, 100};
        row->AddComponent<UIImage>();
        button = row->AddComponent<UIButton>();
        // The callback holds this List's address, so a List has to stay where it was built; a
        // copy's button would still count into the original.
        button->onClick = [this] { ++clicks; };
    }

    // Zero with the list at its top, 1200 - 400 = 800 at its bottom.
    float offset() const { return view->content->transform().localPosition.y; }
};

enum class By { Touch, Mouse };

// Presses at `from`, moves in `steps` frames to `to`, holds still for
// `holdFrames`, then lets go there.
void swipe(Engine& engine, By by, Vec2 from, Vec2 to, int steps, int holdFrames = 0) {
    // A touch event carries position and phase together. For the mouse the position goes in first
    // and the button changes only at the start and the end, so a move is a position alone.
    auto press = [&](Vec2 at, TouchPhase phase) {
        if (by == By::Touch) {
            engine.input().feedTouch(1, at, phase);
            return;
        }
        engine.input().feedMousePosition(at);
        if (phase == TouchPhase::Began || phase == TouchPhase::Ended) {
            engine.input().feedMouseButton(0, phase == TouchPhase::Began);
        }
    };
    press(from, TouchPhase::Began);
    engine.step(kFrame);
    for (int i = 1; i <= steps; ++i) {
        press(from + (to - from) * (static_cast<float>(i) / steps), TouchPhase::Moved);
        engine.step(kFrame);
    }
    for (int i = 0; i < holdFrames; ++i) {
        engine.step(kFrame);
    }
    press(to, TouchPhase::Ended);
    engine.step(kFrame);
}

void settle(Engine& engine, double seconds) {
    // Runs whole frames until the time is covered; 0.5 s is about 30 frames, and rounding in the
    // sum may add one.
    for (double t = 0; t < seconds; t += kFrame) {
        engine.step(kFrame);
    }
}

TEST(UIScrollViewTest, APressThatMovesBecomesADragAndTheButtonUnderItIsNotClicked) {
    struct Case {
        const char* name;
        By by;
        Vec2 from;
        Vec2 to;
        int clicks;
        float movedAtRelease;  // content offset when let go, viewport units
    };
    // The drags end short of the 800 limit, 700 at most, so no resistance at an end distorts the
    // offset. The wobble travels 5 across and 6 up, about 7.8 pixels, and must still count as a
    // tap.
    const Case cases[] = {
        {"tap on the button", By::Touch, {300, 800}, {300, 800}, 1, 0},
        {"small wobble stays a tap", By::Touch, {300, 800}, {305, 806}, 1, 0},
        {"drag up by touch", By::Touch, {300, 500}, {300, 800}, 0, 300},
        {"drag up by mouse", By::Mouse, {300, 500}, {300, 800}, 0, 300},
        {"drag starting on the button", By::Touch, {300, 800}, {300, 1000}, 0, 200},
        {"drag released outside the list", By::Touch, {300, 500}, {300, 1200}, 0, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        FakeGraphics graphics;
        List list;
        engine.step(kFrame);
        swipe(engine, c.by, c.from, c.to, 10);
        const float atRelease = list.offset();
        EXPECT_EQ(list.clicks, c.clicks);
        EXPECT_FALSE(list.view->isDragging());
        EXPECT_FALSE(list.button->isPressed());
        // The drag takes over once the press has moved the threshold, so the
        // content trails the finger by that much.
        const float trail = c.movedAtRelease > 0 ? list.view->dragThreshold : 0;
        EXPECT_NEAR(atRelease, c.movedAtRelease - trail, 1e-3);
    }
}

TEST(UIScrollViewTest, AFlungListGlidesSlowsDownAndStops) {
    Engine engine;
    FakeGraphics graphics;
    List list;
    engine.step(kFrame);
    swipe(engine, By::Touch, {300, 460}, {300, 660}, 5);
    const float released = list.offset();
    const float speed = list.view->velocity().y;
    // An even 200 units in 5/60 s would be 2400 a second; the low bound leaves room for how the
    // velocity is measured.
    EXPECT_GT(speed, 1000);  // 200 units in five frames

    settle(engine, 0.1);
    const float early = list.offset() - released;
    EXPECT_GT(early, 0);
    EXPECT_LT(list.view->velocity().y, speed);
    settle(engine, 6);
    EXPECT_EQ(list.view->velocity().y, 0);
    const float rest = list.offset();
    EXPECT_GT(rest, released + early);
    EXPECT_LE(rest, 800);  // never past the bottom end
    engine.step(kFrame);
    EXPECT_EQ(list.offset(), rest);
    EXPECT_EQ(list.view->velocity().x, 0);  // a vertical list never moves sideways
    EXPECT_EQ(list.view->content->transform().localPosition.x, 0);
}

TEST(UIScrollViewTest, ADragPastAnEndLagsAndSpringsBack) {
    struct Case {
        const char* name;
        float start;   // content offset before the drag
        float finger;  // how far the finger moves, screen pixels (up +)
        float end;     // the end the content springs back to
    };
    // At the top the finger goes from y 790 down to 490 and pulls the offset below 0; at the
    // bottom it goes from 490 up to 790 and pushes the offset past 800.
    const Case cases[] = {
        {"pulled down at the top", 0, -300, 0},
        {"pushed up at the bottom", 800, 300, 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        FakeGraphics graphics;
        List list;
        list.view->content->transform().localPosition.y = c.start;
        engine.step(kFrame);
        swipe(engine, By::Touch, {300, 640 - c.finger / 2}, {300, 640 + c.finger / 2}, 10, 10);
        // The overshoot has the finger's sign, so their product is positive in both cases. The 0.6
        // bound keeps it under 180 units for 300 pixels of travel.
        const float over = list.offset() - c.end;
        // Beyond the end, but by less than the finger went.
        EXPECT_GT(over * c.finger, 0);
        EXPECT_LT(std::abs(over), std::abs(c.finger) * 0.6f);
        settle(engine, 1.0);
        EXPECT_NEAR(list.offset(), c.end, 0.5f);
        settle(engine, 0.5);
        EXPECT_NEAR(list.offset(), c.end, 1e-3);
        EXPECT_EQ(list.view->velocity().y, 0);
    }
}

TEST(UIScrollViewTest, ContentRestsWithinItsEndsAlongTheAxesItScrolls) {
    struct Case {
        const char* name;
        bool horizontal;
        Vec2 contentSize;
        Vec2 finger;  // screen pixels the finger moves
        Vec2 rest;    // where the content comes to rest
    };
    // The viewport is 400 x 400.
    const Case cases[] = {
        {"a short list springs back to the top", false, {400, 300}, {0, 200}, {0, 0}},
        {"a wide strip flung left stops at its right end", true, {1000, 400}, {-300, 0}, {-600, 0}},
        {"a wide strip pulled right springs back to its left end",
         true,
         {1000, 400},
         {200, 0},
         {0, 0}},
    };
    // The far end is viewport less content: 400 - 1000 = -600 across. Content shorter than the
    // viewport has no range to scroll, so it returns to 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        FakeGraphics graphics;
        auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        UIScrollView* view =
            UIScrollView::Create("Strip", &canvas->transform(), {400, 400}, c.contentSize);
        view->horizontal = c.horizontal;
        view->vertical = !c.horizontal;
        engine.step(kFrame);
        // Centring the path on the list's middle (360, 640) keeps both ends inside the viewport. A
        // finger travel of -300 runs from x 510 to 210 in three frames, and the glide has to cover
        // the rest of the way to -600.
        const Vec2 from{360 - c.finger.x / 2, 640 - c.finger.y / 2};
        swipe(engine, By::Touch, from, from + c.finger, 3);
        settle(engine, 6);
        const Vec2 at = view->content->transform().localPosition;
        EXPECT_NEAR(at.x, c.rest.x, 1e-2);
        EXPECT_NEAR(at.y, c.rest.y, 1e-2);
    }
}

TEST(UIScrollViewTest, HeldStillBeforeLettingGoTheListDoesNotGlide) {
    Engine engine;
    FakeGraphics graphics;
    List list;
    engine.step(kFrame);
    // Thirty still frames, half a second, must wear down the speed gained while dragging, so that
    // letting go moves the list by less than a unit.
    swipe(engine, By::Touch, {300, 460}, {300, 660}, 5, 30);
    const float released = list.offset();
    settle(engine, 1);
    EXPECT_NEAR(list.offset(), released, 1.0f);
}

// The wheel over the list glides it a notch at a time, towards the top of
// the content when turned away from the player, and stops at the ends.
TEST(UIScrollViewTest, TheMouseWheelOverTheListScrollsItWithinItsEnds) {
    struct Case {
        const char* name;
        float start;  // content offset before the turn
        Vec2 mouse;   // where the mouse rests, screen pixels
        float notches;
        float rest;
    };
    const Case cases[] = {
        {"turned towards the player: down the list", 0, {300, 640}, -2, 240},
        {"turned away: back up", 500, {300, 640}, 1, 380},
        {"a fraction of a notch (touchpad)", 0, {300, 640}, -0.25f, 30},
        {"past the bottom end stops there", 700, {300, 640}, -5, 800},
        {"past the top end stops there", 100, {300, 640}, 3, 0},
        {"outside the viewport nothing moves", 0, {100, 640}, -2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        FakeGraphics graphics;
        List list;
        list.view->content->transform().localPosition.y = c.start;
        engine.input().feedMousePosition(c.mouse);
        engine.step(kFrame);
        engine.input().feedScroll({0, c.notches});
        engine.step(kFrame);
        // It glides there rather than jumping, unless it meets an end.
        if (c.rest > 0 && c.rest < 800) {
            EXPECT_NE(list.offset(), c.rest);
        }
        settle(engine, 1);
        EXPECT_NEAR(list.offset(), c.rest, 1e-3);
        EXPECT_EQ(list.view->content->transform().localPosition.x, 0);
        EXPECT_EQ(list.clicks, 0);
    }
}

TEST(UIScrollViewTest, TheViewportCutsItsContentForDrawingAndTouches) {
    Engine engine;
    FakeGraphics graphics;
    List list;
    // A second row, half inside the viewport's bottom edge (y 440).
    GameObject* low = GameObject::Create("Low", &list.view->content->transform());
    auto* rect = low->AddComponent<RectTransform>();
    rect->SetAnchor({0.5f, 1});
    rect->pivot = {0.5f, 1};
    rect->size = {400, 100};
    // The content's top is at y 840, so 350 down puts the row at y 390..490, with the viewport's
    // edge through its middle.
    low->transform().localPosition = {0, -350};
    low->AddComponent<UIImage>()->sprite.source = TextureSource::Fixed(77, {8, 8});
    low->GetComponent<UIImage>()->sprite.rect = {0, 0, 8, 8};
    int lowClicks = 0;
    low->AddComponent<UIButton>()->onClick = [&lowClicks] { ++lowClicks; };
    engine.step(kFrame);

    RenderSystem::Current().render();
    // Only the upper half shows: 400 x 50 output pixels.
    EXPECT_NEAR(test::Area(graphics.triangles(77)), 400 * 50, 1);

    // Both points lie in the row's own rectangle, but y 420 is below the viewport's edge, so the
    // cut has to apply to presses as well as to drawing.
    for (const Vec2 at : {Vec2{300, 420}, Vec2{300, 460}}) {
        engine.input().feedTouch(2, at, TouchPhase::Began);
        engine.step(kFrame);
        engine.input().feedTouch(2, at, TouchPhase::Ended);
        engine.step(kFrame);
    }
    EXPECT_EQ(lowClicks, 1);  // the press inside only
}

}  // namespace
}  // namespace orchard
