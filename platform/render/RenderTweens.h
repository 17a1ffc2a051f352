#pragma once

#include "platform/engine/Tween.h"

namespace orchard {

class SpriteRenderer;
class UISlider;

namespace tween {

// The picture's alpha to `alpha`.
Tween Fade(SpriteRenderer& renderer, float alpha, float duration);
// The slider's value to `value`.
Tween SliderValue(UISlider& slider, float value, float duration);

}  // namespace tween

}  // namespace orchard
