#pragma once

#include "meta/LevelGoals.h"
#include "meta/UIPopup.h"

namespace orchard {

class UIText;

// The message at the start of a level: its number and what it asks for,
// each goal's picture and amount.
// It slides in, stays three seconds and gives way to the tutorial.
class TargetMessagePopup : public UIPopup {
public:
    UIText* levelText = nullptr;
    LevelGoals::Display goals;

    void Show() override;
};

}  // namespace orchard
