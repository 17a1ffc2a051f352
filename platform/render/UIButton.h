#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vec2.h"

namespace orchard {

// A clickable UI object. A press that starts on the button (it is the
// topmost catcher under the touch or the mouse) and is released over it
// calls onClick. While pressed the button and its children shrink a little.
class UIButton : public Component {
public:
    std::function<void()> onClick;
    // A button that is not interactable still shields what lies behind it.
    bool interactable = true;
    float pressedScale = 0.92f;

    bool isPressed() const { return m_source != Source::None; }
    // The scale the layout applies on top of the transform's.
    float visualScale() const { return isPressed() ? pressedScale : 1.0f; }

    void Update() override;
    void OnDisable() override;

private:
    enum class Source { None, Touch, Mouse };

    void updateTouches(bool continuous);
    void updateMouse();
    bool hits(Vec2 screen) const;
    void click();

    Source m_source = Source::None;
    int m_finger = 0;
    std::vector<int> m_fingers;  // touches seen last frame
    std::int64_t m_lastFrame = -1;
};

}  // namespace orchard
