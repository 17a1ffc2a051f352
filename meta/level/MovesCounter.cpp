/*
 * Keeps a displayed number that normally equals the board's moves but lags behind it while the
 * board is winning. Update settles the number and show draws it, with colour and scale.
 */
#include "meta/level/MovesCounter.h"

#include <cmath>
#include <numbers>
#include <string>

#include "board/Board.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Presentation.h"
#include "platform/render/UIText.h"

namespace orchard {

void MovesCounter::Start() {
    m_shown = board ? board->getMove() : 0;
    show();
}

void MovesCounter::Update() {
    if (!board) {
        return;
    }
    const int moves = board->getMove();
    const bool bonus = (board->state & Board::WINNING) != 0;
    if (bonus && m_shown > moves) {
        m_stepTime += Time::deltaTime();
        // A long frame takes several steps: 0.12 s counts down two and carries 0.02 s over.
        while (m_stepTime >= BONUS_STEP_SECONDS && m_shown > moves) {
            m_stepTime -= BONUS_STEP_SECONDS;
            --m_shown;
        }
    } else {
        m_shown = moves;
        m_stepTime = 0;
    }
    if (Presentation::Shown()) {
        show();
    }
}

void MovesCounter::show() {
    const bool low =
        m_shown > 0 && m_shown <= LOW_MOVES && board && (board->state & Board::WINNING) == 0;
    // Restarting from zero makes each warning begin at normal size; the swell peaks at 1.14 after
    // 0.4 s.
    m_pulseTime = low ? m_pulseTime + Time::deltaTime() : 0.0f;
    const float swell =
        PULSE_GROWTH * std::abs(std::sin(std::numbers::pi_v<float> * m_pulseTime / PULSE_SECONDS));
    transform().localScale = {1.0f + swell, 1.0f + swell};
    if (label) {
        label->text = std::to_string(m_shown);
        label->color = low ? lowColor : normalColor;
    }
}

}  // namespace orchard
