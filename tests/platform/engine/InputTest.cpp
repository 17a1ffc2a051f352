#include "platform/engine/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace orchard {
namespace {

// What a text field sees in its Update.
class TextReader : public Component {
public:
    std::vector<std::string> seen;
    void Update() override { seen.push_back(Input::inputString()); }
};

// Injected text arrives with the next frame, all of it in order, and is
// gone the frame after; text injected during a frame waits for the next.
TEST(InputTest, InjectedTextIsTheNextFramesTextOnce) {
    Engine engine;
    auto* reader = GameObject::Create("Field")->AddComponent<TextReader>();
    Input::InjectText("Bo");
    Input::InjectText(" B");
    engine.step(0.016);
    Input::InjectText("!");
    engine.step(0.016);
    engine.step(0.016);
    EXPECT_EQ(reader->seen, (std::vector<std::string>{"Bo B", "!", ""}));
}

// The keyboard is wanted from the field's focus until it lets go; a new
// engine starts without it.
TEST(InputTest, TextInputIsWantedOnlyWhileAFieldAsks) {
    Engine engine;
    EXPECT_FALSE(Input::textInputActive());
    Input::StartTextInput();
    engine.step(0.016);
    EXPECT_TRUE(Input::textInputActive());
    Input::StopTextInput();
    EXPECT_FALSE(Input::textInputActive());
    Input::StartTextInput();
    {
        Engine other;
        EXPECT_FALSE(Input::textInputActive());
    }
    EXPECT_TRUE(Input::textInputActive());
}

}  // namespace
}  // namespace orchard
