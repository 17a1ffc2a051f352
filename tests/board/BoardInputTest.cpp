#include <cmath>
#include <string>
#include <vector>

#include "tests/board/BoardFixture.h"

namespace orchard::boardtest {
namespace {

class BoardInputTest : public BoardFixture {
protected:
    void beginAt(Vec2 screen) {
        board().handleTouch(Board::MOUSE_FINGER_ID, screen, TouchPhase::Began);
    }
    void moveTo(Vec2 screen) {
        board().handleTouch(Board::MOUSE_FINGER_ID, screen, TouchPhase::Moved);
    }
    void endAt(Vec2 screen) {
        board().handleTouch(Board::MOUSE_FINGER_ID, screen, TouchPhase::Ended);
    }
    bool tracking() { return board().fingerId == Board::MOUSE_FINGER_ID; }
};

struct DragCase {
    const char* name;
    Vec2 pixels;        // the finger's travel on screen, 64 pixels to a world unit
    Vector2Board step;  // the neighbour swapped with; (0, 0): none
};

// The finger must travel more than 0.58 world units along one axis; the
// swap follows the larger component, and a tie goes vertical.
TEST_F(BoardInputTest, DragSwapsOnlyPastTheThresholdAlongItsLargerComponent) {
    ASSERT_TRUE(start(quietLevel()));
    // A narrow screen and the camera at the origin make the conversions
    // between screen and world exact, so a drag can be exactly 0.58 long.
    runtime.engine().screen().setSize(16, 1280);
    board().mainCamera->transform().localPosition = {0, 0};
    const float threshold = Board::TOUCH_THRESHOLD * 64.0f;
    const DragCase cases[] = {
        {"exactly the threshold, right", {threshold, 0}, {0, 0}},
        {"exactly the threshold, left", {-threshold, 0}, {0, 0}},
        {"short both ways", {36, -36}, {0, 0}},
        {"right", {38, 10}, {0, 1}},
        {"left, a little more than up", {-38.5f, 37.75f}, {0, -1}},
        {"up", {12.5f, 44.75f}, {1, 0}},
        {"down", {6.25f, -44.75f}, {-1, 0}},
        {"up and right alike", {44.75f, 44.75f}, {1, 0}},
        {"down and left alike", {-44.75f, -44.75f}, {-1, 0}},
        {"down and right alike", {44.75f, -44.75f}, {-1, 0}},
    };
    // Just left of the line between columns 3 and 4, where x is near 0.
    const Vec2 boundary =
        (board().transformBoardWorld(3, 3) + board().transformBoardWorld(3, 4)) * 0.5f;
    const Vec2 start = screenOf(boundary - Vec2{0.1f, 0});
    ASSERT_LT(std::abs(start.x) + threshold, 64.0f);
    for (const DragCase& drag : cases) {
        SCOPED_TRACE(drag.name);
        const int moves = board().moves;
        beginAt(start);
        ASSERT_TRUE(tracking());
        ASSERT_EQ(board().touchStart, (Vector2Board{3, 3}));
        if (std::abs(drag.pixels.x) == threshold) {
            const Camera& camera = *board().mainCamera;
            ASSERT_EQ(std::abs(camera.ScreenToWorldPoint(start).x -
                               camera.ScreenToWorldPoint(start + drag.pixels).x),
                      Board::TOUCH_THRESHOLD);
        }
        moveTo(start + drag.pixels);
        if (drag.step == Vector2Board{0, 0}) {
            EXPECT_TRUE(tracking());
            EXPECT_FALSE(board().isLock());
            endAt(start + drag.pixels);
            EXPECT_FALSE(tracking());
            continue;
        }
        EXPECT_FALSE(tracking());
        EXPECT_TRUE(board().isLock());
        EXPECT_EQ(board().touchEnd, (Vector2Board{3 + drag.step.r, 3 + drag.step.c}));
        endAt(start + drag.pixels);
        ASSERT_TRUE(settle());
        EXPECT_EQ(board().moves, moves) << "filler never matches: the swap played back";
    }
}

// Dragging towards a cell whose piece cannot move does nothing; the same
// finger can still turn towards a free neighbour.
TEST_F(BoardInputTest, DragTowardsABlockedCellWaitsForAnotherDirection) {
    Level level(7, 7);
    level.digits(Level::BACKGROUND,
                 {"1111111", "0111111", "1111111", "1121111", "1111111", "1111111", "1111111"});
    level.pieces({"*******", ".******", "*******", "**.****", "*******", "******R", "****RR*"});
    level.set(Level::TILE, 4, 3, 27);
    level.set(Level::LOCK, 3, 4, 1);
    ASSERT_TRUE(start(level));
    struct Turn {
        Vec2 world;  // offset from the first cell's centre
        bool swaps;
    };
    struct Case {
        const char* name;
        Vector2Board from;
        std::vector<Turn> turns;
        Vector2Board swappedWith;
    };
    const Case cases[] = {
        {"locked right, frosted above, THROWING left, free below",
         {3, 3},
         {{{0.8f, 0}, false}, {{0, 0.8f}, false}, {{-0.8f, 0}, false}, {{0, -0.8f}, true}},
         {2, 3}},
        {"no cell left, free right", {5, 1}, {{{-0.8f, 0}, false}, {{0.8f, 0}, true}}, {5, 2}},
    };
    for (const Case& drag : cases) {
        SCOPED_TRACE(drag.name);
        const Vec2 centre = board().transformBoardWorld(drag.from.r, drag.from.c);
        touch(centre, TouchPhase::Began);
        ASSERT_TRUE(tracking());
        for (const Turn& turn : drag.turns) {
            touch(centre + turn.world, TouchPhase::Moved);
            EXPECT_EQ(tracking(), !turn.swaps);
            EXPECT_EQ(board().isLock(), turn.swaps);
        }
        EXPECT_EQ(board().touchEnd, drag.swappedWith);
        ASSERT_TRUE(settle());
    }
}

// A swap that lines nothing up goes there in 0.25 s and back in 0.1 s,
// costs no move and leaves the cascade counter at 1.
TEST_F(BoardInputTest, SwapWithoutAMatchPlaysBackAndCostsNothing) {
    ASSERT_TRUE(start(quietLevel()));
    const int moves = board().moves;
    ASSERT_TRUE(swipeMove({6, 7}, {7, 7}));
    ASSERT_TRUE(settle());
    ASSERT_EQ(board().moves, moves - 1);
    ASSERT_GE(board().comboCounter, 2);
    paint({"*****BB*", "*******B", "********", "********", "********", "********", "********",
           "********"});
    Item* first = at(3, 3);
    Item* second = at(3, 4);

    swipe({3, 3}, {3, 4});
    EXPECT_TRUE(board().isLock());
    runFor(0.24);
    EXPECT_EQ(at(3, 3), first) << "still on the way";
    runFor(0.02);
    EXPECT_EQ(at(3, 3), second);
    EXPECT_EQ(at(3, 4), first);
    EXPECT_EQ(board().comboCounter, 1);
    runFor(0.08);
    EXPECT_TRUE(board().isLock()) << "playing back";
    runFor(0.02);
    EXPECT_FALSE(board().isLock());
    EXPECT_EQ(at(3, 3), first);
    EXPECT_EQ(at(3, 4), second);
    EXPECT_EQ(first->transform().localPosition, board().transformBoardPoint(3, 3));
    EXPECT_EQ(second->transform().localPosition, board().transformBoardPoint(3, 4));
    EXPECT_EQ(board().moves, moves - 1);
    EXPECT_EQ(board().comboCounter, 1);
}

// While a popup is open the board is paused: a touch only restarts the
// idle timer.
TEST_F(BoardInputTest, PausedBoardOnlyRestartsTheIdleTimer) {
    ASSERT_TRUE(start(quietLevel()));
    board().pause();
    board().hintTime = 3;
    swipe({6, 7}, {7, 7});
    EXPECT_EQ(board().hintTime, 0);
    EXPECT_FALSE(tracking());
    EXPECT_EQ(at(6, 7)->getType(), Item::Type::BLUE) << "nothing was swapped";
    runFor(1);
    EXPECT_EQ(board().moves, 20);
}

}  // namespace
}  // namespace orchard::boardtest
