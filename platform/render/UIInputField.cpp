/*
 * Keeps a line of UTF-8 text and edits it from the frame's input while focused. Both typed text
 * and setText go through Edited, so the stored text gets the same filtering and limit either way.
 * Focus starts and stops Input's text input, and show copies the state to the text and placeholder
 * objects after each change and on each focused frame.
 */
#include "platform/render/UIInputField.h"

#include <cmath>
#include <cstddef>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/render/UIText.h"

namespace orchard {

namespace {

// The caret shows for half of every second.
constexpr float kCaretPeriod = 1.0f;

// Bytes of the form 10xxxxxx continue a sequence and never start one.
bool continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

std::size_t codePoints(const std::string& text) {
    std::size_t count = 0;
    for (const char c : text) {
        count += continuation(static_cast<unsigned char>(c)) ? 0 : 1;
    }
    return count;
}

// The length in bytes of the UTF-8 sequence that starts with `lead`; 0 for
// a byte that cannot start one.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    // 0xC0 and 0xC1 are left out: they could only begin overlong forms of ASCII characters.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

}  // namespace

// Erasing comes before appending, so backspaces take old text and not what was typed in the same
// frame: "abc" with one erased and "d" added gives "abd".
std::string UIInputField::Edited(const std::string& text, int erased, const std::string& added,
                                 int limit) {
    std::string result = text;
    for (int k = 0; k < erased && !result.empty(); ++k) {
        // Strips the trailing continuation bytes, then the lead byte below, so a two-byte
        // character goes in one step.
        while (!result.empty() && continuation(static_cast<unsigned char>(result.back()))) {
            result.pop_back();
        }
        if (!result.empty()) {
            result.pop_back();
        }
    }
    std::size_t count = codePoints(result);
    for (std::size_t at = 0; at < added.size();) {
        const auto lead = static_cast<unsigned char>(added[at]);
        std::size_t length = sequenceLength(lead);
        bool whole = length > 0 && at + length <= added.size();
        for (std::size_t k = 1; whole && k < length; ++k) {
            whole = continuation(static_cast<unsigned char>(added[at + k]));
        }
        if (!whole) {
            // Only one byte is skipped, so a valid character right after a broken sequence is
            // still kept.
            ++at;
            continue;
        }
        const bool control = length == 1 && (lead < 0x20 || lead == 0x7F);
        if (!control && count < static_cast<std::size_t>(limit)) {
            result.append(added, at, length);
            ++count;
        }
        at += length;
    }
    return result;
}

void UIInputField::setText(const std::string& text) {
    m_text = Edited({}, 0, text, characterLimit);
    show();
}

void UIInputField::ActivateInputField() {
    if (!interactable) {
        return;
    }
    m_focused = true;
    Input::StartTextInput();
    show();
}

// The guard keeps an unfocused field from stopping text input it does not hold, and makes a second
// call, from OnDestroy after OnDisable, harmless.
void UIInputField::DeactivateInputField() {
    if (!m_focused) {
        return;
    }
    m_focused = false;
    Input::StopTextInput();
    show();
}

void UIInputField::Start() {
    show();
}

void UIInputField::Update() {
    UISelectable::Update();
    if (!m_focused) {
        return;
    }
    const std::string edited =
        Edited(m_text, Input::backspaceCount(), Input::inputString(), characterLimit);
    // Text typed at the limit changes nothing, so it causes no callback.
    if (edited != m_text) {
        m_text = edited;
        // Called through a copy, as the handler may replace onValueChanged. m_text is already
        // updated, so text() agrees with the argument.
        if (const auto callback = onValueChanged) {
            callback(m_text);
        }
    }
    // Runs even without an edit, because the caret blinks with time.
    show();
    // Comes after the edit, so onSubmit receives characters typed in the same frame as Return. The
    // field itself keeps the focus.
    if (Input::returnPressed()) {
        if (const auto callback = onSubmit) {
            callback(m_text);
        }
    }
}

void UIInputField::OnDisable() {
    UISelectable::OnDisable();
    DeactivateInputField();
}

void UIInputField::OnDestroy() {
    DeactivateInputField();
}

void UIInputField::OnPointerUp(Vec2 /*screen*/, bool over) {
    if (over) {
        ActivateInputField();
    }
}

void UIInputField::show() {
    // At time 12.3 the remainder is 0.3 and the caret shows; at 12.7 it is hidden. It is added to
    // the displayed string only, never to m_text.
    const bool caret = m_focused && std::fmod(Time::unscaledTime(), kCaretPeriod) < 0.5f;
    if (UIText* shown = textComponent.get()) {
        shown->text = m_text + (caret ? "|" : "");
    }
    if (UIText* hint = placeholder.get()) {
        // Focus alone hides the placeholder, even while the text is empty.
        hint->gameObject().SetActive(m_text.empty() && !m_focused);
    }
}

}  // namespace orchard
