// Match detection: lines, crossings and squares, and the special piece
// each shape creates. The scan orders and tie-breaks decide which special a
// player gets, so they are kept exactly.
#include <algorithm>
#include <cstddef>

#include "board/Board.h"

namespace orchard {

void Board::readMatchKinds(std::vector<std::int8_t>& kinds) const {
    const int height = rows;
    const int width = cols;
    // The grid is padded by one cell on every side, so an 8 by 9 board takes 10 * 11 = 110
    // entries. The scans can then run off a line's end without testing bounds. Resizing keeps
    // values from the previous scan, which is why the border is written again.
    kinds.resize(static_cast<std::size_t>(height + 2) * static_cast<std::size_t>(width + 2));
    std::int8_t* kind = kinds.data();
    // Only the border needs clearing: every cell inside is written below.
    std::fill_n(kind, width + 2, NO_MATCH_KIND);
    std::fill_n(kind + matchKindIndex(height, -1), width + 2, NO_MATCH_KIND);
    for (int r = 0; r < height; ++r) {
        const Item* const* rowItems = itemRow(r);
        const Tile* const* rowTiles = tileRow(r);
        std::int8_t* rowKinds = kind + matchKindIndex(r, 0);
        rowKinds[-1] = NO_MATCH_KIND;
        rowKinds[width] = NO_MATCH_KIND;
        for (int c = 0; c < width; ++c) {
            const Item* item = rowItems[c];
            const Tile* tile = rowTiles[c];
            // itemCanMatch, on the row read once.
            rowKinds[c] = tile && tile->canMatch() && item && item->canMatch()
                              ? static_cast<std::int8_t>(item->getType())
                              : NO_MATCH_KIND;
        }
    }
}

bool Board::isMatchT(int r, int c) const {
    // The cell is the middle of a line of three in at least one direction, as in a T or a plus.
    // Where two lines meet only at their ends, as in an L, this is false.
    return (sameKind(r, c, r - 1, c) && sameKind(r, c, r + 1, c)) ||
           (sameKind(r, c, r, c - 1) && sameKind(r, c, r, c + 1));
}

bool Board::isTouchBoard(int r, int c) const {
    const Vector2Board p{r, c};
    // These are the cells of the latest swipe; they let a special appear where the player moved a
    // piece.
    return p == touchStart || p == touchEnd;
}

void Board::markMatchedVert(int r, int c, Vector2Board pos) {
    // The whole vertical run through the cell is marked, whichever of its cells is given. The run
    // is found from the pieces and not from the marks, so earlier marks in it are overwritten with
    // -1. The cell itself must hold a piece.
    matches[r][c] = -1;
    itemAt(r, c)->makeSpecial(pos);
    for (int y = r - 1; sameKind(r, c, y, c); --y) {
        matches[y][c] = -1;
        itemAt(y, c)->makeSpecial(pos);
    }
    for (int y = r + 1; sameKind(r, c, y, c); ++y) {
        matches[y][c] = -1;
        itemAt(y, c)->makeSpecial(pos);
    }
}

void Board::markMatchedHorz(int r, int c, Vector2Board pos) {
    matches[r][c] = -1;
    itemAt(r, c)->makeSpecial(pos);
    for (int x = c - 1; sameKind(r, c, r, x); --x) {
        matches[r][x] = -1;
        itemAt(r, x)->makeSpecial(pos);
    }
    for (int x = c + 1; sameKind(r, c, r, x); ++x) {
        matches[r][x] = -1;
        itemAt(r, x)->makeSpecial(pos);
    }
}

bool Board::findMatches() {
    // While the scan runs, 0 in matches means free, a positive mark is a line still open to a
    // better shape, and a negative mark is settled. On return no positive marks are left, so
    // callers test for values below zero.
    bool found = false;
    // Whether step 2 or 3 left a positive mark (a line's length, or a plain
    // horizontal three), and whether a vertical line is four or longer:
    // without them the clean-up and step 4 have nothing to do.
    bool positiveMarks = false;
    bool longVertical = false;

    // Step 1.
    resetMatches();
    readMatchKinds(m_matchKinds);
    const std::int8_t* kinds = m_matchKinds.data();
    const std::ptrdiff_t stride = cols + 2;

    // Step 2: vertical lines carry their length.
    for (int c = 0; c < cols; ++c) {
        int r = 0;
        while (r < rows) {
            const std::ptrdiff_t at = matchKindIndex(r, c);
            const std::int8_t kind = kinds[at];
            if (kind == NO_MATCH_KIND) {
                ++r;
                continue;
            }
            int b = r;
            for (std::ptrdiff_t below = at + stride; kinds[below] == kind; below += stride) {
                ++b;
            }
            const int length = b - r + 1;
            if (length >= 3) {
                for (int y = r; y <= b; ++y) {
                    // Every cell carries the full length, so step 3 can read it wherever a row
                    // crosses: a run in rows 2 to 5 writes 4 four times.
                    matches[y][c] = length;
                }
                found = true;
                positiveMarks = true;
                longVertical = longVertical || length >= 4;
            }
            r = b + 1;
        }
    }

    // Step 3: horizontal lines, right to left, and their crossings.
    for (int r = 0; r < rows; ++r) {
        int* rowMatches = matches[r].data();
        const std::int8_t* rowKinds = kinds + matchKindIndex(r, 0);
        int c = cols - 1;
        while (c >= 0) {
            const std::int8_t kind = rowKinds[c];
            if (kind == NO_MATCH_KIND) {
                --c;
                continue;
            }
            int best = c;
            int k = c - 1;
            // The border before column 0 stops the run.
            while (rowKinds[k] == kind) {
                // The comparison is strict, so of two equally long columns the one further right
                // becomes the crossing.
                if (rowMatches[k] > rowMatches[best]) {
                    best = k;
                }
                --k;
            }
            const int L = c - k;
            // V is negative where a crossing in an earlier row has already used the column, so one
            // vertical line does not make a second crossing.
            const int V = rowMatches[best];
            if (L < 3) {
                c = k;
                continue;
            }
            Item::Special special;
            Vector2Board P{r, c};
            // The strongest shape is tested first. A row of 3 crossing a column of 4 reaches 7 and
            // makes a COLORED_BOMB at the crossing; 3 with 3 falls through to the crossing case
            // below.
            if (L >= 6 || (V >= 3 && V + L >= 7)) {
                special = Item::Special::COLORED_BOMB;
                P.c = V >= 3 ? best : c - L / 2;
            } else if (L == 5) {
                special = Item::Special::BOMB;
                P.c = c - 2;
            } else if (V >= 3) {
                special = isMatchT(r, best) ? Item::Special::CROSSWISE : Item::Special::WRAPPED;
                P.c = best;
            } else if (L == 4) {
                special = Item::Special::STRIPED_V;
                // Only the two inner cells of the four can take the special. The right one is used
                // if it was touched, otherwise the left one.
                P.c = isTouchBoard(r, c - 1) ? c - 1 : c - 2;
            } else {
                for (int x = c; x > k; --x) {
                    // A plain three is not settled yet, so a square may still absorb it. The
                    // offset keeps it apart from a vertical length of 3 in the clean-up.
                    rowMatches[x] = MAX_MATCHES + 3;
                }
                found = true;
                positiveMarks = true;
                c = k;
                continue;
            }
            itemAt(P.r, P.c)->SetSpecial(special, transformBoardWorld(P.r, P.c));
            // The marks run from -L to -1, so a row of 4 gets -4, -3, -2, -1 from right to left. A
            // cell with a vertical length instead takes its whole column into the same special.
            int v = -L;
            for (int x = c; x > k; --x, ++v) {
                if (rowMatches[x] == 0) {
                    rowMatches[x] = v;
                    itemAt(r, x)->makeSpecial(P);
                } else if (rowMatches[x] > 0) {
                    markMatchedVert(r, x, P);
                }
            }
            found = true;
            c = k;
        }
    }

    // Step 4: vertical lines of four and more not used by a crossing.
    for (int c = 0; longVertical && c < cols; ++c) {
        int r = 0;
        while (r < rows) {
            int v = matches[r][c];
            // Taking the offset off a plain horizontal three leaves 3, which is too short for this
            // step and is passed over.
            if (v > MAX_MATCHES) {
                v -= MAX_MATCHES;
            }
            Item::Special special;
            int row;
            if (v >= 6) {
                special = Item::Special::COLORED_BOMB;
                row = r + v / 2;
            } else if (v == 5) {
                special = Item::Special::BOMB;
                row = r + 2;
            } else if (v == 4) {
                special = Item::Special::STRIPED_H;
                // A line starting at row 2 puts its special on row 3, or on row 4 if that cell was
                // touched. Crossings have marked their columns in full, so the first cell met here
                // is the line's lowest row.
                row = isTouchBoard(r + 2, c) ? r + 2 : r + 1;
            } else {
                ++r;
                continue;
            }
            const Vector2Board P{row, c};
            itemAt(row, c)->SetSpecial(special, transformBoardWorld(row, c));
            markMatchedVert(r + v - 1, c, P);
            r += v;
        }
    }

    // Step 5: squares, which absorb the plain threes they touch.
    for (int r = 0; r + 1 < rows; ++r) {
        for (int c = 0; c + 1 < cols; ++c) {
            const std::ptrdiff_t at = matchKindIndex(r, c);
            const std::int8_t kind = kinds[at];
            if (kind == NO_MATCH_KIND || kinds[at + 1] != kind || kinds[at + stride] != kind ||
                kinds[at + stride + 1] != kind) {
                continue;
            }
            if (matches[r + 1][c] < 0 || matches[r + 1][c + 1] < 0 || matches[r][c + 1] < 0) {
                continue;
            }
            // The first corner is the default, and the first touched one among the other three
            // replaces it.
            Vector2Board P{r, c};
            for (const Vector2Board q :
                 {Vector2Board{r + 1, c}, Vector2Board{r, c + 1}, Vector2Board{r + 1, c + 1}}) {
                if (isTouchBoard(q.r, q.c)) {
                    P = q;
                    break;
                }
            }
            itemAt(P.r, P.c)->SetSpecial(Item::Special::SQUARED, transformBoardWorld(P.r, P.c));
            // Two opposite corners, each followed along its row and column, cover all four cells
            // and any run that passes through them. That is how a three along a side goes with the
            // square.
            markMatchedHorz(r, c, P);
            markMatchedVert(r, c, P);
            markMatchedHorz(r + 1, c + 1, P);
            markMatchedVert(r + 1, c + 1, P);
            found = true;
        }
    }

    // Clean-up: plain threes become marked lines with no special.
    for (int r = 0; positiveMarks && r < rows; ++r) {
        for (int c = cols - 1; c >= 0; --c) {
            // Marking a line turns all its cells negative, so each plain three is handled once.
            // The position outSide tells makeSpecial that the line has no cell for a special.
            const int v = matches[r][c];
            if (v == 3) {
                markMatchedVert(r, c, Vector2Board::outSide);
            } else if (v >= MAX_MATCHES + 1) {
                markMatchedHorz(r, c, Vector2Board::outSide);
            } else if (v > 0) {
                matches[r][c] = 0;
            }
        }
    }
    return found;
}

}  // namespace orchard
