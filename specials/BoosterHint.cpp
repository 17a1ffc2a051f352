/*
 * Fades a dimming veil and a line of text in and out around the board as a booster is armed or let
 * go. Show only records the wanted state and prepares the text; Update then moves one shared alpha
 * toward it frame by frame, and setAlpha spreads that alpha over the veil, the line and its
 * shadow.
 */
#include "specials/BoosterHint.h"

#include <algorithm>

#include "board/Board.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"

namespace orchard {

namespace {

// The line's height above the board's top edge, in cells.
constexpr float kLineAboveCells = 0.75f;

}  // namespace

const char* BoosterHint::TextFor(BoosterType type) {
    switch (type) {
        case BoosterType::HAMMER:
            return "Tap a piece to smash it!";
        case BoosterType::HORIZONTAL:
            return "Tap a piece to clear its row!";
        case BoosterType::VERTICAL:
            return "Tap a piece to clear its column!";
        case BoosterType::NONE:
            break;
    }
    return "";
}

void BoosterHint::Show(BoosterType type) {
    m_shown = type != BoosterType::NONE;
    // For NONE the text and the objects stay as they are, so the old line can still be read while
    // Update fades it out.
    if (!m_shown) {
        return;
    }
    line->text = lineShadow->text = TextFor(type);
    placeLine();
    veil->gameObject().SetActive(true);
    line->gameObject().SetActive(true);
}

void BoosterHint::Update() {
    const float target = m_shown ? 1.0f : 0.0f;
    if (m_alpha == target) {
        return;
    }
    // A full fade takes FADE_SECONDS: a frame of 0.03 s moves alpha by 0.2. The clamp lands
    // exactly on the target, which the equality tests here rely on.
    const float step = Time::deltaTime() / FADE_SECONDS;
    setAlpha(m_alpha < target ? std::min(target, m_alpha + step)
                              : std::max(target, m_alpha - step));
    if (m_alpha == 0.0f) {
        veil->gameObject().SetActive(false);
        line->gameObject().SetActive(false);
    }
}

// Centred over the board, between its top edge and the goal characters.
void BoosterHint::placeLine() {
    if (!board) {
        return;
    }
    const Vec2 corner = board->transform().position();
    const float cell = Board::ITEM_HEIGHT * board->boardScale;
    const Vec2 at{corner.x + board->cols * Board::ITEM_WIDTH * board->boardScale / 2,
                  corner.y + (static_cast<float>(board->rows) + kLineAboveCells) * cell};
    line->transform().setPosition(at);
}

void BoosterHint::setAlpha(float alpha) {
    m_alpha = alpha;
    veil->color.a = VEIL_ALPHA * alpha;
    line->color.a = alpha;
    lineShadow->color.a = alpha * 0.6f;
}

}  // namespace orchard
