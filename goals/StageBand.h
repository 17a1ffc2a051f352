#pragma once

#include "platform/engine/Component.h"

namespace orchard {

class Board;
class SpriteMask;
class TargetManager;

// The strip above the board where the goal characters live. Every
// character on the target manager's stage (customers, single-stage goals,
// runners) is drawn only inside it, so one rising from below, knocked out
// or walking off appears from behind the board's top edge or sinks behind
// it, and never crosses the pieces. Flights to the goals are not
// characters and still cross the board.
class StageBand : public Component {
public:
    Board* board = nullptr;
    TargetManager* targets = nullptr;
    SpriteMask* mask = nullptr;

    void Update() override;

    // World height of the band's lower edge: the top of the board's frame.
    float bottom() const;

private:
    void shape(float bottom);
    void frameCharacters();

    float m_bottom = 0;
    bool m_shaped = false;
};

}  // namespace orchard
