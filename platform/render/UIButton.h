#pragma once

#include <functional>

#include "platform/render/UISelectable.h"

namespace orchard {

// A clickable UI object: a press that starts on the button and is released
// over it calls onClick (see UISelectable for the press and its looks).
class UIButton : public UISelectable {
public:
    std::function<void()> onClick;

protected:
    void OnPointerUp(Vec2 screen, bool over) override;
};

}  // namespace orchard
