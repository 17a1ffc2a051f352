/*
 * Builds tweens by giving To a getter, a setter, the end value and the duration for a sprite's
 * alpha or a slider's value.
 */
#include "platform/render/RenderTweens.h"

#include "platform/engine/Tweens.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UISlider.h"

namespace orchard::tween {

Tween Fade(SpriteRenderer& renderer, float alpha, float duration) {
    // The closures hold a bare pointer, so they may run only while the object lives; the Ref
    // passed alongside identifies that object.
    SpriteRenderer* target = &renderer;
    return To(
        Ref<Object>(target), [target] { return target->color.a; },
        [target](float a) { target->color.a = a; }, alpha, duration);
}

Tween SliderValue(UISlider& slider, float value, float duration) {
    UISlider* target = &slider;
    return To(
        Ref<Object>(target), [target] { return target->value(); },
        [target](float v) { target->setValue(v); }, value, duration);
}

}  // namespace orchard::tween
