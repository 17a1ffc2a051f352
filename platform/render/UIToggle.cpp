/*
 * Runs an on/off switch by holding one flag and redrawing everything from it. Create, setIsOn and
 * Start snap the picture to the flag, while a release over the widget flips it and lets the knob
 * slide. The listener is called after the redraw, so it finds the switch already in its new state.
 */
#include "platform/render/UIToggle.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Tweens.h"
#include "platform/render/RectTransform.h"
#include "platform/render/UIImage.h"

namespace orchard {

UIToggle* UIToggle::Create(std::string name, Transform* parent, Vec2 size,
                           const Sprite& trackSprite, const Sprite& knobSprite) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    object->AddComponent<RectTransform>()->size = size;
    auto* toggle = object->AddComponent<UIToggle>();

    GameObject* track = GameObject::Create("Background", &object->transform());
    track->AddComponent<RectTransform>()->Stretch();
    auto* trackImage = track->AddComponent<UIImage>();
    trackImage->sprite = trackSprite;
    // Round ends: half the track's height, in pixels of the full-size art.
    trackImage->SetSliced(trackSprite.artHeight() * 0.5f);
    toggle->background = trackImage;

    GameObject* knob = GameObject::Create("Knob", &object->transform());
    auto* knobRect = knob->AddComponent<RectTransform>();
    knobRect->size = {size.y, size.y};
    auto* knobImage = knob->AddComponent<UIImage>();
    knobImage->sprite = knobSprite;
    knobImage->raycastTarget = false;
    toggle->knob = knobRect;
    toggle->show(false);
    return toggle;
}

void UIToggle::setIsOn(bool on, bool notify) {
    const bool changed = on != m_isOn;
    m_isOn = on;
    show(false);
    // The copy keeps the function alive if the listener replaces onValueChanged while it runs.
    const auto callback = onValueChanged;
    if (changed && notify && callback) {
        callback(on);
    }
}

// Redraws because colours, graphic or knob may have been assigned since Create.
void UIToggle::Start() {
    show(false);
}

void UIToggle::OnPointerUp(Vec2 /*screen*/, bool over) {
    if (!over) {
        return;
    }
    m_isOn = !m_isOn;
    show(true);
    const auto callback = onValueChanged;
    if (callback) {
        callback(m_isOn);
    }
}

void UIToggle::show(bool animate) {
    if (GameObject* mark = graphic.get()) {
        mark->SetActive(m_isOn);
    }
    if (UIImage* track = background.get()) {
        track->color = m_isOn ? onColor : offColor;
    }
    RectTransform* rect = knob.get();
    if (!rect) {
        return;
    }
    // A slide still running would go on pulling the knob towards the previous state.
    m_slide.Kill();
    // The knob's anchor and pivot move together, so it stays inside the
    // track at both ends.
    const auto place = [rect](float t) {
        // With no offset, a 40-unit knob on a 100-unit track spans 0 to 40 at t = 0 and 60 to 100
        // at t = 1.
        rect->anchorMin = rect->anchorMax = rect->pivot = {t, 0.5f};
    };
    const float to = m_isOn ? 1.0f : 0.0f;
    if (!animate || slideSeconds <= 0) {
        place(to);
        return;
    }
    // The slide starts from the present pivot, so a flip halfway turns back without a jump.
    m_slide = tween::To(
                  Ref<Object>(rect), [rect] { return rect->pivot.x; }, place, to, slideSeconds)
                  .SetEase(Ease::OutCubic);
}

}  // namespace orchard
