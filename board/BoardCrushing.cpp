// Crushing, scoring and the end-of-level bonus.
#include <algorithm>
#include <array>
#include <cmath>

#include "board/Board.h"
#include "goals/TargetManager.h"
#include "meta/sound/SoundManager.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Random.h"
#include "platform/engine/TweenManager.h"
#include "specials/EffectManager.h"
#include "specials/LightningBolt.h"
#include "specials/Rocket.h"
#include "specials/SpecialColor.h"

namespace orchard {

// A negative mark is never overwritten here: it stays until crush or resetMatches replaces it, so
// the first direct match to claim a cell sets its delay. Cells off the board are ignored, so
// callers may pass them.
void Board::markMatched(int r, int c, int value) {
    if (isInBoard(r, c) && matches[r][c] >= 0) {
        matches[r][c] = value;
    }
}

// The marks must be zeroed before buildCrushList runs, because it accepts only cells whose mark is
// 0.
void Board::resetMatches() {
    for (int r = 0; r < rows; ++r) {
        std::fill(matches[r].begin(), matches[r].begin() + cols, 0);
    }
    buildCrushList();
}

// Keeps the latest time seen, in milliseconds. The -1 that stands for "nothing crushed" leaves a
// value of 0 or more as it is, so callers need not filter it out.
void Board::setCrushingTime(int t) {
    maxCrushingTime = std::max(maxCrushingTime, t);
}

// Runs one pass over the marks. A negative mark is a direct match whose size is its delay, and a
// mark from MAX_MATCHES up is an indirect hit whose delay is the excess. Pieces go first, then
// tiles, and the refill starts last.
void Board::removeMatched() {
    // The goals read the pieces' positions to time their flights.
    TweenManager::Current().sampleNow();
    // Every crush of the pass moves the score at this same moment: the bar
    // needs to slide only once, to where the last of them leaves it.
    m_holdStarBar = true;
    bool direct = false;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const int v = matches[r][c];
            if (v < 0) {
                // A mark of -120 crushes the cell after 120 ms. The mark is read at the moment the
                // scan arrives, so a cell that an earlier blast has already crushed is not handled
                // twice.
                crush(r, c, -v);
                direct = true;
            } else if (v >= MAX_MATCHES) {
                crush(r, c, v - MAX_MATCHES);
            }
        }
    }
    // Tiles are scheduled only after the whole piece scan, since a blast or a neighbouring match
    // can hit a tile in a row already passed. Each scheduled tile adds a flat 20 points, whatever
    // the combo: three tiles give 60.
    int tilePoints = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const int t = tileAt(r, c) ? tileAt(r, c)->scheduleCrush() : -1;
            setCrushingTime(t);
            if (t >= 0) {
                tilePoints += POINT_PER_COMBO;
            }
        }
    }
    if (tilePoints > 0) {
        updateScore(tilePoints);
    }
    m_holdStarBar = false;
    if (m_starBarDue) {
        slideStarBar();
    }
    rebuildTile();
    TargetManager::Instance->processTargets(moves, 0);
    // Only passes with a direct match play the combo sound, and its index starts at 0 for a combo
    // of 1.
    if (direct) {
        SoundManager::Instance()->playComboSound(comboCounter - 1);
    }
    fillItems2();
}

// Crushes one cell and whatever it sets off, calling itself for neighbours and, through
// crushSpecial, for blasts. The two finished marks end the recursion: a cell is handled once until
// the marks are reset.
void Board::crush(int r, int c, int delay) {
    if (!isInBoard(r, c) || matches[r][c] == DIRECT_CRUSH || matches[r][c] == INDIRECT_CRUSH) {
        return;
    }
    const bool direct = matches[r][c] < 0;
    // A cell of a match (or of a swapped pair) is crushed after its own
    // delay even when a blast earlier in the scan reaches it first.
    if (direct) {
        // The earlier time wins either way: a mark of -200 reached by a blast at 260 goes at 200,
        // and reached at 90 it goes at 90.
        delay = std::min(delay, -matches[r][c]);
    }
    // This mark has to be set before crushSpecial. A stripe's sweep includes its own cell, and two
    // specials can hit each other, so without it the calls would never end.
    matches[r][c] = direct ? DIRECT_CRUSH : INDIRECT_CRUSH;
    Tile* tile = tileAt(r, c);
    Item* item = itemAt(r, c);
    // The flag is true for a hit on the cell itself and false, further down, for one that comes
    // from a match next door.
    if (!item || !item->canMatchNeighbour()) {
        tile->prepareCrush(delay, true);
    }
    int t = -1;
    int points = 0;
    if (tile->canMove() && item) {
        const Item::Type type = item->getType();
        // The special goes off while its piece is still in the grid, because crushSpecial reads
        // the piece's kind and type from there.
        if (item->isSpecial()) {
            crushSpecial(r, c, delay);
        }
        t = item->prepareCrush(delay);
        // At a combo of 3 a matched piece earns 60 points, while one caught by a blast earns 20.
        points = direct ? POINT_PER_COMBO * comboCounter : POINT_PER_COMBO;
        if (type == Item::Type::BEE) {
            tile->makeHoney(t);
        }
    } else if (item && item->becomingSpecial) {
        // The lock or box took the hit and the piece stays as it was: the
        // special it was chosen for is not made.
        item->cancelSpecial();
    }
    // Only direct crushes reach sideways. A neighbour without a mark of its own becomes an
    // indirect crush, so the spread stops after one step.
    if (direct) {
        for (const Vector2Board& n : neighbour) {
            const int nr = r + n.r;
            const int nc = c + n.c;
            if (!isInBoard(nr, nc)) {
                continue;
            }
            tileAt(nr, nc)->prepareCrush(delay, false);
            if (itemAt(nr, nc) && itemAt(nr, nc)->canMatchNeighbour()) {
                crush(nr, nc, delay);
            }
        }
    }
    // A negative time means the piece stays, so its cell is emptied only when a crush time came
    // back.
    if (t >= 0) {
        setItemAt(r, c, nullptr);
        setCrushingTime(t);
    }
    if (points > 0) {
        updateScore(points);
    }
}

// Expects crush to have marked the cell already and not yet emptied it. Delays are in
// milliseconds, while the sounds take seconds. Blasts may run past the edges, because crush
// ignores cells off the board.
void Board::crushSpecial(int r, int c, int delay) {
    Item* item = itemAt(r, c);
    const Item::Special s = item->getSpecial();
    const Item::Type T = item->getType();
    const Vec2 position = transformBoardWorld(r, c);
    EffectManager& effects = *EffectManager::Instance;
    SoundManager& sound = *SoundManager::Instance();
    const float start = delay * 0.001f;
    switch (s) {
        case Item::Special::STRIPED_H:
            for (int x = 0; x < cols; ++x) {
                // The blast travels outwards at 30 ms a cell: a piece in column 4 reaches column 1
                // after 90 ms more.
                crush(r, x, delay + 30 * std::abs(x - c));
            }
            StartRoutine(effects.showStripedHorz(delay, position, T));
            sound.playStriped(start);
            break;
        case Item::Special::STRIPED_V:
            for (int y = 0; y < rows; ++y) {
                crush(y, c, delay + 30 * std::abs(y - r));
            }
            StartRoutine(effects.showStripedVert(delay, position, T));
            sound.playStriped(start);
            break;
        case Item::Special::WRAPPED:
            for (int y = r - 1; y <= r + 1; ++y) {
                for (int x = c - 1; x <= c + 1; ++x) {
                    crush(y, x, delay + 30);
                }
            }
            StartRoutine(effects.showWrappedExplosion(delay, position));
            sound.playExplosion(start);
            break;
        case Item::Special::CROSSWISE:
            // Each row gives one cell on either diagonal. From row 2, column 3, row 4 hits columns
            // 5 and 1, both 60 ms later.
            for (int y = 0; y < rows; ++y) {
                const int d = delay + 30 * std::abs(y - r);
                crush(y, c + (y - r), d);
                crush(y, c - (y - r), d);
            }
            StartRoutine(effects.showCrossWiseExplosion(delay, position, T));
            sound.playStriped(start);
            sound.playStriped(start);
            break;
        case Item::Special::SQUARED: {
            const Vector2Board g = getNeedCrush();
            // With no unmarked cell left there is no rocket, but crush still removes the piece
            // itself.
            if (g == Vector2Board::outSide) {
                break;
            }
            const Vec2 to = transformBoardWorld(g.r, g.c);
            const int flight = static_cast<int>(Rocket::getEstimateTime(position, to) * 1000.0f);
            // Crushing the target now, with a delay, marks it at once, so the next rocket of this
            // pass picks another cell. With a delay of 200 and a flight of 600 the target goes at
            // 700, 100 ms before the flight ends.
            crush(g.r, g.c, delay + flight - 100);
            StartRoutine(effects.showRocket(delay, position, to, T));
            sound.playSquareIdle(start);
            break;
        }
        case Item::Special::COLORED_BOMB: {
            // Its own type is excluded, since turning pieces into the type they already have would
            // change nothing.
            const Item::Type U = getRandomItemType(T);
            if (U == Item::Type::NONE) {
                break;
            }
            const std::vector<Vector2Board> cells = getItemsByType(U);
            for (std::size_t i = 0; i < cells.size(); ++i) {
                const Vector2Board cell = cells[i];
                const Vec2 to = transformBoardWorld(cell.r, cell.c);
                const int stagger = delay + 50 * static_cast<int>(i);
                const int d = stagger + static_cast<int>(
                                            SpecialColor::getEstimateTime(position, to) * 1000.0f);
                Item* target = itemAt(cell.r, cell.c);
                target->change(T, target->getSpecial(), d);
                // These pieces are recoloured and not crushed, so crush never records their time;
                // it has to be counted here.
                setCrushingTime(d);
                StartRoutine(effects.showSpecialColor(stagger, position, to, T));
                sound.playColoringCandyIdle(stagger * 0.001f);
            }
            break;
        }
        case Item::Special::BOMB: {
            // Passing NONE excludes no fruit type from the draw.
            const Item::Type U = getRandomItemType(Item::Type::NONE);
            if (U == Item::Type::NONE) {
                break;
            }
            GameObject* idle =
                ObjectPool::Current().Spawn(EffectManager::VFX_FRUIT_MATCH_5_IDLE, position, 0.0f);
            const std::vector<Vector2Board> cells = getItemsByType(U);
            // Bolts differ in flight time, so the last one started need not be the last to land;
            // the maximum is tracked instead.
            int largest = 0;
            for (std::size_t i = 0; i < cells.size(); ++i) {
                const Vector2Board cell = cells[i];
                const Vec2 to = transformBoardWorld(cell.r, cell.c);
                const int stagger = delay + 50 * static_cast<int>(i);
                const float bolt = LightningBolt::getEstimateTime(position, to);
                const int d =
                    stagger + static_cast<int>(bolt * 1000.0f) + LightningBolt::TIME_WAIT_VFX + 350;
                crush(cell.r, cell.c, d);
                largest = std::max(largest, d);
                StartRoutine(effects.showLightningBolt(stagger, position, to, bolt, d * 0.001f));
                sound.playColorBombIdle(stagger * 0.001f);
            }
            // The idle effect ends 750 ms before the latest crush: with largest at 1600, after
            // 0.85 s.
            effects.DespawnEffect(idle, (largest - 750) * 0.001f);
            break;
        }
        case Item::Special::NORMAL:
            break;
    }
}

// Draws among the distinct types present, so a type with twenty pieces is no likelier than one
// with a single piece. Marks are not considered, so getItemsByType may still find no free cell of
// the chosen type.
Item::Type Board::getRandomItemType(Item::Type otherType) {
    std::vector<Item::Type> found;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const Item* item = itemAt(r, c);
            if (!item || !item->isFruit() || !tileAt(r, c)->canMatch()) {
                continue;
            }
            const Item::Type type = item->getType();
            if (type != otherType && std::find(found.begin(), found.end(), type) == found.end()) {
                found.push_back(type);
            }
        }
    }
    if (found.empty()) {
        return Item::Type::NONE;
    }
    return found[Random::Range(0, static_cast<int>(found.size()))];
}

// A Fisher-Yates shuffle: each step fills position i from the cells not yet placed. It relies on
// the upper bound of Random::Range being exclusive.
void Board::shuffleInPlace(std::vector<Vector2Board>& cells) {
    const int count = static_cast<int>(cells.size());
    for (int i = 0; i < count; ++i) {
        const int j = Random::Range(i, count);
        if (i != j) {
            std::swap(cells[i], cells[j]);
        }
    }
}

// Cells already marked are left out, so a special's targets are not ones the pass has claimed. The
// shuffle keeps the staggered hits from following scan order.
std::vector<Vector2Board> Board::getItemsByType(Item::Type type) {
    std::vector<Vector2Board> cells;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (itemCanMatch(r, c) && itemAt(r, c)->getType() == type && matches[r][c] == 0) {
                cells.push_back({r, c});
            }
        }
    }
    shuffleInPlace(cells);
    return cells;
}

// Asks whether the tile lets its piece move, not whether it can match, and ignores the marks.
std::vector<Vector2Board> Board::movableFruits() const {
    std::vector<Vector2Board> cells;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (tileAt(r, c) && tileAt(r, c)->canMove() && itemAt(r, c) &&
                itemAt(r, c)->isFruit()) {
                cells.push_back({r, c});
            }
        }
    }
    return cells;
}

std::vector<Vector2Board> Board::getBonusItems() {
    std::vector<Vector2Board> cells = movableFruits();
    shuffleInPlace(cells);
    return cells;
}

// Takes a snapshot of which cells a rocket may aim at. getNeedCrush checks the marks again when it
// reads it, so the snapshot need not be updated during the pass.
void Board::buildCrushList() {
    TargetManager* targets = TargetManager::Instance;
    // A goal orders pieces by their type: each type is asked about once.
    enum class Asked : std::uint8_t { NOT_YET, NO, YES };
    // Value initialisation sets every slot to NOT_YET. The index is shifted by one so that a type
    // of -1 fits, which leaves room for values up to 14.
    std::array<Asked, 16> orderedType{};
    const auto ordersPiece = [&](Item* item) {
        Asked& answer =
            orderedType[static_cast<std::size_t>(static_cast<int>(item->getType()) + 1)];
        if (answer == Asked::NOT_YET) {
            answer = targets->isOrdering(item) ? Asked::YES : Asked::NO;
        }
        return answer == Asked::YES;
    };
    const bool tileGoals = targets && targets->ordersTiles();
    const int height = rows;
    const int width = cols;
    // getNeedCrush turns flat indices back into cells with this width, so it must be stored
    // together with the list.
    m_crushCols = width;
    m_crushTargets.resize(static_cast<std::size_t>(height) * static_cast<std::size_t>(width));
    // The pointer moves on in the loop header, so it stays in step with the cell even when the
    // body continues early.
    CrushTarget* target = m_crushTargets.data();
    for (int r = 0; r < height; ++r) {
        Tile* const* rowTiles = tileRow(r);
        Item* const* rowItems = itemRow(r);
        const int* rowMatches = matches[r].data();
        for (int c = 0; c < width; ++c, ++target) {
            Tile* tile = rowTiles[c];
            if (!tile || !tile->canCrush() || rowMatches[c] != 0) {
                *target = CrushTarget::NONE;
                continue;
            }
            // itemCanMatch, on the row read once.
            Item* item = rowItems[c];
            const bool needed =
                targets && ((tileGoals && targets->isOrdering(tile)) ||
                            (tile->canMatch() && item && item->canMatch() && ordersPiece(item)));
            *target = needed ? CrushTarget::NEEDED : CrushTarget::NORMAL;
        }
    }
}

Vector2Board Board::getNeedCrush() {
    // Cells only ever gain a mark until the next buildCrushList, so those
    // marked since have left the choice for good.
    for (const CrushTarget sort : {CrushTarget::NEEDED, CrushTarget::NORMAL}) {
        // Emptied for each kind, so ordinary cells are considered only when no needed one is left.
        m_crushChoice.clear();
        const int size = static_cast<int>(m_crushTargets.size());
        for (int i = 0; i < size; ++i) {
            // With 9 columns, index 21 is row 2, column 3.
            const Vector2Board p{i / m_crushCols, i % m_crushCols};
            if (m_crushTargets[static_cast<std::size_t>(i)] == sort && matches[p.r][p.c] == 0) {
                m_crushChoice.push_back(p);
            }
        }
        if (!m_crushChoice.empty()) {
            return m_crushChoice[static_cast<std::size_t>(
                Random::Range(0, static_cast<int>(m_crushChoice.size())))];
        }
    }
    return Vector2Board::outSide;
}

}  // namespace orchard
