#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

namespace orchard {

class Board;
class UIText;

// The moves number of the header. It shows the board's moves left and,
// when few are left, turns warm red and pulses so the player sees it; during
// the end bonus it counts down one by one as the moves become bonus pieces,
// instead of dropping to zero in one frame.
class MovesCounter : public Component {
public:
    static constexpr int LOW_MOVES = 5;
    // The end bonus changes one piece every 50 ms.
    static constexpr float BONUS_STEP_SECONDS = 0.05f;
    static constexpr float PULSE_SECONDS = 0.8f;
    static constexpr float PULSE_GROWTH = 0.14f;

    Board* board = nullptr;
    UIText* label = nullptr;
    Color normalColor = Color::White();
    Color lowColor{1.0f, 0.42f, 0.3f, 1.0f};

    void Start() override;
    void Update() override;

    int shown() const { return m_shown; }

private:
    void show();

    int m_shown = 0;
    float m_stepTime = 0;
    float m_pulseTime = 0;
};

}  // namespace orchard
