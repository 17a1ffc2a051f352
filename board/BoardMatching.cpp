// Match detection: lines, crossings and squares, and the special piece
// each shape creates. The scan orders and tie-breaks decide which special a
// player gets, so they are kept exactly.
#include "board/Board.h"

namespace orchard {

void Board::readMatchKinds(std::vector<std::int8_t>& kinds) const {
    kinds.assign(static_cast<std::size_t>(rows + 2) * static_cast<std::size_t>(cols + 2),
                 NO_MATCH_KIND);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            kinds[matchKindIndex(r, c)] = itemCanMatch(r, c)
                                              ? static_cast<std::int8_t>(items[r][c]->getType())
                                              : NO_MATCH_KIND;
        }
    }
}

bool Board::isMatchT(int r, int c) const {
    return (sameKind(r, c, r - 1, c) && sameKind(r, c, r + 1, c)) ||
           (sameKind(r, c, r, c - 1) && sameKind(r, c, r, c + 1));
}

bool Board::isTouchBoard(int r, int c) const {
    const Vector2Board p{r, c};
    return p == touchStart || p == touchEnd;
}

void Board::markMatchedVert(int r, int c, Vector2Board pos) {
    matches[r][c] = -1;
    items[r][c]->makeSpecial(pos);
    for (int y = r - 1; sameKind(r, c, y, c); --y) {
        matches[y][c] = -1;
        items[y][c]->makeSpecial(pos);
    }
    for (int y = r + 1; sameKind(r, c, y, c); ++y) {
        matches[y][c] = -1;
        items[y][c]->makeSpecial(pos);
    }
}

void Board::markMatchedHorz(int r, int c, Vector2Board pos) {
    matches[r][c] = -1;
    items[r][c]->makeSpecial(pos);
    for (int x = c - 1; sameKind(r, c, r, x); --x) {
        matches[r][x] = -1;
        items[r][x]->makeSpecial(pos);
    }
    for (int x = c + 1; sameKind(r, c, r, x); ++x) {
        matches[r][x] = -1;
        items[r][x]->makeSpecial(pos);
    }
}

bool Board::findMatches() {
    bool found = false;

    // Step 1.
    resetMatches();
    readMatchKinds(m_matchKinds);
    const auto canMatch = [this](int r, int c) {
        return m_matchKinds[matchKindIndex(r, c)] != NO_MATCH_KIND;
    };

    // Step 2: vertical lines carry their length.
    for (int c = 0; c < cols; ++c) {
        int r = 0;
        while (r < rows) {
            if (!canMatch(r, c)) {
                ++r;
                continue;
            }
            int b = r;
            while (sameKind(r, c, b + 1, c)) {
                ++b;
            }
            const int length = b - r + 1;
            if (length >= 3) {
                for (int y = r; y <= b; ++y) {
                    matches[y][c] = length;
                }
                found = true;
            }
            r = b + 1;
        }
    }

    // Step 3: horizontal lines, right to left, and their crossings.
    for (int r = 0; r < rows; ++r) {
        int c = cols - 1;
        while (c >= 0) {
            if (!canMatch(r, c)) {
                --c;
                continue;
            }
            int best = c;
            int k = c - 1;
            while (sameKind(r, c, r, k)) {
                if (matches[r][k] > matches[r][best]) {
                    best = k;
                }
                --k;
            }
            const int L = c - k;
            const int V = matches[r][best];
            if (L < 3) {
                c = k;
                continue;
            }
            Item::Special special;
            Vector2Board P{r, c};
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
                P.c = isTouchBoard(r, c - 1) ? c - 1 : c - 2;
            } else {
                for (int x = c; x > k; --x) {
                    matches[r][x] = MAX_MATCHES + 3;
                }
                found = true;
                c = k;
                continue;
            }
            items[P.r][P.c]->SetSpecial(special, transformBoardWorld(P.r, P.c));
            int v = -L;
            for (int x = c; x > k; --x, ++v) {
                if (matches[r][x] == 0) {
                    matches[r][x] = v;
                    items[r][x]->makeSpecial(P);
                } else if (matches[r][x] > 0) {
                    markMatchedVert(r, x, P);
                }
            }
            found = true;
            c = k;
        }
    }

    // Step 4: vertical lines of four and more not used by a crossing.
    for (int c = 0; c < cols; ++c) {
        int r = 0;
        while (r < rows) {
            int v = matches[r][c];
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
                row = isTouchBoard(r + 2, c) ? r + 2 : r + 1;
            } else {
                ++r;
                continue;
            }
            const Vector2Board P{row, c};
            items[row][c]->SetSpecial(special, transformBoardWorld(row, c));
            markMatchedVert(r + v - 1, c, P);
            r += v;
        }
    }

    // Step 5: squares, which absorb the plain threes they touch.
    for (int r = 0; r + 1 < rows; ++r) {
        for (int c = 0; c + 1 < cols; ++c) {
            if (!canMatch(r, c) || !sameKind(r, c, r, c + 1) || !sameKind(r, c, r + 1, c) ||
                !sameKind(r, c, r + 1, c + 1)) {
                continue;
            }
            if (matches[r + 1][c] < 0 || matches[r + 1][c + 1] < 0 || matches[r][c + 1] < 0) {
                continue;
            }
            Vector2Board P{r, c};
            for (const Vector2Board q :
                 {Vector2Board{r + 1, c}, Vector2Board{r, c + 1}, Vector2Board{r + 1, c + 1}}) {
                if (isTouchBoard(q.r, q.c)) {
                    P = q;
                    break;
                }
            }
            items[P.r][P.c]->SetSpecial(Item::Special::SQUARED, transformBoardWorld(P.r, P.c));
            markMatchedHorz(r, c, P);
            markMatchedVert(r, c, P);
            markMatchedHorz(r + 1, c + 1, P);
            markMatchedVert(r + 1, c + 1, P);
            found = true;
        }
    }

    // Clean-up: plain threes become marked lines with no special.
    for (int r = 0; r < rows; ++r) {
        for (int c = cols - 1; c >= 0; --c) {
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
