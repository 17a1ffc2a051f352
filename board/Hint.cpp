/*
 * Searches the board for swaps that make a match, shows one as a hint, and reorders the pieces
 * when there is none. A search copies the board into flat arrays with readCells(), then
 * weighSwaps() tries the neighbouring pairs on that copy without touching the board. findMoves()
 * stores the list of moves and the best swap, which showHint() and hideHint() use; legalMoves()
 * returns the same list as long as the cells are unchanged. The calc methods weigh a single swap
 * on the live board with the same scale.
 */
#include "board/Hint.h"

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "board/Board.h"
#include "meta/sound/SoundManager.h"
#include "platform/engine/Random.h"
#include "platform/engine/Tweens.h"

namespace orchard {

// Copies the board with a border one cell wide, so neighbour reads need no bounds checks: a 9 by 9
// board takes 11 * 11 = 121 entries with a stride of 11. m_cells describes piece and tile, m_kinds
// only what the cell matches as at present.
void Hint::readCells() {
    const Board& b = *board;
    const int rows = m_rows = b.rows;
    const int cols = m_cols = b.cols;
    m_stride = cols + 2;
    const auto size = static_cast<std::size_t>(rows + 2) * static_cast<std::size_t>(m_stride);
    m_cells.resize(size);
    m_kinds.resize(size);
    Cell* cells = m_cells.data();
    std::int8_t* kinds = m_kinds.data();
    // Only the border needs clearing: every cell inside is written below.
    for (const int at : {0, index(rows, -1)}) {
        std::fill_n(cells + at, m_stride, Cell{});
        std::fill_n(kinds + at, m_stride, NO_KIND);
    }
    for (int r = 0; r < rows; ++r) {
        for (const int at : {index(r, -1), index(r, cols)}) {
            cells[at] = Cell{};
            kinds[at] = NO_KIND;
        }
        const Item* const* items = b.itemRow(r);
        const Tile* const* tiles = b.tileRow(r);
        for (int c = 0, at = index(r, 0); c < cols; ++c, ++at) {
            const Item* item = items[c];
            const Tile* tile = tiles[c];
            const bool tileMatches = tile && tile->canMatch();
            Cell cell;
            cell.flags = tileMatches ? TILE_MATCHES : 0;
            if (item) {
                // The piece's kind is kept even when its tile blocks matching, because a swap may
                // carry it to a tile that allows it.
                cell.piece = item->canMatch() ? static_cast<std::int8_t>(item->getType()) : NO_KIND;
                const Item::Special special = item->getSpecial();
                const auto set = [&cell](bool on, Flag flag) {
                    cell.flags = static_cast<std::uint8_t>(cell.flags | (on ? flag : 0));
                };
                set(tile && tile->canMove() && item->canMove(), MOVABLE);
                set(item->isSpecial(), SPECIAL);
                set(special == Item::Special::COLORED_BOMB || special == Item::Special::BOMB, BOMB);
                set(item->isFruit(), FRUIT);
            }
            cells[at] = cell;
            kinds[at] = tileMatches ? cell.piece : NO_KIND;
        }
    }
}

inline int Hint::weightOfSwap(const Cell* cells, std::int8_t* kinds, std::ptrdiff_t s,
                              std::ptrdiff_t i1, std::ptrdiff_t i2) {
    const Cell& a = cells[i1];
    const Cell& b = cells[i2];
    // Combinations count without any match, so they return before the kinds are changed.
    if ((a.is(SPECIAL) && b.is(SPECIAL)) || (a.is(BOMB) && b.is(FRUIT)) ||
        (b.is(BOMB) && a.is(FRUIT))) {
        return 500;
    }
    // The pieces change places; the tiles stay.
    kinds[i1] = a.is(TILE_MATCHES) ? b.piece : NO_KIND;
    kinds[i2] = b.is(TILE_MATCHES) ? a.piece : NO_KIND;
    const int w = matchOfKinds(kinds + i1, s) + matchOfKinds(kinds + i2, s);
    // Puts the kinds back from the untouched cells; the swaps weighed next rely on the array
    // showing the real board.
    kinds[i1] = a.is(TILE_MATCHES) ? a.piece : NO_KIND;
    kinds[i2] = b.is(TILE_MATCHES) ? b.piece : NO_KIND;
    return w;
}

inline int Hint::matchOfKinds(const std::int8_t* k, std::ptrdiff_t s) {
    // makesMatch() is a cheap filter that leaves the result unchanged, but it also keeps NO_KIND
    // away from weightOfMatch().
    return makesMatch(k, s) ? weightOfMatch(k, s) : 0;
}

inline bool Hint::makesMatch(const std::int8_t* k, std::ptrdiff_t s) {
    const std::int8_t kind = *k;
    if (kind == NO_KIND) {
        return false;
    }
    const auto same = [&](std::ptrdiff_t offset) { return k[offset] == kind; };
    const bool up = same(-s);
    const bool down = same(s);
    const bool left = same(-1);
    const bool right = same(1);
    // Most cells have none of their kind beside them. A neighbour of the
    // kind is on the board, so the cell beyond it is at worst the border.
    if (!(up || down || left || right)) {
        return false;
    }
    // True for a line of three through the cell, at its middle or end, or for a two by two square.
    // Here up is row r - 1 and down is row r + 1.
    return (up && (down || same(-2 * s))) || (down && same(2 * s)) ||
           (left && (right || same(-2))) || (right && same(2)) ||
           (up && ((left && same(-s - 1)) || (right && same(-s + 1)))) ||
           (down && ((left && same(s - 1)) || (right && same(s + 1))));
}

// Weighs the match through one cell: 300 for a line of five or more, 100 for a line of four, two
// crossing lines of three or a square, and 3 for a plain line of three. The kind must not be
// NO_KIND: the walks have no bounds check and stop at the border because its kind differs.
int Hint::weightOfMatch(const std::int8_t* k, std::ptrdiff_t s) {
    const std::int8_t kind = *k;
    int a = 1;
    for (const std::int8_t* i = k + s; *i == kind; i += s) {
        ++a;
    }
    for (const std::int8_t* i = k - s; *i == kind; i -= s) {
        ++a;
    }
    int b = 1;
    for (const std::int8_t* i = k + 1; *i == kind; ++i) {
        ++b;
    }
    for (const std::int8_t* i = k - 1; *i == kind; --i) {
        ++b;
    }
    if (a > 4 || b > 4) {
        return 300;
    }
    const auto same = [&](int dr, int dc) { return k[dr * s + dc] == kind; };
    const auto square = [&] {
        return (same(1, 0) && same(1, 1) && same(0, 1)) ||
               (same(0, 1) && same(-1, 1) && same(-1, 0)) ||
               (same(-1, 0) && same(-1, -1) && same(0, -1)) ||
               (same(0, -1) && same(1, -1) && same(1, 0));
    };
    if (a > 3 || b > 3 || (a > 2 && b > 2) || square()) {
        return 100;
    }
    if (a > 2 || b > 2) {
        return std::max(a, b);
    }
    return 0;
}

// Clears the moves as well, so the caller must run weighSwaps() and fill them again at once;
// otherwise legalMoves() would take the empty list as the answer for this board.
void Hint::remember() {
    m_searched.rows = m_rows;
    m_searched.cols = m_cols;
    m_searched.cells = m_cells;
    m_searched.moves.clear();
}

// Pairs each movable cell with the next column and the next row only, so no pair is visited twice.
template <typename Visit>
void Hint::weighSwaps(Visit visit) {
    const Cell* cells = m_cells.data();
    std::int8_t* kinds = m_kinds.data();
    const std::ptrdiff_t s = m_stride;
    const int rows = m_rows;
    const int cols = m_cols;
    for (int r = 0; r < rows; ++r) {
        std::ptrdiff_t at = index(r, 0);
        for (int c = 0; c < cols; ++c, ++at) {
            if (!cells[at].is(MOVABLE)) {
                continue;
            }
            // The border is never movable, so neither test leaves the board.
            if (cells[at + 1].is(MOVABLE)) {
                visit(Vector2Board{r, c}, Vector2Board{r, c + 1},
                      weightOfSwap(cells, kinds, s, at, at + 1));
            }
            if (cells[at + s].is(MOVABLE)) {
                visit(Vector2Board{r, c}, Vector2Board{r + 1, c},
                      weightOfSwap(cells, kinds, s, at, at + s));
            }
        }
    }
}

bool Hint::findMoves() {
    // Must come before the search, which overwrites hint1 and hint2, the cells hideHint() uses to
    // find the hinted pieces.
    hideHint();
    readCells();
    remember();
    int best = 0;
    // The tie counter lives for the whole search and is never reset, so the
    // remembered swap among equals varies from search to search.
    int ties = 1;
    weighSwaps([&](Vector2Board p1, Vector2Board p2, int w) {
        if (w > NO_MATCH) {
            m_searched.moves.emplace_back(p1, p2);
        }
        bool take = w > best;
        // The first tie replaces the remembered swap with a chance of 1 in 2, the next with 1 in
        // 3. Until something better turns up, swaps of weight 0 tie too, so hint1 and hint2 may
        // change even if the search fails; the return value tells whether they are a move.
        if (w == best) {
            take = Random::Range(0, ties + 1) == 0;
            ++ties;
        }
        if (take) {
            hint1 = p1;
            hint2 = p2;
            best = w;
        }
    });
    return best > NO_MATCH;
}

std::vector<std::pair<Vector2Board, Vector2Board>> Hint::legalMoves() {
    readCells();
    // The whole cell array is compared, so any change in pieces or flags forces a new search.
    // Unlike findMoves(), this leaves the hint alone and draws no random numbers.
    if (m_searched.rows != m_rows || m_searched.cols != m_cols || m_searched.cells != m_cells) {
        remember();
        weighSwaps([&](Vector2Board p1, Vector2Board p2, int w) {
            if (w > NO_MATCH) {
                m_searched.moves.emplace_back(p1, p2);
            }
        });
    }
    return m_searched.moves;
}

// Swaps the pieces on the live board, weighs both ends and swaps back, so nothing may return
// between the two swaps. A line of three at one end and nothing at the other gives 3 + 0 = 3.
int Hint::calcWeightOfMove(Vector2Board p1, Vector2Board p2) {
    if (board->isCombination(p1, p2)) {
        return 500;
    }
    Board& b = *board;
    b.swapItem(p1, p2);
    const int w = calcMatch(p1) + calcMatch(p2);
    b.swapItem(p1, p2);
    return w;
}

// The live-board counterpart of weightOfMatch(); the thresholds and weights of the two must be
// changed together.
int Hint::calcMatch(Vector2Board p) const {
    if (!board->itemCanMatch(p.r, p.c)) {
        return 0;
    }
    const int a = calcMatchHorz(p);
    const int b = calcMatchVert(p);
    if (a > 4 || b > 4) {
        return 300;
    }
    if (a > 3 || b > 3 || (a > 2 && b > 2) || calcMatchSquare(p)) {
        return 100;
    }
    if (a > 2 || b > 2) {
        return std::max(a, b);
    }
    return 0;
}

// Counts along the row index, with the column fixed; calcMatchVert() does the reverse. Both loops
// rely on itemCanMatch() refusing cells off the board to end at the edge.
int Hint::calcMatchHorz(Vector2Board p) const {
    const Board& b = *board;
    int length = 1;
    for (int r = p.r + 1; b.itemCanMatch(p.r, p.c, r, p.c); ++r) {
        ++length;
    }
    for (int r = p.r - 1; b.itemCanMatch(p.r, p.c, r, p.c); --r) {
        ++length;
    }
    return length;
}

int Hint::calcMatchVert(Vector2Board p) const {
    const Board& b = *board;
    int length = 1;
    for (int c = p.c + 1; b.itemCanMatch(p.r, p.c, p.r, c); ++c) {
        ++length;
    }
    for (int c = p.c - 1; b.itemCanMatch(p.r, p.c, p.r, c); --c) {
        ++length;
    }
    return length;
}

bool Hint::calcMatchSquare(Vector2Board p) const {
    const Board& b = *board;
    const auto same = [&](int dr, int dc) { return b.itemCanMatch(p.r, p.c, p.r + dr, p.c + dc); };
    return (same(1, 0) && same(1, 1) && same(0, 1)) || (same(0, 1) && same(-1, 1) && same(-1, 0)) ||
           (same(-1, 0) && same(-1, -1) && same(0, -1)) ||
           (same(0, -1) && same(1, -1) && same(1, 0));
}

void Hint::showHint() {
    Board& b = *board;
    if (showing || !b.isInBoard(hint1.r, hint1.c) || !b.isInBoard(hint2.r, hint2.c)) {
        return;
    }
    Item* first = b.itemAt(hint1.r, hint1.c);
    Item* second = b.itemAt(hint2.r, hint2.c);
    if (!first || !second) {
        return;
    }
    showing = true;
    SoundManager::Instance()->playHint();
    // Each piece is given the other's cell as its target, so the pair hints at the swap.
    first->showHint(b.transformBoardPoint(hint2.r, hint2.c));
    second->showHint(b.transformBoardPoint(hint1.r, hint1.c));
}

void Hint::hideHint() {
    Board& b = *board;
    if (!showing || !b.isInBoard(hint1.r, hint1.c) || !b.isInBoard(hint2.r, hint2.c)) {
        return;
    }
    showing = false;
    // The pieces are looked up by cell, so hint1 and hint2 must still name the swap that was
    // shown.
    for (const Vector2Board p : {hint1, hint2}) {
        if (Item* item = b.itemAt(p.r, p.c)) {
            item->hideHint();
        }
    }
}

void Hint::shuffle(bool /*buildingMap*/) {
    Board& b = *board;
    std::vector<Vector2Board> cells = b.getBonusItems();
    const int size = static_cast<int>(cells.size());
    // Swapping the list entries along with the pieces keeps entry i on the same piece, which is
    // settled after step i. As j is greater than i, no piece ends where it began: with cells 1, 2,
    // 3 and j = 2 both times, the pieces go to 3, 1, 2. Fewer than two cells leave the board as it
    // is.
    for (int i = 0; i + 1 < size; ++i) {
        const int j = Random::Range(i + 1, size);
        b.swapItem(cells[i], cells[j]);
        for (const Vector2Board p : {cells[i], cells[j]}) {
            tween::LocalMove(b.itemAt(p.r, p.c)->transform(), b.transformBoardPoint(p.r, p.c), 1.0f)
                .SetEase(Ease::InOutExpo);
        }
        std::swap(cells[i], cells[j]);
    }
}

// A match already lying on the board counts as well as a swap that makes one. m_searched is left
// alone, so trial arrangements do not replace the remembered moves.
bool Hint::hasMoveOrMatch() {
    readCells();
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0, at = index(r, 0); c < m_cols; ++c, ++at) {
            if (matchOfKinds(m_kinds.data() + at, m_stride) > NO_MATCH) {
                return true;
            }
        }
    }
    bool found = false;
    weighSwaps([&](Vector2Board, Vector2Board, int w) { found = found || w > NO_MATCH; });
    return found;
}

// Tests the present order first, then up to ARRANGEMENT_TRIES - 1 shuffled ones, on the live
// board. It runs without yielding and restores the pieces before returning.
bool Hint::canEverMove() {
    Board& b = *board;
    const std::vector<Vector2Board> cells = b.movableFruits();
    // Its own generator with a fixed seed: the answer is the same on every
    // play and the level's spawns stay as they would have been.
    std::mt19937 order(0x5EEDu);
    std::vector<std::pair<Vector2Board, Vector2Board>> swaps;
    bool found = false;
    for (int attempt = 0; attempt < ARRANGEMENT_TRIES && !found; ++attempt) {
        found = hasMoveOrMatch();
        // One piece or none has no other order, and with an empty list size() - 1 below would wrap
        // around.
        if (cells.size() < 2) {
            break;
        }
        for (std::size_t i = cells.size() - 1; i > 0 && !found; --i) {
            // The raw generator output with a modulo gives the same order on every platform, which
            // the standard distributions do not promise.
            const std::size_t j = order() % (i + 1);
            b.swapItem(cells[i], cells[j]);
            swaps.push_back({cells[i], cells[j]});
        }
    }
    // Undone from last to first because the swaps overlap: after (a, b) and then (b, c), undoing
    // (a, b) first would leave the pieces in the wrong cells.
    for (auto it = swaps.rbegin(); it != swaps.rend(); ++it) {
        b.swapItem(it->first, it->second);
    }
    return found;
}

}  // namespace orchard
