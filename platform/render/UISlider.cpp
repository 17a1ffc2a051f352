#include "platform/render/UISlider.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/render/RectTransform.h"
#include "platform/render/UIImage.h"

namespace orchard {

namespace {

UIImage* addImage(const std::string& name, Transform& parent, const Sprite& sprite) {
    GameObject* object = GameObject::Create(name, &parent);
    object->AddComponent<RectTransform>()->Stretch();
    auto* image = object->AddComponent<UIImage>();
    image->sprite = sprite;
    return image;
}

}  // namespace

UISlider* UISlider::Create(std::string name, Transform* parent, Vec2 size,
                           const Sprite& backgroundSprite, const Sprite& fillSprite) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    object->AddComponent<RectTransform>()->size = size;
    auto* slider = object->AddComponent<UISlider>();
    slider->background = addImage("Background", object->transform(), backgroundSprite);
    slider->fill = addImage("Fill", object->transform(), fillSprite);
    slider->setValue(slider->minValue);
    return slider;
}

void UISlider::setValue(float value) {
    m_value = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    applyFill();
}

float UISlider::normalizedValue() const {
    if (maxValue == minValue) {
        return 0.0f;
    }
    return std::clamp((m_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

// Also each frame, so a fill or range set after the value still shows it.
void UISlider::Update() {
    applyFill();
}

void UISlider::applyFill() const {
    if (UIImage* image = fill.get()) {
        image->fillAmount = normalizedValue();
    }
}

}  // namespace orchard
