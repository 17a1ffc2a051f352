#pragma once

#include "board/Vector2Board.h"
#include "platform/engine/Component.h"

namespace orchard {

class Board;

// Searches the board for the best swap: it decides whether a settled board
// still has a move, keeps the opening fill going until there is one, and
// wiggles the remembered swap when the player has been idle.
class Hint : public Component {
public:
    static constexpr int NO_MATCH = 0;

    Vector2Board hint1 = Vector2Board::outSide;
    Vector2Board hint2 = Vector2Board::outSide;
    bool showing = false;

    bool findMoves();
    int calcWeightOfMove(Vector2Board p1, Vector2Board p2);
    int calcMatch(Vector2Board p) const;
    int calcMatchHorz(Vector2Board p) const;
    int calcMatchVert(Vector2Board p) const;
    bool calcMatchSquare(Vector2Board p) const;
    void showHint();
    void hideHint();
    void shuffle(bool buildingMap);
    // Whether some order of the movable fruits holds a move or a match,
    // tried over at most ARRANGEMENT_TRIES orders. The board is left as it
    // was and the level's random draws are untouched.
    bool canEverMove();

    static constexpr int ARRANGEMENT_TRIES = 200;

private:
    Board& board() const;
    bool hasMoveOrMatch();
};

}  // namespace orchard
