#include "goals/StageBand.h"

#include <vector>

#include "board/Board.h"
#include "goals/SmallHidden.h"
#include "goals/TargetManager.h"
#include "goals/Targeter.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Easing.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Presentation.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteMask.h"

namespace orchard {

namespace {

// Far enough to the sides and above to hold any character on any screen.
constexpr float kReach = 100.0f;
// The outline around the cells, in cells.
constexpr float kFrameCells = 0.12f;
// Above the board's top this high stand the characters with their bubbles.
constexpr float kStageHeight = 8.0f;

}  // namespace

float StageBand::bottom() const {
    if (!board) {
        return 0.0f;
    }
    const float cells = static_cast<float>(board->rows) + kFrameCells;
    return board->transform().position().y + cells * Board::ITEM_HEIGHT * board->boardScale;
}

void StageBand::Update() {
    if (m_curtain == Curtain::Opening) {
        m_openingSeconds += Time::deltaTime();
        if (m_openingSeconds >= OPEN_SECONDS) {
            m_curtain = Curtain::Open;
        }
    }
    // The band only shapes what is drawn: a simulation has nothing to mask.
    if (!mask || !Presentation::Shown()) {
        return;
    }
    const float edge = bottom();
    const float shown = shownFraction();
    if (edge != m_bottom || shown != m_shown) {
        shape(edge, shown);
    }
    frameCharacters();
}

void StageBand::Close() {
    m_curtain = Curtain::Closed;
}

void StageBand::Open() {
    if (m_curtain == Curtain::Closed) {
        m_curtain = Curtain::Opening;
        m_openingSeconds = 0;
    }
}

float StageBand::shownFraction() const {
    switch (m_curtain) {
        case Curtain::Closed:
            return 0.0f;
        case Curtain::Opening:
            return Evaluate(Ease::OutQuad, m_openingSeconds / OPEN_SECONDS);
        case Curtain::Open:
            break;
    }
    return 1.0f;
}

void StageBand::shape(float edge, float shown) {
    m_bottom = edge;
    m_shown = shown;
    // Uncovered from the top down: the lower edge sinks to the board's top.
    const float lower = shown >= 1.0f ? edge : edge + (1.0f - shown) * kStageHeight;
    const float upper = shown > 0.0f ? kReach : lower;
    // The mask lives at the world origin, so its mesh is in world units.
    mask->setMesh({{-kReach, lower}, {kReach, lower}, {kReach, upper}, {-kReach, upper}},
                  {0, 1, 2, 0, 2, 3});
}

void StageBand::frameCharacters() {
    if (!targets) {
        return;
    }
    const Transform& stage = targets->transform();
    for (std::size_t i = 0; i < stage.childCount(); ++i) {
        GameObject& child = stage.GetChild(i)->gameObject();
        if (!child.GetComponent<Targeter>() && !child.GetComponent<SmallHidden>()) {
            continue;
        }
        for (Renderer* renderer : child.GetComponentsInChildren<Renderer>()) {
            if (renderer->mask() != mask) {
                mask->addMasked(*renderer);
            }
        }
    }
}

}  // namespace orchard
