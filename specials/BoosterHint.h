#pragma once

#include "platform/engine/Component.h"
#include "specials/BoosterType.h"

namespace orchard {

class Board;
class SpriteRenderer;
class TextRenderer;

// What the play screen says while an in-play booster is armed: everything
// around the board dims and a line above the board asks for a tap on a
// piece, naming what the booster will do to it.
class BoosterHint : public Component {
public:
    static constexpr float VEIL_ALPHA = 0.55f;
    static constexpr float FADE_SECONDS = 0.15f;

    Board* board = nullptr;
    SpriteRenderer* veil = nullptr;
    TextRenderer* line = nullptr;
    TextRenderer* lineShadow = nullptr;

    // The line for an armed booster; empty for NONE.
    static const char* TextFor(BoosterType type);

    // Shows the hint for `type`, or takes it away for NONE.
    void Show(BoosterType type);
    void Update() override;

    bool shown() const { return m_shown; }

private:
    void placeLine();
    void setAlpha(float alpha);

    bool m_shown = false;
    float m_alpha = 0;
};

}  // namespace orchard
