#pragma once

#include <functional>
#include <string>

#include "platform/engine/Object.h"
#include "platform/render/UISelectable.h"

namespace orchard {

class UIText;

// A one-line text field. A press gives it the focus, which asks for the
// keyboard (a phone shows its own); while it has the focus it takes the
// text typed each frame, erases a character per backspace and calls onSubmit
// on Return. It shows its text, with a caret at the end while focused, in
// `textComponent`, and `placeholder` while it is empty. At most
// characterLimit characters (UTF-8 code points); control characters are
// dropped.
class UIInputField : public UISelectable {
public:
    Ref<UIText> textComponent;
    Ref<UIText> placeholder;
    int characterLimit = 24;
    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onSubmit;

    const std::string& text() const { return m_text; }
    // Replaces the text (cut to the limit) without calling onValueChanged.
    void setText(const std::string& text);
    bool isFocused() const { return m_focused; }
    void ActivateInputField();
    void DeactivateInputField();

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // `text` with `added` appended (its printable characters, while under
    // `limit` code points) and `erased` code points first taken off its end.
    static std::string Edited(const std::string& text, int erased, const std::string& added,
                              int limit);

protected:
    void OnPointerUp(Vec2 screen, bool over) override;

private:
    void show();

    std::string m_text;
    bool m_focused = false;
};

}  // namespace orchard
