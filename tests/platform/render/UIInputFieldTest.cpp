/*
 * Checks the text field at two levels. The static edit function is run over a table of strings,
 * with no engine needed; then a real field on a canvas is pressed, typed into, submitted and
 * disabled. Input is fed between frames and takes effect in the next engine step, so the checks
 * follow a step.
 */
#include "platform/render/UIInputField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/render/Canvas.h"
#include "platform/render/RectTransform.h"
#include "platform/render/UIText.h"

namespace orchard {
namespace {

constexpr double kFrame = 1.0 / 60;

TEST(UIInputFieldTest, EditingKeepsWholeCharactersUnderTheLimit) {
    const struct {
        const char* text;
        int erased;
        const char* added;
        // Counted in characters, not bytes: "ab" plus three two-byte letters at limit 4 keeps two
        // of them, 6 bytes in all. Erasing comes before adding and stops at the empty string, so
        // "Ad" less 5 plus "Bo" gives "Bo".
        int limit;
        const char* result;
    } cases[] = {
        {"", 0, "Ada", 24, "Ada"},
        {"Ada", 1, "", 24, "Ad"},
        {"Ad", 5, "Bo", 24, "Bo"},
        // A two-byte and a four-byte character go as one each.
        {"Z\xc3\xa5", 1, "", 24, "Z"},
        {"Z\xf0\x9f\x8d\x8e", 1, "e", 24, "Ze"},
        {"abc", 0, "defg", 5, "abcde"},
        {"ab", 0, "\xc3\xa5\xc3\xa5\xc3\xa5", 4, "ab\xc3\xa5\xc3\xa5"},
        // Control characters and broken sequences are dropped.
        {"", 0, "A\tB\nC\x7f", 24, "ABC"},
        {"", 0, "A\xc3", 24, "A"},
        {"", 0, "\xff\xc3(x", 24, "(x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UIInputField::Edited(c.text, c.erased, c.added, c.limit), c.result)
            << c.text << " -" << c.erased << " +" << c.added;
    }
}

// The field takes text only while focused; a press focuses it and asks for
// the keyboard, Return submits, and disabling the field lets the keyboard go.
TEST(UIInputFieldTest, AFocusedFieldTakesTheTypedTextAndSubmitsOnReturn) {
    Engine engine;
    // Puts the press at (360, 640) in the exact middle of the screen, where the 400 x 80 field is.
    engine.screen().setSize(720, 1280);
    auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    GameObject* object = GameObject::Create("Name Field", &canvas->transform());
    object->AddComponent<RectTransform>()->size = {400, 80};
    auto* field = object->AddComponent<UIInputField>();
    auto* shown = GameObject::Create("Text", &object->transform())->AddComponent<UIText>();
    field->textComponent = shown;
    std::vector<std::string> changes;
    std::vector<std::string> submitted;
    field->onValueChanged = [&](const std::string& text) { changes.push_back(text); };
    field->onSubmit = [&](const std::string& text) { submitted.push_back(text); };

    // Typed with no focus, this text must be dropped rather than saved up; it would otherwise turn
    // up in the changes once the field is focused.
    Input::InjectText("ignored");
    engine.step(kFrame);
    EXPECT_EQ(field->text(), "");
    EXPECT_FALSE(Input::textInputActive());

    engine.input().feedTouch(1, {360, 640}, TouchPhase::Began);
    engine.step(kFrame);
    engine.input().feedTouch(1, {360, 640}, TouchPhase::Ended);
    engine.step(kFrame);
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(Input::textInputActive());

    Input::InjectText("Adda");
    engine.step(kFrame);
    // Both erasures and the new letter fall in one frame: "Adda" becomes "Ad", then "Ada". The
    // listener hears only the end result, one change for the frame.
    engine.input().feedBackspace();
    engine.input().feedBackspace();
    Input::InjectText("a");
    engine.step(kFrame);
    EXPECT_EQ(field->text(), "Ada");
    // Only the start is compared, since a focused field may show more than its text. After it
    // loses focus the match must be exact.
    EXPECT_EQ(shown->text.rfind("Ada", 0), 0u) << shown->text;
    engine.input().feedReturn();
    engine.step(kFrame);
    EXPECT_EQ(changes, (std::vector<std::string>{"Adda", "Ada"}));
    EXPECT_EQ(submitted, std::vector<std::string>{"Ada"});

    // No step follows, so focus and keyboard have to be released during the call itself.
    object->SetActive(false);
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(Input::textInputActive());
    EXPECT_EQ(shown->text, "Ada");
}

}  // namespace
}  // namespace orchard
