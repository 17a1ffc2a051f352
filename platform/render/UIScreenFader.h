#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Tween.h"

namespace orchard {

class UIImage;

// A colour over the whole screen, above every other canvas, faded in to
// hide a change of screen and out to show the new one. While it shows at
// all it takes every touch, so nothing is pressed half-hidden.
class UIScreenFader : public Component {
public:
    // On a canvas of its own at `sortingOrder`, clear at first.
    static UIScreenFader* Create(Color color = Color::Black(), int sortingOrder = 1000);

    // To opaque, and back to clear; each replaces a fade in progress.
    Tween FadeIn(float seconds);
    Tween FadeOut(float seconds);

    float alpha() const;
    void setAlpha(float alpha);

private:
    Tween fadeTo(float alpha, float seconds);

    Ref<UIImage> m_image;
    Tween m_fade;
};

}  // namespace orchard
