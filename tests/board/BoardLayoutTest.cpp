#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/board/BoardFixture.h"

namespace orchard::boardtest {
namespace {

class BoardLayoutTest : public BoardFixture {};

// Filler with a move in the top row.
Level fillerLevel(int rows, int cols) {
    std::vector<std::string> picture(static_cast<std::size_t>(rows), std::string(cols, '*'));
    picture[0].replace(static_cast<std::size_t>(cols - 3), 2, "BB");
    picture[1][static_cast<std::size_t>(cols - 1)] = 'B';
    Level level(rows, cols);
    level.pieces(picture);
    return level;
}

struct FitCase {
    const char* name;
    int levelNumber;
    int rows, cols;
    int screenWidth, screenHeight;
    bool widthLimited;
};

// The board takes the largest scale at which it fits the free area above
// the backdrop's header and footer, centred in it; early levels size it as
// if the screen were 9:18.
TEST_F(BoardLayoutTest, BoardTakesTheSmallerRatioCentredInTheFreeArea) {
    const FitCase cases[] = {
        {"square board, narrow screen", 30, 9, 9, 540, 1280, true},
        {"square board, portrait screen", 30, 9, 9, 720, 1280, false},
        {"wide board", 30, 6, 10, 720, 1280, true},
        {"wide board, wide screen", 30, 6, 10, 1440, 1280, false},
        {"early level, wide board, wide screen", 10, 6, 10, 1440, 1280, true},
        {"early level, wide board, narrow screen", 10, 6, 10, 540, 1280, true},
    };
    for (const FitCase& fit : cases) {
        SCOPED_TRACE(fit.name);
        runtime.engine().screen().setSize(fit.screenWidth, fit.screenHeight);
        ASSERT_TRUE(start(fillerLevel(fit.rows, fit.cols), fit.levelNumber));

        const Rect backdrop =
            GameObject::Find("Backdrop/Board")->GetComponent<SpriteRenderer>()->bounds();
        const float h = board().mainCamera->orthographicSize;
        const float aspect = fit.levelNumber < 18 ? 9.0f / 18.0f
                                                  : static_cast<float>(fit.screenWidth) /
                                                        static_cast<float>(fit.screenHeight);
        const Vec2 area{h * aspect * 2.0f - 0.8f, backdrop.height - 4.42f};
        const Vec2 size{fit.cols * Board::ITEM_WIDTH, fit.rows * Board::ITEM_HEIGHT};
        const float byWidth = area.x / size.x;
        const float byHeight = area.y / size.y;
        ASSERT_EQ(byWidth < byHeight, fit.widthLimited);

        const float scale = board().boardScale;
        EXPECT_FLOAT_EQ(scale, std::min(byWidth, byHeight));
        EXPECT_FLOAT_EQ(board().transform().localScale.x, scale);
        EXPECT_FLOAT_EQ(board().transform().localScale.y, scale);
        const Vec2 lowerLeft = backdrop.center() - area * 0.5f + (area - size * scale) * 0.5f;
        EXPECT_NEAR(board().transform().position().x, lowerLeft.x, 1e-4f);
        EXPECT_NEAR(board().transform().position().y, lowerLeft.y, 1e-4f);
    }
}

}  // namespace
}  // namespace orchard::boardtest
