/*
 * Covers the screen with one stretched image on a canvas of its own and fades by changing that
 * image's alpha. The alpha is stored nowhere else: alpha() reads it, setAlpha() writes it, and
 * fadeTo hands both to the tween. Touch blocking follows from the same value.
 */
#include "platform/render/UIScreenFader.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Tweens.h"
#include "platform/render/Canvas.h"
#include "platform/render/RectTransform.h"
#include "platform/render/UIImage.h"

namespace orchard {

UIScreenFader* UIScreenFader::Create(Color color, int sortingOrder) {
    GameObject* object = GameObject::Create("Screen Fader");
    object->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    auto* fader = object->AddComponent<UIScreenFader>();
    GameObject* cover = GameObject::Create("Cover", &object->transform());
    cover->AddComponent<RectTransform>()->Stretch();
    auto* image = cover->AddComponent<UIImage>();
    image->color = color;
    fader->m_image = image;
    // Replaces the alpha given in `color`, and turns raycastTarget off so the clear cover lets
    // touches through.
    fader->setAlpha(0);
    return fader;
}

Tween UIScreenFader::FadeIn(float seconds) {
    return fadeTo(1, seconds);
}

Tween UIScreenFader::FadeOut(float seconds) {
    return fadeTo(0, seconds);
}

float UIScreenFader::alpha() const {
    const UIImage* image = m_image.get();
    return image ? image->color.a : 0.0f;
}

void UIScreenFader::setAlpha(float alpha) {
    if (UIImage* image = m_image.get()) {
        image->color.a = std::clamp(alpha, 0.0f, 1.0f);
        image->raycastTarget = image->color.a > 0;
    }
}

Tween UIScreenFader::fadeTo(float to, float seconds) {
    // Killed first, or two fades would write the same alpha in turn.
    m_fade.Kill();
    // With no time to fade over, the alpha jumps at once and the caller gets an empty Tween.
    if (seconds <= 0) {
        setAlpha(to);
        return m_fade = {};
    }
    m_fade = tween::To(
        Ref<Object>(this), [this] { return alpha(); }, [this](float a) { setAlpha(a); }, to,
        seconds);
    return m_fade;
}

}  // namespace orchard
