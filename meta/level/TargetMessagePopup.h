#pragma once

#include "meta/level/LevelGoals.h"
#include "meta/popups/UIPopup.h"
#include "platform/engine/Object.h"

namespace orchard {

class StageBand;
class UIText;

// The message at the start of a level: its number and what it asks for,
// each goal's picture and amount.
// It slides in, stays three seconds and gives way to the tutorial. The
// goal characters stay out of sight until it has gone.
class TargetMessagePopup : public UIPopup {
public:
    UIText* levelText = nullptr;
    LevelGoals::Display goals;

    void Show() override;
    void OnDestroy() override;

private:
    Ref<StageBand> m_stage;
};

}  // namespace orchard
