/*
 * Turns a swap of two special pieces into one joint blast made of timed crush marks and delayed
 * piece changes. doSpecialCombos clears the match grid, marks the pair, ranks the two pieces,
 * hands over to one combine method and then strips the pair of their kinds. The combine methods
 * work out times in milliseconds from flight estimates and distances in cells, and derive the
 * delays of effects and sounds from the same numbers, so picture and crush stay in step. None of
 * them waits for an effect: the board is fully marked by the time doSpecialCombos returns.
 */
#include "specials/SpecialCombinations.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "board/Board.h"
#include "meta/sound/SoundManager.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Random.h"
#include "specials/EffectManager.h"
#include "specials/LightningBolt.h"
#include "specials/Rocket.h"
#include "specials/SpecialColor.h"

namespace orchard {

namespace {

using Special = Item::Special;

// Pieces struck one after another, this many ms apart.
constexpr int kStagger = 50;
// Line blasts move on by one cell every 30 ms.
constexpr int kCellStep = 30;
// Each of the square pair's rockets leaves this many ms after the previous.
constexpr int kRocketStagger = 150;
// How long after its bolt's wait a colour bomb's target is crushed: when
// two colour bombs meet, and when one meets any other partner.
constexpr int kBombBombWait = 350;
constexpr int kBombPartnerWait = 250;

// Drops the fraction, so 0.4567 s becomes 456 ms. Flight estimates pass through here before they
// are added to the integer delays.
int milliseconds(float seconds) {
    return static_cast<int>(seconds * 1000.0f);
}

}  // namespace

// A delay of 0 is passed on as MAX_MATCHES itself, which keeps delayed crushes apart from lower
// values such as the -1 given to the swapped pair. The diagonal and block patterns hand in cells
// beyond the edges, such as column -1 for a centre in column 0, and nothing is clipped here, so
// they rely on markMatched to cope with those.
void SpecialCombinations::markCrush(int r, int c, int delay) {
    board->markMatched(r, c, delay + MAX_MATCHES);
}

Vec2 SpecialCombinations::worldOf(int r, int c) const {
    return board->transformBoardWorld(r, c);
}

// Draws afresh on every call for a striped partner, so it has to be called once per piece; one
// call shared by a whole set would give them all the same direction. Other kinds pass through
// unchanged.
Item::Special SpecialCombinations::kindFrom(Item::Special partnerKind) {
    if (partnerKind == Special::STRIPED_H || partnerKind == Special::STRIPED_V) {
        return Random::Range(0, 2) == 0 ? Special::STRIPED_V : Special::STRIPED_H;
    }
    return partnerKind;
}

void SpecialCombinations::doSpecialCombos(Vector2Board p1, Vector2Board p2) {
    Item* first = board->itemAt(p1.r, p1.c);
    Item* second = board->itemAt(p2.r, p2.c);
    // The grid is cleared before anything is marked, and the pair is marked before the dispatch,
    // so the searches for rocket targets run with both cells already entered.
    board->resetMatches();
    board->markMatched(p1.r, p1.c, -1);
    board->markMatched(p2.r, p2.c, -1);

    // The stronger kind leads; on a tie the piece the drag started from.
    const bool secondLeads = second->getSpecial() > first->getSpecial();
    Item* higher = secondLeads ? second : first;
    Item* partner = secondLeads ? first : second;
    const Vector2Board at = secondLeads ? p2 : p1;
    const Vector2Board partnerAt = secondLeads ? p1 : p2;
    // Both kinds are read before any combine method runs, because those methods may change pieces
    // on the board.
    const Special hi = higher->getSpecial();
    const Special lo = partner->getSpecial();

    // The order of the tests matters. With the kinds ranked, a test on lo alone stands for a pair:
    // once COLORED_BOMB is dealt with, lo == BOMB means two bombs, and the next branch can then
    // test hi alone. A new kind needs a place in this chain that matches its rank in the enum.
    // Calls given p2 centre the effect on the cell the drag ended in, whichever piece leads; calls
    // given `at` follow the leader.
    if (hi == Special::COLORED_BOMB && lo == Special::COLORED_BOMB) {
        combineSpecialBombBomb(at.r, at.c);
    } else if (hi == Special::COLORED_BOMB) {
        combineColorBomb(at.r, at.c, higher, partner);
    } else if (lo == Special::BOMB) {
        combineBombBomb(at.r, at.c);
    } else if (hi == Special::BOMB) {
        combineBomb(at.r, at.c, higher, partner);
    } else if (lo == Special::SQUARED) {
        combineSquareSquare(p2.r, p2.c);
    } else if (hi == Special::SQUARED) {
        combineSquare(at.r, at.c, partnerAt.r, partnerAt.c);
    } else if (lo == Special::CROSSWISE || (hi == Special::CROSSWISE && lo == Special::WRAPPED)) {
        combineCrosswiseBig(p2.r, p2.c);
    } else if (hi == Special::CROSSWISE) {
        combineCrosswise(p2.r, p2.c);
    } else if (lo == Special::WRAPPED) {
        combineWrappedBig(at.r, at.c, partnerAt.r, partnerAt.c);
    } else if (hi == Special::WRAPPED) {
        combineWrappedCross(p2.r, p2.c, partner);
    } else {
        combineCross(p2.r, p2.c);
    }

    // The pair's own blasts are replaced by the joint one.
    first->change(first->getType(), Special::NORMAL, 0);
    // This has to come after the combine call: combineSquare reads the partner's kind from the
    // board and combineBomb reads it for each target. Cleared earlier, a striped partner would
    // give no line at the rocket's landing.
    second->change(second->getType(), Special::NORMAL, 0);
}

// Recolours the matchable fruit to the centre piece's type, from the highest row index down. No
// crush is marked here; the board is given arrival times instead.
void SpecialCombinations::combineSpecialBombBomb(int r, int c) {
    EffectManager& effects = *EffectManager::Instance;
    SoundManager& sound = *SoundManager::Instance();
    const Item::Type colour = board->GetItemType(r, c);
    const Vec2 from = worldOf(r, c);
    int stagger = 0;
    for (int i = board->rows - 1; i >= 0; --i) {
        for (int j = 0; j < board->cols; ++j) {
            const Tile* tile = board->tileAt(i, j);
            Item* item = board->itemAt(i, j);
            if ((i == r && j == c) || !tile || !tile->canMatch() || !item || !item->isFruit()) {
                continue;
            }
            const Vec2 to = worldOf(i, j);
            // The stream's own start plus its flight: the third piece starts at 100 ms, and with a
            // flight of 0.5 s it changes colour at 600 ms.
            const int arrival = stagger + milliseconds(SpecialColor::getEstimateTime(from, to));
            item->change(colour, item->getSpecial(), arrival);
            StartRoutine(effects.showSpecialColor(stagger, from, to, colour));
            sound.playColoringCandyIdle(stagger * 0.001f);
            board->setCrushingTime(arrival);
            // Advanced for accepted cells only, so skipped cells leave no pause between the
            // streams.
            stagger += kStagger;
        }
    }
}

void SpecialCombinations::combineColorBomb(int r, int c, Item* /*item1*/, Item* item2) {
    EffectManager& effects = *EffectManager::Instance;
    SoundManager& sound = *SoundManager::Instance();
    const Item::Type colour = board->GetItemType(r, c);
    const Vec2 from = worldOf(r, c);
    // The list is taken before the loop, so recolouring pieces along the way does not alter which
    // ones are visited.
    const std::vector<Vector2Board> cells = board->getItemsByType(item2->getType());
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const Vector2Board cell = cells[k];
        const int stagger = kStagger * static_cast<int>(k);
        const Vec2 to = worldOf(cell.r, cell.c);
        const int arrival = stagger + milliseconds(SpecialColor::getEstimateTime(from, to));
        Item* item = board->itemAt(cell.r, cell.c);
        // A special partner hands its kind to plain pieces, while pieces that are already special
        // keep their own. With a plain partner just the colour changes.
        const Special kind = item2->isSpecial() && !item->isSpecial()
                                 ? kindFrom(item2->getSpecial())
                                 : item->getSpecial();
        item->change(colour, kind, arrival);
        StartRoutine(effects.showSpecialColor(stagger, from, to, colour));
        sound.playColoringCandyIdle(stagger * 0.001f);
        board->setCrushingTime(arrival);
    }
}

void SpecialCombinations::combineBombBomb(int r, int c) {
    EffectManager& effects = *EffectManager::Instance;
    SoundManager& sound = *SoundManager::Instance();
    const Vec2 from = worldOf(r, c);
    GameObject* idle =
        ObjectPool::Current().Spawn(EffectManager::VFX_FRUIT_MATCH_5_IDLE, from, 0.0f);
    int stagger = 0;
    int largest = 0;
    for (int j = 0; j < board->cols; ++j) {
        for (int i = board->rows - 1; i >= 0; --i) {
            const Tile* tile = board->tileAt(i, j);
            const Item* item = board->itemAt(i, j);
            if ((i == r && j == c) || !tile || !tile->canMatch() || !item || !item->isFruit()) {
                continue;
            }
            const Vec2 to = worldOf(i, j);
            const float bolt = LightningBolt::getEstimateTime(from, to);
            // The sum follows the bolt: start, growth, lit time, then a last pause. For the third
            // piece and a bolt of 0.5 s that is 100 + 500 + 750 + 350 = 1700 ms. The glow is given
            // the same figure plus MAX_MATCHES, the value that goes into the grid.
            const int delay =
                LightningBolt::TIME_WAIT_VFX + milliseconds(bolt) + stagger + kBombBombWait;
            markCrush(i, j, delay);
            StartRoutine(
                effects.showLightningBolt(stagger, from, to, bolt, (delay + MAX_MATCHES) * 0.001f));
            sound.playColorBombIdle(stagger * 0.001f);
            // The last bolt need not finish last: one starting at 100 ms with 500 ms of growth
            // outlasts one starting at 150 ms with 250 ms, hence the running maximum.
            largest = std::max(largest, delay + MAX_MATCHES);
            stagger += kStagger;
        }
    }
    // If no cell qualified, largest is still 0 and the delay comes out as -0.75 s, which
    // DespawnEffect treats as at once.
    effects.DespawnEffect(idle, (largest - LightningBolt::TIME_WAIT_VFX) * 0.001f);
}

void SpecialCombinations::combineBomb(int r, int c, Item* /*item1*/, Item* item2) {
    EffectManager& effects = *EffectManager::Instance;
    SoundManager& sound = *SoundManager::Instance();
    const Vec2 from = worldOf(r, c);
    const std::vector<Vector2Board> cells = board->getItemsByType(item2->getType());
    GameObject* idle =
        ObjectPool::Current().Spawn(EffectManager::VFX_FRUIT_MATCH_5_IDLE, from, 0.0f);
    int largest = 0;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const Vector2Board cell = cells[k];
        const int stagger = kStagger * static_cast<int>(k);
        const Vec2 to = worldOf(cell.r, cell.c);
        const float bolt = LightningBolt::getEstimateTime(from, to);
        Item* item = board->itemAt(cell.r, cell.c);
        // Plain pieces take the partner's kind as the bolt reaches them, 1000 ms before the delay
        // marked below (750 lit plus 250 pause), so the new kind shows before the crush. Their
        // type is kept.
        if (item2->isSpecial() && !item->isSpecial()) {
            item->change(item->getType(), kindFrom(item2->getSpecial()),
                         milliseconds(bolt) + stagger);
        }
        const int delay =
            LightningBolt::TIME_WAIT_VFX + milliseconds(bolt) + stagger + kBombPartnerWait;
        markCrush(cell.r, cell.c, delay);
        StartRoutine(
            effects.showLightningBolt(stagger, from, to, bolt, (delay + MAX_MATCHES) * 0.001f));
        sound.playColorBombIdle(stagger * 0.001f);
        largest = std::max(largest, delay + MAX_MATCHES);
    }
    effects.DespawnEffect(idle, (largest - LightningBolt::TIME_WAIT_VFX) * 0.001f);
}

void SpecialCombinations::combineSquareSquare(int r, int c) {
    EffectManager& effects = *EffectManager::Instance;
    SoundManager& sound = *SoundManager::Instance();
    const Item::Type colour = board->GetItemType(r, c);
    const Vec2 from = worldOf(r, c);
    for (int k = 0; k < 3; ++k) {
        // Each rocket's mark takes its target out of the next search.
        const Vector2Board target = board->getNeedCrush();
        // A search without a result skips that rocket only. Launch times come from k, so the
        // others keep their 0, 150 or 300 ms slots.
        if (target == Vector2Board::outSide) {
            continue;
        }
        const Vec2 to = worldOf(target.r, target.c);
        const int launch = kRocketStagger * k;
        StartRoutine(effects.showRocket(launch, from, to, colour));
        markCrush(target.r, target.c, milliseconds(Rocket::getEstimateTime(from, to)) + launch);
        sound.playSquareIdle(launch * 0.001f);
    }
}

void SpecialCombinations::combineSquare(int r1, int c1, int r2, int c2) {
    const Vector2Board target = board->getNeedCrush();
    // Without a target there is no landing place, so the partner's blast is dropped as well.
    if (target == Vector2Board::outSide) {
        return;
    }
    EffectManager& effects = *EffectManager::Instance;
    SoundManager& sound = *SoundManager::Instance();
    const Vec2 from = worldOf(r1, c1);
    const Vec2 to = worldOf(target.r, target.c);
    StartRoutine(effects.showRocket(0, from, to, board->GetItemType(r1, c1)));
    sound.playSquareIdle(0);

    // The partner's blast goes off where the rocket lands.
    const Item* partner = board->itemAt(r2, c2);
    const Item::Type colour = partner->getType();
    const int h = milliseconds(Rocket::getEstimateTime(from, to));
    // The marks count from h, but the grid holds them with MAX_MATCHES added, so the effect is
    // delayed by that much too.
    const int effectDelay = h + MAX_MATCHES;
    const float soundAt = h * 0.001f;
    const int tr = target.r;
    const int tc = target.c;
    switch (partner->getSpecial()) {
        case Special::STRIPED_H:
            for (int j = 0; j < board->cols; ++j) {
                // The blast spreads from the landing column: two cells away is crushed at h + 60.
                markCrush(tr, j, h + kCellStep * std::abs(j - tc));
            }
            StartRoutine(effects.showStripedHorz(effectDelay, to, colour));
            sound.playStriped(soundAt);
            break;
        case Special::STRIPED_V:
            for (int i = 0; i < board->rows; ++i) {
                markCrush(i, tc, h + kCellStep * std::abs(i - tr));
            }
            StartRoutine(effects.showStripedVert(effectDelay, to, colour));
            sound.playStriped(soundAt);
            break;
        case Special::WRAPPED:
            for (int i = tr - 1; i <= tr + 1; ++i) {
                for (int j = tc - 1; j <= tc + 1; ++j) {
                    markCrush(i, j, h + kCellStep);
                }
            }
            StartRoutine(effects.showWrappedExplosion(effectDelay, to));
            sound.playExplosion(soundAt);
            break;
        case Special::CROSSWISE:
            for (int i = 0; i < board->rows; ++i) {
                const int delay = h + kCellStep * std::abs(tr - i);
                // One cell on each diagonal per row; in the target's row both fall on the target
                // itself.
                markCrush(i, tc + i - tr, delay);
                markCrush(i, tc + tr - i, delay);
            }
            StartRoutine(effects.showCrossWiseExplosion(effectDelay, to, colour));
            sound.playStriped(soundAt);
            break;
        default:
            break;
    }
}

// Two diagonals, each three columns wide. With the centre at (4, 4), row 2 gets columns 1 to 3 and
// 5 to 7, all at 60 ms. The delay depends on the row alone, so cells shared by both bands near the
// centre get equal values.
void SpecialCombinations::combineCrosswiseBig(int r, int c) {
    for (int i = 0; i < board->rows; ++i) {
        const int delay = kCellStep * std::abs(r - i);
        for (int d = -1; d <= 1; ++d) {
            markCrush(i, c + (i - r) + d, delay);
        }
        for (int d = -1; d <= 1; ++d) {
            markCrush(i, c + (r - i) + d, delay);
        }
    }
    StartRoutine(EffectManager::Instance->showCrossWiseBigExplosion(0, worldOf(r, c)));
    SoundManager::Instance()->playCrosswiseBig();
}

// Joins both diagonals with the centre's row and column. With the centre at (4, 4), row 2 gets
// columns 2, 4 and 6 at 60 ms.
void SpecialCombinations::combineCrosswise(int r, int c) {
    for (int i = 0; i < board->rows; ++i) {
        const int delay = kCellStep * std::abs(r - i);
        markCrush(i, c + i - r, delay);
        markCrush(i, c + r - i, delay);
        markCrush(i, c, delay);
    }
    for (int j = 0; j < board->cols; ++j) {
        markCrush(r, j, kCellStep * std::abs(c - j));
    }
    EffectManager& effects = *EffectManager::Instance;
    const Item::Type colour = board->GetItemType(r, c);
    const Vec2 centre = worldOf(r, c);
    StartRoutine(effects.showCrossWiseExplosion(0, centre, colour));
    StartRoutine(effects.showStripedHorz(0, centre, colour));
    StartRoutine(effects.showStripedVert(0, centre, colour));
    SoundManager::Instance()->playCrosswiseBig();
}

void SpecialCombinations::combineWrappedBig(int r1, int c1, int r2, int c2) {
    // Where the blocks overlap, the second one's delay is the one kept.
    for (int i = -2; i <= 2; ++i) {
        for (int j = -2; j <= 2; ++j) {
            // The delay grows with steps along rows and columns: 0 at a block's centre, 60 ms two
            // cells straight out and 120 ms at a corner.
            const int delay = kCellStep * (std::abs(i) + std::abs(j));
            markCrush(r1 + i, c1 + j, delay);
            markCrush(r2 + i, c2 + j, delay);
        }
    }
    EffectManager& effects = *EffectManager::Instance;
    StartRoutine(effects.showWrappedExplosion(0, worldOf(r1, c1)));
    StartRoutine(effects.showWrappedExplosion(0, worldOf(r2, c2)));
    SoundManager::Instance()->playWrappedBig();
}

// Widens the striped partner's line to three. The colour comes from the partner, not from the
// centre cell, which may hold either piece of the pair.
void SpecialCombinations::combineWrappedCross(int r, int c, Item* item) {
    EffectManager& effects = *EffectManager::Instance;
    const Item::Type colour = item->getType();
    if (item->getSpecial() == Special::STRIPED_H) {
        for (int j = 0; j < board->cols; ++j) {
            for (int d = -1; d <= 1; ++d) {
                // The three rows advance together, since the delay ignores d: with c = 3, column 6
                // goes at 90 ms in each.
                markCrush(r + d, j, kCellStep * std::abs(j - c));
            }
        }
        for (int d = -1; d <= 1; ++d) {
            StartRoutine(effects.showStripedHorz(0, worldOf(r + d, c), colour));
        }
    } else {
        for (int i = 0; i < board->rows; ++i) {
            for (int d = -1; d <= 1; ++d) {
                markCrush(i, c + d, kCellStep * std::abs(i - r));
            }
        }
        for (int d = -1; d <= 1; ++d) {
            StartRoutine(effects.showStripedVert(0, worldOf(r, c + d), colour));
        }
    }
    SoundManager::Instance()->playCrosswiseBig();
}

// The centre is marked by both loops, with 0 each time, so their order does not matter.
void SpecialCombinations::combineCross(int r, int c) {
    for (int i = 0; i < board->rows; ++i) {
        markCrush(i, c, kCellStep * std::abs(i - r));
    }
    for (int j = 0; j < board->cols; ++j) {
        markCrush(r, j, kCellStep * std::abs(j - c));
    }
    EffectManager& effects = *EffectManager::Instance;
    const Item::Type colour = board->GetItemType(r, c);
    const Vec2 centre = worldOf(r, c);
    StartRoutine(effects.showStripedHorz(0, centre, colour));
    StartRoutine(effects.showStripedVert(0, centre, colour));
    SoundManager::Instance()->playCrosswiseBig();
}

}  // namespace orchard
