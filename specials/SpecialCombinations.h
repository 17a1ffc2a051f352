#pragma once

#include "board/GridConstants.h"
#include "board/Item.h"
#include "board/Vector2Board.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vec2.h"

namespace orchard {

class Board;

// What two special pieces swapped together do. The swap calls
// doSpecialCombos once the pieces have changed places; it picks the joint
// effect of the pair and lays it onto the board's match grid: which cells
// are crushed and when, which pieces change colour or kind first. The
// board's crushing pass then does the crushing, the points and the chains.
// Effects and sounds started here are presentation only.
class SpecialCombinations : public Component {
public:
    // Offset of a delayed crush in the match grid.
    static constexpr int MAX_MATCHES = grid::MAX_MATCHES;

    Board* board = nullptr;

    // p1: the cell the drag started in; p2: the neighbour it went to. The
    // pieces are already exchanged, so the dragged piece lies in p2.
    void doSpecialCombos(Vector2Board p1, Vector2Board p2);

    // The joint effects. (r, c) is the centre the effect is laid around;
    // item1 is the centre piece and is not read, item2 the partner.
    void combineSpecialBombBomb(int r, int c);
    void combineColorBomb(int r, int c, Item* item1, Item* item2);
    void combineBombBomb(int r, int c);
    void combineBomb(int r, int c, Item* item1, Item* item2);
    void combineSquareSquare(int r, int c);
    void combineSquare(int r1, int c1, int r2, int c2);
    void combineCrosswiseBig(int r, int c);
    void combineCrosswise(int r, int c);
    void combineWrappedBig(int r1, int c1, int r2, int c2);
    void combineWrappedCross(int r, int c, Item* item);
    void combineCross(int r, int c);

private:
    // A crush of (r, c) `delay` ms into the crushing pass.
    void markCrush(int r, int c, int delay);
    Vec2 worldOf(int r, int c) const;
    // The kind a piece takes from a special partner: a striped partner gives
    // each piece a direction of its own.
    static Item::Special kindFrom(Item::Special partnerKind);
};

}  // namespace orchard
