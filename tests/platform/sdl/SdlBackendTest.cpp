#include "platform/sdl/SdlBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/sdl/SdlGraphics.h"
#include "tests/platform/engine/ScopedEnv.h"

namespace orchard {
namespace {

class Lifecycle : public Component {
public:
    std::vector<bool> backs;
    int quits = 0;
    void Update() override { backs.push_back(Input::backPressed()); }
    void OnApplicationQuit() override { ++quits; }
};

void pushKey(SDL_Scancode scancode) {
    SDL_Event event{};
    event.key.type = SDL_KEYDOWN;
    event.key.keysym.scancode = scancode;
    SDL_PushEvent(&event);
}

// SDL's offscreen video driver opens a window that shows nowhere, so the
// whole loop runs without a display. Software drawing keeps Mesa out: it
// loads and unloads itself, and the leak checker blames its leftovers on us.
TEST(SdlBackendTest, LoopFeedsEventsStepsDrawsAndQuits) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    Engine engine;
    auto* lifecycle = GameObject::Create("app")->AddComponent<Lifecycle>();
    SdlBackend backend(engine);
    ASSERT_TRUE(backend.isOpen());
    EXPECT_EQ(Graphics::Current(), backend.graphics());
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1280);
    EXPECT_EQ(backend.graphics()->outputWidth(), 720);
    EXPECT_EQ(backend.graphics()->outputHeight(), 1280);
    EXPECT_GT(backend.pixelHeight(), 0);
    EXPECT_EQ(backend.pixelHeight(), backend.graphics()->pixelHeight());
    EXPECT_GT(Screen::refreshRate(), 0);

    int frames = 0;
    backend.run([&] {
        Graphics& graphics = *Graphics::Current();
        graphics.beginFrame(Color::White());
        graphics.endFrame();
        ++frames;
        if (frames == 1) {
            pushKey(SDL_SCANCODE_ESCAPE);
        } else if (frames == 3) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    });
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(engine.clock().frameCount(), 3);
    EXPECT_EQ(lifecycle->backs, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(lifecycle->quits, 1);
}

// A Wayland display named without the folder its socket lives in is no
// display, and finding that out prints nothing: the game says it in its one
// line.
TEST(SdlBackendTest, AWaylandDisplayThatIsNotThereIsNoDisplayAndNoComplaint) {
    const ScopedEnv x11("DISPLAY", std::nullopt);
    const ScopedEnv wayland("WAYLAND_DISPLAY", "wayland-0");
    const ScopedEnv runtime("XDG_RUNTIME_DIR", std::nullopt);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(SdlBackend::hasDisplay());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace orchard
