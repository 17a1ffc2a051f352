#pragma once

#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vec2.h"
#include "platform/render/Sprite.h"

namespace orchard {

class Transform;
class UIImage;

// A bar showing a value between minValue and maxValue: the fill image shows
// the matching part of its width, from the left.
class UISlider : public Component {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    Ref<UIImage> background;
    Ref<UIImage> fill;

    // A slider of `size` canvas units with "Background" and "Fill" images
    // as children covering its rectangle.
    static UISlider* Create(std::string name, Transform* parent, Vec2 size,
                            const Sprite& backgroundSprite, const Sprite& fillSprite);

    float value() const { return m_value; }
    // Clamped to the range; the fill follows at once.
    void setValue(float value);
    // The value as a fraction of the range.
    float normalizedValue() const;

    void Update() override;

private:
    void applyFill() const;

    float m_value = 0.0f;
};

}  // namespace orchard
