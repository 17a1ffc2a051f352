#pragma once

#include "platform/engine/Component.h"

namespace orchard {

class Board;
class SpriteRenderer;

// A dim veil over the board's cells while the level opens: the board does
// not take swaps until it first unlocks, and the veil says so while the goal
// characters walk on and show their orders. It fades the moment the board
// first unlocks and never comes back.
class StartShade : public Component {
public:
    static constexpr float ALPHA = 0.42f;
    static constexpr float FADE_SECONDS = 0.3f;

    Board* board = nullptr;
    SpriteRenderer* veil = nullptr;

    void Update() override;

    bool released() const { return m_released; }

private:
    void cover();

    bool m_covered = false;
    bool m_released = false;
};

}  // namespace orchard
