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
//
// While the level's start message is up the band shows nothing, so the
// characters walking on never stand over the message; once it has gone the
// band uncovers them from the top down.
class StageBand : public Component {
public:
    static constexpr float OPEN_SECONDS = 0.5f;

    Board* board = nullptr;
    TargetManager* targets = nullptr;
    SpriteMask* mask = nullptr;

    void Update() override;

    // World height of the band's lower edge: the top of the board's frame.
    float bottom() const;

    // Hides the whole stage until Open.
    void Close();
    // Uncovers the stage over OPEN_SECONDS.
    void Open();
    bool closed() const { return m_curtain == Curtain::Closed; }

private:
    enum class Curtain { Open, Closed, Opening };

    void shape(float bottom, float shown);
    // How much of the stage shows, 0 to 1.
    float shownFraction() const;
    void frameCharacters();

    float m_bottom = 0;
    float m_shown = -1;
    Curtain m_curtain = Curtain::Open;
    float m_openingSeconds = 0;
};

}  // namespace orchard
