#pragma once

#include "board/GridConstants.h"
#include "meta/scenes/SceneService.h"
#include "specials/BoosterType.h"

namespace orchard {

class Board;
class BoosterHint;
class BoosterUiManager;

// The in-play boosters of the play scene: the hammer (one cell), the
// horizontal booster (a row) and the vertical booster (a column). A button
// arms one; the board's next touch on a cell hands it to doBooster, which
// marks the cells for the board's crushing pass. No move is spent.
class BoosterManager : public SceneService<BoosterManager> {
public:
    using BoosterType = orchard::BoosterType;

    // Offset of a delayed crush in the board's match grid.
    static constexpr int MAX_MATCHES = grid::MAX_MATCHES;
    // A row or column blast moves on by one cell every this many ms.
    static constexpr int CELL_STEP_MS = 30;

    // The armed booster; NONE when none.
    BoosterType activatedBooster = BoosterType::NONE;
    // The three buttons, handed in by the scene builder.
    BoosterUiManager* m_objBoosterHammer = nullptr;
    BoosterUiManager* m_objBoosterRocket = nullptr;
    BoosterUiManager* m_objBoosterBomb = nullptr;
    // The board whose cells doBooster marks, handed in by the scene builder.
    Board* board = nullptr;
    // What the screen says while a booster is armed, handed in likewise.
    BoosterHint* hint = nullptr;

    // "HAMMER", "HORIZONTAL", "VERTICAL" (the analytics names), "NONE".
    static const char* TypeName(BoosterType type);
    // How many of the kind the player owns, and setting it (never below 0).
    static int OwnedCount(BoosterType type);
    static void SetOwnedCount(BoosterType type, int count);

    void Start() override;

    // Unlocks each button by the player's highest open level.
    void SetupBooster();

    // The buttons' press handlers: arm, disarm, switch, or offer a pack when
    // none is owned. The purchase popup calls them to arm what it sold.
    void OnButtonHammer();
    void OnButtonHorizontalChange();
    void OnButtonVerticalChange();

    // Applies the armed booster at cell (r, c) of the board.
    void doBooster(int r, int c);

    void ShowSingleBoosterPopup();
    void ShowHorizontalBoosterPopup();
    void ShowVerticalBoosterPopup();

private:
    BoosterUiManager* buttonOf(BoosterType type) const;
    void pressButton(BoosterType type);
    void showPurchasePopup(BoosterType type);
    void showHighlights();
    // The cells of the armed booster, with their crush delays, and its
    // effect on the screen.
    void markCells(int r, int c);
    void showHammer(int r, int c);
};

}  // namespace orchard
