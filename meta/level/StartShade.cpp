#include "meta/level/StartShade.h"

#include "board/Board.h"
#include "platform/engine/GameObject.h"
#include "platform/render/RenderTweens.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"

namespace orchard {

void StartShade::Update() {
    if (!board || !veil || m_released) {
        return;
    }
    if (!m_covered) {
        cover();
    }
    if (m_covered && (board->state & Board::TOUCH_LOCK) == 0) {
        m_released = true;
        tween::Fade(*veil, 0.0f, FADE_SECONDS);
    }
}

void StartShade::cover() {
    if (board->rows <= 0 || board->cols <= 0) {
        return;
    }
    // The veil is one world unit square, centred: stretch it over the cells
    // and show it only where the board's mask has cells.
    const Vec2 size{board->cols * Board::ITEM_WIDTH, board->rows * Board::ITEM_HEIGHT};
    transform().localPosition = size * 0.5f;
    transform().localScale = size;
    if (board->spriteMask) {
        board->spriteMask->addMasked(*veil);
    }
    m_covered = true;
}

}  // namespace orchard
