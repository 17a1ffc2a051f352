#include <algorithm>
#include <string>
#include <vector>

#include "meta/level/MovesCounter.h"
#include "platform/engine/GameObject.h"
#include "platform/render/UIText.h"
#include "tests/board/BoardFixture.h"

namespace orchard::boardtest {
namespace {

class MovesCounterTest : public BoardFixture {
protected:
    UIText& shown() { return *GameObject::Find("Game UI/Header/Moves")->GetComponent<UIText>(); }
    MovesCounter& counter() {
        return *GameObject::Find("Game UI/Header/Moves")->GetComponent<MovesCounter>();
    }
    // Plays the one move of the quiet board.
    bool playTheMove() { return swipeMove({6, 7}, {7, 7}); }
};

// Above five moves the number is plain; from five down it turns red and
// pulses until the level ends.
TEST_F(MovesCounterTest, FiveMovesOrFewerTurnTheNumberRedAndPulse) {
    Level level = quietLevel();
    level.moves = 6;
    ASSERT_TRUE(start(level));
    EXPECT_EQ(shown().text, "6");
    EXPECT_EQ(shown().color, counter().normalColor);
    EXPECT_FLOAT_EQ(shown().transform().localScale.x, 1.0f);

    ASSERT_TRUE(playTheMove());
    float largest = 1.0f;
    for (int frame = 0; frame < 30; ++frame) {
        runtime.headless().stepFixed(1.0 / 60.0);
        largest = std::max(largest, shown().transform().localScale.x);
    }
    EXPECT_EQ(shown().text, "5");
    EXPECT_EQ(shown().color, counter().lowColor);
    EXPECT_GT(largest, 1.05f);
}

// The end bonus spends every move left at once; the header counts them down
// one by one, one step for each bonus piece, and ends at zero.
TEST_F(MovesCounterTest, TheEndBonusCountsTheMovesDownOneByOne) {
    Level level = quietLevel();
    level.moves = 12;
    level.targets = "[[1,0,3]]";
    ASSERT_TRUE(start(level));
    ASSERT_TRUE(playTheMove());
    ASSERT_EQ(board().moves, 11);

    std::vector<int> seen;
    for (int frame = 0; frame < 60 * 20 && !(board().moves == 0 && shown().text == "0"); ++frame) {
        runtime.headless().stepFixed(1.0 / 60.0);
        const int value = std::stoi(shown().text);
        if (seen.empty() || seen.back() != value) {
            seen.push_back(value);
        }
        EXPECT_GE(value, board().moves) << "never below the board's moves";
    }
    std::vector<int> countdown;
    for (int m = 11; m >= 0; --m) {
        countdown.push_back(m);
    }
    EXPECT_EQ(seen, countdown);
    EXPECT_EQ(board().moveText->text, "0") << "the board's own text is exact at once";
}

}  // namespace
}  // namespace orchard::boardtest
