/*
 * Hand-built SDL events go through SdlEventTranslator::handle, and the tests read what the game
 * then sees in the static Input. Events gather until engine.step makes a frame of them, so a test
 * feeds first, steps, then checks. The pause calls and the answer to a quit are the exceptions,
 * checked straight after handle with no step. Each test builds its own Engine and a translator for
 * a 720 x 1280 logical screen, whose y runs up while SDL's runs down.
 */
#include "platform/sdl/SdlEventTranslator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace orchard {
namespace {

// SDL_Event is a union whose members all begin with the type, so setting it through `button` also
// sets event.type. A `which` of SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a finger;
// the default 0 is an ordinary mouse.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.button.type = type;
    event.button.which = which;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// `buttons` is the mask of buttons held during the motion: SDL_BUTTON_LMASK makes it a drag, 0 a
// mere hover.
SDL_Event mouseMotion(int x, int y, Uint32 buttons) {
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.state = buttons;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// SDL gives finger positions as fractions of the window, 0 to 1, not as pixels like the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.tfinger.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// The whole-number fields drop the fraction, as SDL's own do: a turn of 0.5 has y 0 and preciseY
// 0.5. Only a reader of the precise fields sees it.
SDL_Event wheel(float x, float y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event event{};
    event.wheel.type = SDL_MOUSEWHEEL;
    event.wheel.direction = direction;
    event.wheel.preciseX = x;
    event.wheel.preciseY = y;
    event.wheel.x = static_cast<Sint32>(x);
    event.wheel.y = static_cast<Sint32>(y);
    return event;
}

SDL_Event key(SDL_Scancode scancode, bool repeat) {
    SDL_Event event{};
    event.key.type = SDL_KEYDOWN;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = scancode;
    return event;
}

// The event holds its text in a fixed array; SDL_strlcpy cuts longer text to fit and keeps the
// closing zero.
SDL_Event typed(const char* text) {
    SDL_Event event{};
    event.text.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, text, sizeof(event.text.text));
    return event;
}

SDL_Event window(SDL_WindowEventID id) {
    SDL_Event event{};
    event.window.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    return event;
}

SDL_Event plain(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

class Lifecycle : public Component {
public:
    // Keeps every call in order rather than the last state, so a pause reported twice would show
    // as an extra entry.
    std::vector<bool> pauses;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

// The one touch of the frame, after feeding `events` and stepping.
Touch stepWith(Engine& engine, SdlEventTranslator& events, std::vector<SDL_Event> feed) {
    for (const SDL_Event& event : feed) {
        EXPECT_TRUE(events.handle(event));
    }
    engine.step(0.016);
    EXPECT_EQ(Input::touchCount(), 1);
    // Without exactly one touch the caller gets a blank Touch, so GetTouch is not asked for an
    // index that may not exist and the test goes on to report its other checks.
    return Input::touchCount() == 1 ? Input::GetTouch(0) : Touch{};
}

TEST(SdlEventTranslatorTest, LeftMouseIsFingerTenWithYUp) {
    Engine engine;
    SdlEventTranslator events(engine, 720, 1280);
    EXPECT_FALSE(Input::touchSupported());

    Touch t = stepWith(engine, events, {mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200)});
    EXPECT_EQ(t.fingerId, SdlEventTranslator::kMouseFingerId);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    // A mouse position means the middle of its pixel, hence the halves: x is 100 + 0.5, and y is
    // 1280 - 200 - 0.5 = 1079.5.
    EXPECT_EQ(t.position, Vec2(100.5f, 1079.5f));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vec2(100.5f, 1079.5f));

    // The top row, y 0, becomes 1279.5; the bottom row, 1279, becomes 0.5 in the release below.
    t = stepWith(engine, events, {mouseMotion(110, 0, SDL_BUTTON_LMASK)});
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.position, Vec2(110.5f, 1279.5f));

    t = stepWith(engine, events, {mouseButton(SDL_MOUSEBUTTONUP, 120, 1279)});
    EXPECT_EQ(t.phase, TouchPhase::Ended);
    EXPECT_EQ(t.position, Vec2(120.5f, 0.5f));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    // Hovering, and mouse events SDL made from a finger, are no touch.
    for (const SDL_Event& event :
         {mouseMotion(50, 50, 0), mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID)}) {
        EXPECT_TRUE(events.handle(event));
    }
    engine.step(0.016);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "the mouse itself still presses";
}

// The wheel's turns of one frame add up, away from the player positive
// whichever way the system flips them, and last that frame only.
TEST(SdlEventTranslatorTest, TheMouseWheelIsThisFramesScrollDelta) {
    Engine engine;
    SdlEventTranslator events(engine, 720, 1280);
    for (const SDL_Event& event :
         {wheel(0, 1), wheel(0, 0.5f), wheel(0, 2, SDL_MOUSEWHEEL_FLIPPED), wheel(1, 0)}) {
        EXPECT_TRUE(events.handle(event));
    }
    engine.step(0.016);
    // The flipped turn counts negatively: 1 + 0.5 - 2 = -0.5 for y, and the single sideways turn
    // gives x 1.
    EXPECT_EQ(Input::mouseScrollDelta(), Vec2(1, -0.5f));
    EXPECT_EQ(Input::touchCount(), 0);
    // A step with no wheel event in between has to bring the delta back to zero.
    engine.step(0.016);
    EXPECT_EQ(Input::mouseScrollDelta(), Vec2(0, 0));
}

TEST(SdlEventTranslatorTest, FingersKeepTheirIdsOnTheLogicalScreen) {
    Engine engine;
    SdlEventTranslator events(engine, 720, 1280);
    Touch t = stepWith(engine, events, {finger(SDL_FINGERDOWN, 3, 0.25f, 0.75f)});
    // The mouse test expects false here before any event; one finger is enough to turn it true.
    EXPECT_TRUE(Input::touchSupported());
    EXPECT_EQ(t.fingerId, 3);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    // Fractions scale to the logical screen with y turned over: 0.25 * 720 = 180 and (1 - 0.75) *
    // 1280 = 320. Fingers get no half pixel, so the edges come out as exactly 0, 720 and 1280.
    EXPECT_EQ(t.position, Vec2(180, 320));
    t = stepWith(engine, events, {finger(SDL_FINGERMOTION, 3, 0.5f, 0.0f)});
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.position, Vec2(360, 1280));
    t = stepWith(engine, events, {finger(SDL_FINGERUP, 3, 1.0f, 1.0f)});
    EXPECT_EQ(t.phase, TouchPhase::Ended);
    EXPECT_EQ(t.position, Vec2(720, 0));
}

TEST(SdlEventTranslatorTest, BackKeysPausesAndQuit) {
    Engine engine;
    SdlEventTranslator events(engine, 720, 1280);
    auto* lifecycle = GameObject::Create("app")->AddComponent<Lifecycle>();

    struct BackCase {
        SDL_Scancode scancode;
        bool repeat;
        bool back;
    };
    // Each key has a frame to itself. The held Escape follows a real back press, so its false also
    // shows that the press did not linger into the next frame.
    for (const BackCase& c :
         {BackCase{SDL_SCANCODE_ESCAPE, false, true}, BackCase{SDL_SCANCODE_AC_BACK, false, true},
          BackCase{SDL_SCANCODE_ESCAPE, true, false}, BackCase{SDL_SCANCODE_SPACE, false, false}}) {
        EXPECT_TRUE(events.handle(key(c.scancode, c.repeat)));
        engine.step(0.016);
        EXPECT_EQ(Input::backPressed(), c.back) << SDL_GetScancodeName(c.scancode);
    }

    // Six events make four calls: the second minimize and the second restore change nothing and
    // are not passed on, while the background and foreground pair pauses and resumes once more.
    for (const SDL_Event& event :
         {window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_MINIMIZED),
          window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_RESTORED),
          plain(SDL_APP_WILLENTERBACKGROUND), plain(SDL_APP_DIDENTERFOREGROUND)}) {
        EXPECT_TRUE(events.handle(event));
    }
    EXPECT_EQ(lifecycle->pauses, (std::vector<bool>{true, false, true, false}));
    EXPECT_FALSE(events.paused());

    // False from handle tells the caller to stop running; every other event in these tests answers
    // true.
    EXPECT_FALSE(events.handle(plain(SDL_QUIT)));
    EXPECT_FALSE(events.handle(plain(SDL_APP_TERMINATING)));
}

// Text typed between two frames is that frame's text, in order; erasing
// repeats while the key is held, Return does not.
TEST(SdlEventTranslatorTest, TypedTextBackspaceAndReturnReachTheFrame) {
    Engine engine;
    SdlEventTranslator events(engine, 720, 1280);
    // One row is one frame: what is fed, then what Input must show. The bytes c3 a5 are one
    // character in UTF-8 and must arrive unbroken. The last row presses a letter key without a
    // text event and gets no text, since characters come from SDL_TEXTINPUT alone.
    const struct {
        std::vector<SDL_Event> feed;
        std::string text;
        int erased;
        bool submitted;
    } frames[] = {
        {{typed("A"), typed("d"), typed("\xc3\xa5")}, "Ad\xc3\xa5", 0, false},
        {{key(SDL_SCANCODE_BACKSPACE, false), key(SDL_SCANCODE_BACKSPACE, true)}, "", 2, false},
        {{key(SDL_SCANCODE_RETURN, false), key(SDL_SCANCODE_KP_ENTER, true)}, "", 0, true},
        {{key(SDL_SCANCODE_A, false)}, "", 0, false},
    };
    for (const auto& frame : frames) {
        for (const SDL_Event& event : frame.feed) {
            EXPECT_TRUE(events.handle(event));
        }
        // All rows share one engine, so a row also fails if text, erasures or Return are left over
        // from the row before.
        engine.step(0.016);
        EXPECT_EQ(Input::inputString(), frame.text);
        EXPECT_EQ(Input::backspaceCount(), frame.erased);
        EXPECT_EQ(Input::returnPressed(), frame.submitted);
        EXPECT_FALSE(Input::backPressed());
    }
}

}  // namespace
}  // namespace orchard
