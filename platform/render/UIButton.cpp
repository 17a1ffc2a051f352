#include "platform/render/UIButton.h"

namespace orchard {

void UIButton::OnPointerUp(Vec2 /*screen*/, bool over) {
    // A copy: the click may destroy the button or replace its callback.
    const auto callback = onClick;
    if (over && callback) {
        callback();
    }
}

}  // namespace orchard
