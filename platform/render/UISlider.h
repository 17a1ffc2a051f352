#pragma once

#include <functional>
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Vec2.h"
#include "platform/render/Sprite.h"
#include "platform/render/UISelectable.h"

namespace orchard {

class RectTransform;
class Transform;
class UIImage;

// A bar showing a value between minValue and maxValue: the fill image shows
// the matching part of its width, from the left. With a handle the player
// sets the value: a press on the bar jumps the handle there and a drag
// carries it along (released anywhere); without one it only shows the
// value (a progress bar), though it still shields what lies behind it.
class UISlider : public UISelectable {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Ref<UIImage> background;
    Ref<UIImage> fill;
    Ref<RectTransform> handle;
    // Called when the player moves the value, not when code sets it.
    std::function<void(float)> onValueChanged;

    // A slider of `size` canvas units with "Background" and "Fill" images
    // as children covering its rectangle.
    static UISlider* Create(std::string name, Transform* parent, Vec2 size,
                            const Sprite& backgroundSprite, const Sprite& fillSprite);
    // Adds a round "Handle" of the bar's height times `scale`.
    void AddHandle(const Sprite& handleSprite, float scale = 1.4f);

    float value() const { return m_value; }
    // Clamped to the range (and rounded with wholeNumbers); the fill and
    // the handle follow at once.
    void setValue(float value);
    // The value as a fraction of the range.
    float normalizedValue() const;

    void Update() override;

protected:
    bool AcceptsPress() const override;
    void OnPointerDown(Vec2 screen) override;
    void OnPointerDrag(Vec2 screen) override;

private:
    void applyFill() const;
    void moveTo(Vec2 screen);

    float m_value = 0.0f;
};

}  // namespace orchard
