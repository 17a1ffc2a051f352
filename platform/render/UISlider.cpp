/*
 * Keeps the value in m_value and derives the fill and the handle's place from it. A press or drag
 * goes through moveTo, which turns the screen point into a value, stores it with setValue and
 * reports a change; code that calls setValue directly reports nothing. Both ways end in applyFill,
 * which skips a fill or handle that is not set.
 */
#include "platform/render/UISlider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Presentation.h"
#include "platform/render/RectTransform.h"
#include "platform/render/UIImage.h"
#include "platform/render/UILayout.h"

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

void UISlider::AddHandle(const Sprite& handleSprite, float scale) {
    const auto* bar = GetComponent<RectTransform>();
    // A bar 40 high at scale 1.4 gets a handle of 56 by 56; 40 also serves when the slider has no
    // RectTransform.
    const float side = (bar ? bar->size.y : 40.0f) * scale;
    GameObject* object = GameObject::Create("Handle", &transform());
    auto* rect = object->AddComponent<RectTransform>();
    rect->size = {side, side};
    auto* image = object->AddComponent<UIImage>();
    image->sprite = handleSprite;
    // The slider's own rectangle catches the touches, so the parts of the handle that stick out of
    // it take no press.
    image->raycastTarget = false;
    handle = rect;
    applyFill();
}

void UISlider::setValue(float value) {
    // std::clamp needs its low end first, so the ends are put in order: minValue may be the larger
    // one, and the slider then runs backwards.
    value = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    m_value = wholeNumbers ? std::round(value) : value;
    applyFill();
}

float UISlider::normalizedValue() const {
    if (maxValue == minValue) {
        return 0.0f;
    }
    // Clamped again because the range may have changed since the value was set: 8 in a range cut
    // to 0 to 5 gives 1.6, shown as 1.
    return std::clamp((m_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

// Also each frame, so a fill or range set after the value still shows it.
void UISlider::Update() {
    // The base follows the press; without this call no pointer hook would run.
    UISelectable::Update();
    if (Presentation::Shown()) {
        applyFill();
    }
}

bool UISlider::AcceptsPress() const {
    return handle.get() != nullptr;
}

void UISlider::OnPointerDown(Vec2 screen) {
    moveTo(screen);
}

void UISlider::OnPointerDrag(Vec2 screen) {
    moveTo(screen);
}

void UISlider::applyFill() const {
    const float t = normalizedValue();
    if (UIImage* image = fill.get()) {
        image->fillAmount = t;
    }
    if (RectTransform* rect = handle.get()) {
        // The anchor is a fraction of the bar, so the handle keeps its place when the bar's width
        // changes.
        rect->SetAnchor({t, 0.5f});
    }
}

void UISlider::moveTo(Vec2 screen) {
    const auto frame = UILayout::FrameOf(gameObject());
    if (!frame) {
        return;
    }
    const Rect r = frame->rect();
    const float x = frame->toScreen.inverse().apply(screen).x;
    // On a bar from -100 to 100, x = 50 gives 0.75; with a range of 0 to 10 that is 7.5, or 8 with
    // wholeNumbers. A bar without width gives minValue.
    const float t = r.width > 0 ? std::clamp((x - r.x) / r.width, 0.0f, 1.0f) : 0.0f;
    const float before = m_value;
    setValue(minValue + (maxValue - minValue) * t);
    // A copy, so a callback that replaces or clears onValueChanged does not destroy the function
    // while it runs.
    const auto callback = onValueChanged;
    // Compared after clamping and rounding, so a drag within one whole step or beyond an end stays
    // silent.
    if (m_value != before && callback) {
        callback(m_value);
    }
}

}  // namespace orchard
