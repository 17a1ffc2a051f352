#pragma once

#include <functional>
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Tween.h"
#include "platform/render/Sprite.h"
#include "platform/render/UISelectable.h"

namespace orchard {

class RectTransform;
class Transform;
class UIImage;

// An on/off switch: a click flips it. `graphic` is shown only while on (a
// check mark); a `knob` slides between the left and right ends of the
// toggle's rectangle; the `background` takes onColor or offColor.
class UIToggle : public UISelectable {
public:
    std::function<void(bool)> onValueChanged;
    Ref<GameObject> graphic;
    Ref<RectTransform> knob;
    Ref<UIImage> background;
    Color onColor = Color::White();
    Color offColor{0.7f, 0.7f, 0.7f, 1.0f};
    float slideSeconds = 0.15f;

    // A switch of `size` canvas units: the track and a round knob of the
    // track's height, starting off.
    static UIToggle* Create(std::string name, Transform* parent, Vec2 size,
                            const Sprite& trackSprite, const Sprite& knobSprite);

    bool isOn() const { return m_isOn; }
    // Shows the state at once; `notify` calls onValueChanged when it changed.
    void setIsOn(bool on, bool notify = true);

    void Start() override;

protected:
    void OnPointerUp(Vec2 screen, bool over) override;

private:
    // The knob's anchor along the track for a state (0 left, 1 right).
    void show(bool animate);

    bool m_isOn = false;
    Tween m_slide;
};

}  // namespace orchard
