#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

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

    // The board searched, handed in by the scene that builds both.
    Board* board = nullptr;
    Vector2Board hint1 = Vector2Board::outSide;
    Vector2Board hint2 = Vector2Board::outSide;
    bool showing = false;

    bool findMoves();
    int calcWeightOfMove(Vector2Board p1, Vector2Board p2);
    // Every swap worth something (calcWeightOfMove above NO_MATCH) of two
    // movable neighbours, in the search's scan order: each cell with the
    // one to its right, then the one above.
    std::vector<std::pair<Vector2Board, Vector2Board>> legalMoves();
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
    static constexpr std::int8_t NO_KIND = INT8_MIN;
    // What a cell's piece and tile allow, one bit each.
    enum Flag : std::uint8_t {
        TILE_MATCHES = 1,  // the tile lets its piece match
        MOVABLE = 2,
        SPECIAL = 4,
        BOMB = 8,  // a colour bomb or colouring candy
        FRUIT = 16,
    };
    // A cell as the search reads it, taken once a search so that trying a
    // swap changes two entries instead of asking tiles and pieces again.
    struct Cell {
        std::int8_t piece = NO_KIND;  // the piece's type when it can match
        std::uint8_t flags = 0;       // of Flag
        bool is(Flag flag) const { return (flags & flag) != 0; }
        bool operator==(const Cell&) const = default;
    };
    // The swaps worth something on the cells last searched. The weights
    // depend on nothing but the cells, so while a fresh reading equals
    // these cells the list still holds.
    struct Search {
        int rows = 0;
        int cols = 0;
        std::vector<Cell> cells;  // empty before the first search
        std::vector<std::pair<Vector2Board, Vector2Board>> moves;
    };
    // Between readCells and the end of a search.
    int index(int r, int c) const { return (r + 1) * m_stride + c + 1; }

    bool hasMoveOrMatch();
    void readCells();
    // calcWeightOfMove and calcMatch on the cells read: the cells, the
    // kinds that can match on them, rows s apart, and the cells' indices.
    // The kinds' own helpers take the cell's entry in them.
    static int weightOfSwap(const Cell* cells, std::int8_t* kinds, std::ptrdiff_t s,
                            std::ptrdiff_t i1, std::ptrdiff_t i2);
    static int matchOfKinds(const std::int8_t* k, std::ptrdiff_t s);
    // Whether the kind on the cell lines up three or makes a square.
    static bool makesMatch(const std::int8_t* k, std::ptrdiff_t s);
    // What matchOfKinds gives for a cell that makesMatch.
    static int weightOfMatch(const std::int8_t* k, std::ptrdiff_t s);
    // Calls visit(p1, p2, weight) for every swap of two movable neighbours,
    // in the search's scan order.
    template <typename Visit>
    void weighSwaps(Visit visit);
    // Takes the cells read as the ones searched, with no moves listed yet.
    void remember();

    // With a border of one cell all round, so scans stop there by
    // themselves: the cells, and what can match on each (the piece's
    // kind where the tile lets it match).
    std::vector<Cell> m_cells;
    std::vector<std::int8_t> m_kinds;
    int m_rows = 0;
    int m_cols = 0;
    int m_stride = 0;
    Search m_searched;
};

}  // namespace orchard
