#pragma once

#include "platform/engine/Component.h"

namespace orchard {

// The component on each tutorial panel: its Next and Skip buttons and the
// mask over the board. A press locks the board's touch so the tap cannot
// reach a piece; the release unlocks it, hides the panel and moves the
// tutorial on (Next) or ends it (Skip), and tells the analytics which.
class TutorialMessage : public Component {
public:
    // The level and step the panel belongs to, recorded when it starts.
    int playingLevel = 0;
    int step = 0;

    void Start() override;

    void NextButtonDown();
    void NextButtonUp();
    void OnButtonSkipDown();
    void OnButtonSkipUp();
    // Pressing the mask locks the board's touch alone; releasing clears every
    // state flag.
    void MaskDown();
    void MaskUp();

private:
    void lockBoard();
    // Unlocks the board and hides this panel.
    void release();
};

}  // namespace orchard
