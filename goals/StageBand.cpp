#include "goals/StageBand.h"

#include <vector>

#include "board/Board.h"
#include "goals/SmallHidden.h"
#include "goals/TargetManager.h"
#include "goals/Targeter.h"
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

}  // namespace

float StageBand::bottom() const {
    if (!board) {
        return 0.0f;
    }
    const float cells = static_cast<float>(board->rows) + kFrameCells;
    return board->transform().position().y + cells * Board::ITEM_HEIGHT * board->boardScale;
}

void StageBand::Update() {
    // The band only shapes what is drawn: a simulation has nothing to mask.
    if (!mask || !Presentation::Shown()) {
        return;
    }
    const float edge = bottom();
    if (!m_shaped || edge != m_bottom) {
        shape(edge);
    }
    frameCharacters();
}

void StageBand::shape(float edge) {
    m_bottom = edge;
    m_shaped = true;
    // The mask lives at the world origin, so its mesh is in world units.
    mask->setMesh({{-kReach, edge}, {kReach, edge}, {kReach, kReach}, {-kReach, kReach}},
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
