// Refill, gravity, the opening fill and the conveyor belts.
#include <algorithm>

#include "board/Board.h"
#include "board/Hint.h"
#include "board/LevelLoader.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Random.h"
#include "platform/engine/Tweens.h"

namespace orchard {

namespace {
// The opening fill gives up on a level that can never settle (fixed pieces
// forming a match, or a layout without any move) instead of spinning.
constexpr int kMaxOpeningFills = 200;
}  // namespace

bool Board::canFill(int r, int c) const {
    // There must be a row above, so r may be at most rows - 2.
    const int a = r + 1;
    const auto gives = [this](int row, int col, bool cross) {
        const Tile* t = tileAt(row, col);
        // A neighbour can supply a piece if it can be filled itself or already holds one on a
        // movable tile. Diagonal neighbours are asked canFillCross instead of canFill.
        return (cross ? t->canFillCross() : t->canFill()) || (t->canMove() && itemAt(row, col));
    };
    if (gives(a, c, false)) {
        return true;
    }
    if (!tileAt(r, c)->isThrowing()) {
        if (isInCol(c - 1) && gives(a, c - 1, true)) {
            return true;
        }
        if (isInCol(c + 1) && gives(a, c + 1, true)) {
            return true;
        }
    }
    return false;
}

void Board::rebuildTile() {
    if (rows <= 0) {
        return;
    }
    for (int c = 0; c < cols; ++c) {
        // The top row has nothing above it to depend on, so it is unblocked first.
        tileAt(rows - 1, c)->unblockFill();
    }
    // Rows are settled from the top down because canFill reads the flags of the row above. In the
    // other order a blocked cell would not pass its state on to the cells beneath it.
    for (int r = rows - 2; r >= 0; --r) {
        for (int c = 0; c < cols; ++c) {
            Tile* tile = tileAt(r, c);
            const bool fillable = tile->canFill();
            const bool source = canFill(r, c);
            if (fillable && !source) {
                tile->blockFill();
            } else if (!fillable && source) {
                tile->unblockFill();
            }
        }
    }
}

ItemData Board::getRandomItemData() {
    if (weightList.empty()) {
        return ItemData(Item::Type::BLUE, Item::Special::NORMAL);
    }
    // The weights are running totals, so the last one is the sum. With totals 10, 30 and 60, x =
    // 25 picks the second entry, which owns 20 of the 60 parts.
    const int x = Random::Range(0, weightList.back().weight);
    for (const WeightData& entry : weightList) {
        if (entry.weight > x) {
            return ItemData(entry.type, entry.special);
        }
    }
    return ItemData(weightList.back().type, weightList.back().special);
}

Item* Board::spawnPiece(Vec2 localPosition) {
    GameObject* object = ObjectPool::Current().Spawn(
        "Item", myTransform->TransformPoint(localPosition), 0.0f, itemLayerMask);
    // The result is null when the pool gives no object; callers then leave the cell empty.
    return object ? object->GetComponent<Item>() : nullptr;
}

void Board::randomItem(int r, int c, const ItemData* itemData) {
    Item* item = spawnPiece(transformBoardPoint(r, c));
    if (!item) {
        return;
    }
    setItemAt(r, c, item);
    // Null data and data of type NONE both ask for a random piece.
    item->initWithData(itemData && itemData->type != Item::Type::NONE ? *itemData
                                                                      : getRandomItemData());
    item->setPosition(r, c);
}

void Board::spawnItem2(int c) {
    const int top = topIdx[c];
    // The piece starts one cell above the column's top cell so that it can fall in. Its position
    // is not set here; refill does that together with the first move point.
    Item* item = spawnPiece(transformBoardPoint(top + 1, c));
    if (!item) {
        return;
    }
    setItemAt(top, c, item);
    item->initWithData(getRandomItemData());
}

void Board::removeItem(int r, int c) {
    if (Item* item = itemAt(r, c)) {
        // The piece goes back to the pool, so the slot must be cleared or the grid would keep
        // pointing at an object that can be spawned again.
        ObjectPool::Current().Despawn(&item->gameObject());
        setItemAt(r, c, nullptr);
    }
}

float Board::refill() {
    maxCrushingTime = 0;
    rebuildTile();
    const auto waits = [this](int r, int c) {
        // The top cell of a column is left out because new pieces fill it, not pieces from above.
        return !itemAt(r, c) && tileAt(r, c)->canMove() && r < topIdx[c];
    };
    const auto rowWaits = [&](int r) {
        for (int c = 0; c < cols; ++c) {
            if (waits(r, c)) {
                return true;
            }
        }
        return false;
    };
    // Pieces only move down, so the lowest row with a cell waiting for one
    // never sinks from one step to the next; the full rows below it are skipped.
    int lowest = 0;
    // The fall is worked out in the grid first, one cell per step, while each piece collects its
    // path. The loop ends when a whole step moves and spawns nothing.
    for (int step = 1;; ++step) {
        bool changed = false;
        while (lowest < rows - 1 && !rowWaits(lowest)) {
            ++lowest;
        }
        // Going upwards lets a column move together: with a gap at row 2, the piece at 3 drops to
        // 2 and the one at 4 drops to 3 within the same step.
        for (int r = lowest; r < rows - 1; ++r) {
            for (int c = 0; c < cols; ++c) {
                if (!waits(r, c)) {
                    continue;
                }
                int j = r + 1;
                // Throwing tiles hold no piece on the way down, so a piece passes any number of
                // them in one step.
                while (j <= topIdx[c] && tileAt(j, c)->isThrowing()) {
                    ++j;
                }
                Vector2Board source = Vector2Board::outSide;
                if (j <= topIdx[c] && (tileAt(j, c)->canFill() || canMoveItem(j, c))) {
                    // The cell straight above is empty but will be filled, so this one waits for
                    // it and takes nothing from the sides.
                    if (!itemAt(j, c)) {
                        continue;
                    }
                    source = {j, c};
                } else {
                    const bool left = canMoveItem(r + 1, c - 1);
                    const bool right = canMoveItem(r + 1, c + 1);
                    if (left && right) {
                        // The piece with the smaller estimated delay is taken; on a tie it is the
                        // left one.
                        const bool takeRight = itemAt(r + 1, c + 1)->getEstimateDelay() <
                                               itemAt(r + 1, c - 1)->getEstimateDelay();
                        source = {r + 1, takeRight ? c + 1 : c - 1};
                    } else if (left) {
                        source = {r + 1, c - 1};
                    } else if (right) {
                        source = {r + 1, c + 1};
                    } else {
                        continue;
                    }
                }
                Item* item = itemAt(source.r, source.c);
                setItemAt(source.r, source.c, nullptr);
                setItemAt(r, c, item);
                item->addMovePoint(transformBoardPoint(r, c), step);
                item->setPosition(r, c);
                changed = true;
            }
        }
        // Spawning comes after the falls, so a top cell emptied in this step is refilled in the
        // same step, with one new piece per column.
        for (int c = 0; c < cols; ++c) {
            const int top = topIdx[c];
            if (!itemAt(top, c) && tileAt(top, c)->canMove()) {
                spawnItem2(c);
                // If the pool gave nothing, changed stays as it was, so a failed spawn cannot keep
                // the loop running.
                if (Item* item = itemAt(top, c)) {
                    item->addMovePoint(transformBoardPoint(top, c), step);
                    item->setPosition(top, c);
                    changed = true;
                }
            }
        }
        if (!changed) {
            break;
        }
    }
    float longest = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (itemAt(r, c)) {
                // move6 is called for every piece on the board, and the longest result is returned
                // to the caller.
                longest = std::max(longest, itemAt(r, c)->move6());
            }
        }
    }
    return longest;
}

bool Board::fillBoard() {
    // The boards thrown away here are never seen: the specials their lines
    // would make show no effect (Item::SetSpecial).
    state |= BUILDING_BOARD;
    const auto built = [this](bool done) {
        state &= ~BUILDING_BOARD;
        return done;
    };
    for (int attempt = 0; attempt < kMaxOpeningFills; ++attempt) {
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                Tile* tile = tileAt(r, c);
                // Pieces already in place are kept, so later attempts fill only the cells that
                // were emptied.
                if (itemAt(r, c) || tile->isThrowing()) {
                    continue;
                }
                if (tile->canFill() || tile->isRandom()) {
                    randomItem(r, c, nullptr);
                }
            }
        }
        if (findMatches()) {
            for (int r = 0; r < rows; ++r) {
                for (int c = 0; c < cols; ++c) {
                    // Only the matched cells are cleared and the rest of the board is kept for the
                    // next attempt. A fixed piece cannot be replaced, so it stays and has its
                    // special cancelled.
                    if (matches[r][c] >= 0 || !itemAt(r, c)) {
                        continue;
                    }
                    if (tileAt(r, c)->isFixed()) {
                        itemAt(r, c)->cancelSpecial();
                    } else {
                        removeItem(r, c);
                    }
                }
            }
            continue;
        }
        // The board has no match at this point, so it is accepted as soon as one move exists.
        // Without a move, all pieces on tiles that are not fixed are thrown away and the fill
        // starts afresh.
        if (hintController->findMoves()) {
            resetMatches();
            return built(true);
        }
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                if (!tileAt(r, c)->isFixed()) {
                    removeItem(r, c);
                }
            }
        }
    }
    resetMatches();
    // A level given as a whole object (a draft, a script's level) has no number.
    const int level = LevelLoader::Instance->level;
    Log::Error("[BOARD] " +
               (level > 0 ? "level " + std::to_string(level) : std::string("the level")) +
               " is unplayable: the opening board keeps forming matches or has no move");
    return built(false);
}

void Board::loadConveyorList() {
    // The match marks serve here as visited flags, so they must start at zero.
    resetMatches();
    conveyorList.clear();
    // An open belt is listed from its first cell, the one no port leads
    // into, even where the scan meets its later cells first (a belt running
    // down or left); the closed belts left over are listed from the cell
    // the scan meets first.
    std::vector<std::vector<bool>> fed(rows, std::vector<bool>(cols, false));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const int port = tileAt(r, c)->getPortCounter();
            if (port < 1 || port > 12) {
                continue;
            }
            // Only ports 1 to 12 have an entry in CONVEYOR_NEXT; the cell each one leads to is
            // noted as fed.
            const Vector2Board next{r + CONVEYOR_NEXT[port].r, c + CONVEYOR_NEXT[port].c};
            if (isInBoard(next.r, next.c)) {
                fed[next.r][next.c] = true;
            }
        }
    }
    // Take a belt running left from column 3 to column 0. Only column 3 is not fed, so the first
    // pass lists 3, 2, 1, 0; starting from column 0 would have split it into belts of one cell.
    for (const bool headsOnly : {true, false}) {
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                if (matches[r][c] == 0 && tileAt(r, c)->getPortCounter() > 0 &&
                    !(headsOnly && fed[r][c])) {
                    std::vector<Vector2Board> belt;
                    buildConveyor(r, c, belt);
                    conveyorList.push_back(std::move(belt));
                }
            }
        }
    }
}

void Board::buildConveyor(int r, int c, std::vector<Vector2Board>& list) {
    for (;;) {
        // The cell is marked before stepping on, so a closed belt stops when it comes back to its
        // first cell.
        matches[r][c] = MAX_MATCHES;
        list.push_back({r, c});
        const int port = tileAt(r, c)->getPortCounter();
        const Vector2Board step =
            port >= 1 && port <= 12 ? CONVEYOR_NEXT[port] : Vector2Board::outSide;
        // A port without a step ends the belt, with its own cell still listed.
        if (step == Vector2Board::outSide) {
            return;
        }
        r += step.r;
        c += step.c;
        // A belt leading off the board ends at its last cell (the level
        // checker reports such files).
        if (!isInBoard(r, c) || matches[r][c] != 0) {
            return;
        }
    }
}

void Board::moveConveyor() {
    // The flag stays set until isValidMove clears it for the next swap.
    state |= CONVEYORED;
    for (const auto& belt : conveyorList) {
        const std::size_t n = belt.size();
        if (n < 2) {
            continue;
        }
        // The last cell is saved because the shift overwrites it first. Copying runs from the end
        // to the front: with n = 3, cell 1 goes to 2, then 0 to 1, and the saved pair goes to 0.
        // Tiles travel with their pieces, and open belts wrap round as well.
        Item* keptItem = itemAt(belt[n - 1].r, belt[n - 1].c);
        Tile* keptTile = tileAt(belt[n - 1].r, belt[n - 1].c);
        for (std::size_t d = n - 1; d-- > 0;) {
            const Vector2Board from = belt[d];
            const Vector2Board to = belt[d + 1];
            setItemAt(to.r, to.c, itemAt(from.r, from.c));
            setTileAt(to.r, to.c, tileAt(from.r, from.c));
        }
        setItemAt(belt[0].r, belt[0].c, keptItem);
        setTileAt(belt[0].r, belt[0].c, keptTile);
        for (const Vector2Board& cell : belt) {
            const Vec2 centre = transformBoardPoint(cell.r, cell.c);
            if (Item* item = itemAt(cell.r, cell.c)) {
                tween::LocalMove(item->transform(), centre, 0.6f).SetEase(conveyorEase);
            }
            tween::LocalMove(tileAt(cell.r, cell.c)->transform(), centre, 0.6f)
                .SetEase(conveyorEase);
        }
    }
    if (!conveyorList.empty()) {
        // The time is added once, however many belts there are, since they all move together.
        maxCrushingTime += 350;
    }
    // The refill follows even when the level has no belts.
    fillItems2();
}

}  // namespace orchard
