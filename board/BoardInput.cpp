// Touch input and swapping.
#include <cmath>

#include "board/Board.h"
#include "board/Hint.h"
#include "meta/sound/SoundManager.h"
#include "meta/tutorial/TutorialController.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Tweens.h"
#include "platform/render/SpriteRenderer.h"
#include "specials/BoosterManager.h"
#include "specials/SpecialCombinations.h"
#include "state/GameManager.h"

namespace orchard {

// The board test comes first because swipes and the refill's diagonal look-ups pass cells one step
// outside the grid. True also means the cell holds a piece, so callers use itemAt there without a
// null test.
bool Board::canMoveItem(int r, int c) const {
    return isInBoard(r, c) && tileAt(r, c)->canMove() && itemAt(r, c) && itemAt(r, c)->canMove();
}

// A cell the player sees while a booster is armed. A hole in the board's
// shape is not one: a tap there keeps the booster armed.
bool Board::isBoosterTarget(int r, int c) const {
    // With no manager, or with no booster armed, this is false and the touch is handled as an
    // ordinary swipe.
    const BoosterManager* boosters = BoosterManager::Instance;
    return boosters && boosters->activatedBooster != BoosterManager::BoosterType::NONE &&
           isInBoard(r, c) && tileAt(r, c) && !tileAt(r, c)->isNone() &&
           !tileAt(r, c)->isThrowing();
}

// The booster's cells are crushed as a move's would be, but no move is
// spent.
void Board::useBooster(int r, int c) {
    // Call this only after isBoosterTarget has returned true, since Instance is used here without
    // a test. Old marks are reset before doBooster runs, so a previous scan's cells are not
    // crushed along with the booster's.
    state |= TOUCH_LOCK;
    resetMatches();
    BoosterManager::Instance->doBooster(r, c);
    comboCounter = 1;
    removeMatched();
}

void Board::handleTouch(int touchId, Vec2 touchPoint, TouchPhase touchPhase) {
    // Even a touch ignored because of the lock restarts the hint timer.
    hintTime = 0;
    hintController->hideHint();
    if (state & LOCKED) {
        return;
    }
    const Vec2 world = mainCamera->ScreenToWorldPoint(touchPoint);
    // Moved counts as a beginning too, so a finger that landed on a fixed cell can slide onto a
    // movable piece and start the swipe there.
    const bool beginning = touchPhase == TouchPhase::Began || touchPhase == TouchPhase::Moved;
    if (beginning && fingerId == UNKNOW_TOUCH_ID) {
        const Vector2Board cell = transformBoardSpace(myTransform->InverseTransformPoint(world));
        // The booster is checked before canMoveItem, so a cell without a movable piece can be its
        // target. fingerId stays unset, so the tap starts no swipe.
        if (isBoosterTarget(cell.r, cell.c)) {
            useBooster(cell.r, cell.c);
            return;
        }
        if (canMoveItem(cell.r, cell.c)) {
            fingerId = touchId;
            touchStart = cell;
            touchStartPoint = world;
        }
        return;
    }
    if (touchId != fingerId) {
        return;
    }
    // The difference is start minus current, so its signs are reversed: from x 2.0 to 1.2 gives
    // d.x = 0.8, and the column falls by one. The larger axis wins and a tie counts as vertical.
    const Vec2 d = touchStartPoint - world;
    if (std::abs(d.x) > TOUCH_THRESHOLD || std::abs(d.y) > TOUCH_THRESHOLD) {
        touchEnd = touchStart;
        if (std::abs(d.x) > std::abs(d.y)) {
            touchEnd.c += d.x > 0 ? -1 : 1;
        } else {
            touchEnd.r += d.y > 0 ? -1 : 1;
        }
        // If the neighbour cannot move, the finger stays tracked and the player can drag another
        // way without lifting it.
        if (canMoveItem(touchEnd.r, touchEnd.c)) {
            // The finger is released before the swap, so going on with the same drag does not swap
            // this pair again from the old start.
            fingerId = UNKNOW_TOUCH_ID;
            swipeItem(touchStart, touchEnd, false);
        }
    }
    if (touchPhase == TouchPhase::Ended || touchPhase == TouchPhase::Canceled) {
        fingerId = UNKNOW_TOUCH_ID;
    }
}

void Board::swapItem(Vector2Board p1, Vector2Board p2) {
    Item* const first = itemAt(p1.r, p1.c);
    setItemAt(p1.r, p1.c, itemAt(p2.r, p2.c));
    setItemAt(p2.r, p2.c, first);
}

void Board::swipeItem(Vector2Board p1, Vector2Board p2, bool revert) {
    if (LockSwipe(p1, p2)) {
        return;
    }
    Item* first = itemAt(p1.r, p1.c);
    Item* second = itemAt(p2.r, p2.c);
    // The dragged piece is drawn on top. The way back is called with p2 first, where that piece
    // now lies, so it stays on top then too.
    first->spriteRenderer->sortingOrder = 1;
    second->spriteRenderer->sortingOrder = 0;
    const float duration = revert ? 0.1f : 0.25f;
    Sequence sequence =
        tween::Sequence()
            .Append(tween::LocalMove(first->transform(), transformBoardPoint(p2.r, p2.c), duration))
            .Join(tween::LocalMove(second->transform(), transformBoardPoint(p1.r, p1.c), duration));
    if (revert) {
        SoundManager::Instance()->playWrongMove();
    } else {
        // The lock is held from here through the way back, whose callback clears it. A valid move
        // leaves this method with the lock still set.
        state |= TOUCH_LOCK;
        sequence.Join(tween::Scale(first->transform(), 1.25f, duration));
        SoundManager::Instance()->playSwipe();
    }
    // The swap goes on at the exact moment the pieces arrive, whatever the
    // frame rate.
    Ref<Item> firstRef(first);
    // The grid changes only when the animation ends; until then itemAt still gives the old places.
    sequence.OnComplete([this, p1, p2, revert, firstRef] {
        swapItem(p1, p2);
        if (firstRef) {
            tween::Scale(firstRef->transform(), 1.0f, 0.1f);
        }
        if (revert) {
            hintTime = 0;
            state &= ~TOUCH_LOCK;
        } else if (isValidMove(p1, p2)) {
            removeMatched();
        } else {
            // The cells are passed in reverse, and the revert branch starts no further swipe, so a
            // refused swap goes back exactly once.
            swipeItem(p2, p1, true);
        }
    });
}

bool Board::isCombination(Vector2Board p1, Vector2Board p2) const {
    const Item* a = itemAt(p1.r, p1.c);
    const Item* b = itemAt(p2.r, p2.c);
    const auto bomb = [](const Item* item) {
        return item->getSpecial() == Item::Special::COLORED_BOMB ||
               item->getSpecial() == Item::Special::BOMB;
    };
    // Two specials combine whatever their kinds, while a special with a plain fruit combines only
    // if it is one of the two bombs. Both cells must hold pieces.
    return (a->isSpecial() && b->isSpecial()) || (bomb(a) && b->isFruit()) ||
           (bomb(b) && a->isFruit());
}

bool Board::isValidMove(Vector2Board p1, Vector2Board p2) {
    // This runs after swapItem, so it judges the board as swapped. A combination is tried first
    // and skips the line scan; either success costs one move, a failure none.
    comboCounter = 1;
    state &= ~CONVEYORED;
    if (isCombination(p1, p2)) {
        combinationsController->doSpecialCombos(p1, p2);
        updateMove(-1);
        return true;
    }
    if (findMatches()) {
        updateMove(-1);
        return true;
    }
    return false;
}

namespace {

// The one swap each tutorial step allows, by the pieces' recorded cells.
struct TutorialSwap {
    int level;
    int step;
    // The order of a and b does not matter, as LockSwipe accepts the pair both ways.
    Vector2Board a;
    Vector2Board b;
    bool endsTutorial;  // else it hides the current panel
};

constexpr TutorialSwap kTutorialSwaps[] = {
    {1, 3, {2, 4}, {1, 4}, true},   {2, 1, {4, 5}, {3, 5}, false}, {2, 2, {4, 5}, {2, 5}, false},
    {2, 3, {2, 0}, {2, 1}, true},   {3, 1, {5, 0}, {4, 0}, false}, {3, 2, {3, 0}, {2, 0}, true},
    {4, 1, {1, 8}, {1, 7}, false},  {4, 2, {2, 7}, {1, 8}, false}, {4, 3, {4, 0}, {4, 1}, false},
    {4, 4, {3, 1}, {2, 1}, true},   {5, 1, {1, 3}, {0, 3}, false}, {5, 2, {1, 3}, {0, 3}, true},
    {6, 3, {2, 2}, {2, 3}, true},   {9, 2, {2, 1}, {2, 2}, true},  {12, 2, {2, 3}, {2, 4}, true},
    {16, 2, {5, 1}, {5, 2}, true},  {19, 2, {5, 2}, {4, 2}, true}, {22, 2, {6, 4}, {5, 4}, true},
    {40, 2, {4, 4}, {3, 4}, false}, {40, 3, {4, 4}, {4, 4}, true},
};

}  // namespace

// True refuses the swipe. An allowed one also hides the panel or ends the tutorial, so this is not
// a plain query and should be called once per swipe.
bool Board::LockSwipe(Vector2Board p1, Vector2Board p2) {
    TutorialController* tutorial = TutorialController::Instance;
    if (!tutorial || !tutorial->showingTutorial) {
        return false;
    }
    const int level = GameManager::Instance()->PlayingLevel();
    const Vector2Board first{itemAt(p1.r, p1.c)->r, itemAt(p1.r, p1.c)->c};
    const Vector2Board second{itemAt(p2.r, p2.c)->r, itemAt(p2.r, p2.c)->c};
    for (const TutorialSwap& row : kTutorialSwaps) {
        if (row.level != level || row.step != tutorial->step) {
            continue;
        }
        const bool allowed =
            (first == row.a && second == row.b) || (first == row.b && second == row.a);
        if (!allowed) {
            return true;
        }
        if (row.endsTutorial) {
            tutorial->SelfDisactive();
        } else {
            tutorial->HideCurrent();
        }
        return false;
    }
    // A step without a row, such as step 1 of level 1, refuses every swap while the tutorial is
    // showing.
    return true;
}

}  // namespace orchard
