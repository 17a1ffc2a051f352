/*
 * Checks the backend that runs the engine without a window: how far it moves the clock, how
 * injected touches arrive, and what its offscreen picture holds. A test builds an Engine first and
 * a HeadlessBackend on it second, since objects, Input and Graphics are then reached through
 * static calls. The timing tests set up work through the Waits component and compare the clock and
 * the step count afterwards. The gesture test reads back what a recording component saw frame by
 * frame, and the drawing tests save a PNG, let the engine go and inspect its pixels.
 */
#include "platform/headless/HeadlessBackend.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/sdl/SdlGraphics.h"
#include "tests/platform/ScratchFile.h"

namespace orchard {
namespace {

// Leaves traces of timed work for the timing tests: game times at which a routine resumed, whether
// it ended, and how many delayed calls ran.
class Waits : public Component {
public:
    std::vector<double> times;
    bool done = false;
    bool flag = false;
    int calls = 0;

    void callIn(float seconds) {
        Invoke([this] { ++calls; }, seconds);
    }

    // The second wait counts from the end of the first, so the recorded times are 0.5 and 0.5 +
    // 1.25 = 1.75. These values are exact in binary, which lets tests compare them without a
    // tolerance.
    Routine twoWaits() {
        co_await wait::seconds(0.5f);
        times.push_back(Clock::Current().now());
        co_await wait::seconds(1.25f);
        times.push_back(Clock::Current().now());
        done = true;
    }
    // No test sets the flag, so this routine stays pending. A condition has no known wake-up time,
    // which is the case that needs a fallback step length.
    Routine untilFlag() {
        co_await wait::until([this] { return flag; });
        done = true;
    }
};

// A component created between frames starts in a zero-length warp frame
// first, so what its Start sets up is timed from its creation.
TEST(HeadlessBackendTest, WarpGivesNewComponentsTheirStartBeforeJumping) {
    Engine engine;
    HeadlessBackend backend(engine);
    auto* waits = GameObject::Create("waits")->AddComponent<Waits>();
    waits->callIn(1.0f);
    ASSERT_TRUE(backend.warpStep());
    EXPECT_EQ(engine.clock().now(), 0.0);
    // With the start done, the next step covers the whole second at once and runs the call in that
    // same frame.
    ASSERT_TRUE(backend.warpStep());
    EXPECT_EQ(engine.clock().now(), 1.0);
    EXPECT_EQ(waits->calls, 1);
}

TEST(HeadlessBackendTest, WarpJumpsToEachWakeUpAndMatchesFixedFrames) {
    // Index 0 holds the warp run and index 1 the fixed run, following the order of the modes in
    // the loop.
    std::vector<std::vector<double>> runs;
    for (const HeadlessBackend::Mode mode :
         {HeadlessBackend::Mode::Warp(), HeadlessBackend::Mode::Fixed(1.0 / 60.0)}) {
        Engine engine;
        HeadlessBackend backend(engine);
        auto* waits = GameObject::Create("waits")->AddComponent<Waits>();
        // Stepping the engine directly leaves the backend's own count at 0, so the counts checked
        // below cover only its own frames.
        engine.step(0);  // the component starts
        waits->StartRoutine(waits->twoWaits());
        // The 10 seconds are a limit, well above the 1.75 the routine needs, so a routine that
        // fails to wake ends the test instead of hanging it.
        ASSERT_TRUE(backend.runUntil([&] { return waits->done; }, 10.0, mode));
        if (mode.warp) {
            // One jump to 0.5 and one to 1.75. With nothing left to wait for, a further warp step
            // returns false, and neither the clock nor the count may move.
            EXPECT_EQ(backend.steps(), 2);
            EXPECT_EQ(engine.clock().now(), 1.75);
            EXPECT_FALSE(backend.warpStep()) << "nothing is pending any more";
            EXPECT_EQ(backend.steps(), 2);
        }
        runs.push_back(waits->times);
    }
    EXPECT_EQ(runs[0], (std::vector<double>{0.5, 1.75}));
    // The match is exact although 1/60 has no exact binary form: the wake-ups nominally fall on
    // frames 30 and 105, yet must still read 0.5 and 1.75 with no rounding error.
    EXPECT_EQ(runs[1], runs[0]);
}

TEST(HeadlessBackendTest, WarpStepLengthFollowsWhatIsPending) {
    // The step length expected when something is pending but its time is unknown, or when
    // zero-length frames have run out.
    constexpr double kFallback = 0.1;
    struct Case {
        const char* name;
        std::function<void(Engine&, Waits&)> setup;
        // Expected result of warpStep; it also decides whether the backend counts one step or
        // none.
        bool steps;
        double gameTime;
        int calls;
    };
    const Case cases[] = {
        {"nothing pending", [](Engine&, Waits&) {}, false, 0.0, 0},
        {"a delayed call", [](Engine&, Waits& w) { w.callIn(0.25f); }, true, 0.25, 1},
        {"a condition waiter", [](Engine&, Waits& w) { w.StartRoutine(w.untilFlag()); }, true,
         kFallback, 0},
        {"an action queued for the main thread",
         [](Engine& engine, Waits& w) { engine.dispatcher().Enqueue([&w] { ++w.calls; }); }, true,
         kFallback, 1},
        {"a condition waiter and a far call",
         [](Engine&, Waits& w) {
             // The waiter has to be polled, so the shorter of 0.1 and 5.0 wins: the clock stops at
             // 0.1 and the far call has not run.
             w.StartRoutine(w.untilFlag());
             w.callIn(5.0f);
         },
         true, kFallback, 0},
        // 0.629 / 0.3 × 0.3 falls an ulp short of 0.629 in doubles.
        {"a delayed call at 0.3 × speed",
         [](Engine& engine, Waits& w) {
             // At this speed 0.629 game seconds take about 2.097 unscaled ones. If the step landed
             // even slightly short, the call would not be due and the count would stay 0.
             engine.clock().setTimeScale(0.3f);
             w.callIn(0.629f);
         },
         true, 0.629f, 1},
    };
    for (const Case& c : cases) {
        Engine engine;
        HeadlessBackend backend(engine);
        auto* waits = GameObject::Create("waits")->AddComponent<Waits>();
        // Uses up the component's zero-length start frame, so that the warp step below answers
        // only to what the case sets up.
        engine.step(0);  // the component starts
        c.setup(engine, *waits);
        EXPECT_EQ(backend.warpStep(kFallback), c.steps) << c.name;
        EXPECT_EQ(backend.steps(), c.steps ? 1 : 0) << c.name;
        EXPECT_NEAR(engine.clock().now(), c.gameTime, 1e-12) << c.name;
        EXPECT_EQ(waits->calls, c.calls) << c.name;
    }

    // Calls due right now run in zero-length frames, but never forever.
    Engine engine;
    HeadlessBackend backend(engine);
    int calls = 0;
    // Runs one step more than the zero-length limit, queueing a fresh call that is due at once
    // before each. For a limit of N, steps 0 to N - 1 leave the clock at 0 and step N moves it by
    // 0.1; the call runs in either kind of frame.
    for (int i = 0; i <= HeadlessBackend::kMaxZeroSteps; ++i) {
        engine.scheduler().invoke([&calls] { ++calls; }, 0.0f, nullptr);
        ASSERT_TRUE(backend.warpStep(kFallback));
        EXPECT_EQ(calls, i + 1);
        EXPECT_EQ(engine.clock().now(), i < HeadlessBackend::kMaxZeroSteps ? 0.0 : kFallback)
            << "step " << i;
    }
}

TEST(HeadlessBackendTest, RunForEndsOnTimeInBothModes) {
    for (const HeadlessBackend::Mode mode :
         {HeadlessBackend::Mode::Warp(), HeadlessBackend::Mode::Fixed(0.25)}) {
        Engine engine;
        HeadlessBackend backend(engine);
        auto* waits = GameObject::Create("waits")->AddComponent<Waits>();
        engine.step(0);  // the component starts
        waits->StartRoutine(waits->twoWaits());
        // The end time cuts the last warp short: it jumps to 0.5, then to 1.0 rather than on to
        // the wake-up at 1.75, which makes 2 steps. Fixed frames need 1.0 / 0.25 = 4. Either way
        // only the first wait is over.
        backend.runFor(1.0, mode);
        EXPECT_EQ(waits->times, std::vector<double>{0.5}) << "dt " << mode.dt;
        EXPECT_DOUBLE_EQ(engine.clock().now(), 1.0) << "dt " << mode.dt;
        EXPECT_EQ(backend.steps(), mode.warp ? 2 : 4);
    }
}

struct Seen {
    int fingerId;
    TouchPhase phase;
    Vec2 position;
    // Lets whole vectors of records be compared with EXPECT_EQ; positions must match exactly, so
    // the cases use coordinates that floats hold exactly.
    bool operator==(const Seen&) const = default;
};

class TouchRecorder : public Component {
public:
    std::vector<Seen> seen;
    // Appends the touches of the current frame, so the order of the records is the order of the
    // frames, and a touch that lasts several frames appears once for each.
    void Update() override {
        for (const Touch& t : Input::touches()) {
            seen.push_back({t.fingerId, t.phase, t.position});
        }
    }
};

TEST(HeadlessBackendTest, InjectedGesturesReachTheTouchesInOrder) {
    using P = TouchPhase;
    struct Case {
        const char* name;
        std::function<void(HeadlessBackend&)> gesture;
        std::vector<Seen> expected;
    };
    const Case cases[] = {
        {"click",
         [](HeadlessBackend& b) {
             b.click({100, 200});
         },
         {{0, P::Began, {100, 200}}, {0, P::Ended, {100, 200}}}},
        {"drag",
         [](HeadlessBackend& b) {
             // Two moves with finger 3: the positions are 1/2 and 2/2 of the way, (20, 40) and
             // (40, 80), and the finger lifts where the last move left it.
             b.drag({0, 0}, {40, 80}, 2, 3);
         },
         {{3, P::Began, {0, 0}},
          {3, P::Moved, {20, 40}},
          {3, P::Moved, {40, 80}},
          {3, P::Ended, {40, 80}}}},
        {"held still",
         [](HeadlessBackend& b) {
             // Nothing is injected between the two steps, so the second frame has to report the
             // finger as Stationary by itself.
             b.touch(1, {5, 5}, P::Began);
             b.stepFixed(0.1);
             b.stepFixed(0.1);
             b.touch(1, {5, 5}, P::Ended);
             b.stepFixed(0.1);
         },
         {{1, P::Began, {5, 5}}, {1, P::Stationary, {5, 5}}, {1, P::Ended, {5, 5}}}},
        // Down and up between two frames, as a quick mouse click comes: it
        // begins in one frame and ends in the next.
        {"tap within a frame",
         [](HeadlessBackend& b) {
             // All three events wait for the same frame. The move is folded into the beginning,
             // which therefore shows (8, 9) and no Moved record, while the end is held back for
             // the second step.
             b.touch(2, {7, 9}, P::Began);
             b.touch(2, {8, 9}, P::Moved);
             b.touch(2, {8, 9}, P::Ended);
             b.stepFixed(0.1);
             b.stepFixed(0.1);
         },
         {{2, P::Began, {8, 9}}, {2, P::Ended, {8, 9}}}},
    };
    for (const Case& c : cases) {
        Engine engine;
        HeadlessBackend backend(engine);
        EXPECT_TRUE(Input::touchSupported());
        auto* recorder = GameObject::Create("recorder")->AddComponent<TouchRecorder>();
        c.gesture(backend);
        // Once this frame is over the ended touch must be gone from Input, or it would leak into
        // later frames.
        backend.stepFixed(0.1);
        EXPECT_EQ(recorder->seen, c.expected) << c.name;
        EXPECT_EQ(Input::touchCount(), 0) << c.name;
    }
}

TEST(HeadlessBackendTest, OffscreenScreenshotSavesTheFrame) {
    const std::string path = test::ScratchFile("headless_shot.png");
    {
        // The inner scope destroys the backend before the checks below, which expect the current
        // graphics to be cleared with it.
        Engine engine;
        HeadlessBackend backend(engine);
        LogCapture log;
        // The returned optional holds a value on failure and is empty on success, hence the
        // opposite checks here and after drawing is enabled.
        EXPECT_TRUE(backend.screenshot(path, {}).has_value());
        EXPECT_TRUE(log.contains(Log::Level::Error, "[HEADLESS]"));

        ASSERT_TRUE(backend.enableOffscreen(40, 60));
        EXPECT_EQ(Graphics::Current(), backend.graphics());
        EXPECT_EQ(Screen::width(), 40);
        EXPECT_EQ(Screen::height(), 60);
        ASSERT_FALSE(backend.screenshot(path, [] {
            Graphics& graphics = *Graphics::Current();
            graphics.beginFrame({1, 0, 0, 1});
            // A green right triangle with legs of 40 along the top edge and 30 down the left one.
            // Pixel (2, 2) lies inside it; (30, 50) lies beyond its slanted side and keeps the red
            // clear colour. A picture saved upside down would fail both.
            const Vertex corners[3] = {{{0, 0}, {0, 1, 0, 1}, {}},
                                       {{40, 0}, {0, 1, 0, 1}, {}},
                                       {{0, 30}, {0, 1, 0, 1}, {}}};
            graphics.drawTriangles(0, corners, 3, nullptr, 0);
            graphics.endFrame();
        }));
    }
    EXPECT_EQ(Graphics::Current(), nullptr);

    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_NE(shot, nullptr) << SDL_GetError();
    // RGBA32 fixes the byte order as red, green, blue, alpha on any machine, so the lambda below
    // can index bytes directly. Rows are found by pitch, as SDL may pad them beyond 4 bytes a
    // pixel.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(shot);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 40);
    EXPECT_EQ(rgba->h, 60);
    auto pixel = [rgba](int x, int y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        return std::vector<int>{row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
    };
    EXPECT_EQ(pixel(2, 2), (std::vector<int>{0, 255, 0, 255})) << "the triangle, at the top";
    EXPECT_EQ(pixel(30, 50), (std::vector<int>{255, 0, 0, 255})) << "the clear colour";
    SDL_FreeSurface(rgba);
}

// A size no surface can have turns drawing off, the earlier picture
// included; a later size that works turns it on again.
TEST(HeadlessBackendTest, AnOffscreenThatCannotOpenLeavesDrawingOff) {
    Engine engine;
    HeadlessBackend backend(engine);
    ASSERT_TRUE(backend.enableOffscreen(40, 60));
    {
        LogCapture log;
        // Fails after a size that worked, so the checks below show that the earlier 40 x 60 target
        // is dropped rather than kept in use.
        EXPECT_FALSE(backend.enableOffscreen(-1, 60));
        EXPECT_TRUE(log.contains(Log::Level::Error, "cannot render offscreen at -1x60"));
    }
    EXPECT_EQ(backend.graphics(), nullptr);
    EXPECT_EQ(Graphics::Current(), nullptr);
    {
        LogCapture log;
        EXPECT_TRUE(
            backend.screenshot(testing::TempDir() + "orchard_headless_none.png", {}).has_value());
        EXPECT_TRUE(log.contains(Log::Level::Error, "needs enableOffscreen"));
    }
    ASSERT_TRUE(backend.enableOffscreen(30, 50));
    ASSERT_NE(backend.graphics(), nullptr);
    EXPECT_EQ(Graphics::Current(), backend.graphics());
    EXPECT_EQ(backend.graphics()->outputHeight(), 50);
}

// A picture wider than the game's widest shape holds the game in a centred
// frame of that shape, with black bars beside it that nothing draws over.
TEST(HeadlessBackendTest, AWidePictureFramesTheGameBetweenBars) {
    const std::string path = test::ScratchFile("headless_wide.png");
    {
        Engine engine;
        HeadlessBackend backend(engine);
        ASSERT_TRUE(backend.enableOffscreen(120, 60));
        // The frame keeps the full height and takes 60 × 3/4 = 45 of the width. The 75 columns
        // left over are split as 37 and 38, so the frame starts at x 37. Screen and graphics both
        // report the frame's size, not the picture's.
        EXPECT_EQ(Screen::width(), 45);
        EXPECT_EQ(Screen::height(), 60);
        EXPECT_EQ(Screen::FrameFor(120, 60), (Screen::Frame{37, 0, 45, 60}));
        EXPECT_EQ(backend.graphics()->outputWidth(), 45);
        ASSERT_FALSE(backend.screenshot(path, [] {
            Graphics& graphics = *Graphics::Current();
            graphics.beginFrame({1, 0, 0, 1});
            // Far past the frame on every side.
            const Vertex corners[3] = {{{-500, -500}, {0, 1, 0, 1}, {}},
                                       {{1500, -500}, {0, 1, 0, 1}, {}},
                                       {{-500, 1500}, {0, 1, 0, 1}, {}}};
            // Covers each point with x + y below 1000, bars included, so green there would mean
            // that drawing is not clipped to the frame. Black bars also show that the red clear
            // stays out of them.
            graphics.drawTriangles(0, corners, 3, nullptr, 0);
            graphics.endFrame();
        }));
    }
    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_NE(shot, nullptr) << SDL_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(shot);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 120) << "the picture keeps the size asked for";
    EXPECT_EQ(rgba->h, 60);
    auto pixel = [rgba](int x, int y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        return std::vector<int>{row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
    };
    const std::vector<int> black{0, 0, 0, 255};
    const std::vector<int> green{0, 255, 0, 255};
    // Takes both outer edges and the columns touching the frame: 36 is the last of the left bar
    // and 82 = 37 + 45 the first of the right one. The next loop tests 37 and 81, the frame's own
    // first and last columns.
    for (const int x : {0, 36, 82, 119}) {
        EXPECT_EQ(pixel(x, 30), black) << "bar at " << x;
    }
    for (const int x : {37, 60, 81}) {
        EXPECT_EQ(pixel(x, 30), green) << "frame at " << x;
    }
    SDL_FreeSurface(rgba);
}

}  // namespace
}  // namespace orchard
