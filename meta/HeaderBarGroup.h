#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace orchard {

class UIText;

// The header bar over the menu scenes: the lives with their countdown (its
// LifeManager) and the coins.
class HeaderBarGroup : public Component {
public:
    Ref<UIText> coinText;

    void Start() override;
    void Update() override;

    void UpdateCoinAmount();
};

}  // namespace orchard
