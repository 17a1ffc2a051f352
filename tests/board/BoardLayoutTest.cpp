#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/Border.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/board/BoardFixture.h"

namespace orchard::boardtest {
namespace {

class BoardLayoutTest : public BoardFixture {};

// Filler with a move in the top row.
Level fillerLevel(int rows, int cols) {
    // Needs at least two rows and three columns. With nine columns, the blues sit in columns 6 and
    // 7 of the top row and in column 8 of the row below, so moving the last one up makes three.
    std::vector<std::string> picture(static_cast<std::size_t>(rows), std::string(cols, '*'));
    picture[0].replace(static_cast<std::size_t>(cols - 3), 2, "BB");
    picture[1][static_cast<std::size_t>(cols - 1)] = 'B';
    Level level(rows, cols);
    level.pieces(picture);
    return level;
}

// Three rows of four with a hole in the middle row and a missing top-right
// corner; the bottom row holds the one move.
Level irregularLevel() {
    Level level(3, 4);
    // Read from the top, the zeros are the missing cell (2, 3) and the hole (1, 1). In the bottom
    // row, swapping columns 2 and 3 lines up three blues.
    level.digits(Level::BACKGROUND, {"1110", "1011", "1111"});
    level.pieces({"***.", "*.**", "BB*B"});
    return level;
}

// What one cell object holds: its background and its outline pieces, by
// the corner each piece sits on.
struct CellLook {
    std::string background;
    std::map<std::string, Vec2> pieces;
};

// Rebuilds the look of each cell from the board's child objects, so a cell without an object has
// no entry in the result.
std::map<std::pair<int, int>, CellLook> cellLooks(const Board& board) {
    std::map<std::pair<int, int>, CellLook> looks;
    const Transform& root = board.transform();
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        const Transform* cell = root.GetChild(i);
        if (cell->gameObject().name() != "Cell") {
            continue;
        }
        const Vec2 at = cell->localPosition;
        // Dividing by the cell size and dropping the fraction turns a position into a column and
        // row; a cell placed 2.5 widths along is in column 2.
        CellLook& look = looks[{static_cast<int>(at.y / Board::ITEM_HEIGHT),
                                static_cast<int>(at.x / Board::ITEM_WIDTH)}];
        for (std::size_t k = 0; k < cell->childCount(); ++k) {
            const Transform* part = cell->GetChild(k);
            const std::string& name = part->gameObject().name();
            if (name == "CellDark" || name == "CellLight") {
                // Finding the word at position 0 means the name starts with it; the rest tells the
                // corner and the number.
                look.background = name;
            } else if (name.rfind("Border", 0) == 0) {
                look.pieces[name] = part->localPosition;
            }
        }
    }
    return looks;
}

// The sign of each cross product tells on which side of an edge the point lies. Inside a convex
// polygon the signs agree, whichever way round the corners are listed, and a point on an edge
// gives zero and counts as inside. For the unit square and the point (2, 0.5), the bottom edge
// gives 0.5 and the right edge -1, so the point is outside.
bool insideConvex(const std::vector<Vec2>& polygon, Vec2 p) {
    bool left = false;
    bool right = false;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i];
        const Vec2 b = polygon[(i + 1) % polygon.size()];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        left = left || cross > 0;
        right = right || cross < 0;
    }
    return !(left && right);
}

// The mask is made of several convex polygons, and a point is covered as soon as one of them
// contains it.
bool masked(SpriteMask& mask, Vec2 p) {
    const auto& pieces = mask.pieces();
    return std::any_of(pieces.begin(), pieces.end(),
                       [p](const std::vector<Vec2>& piece) { return insideConvex(piece, p); });
}

// Each existing cell gets its background in a checkerboard from a dark
// (0, 0) and one outline piece on every corner not closed in by all three
// of its neighbours there, named by which of them exist; holes get nothing.
TEST_F(BoardLayoutTest, AnIrregularBoardIsOutlinedAroundItsEdgesAndHoles) {
    ASSERT_TRUE(start(irregularLevel()));
    // Half the height is used along both axes, so the expected corners rely on cells being as wide
    // as they are high.
    constexpr float h = Board::ITEM_HEIGHT / 2;
    const Vec2 bottomLeft{-h, -h};
    const Vec2 topLeft{-h, h};
    const Vec2 topRight{h, h};
    const Vec2 bottomRight{h, -h};
    struct Expected {
        int r, c;
        const char* background;
        std::map<std::string, Vec2> pieces;
    };
    // The number in a name adds up the neighbours that exist at that corner, taken clockwise as 1,
    // 2 and 4. For the top left corner these are left, diagonal and top. Cell (0, 1) has its left
    // and diagonal neighbours there but the hole above it, so 1 + 2 gives BorderTopLeft3. A sum of
    // 7 means closed in and no piece, as at the top right of (0, 2).
    const std::vector<Expected> expected = {
        {0,
         0,
         "CellDark",
         {{"BorderBottomLeft0", bottomLeft},
          {"BorderTopLeft4", topLeft},
          {"BorderTopRight5", topRight},
          {"BorderBottomRight1", bottomRight}}},
        {0,
         1,
         "CellLight",
         {{"BorderBottomLeft4", bottomLeft},
          {"BorderTopLeft3", topLeft},
          {"BorderTopRight6", topRight},
          {"BorderBottomRight1", bottomRight}}},
        {0,
         2,
         "CellDark",
         {{"BorderBottomLeft4", bottomLeft},
          {"BorderTopLeft5", topLeft},
          {"BorderBottomRight1", bottomRight}}},
        {0,
         3,
         "CellLight",
         {{"BorderBottomLeft4", bottomLeft},
          {"BorderTopRight1", topRight},
          {"BorderBottomRight0", bottomRight}}},
        {1,
         0,
         "CellLight",
         {{"BorderBottomLeft1", bottomLeft},
          {"BorderTopLeft4", topLeft},
          {"BorderTopRight3", topRight},
          {"BorderBottomRight6", bottomRight}}},
        {1,
         2,
         "CellLight",
         {{"BorderBottomLeft3", bottomLeft},
          {"BorderTopLeft6", topLeft},
          {"BorderTopRight5", topRight}}},
        {1,
         3,
         "CellDark",
         {{"BorderTopLeft3", topLeft},
          {"BorderTopRight0", topRight},
          {"BorderBottomRight4", bottomRight}}},
        {2,
         0,
         "CellDark",
         {{"BorderBottomLeft1", bottomLeft},
          {"BorderTopLeft0", topLeft},
          {"BorderTopRight4", topRight},
          {"BorderBottomRight5", bottomRight}}},
        {2,
         1,
         "CellLight",
         {{"BorderBottomLeft6", bottomLeft},
          {"BorderTopLeft1", topLeft},
          {"BorderTopRight4", topRight},
          {"BorderBottomRight3", bottomRight}}},
        {2,
         2,
         "CellDark",
         {{"BorderBottomLeft5", bottomLeft},
          {"BorderTopLeft1", topLeft},
          {"BorderTopRight0", topRight},
          {"BorderBottomRight6", bottomRight}}},
    };

    const auto looks = cellLooks(board());
    // Ten of the twelve places hold a cell. With every expected cell looked up below, an equal
    // count means that the holes have none.
    EXPECT_EQ(looks.size(), expected.size());
    for (const Expected& cell : expected) {
        SCOPED_TRACE("cell " + std::to_string(cell.r) + "," + std::to_string(cell.c));
        const auto it = looks.find({cell.r, cell.c});
        ASSERT_NE(it, looks.end());
        EXPECT_EQ(it->second.background, cell.background);
        std::set<std::string> names;
        for (const auto& [name, at] : it->second.pieces) {
            names.insert(name);
        }
        std::set<std::string> expectedNames;
        for (const auto& [name, at] : cell.pieces) {
            expectedNames.insert(name);
            const auto piece = it->second.pieces.find(name);
            // A missing piece is passed over here, because the comparison of the name sets below
            // reports it, along with any piece too many.
            if (piece != it->second.pieces.end()) {
                EXPECT_NEAR(piece->second.x, at.x, 1e-5f) << name;
                EXPECT_NEAR(piece->second.y, at.y, 1e-5f) << name;
            }
        }
        EXPECT_EQ(names, expectedNames);
    }
}

// The mask covers the existing cells edge to edge and leaves the holes
// and the missing corner open, so pieces passing there are hidden.
TEST_F(BoardLayoutTest, TheMaskCoversExactlyTheExistingCells) {
    ASSERT_TRUE(start(irregularLevel()));
    SpriteMask& mask = *board().spriteMask;
    const std::vector<std::string> shape = {"1110", "1011", "1111"};
    constexpr float w = Board::ITEM_WIDTH;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            // The first string is the top row, row 2, hence the 2 - r.
            const bool exists = shape[static_cast<std::size_t>(2 - r)][c] == '1';
            SCOPED_TRACE("cell " + std::to_string(r) + "," + std::to_string(c));
            // The centre and points just inside two opposite corners.
            for (const Vec2 offset : {Vec2{0.5f, 0.5f}, Vec2{0.02f, 0.02f}, Vec2{0.98f, 0.98f}}) {
                // The points near the corners lie 2% of a cell from the edges, so they reveal gaps
                // between neighbouring cells as well as a mask that spills into a hole.
                EXPECT_EQ(masked(mask, Vec2{c + offset.x, r + offset.y} * w), exists);
            }
        }
    }
    EXPECT_FALSE(masked(mask, Vec2{-0.1f, 1.5f} * w)) << "left of the board";
    EXPECT_FALSE(masked(mask, Vec2{2.5f, 3.1f} * w)) << "above the board";
}

// The board is centred in the backdrop and fits inside it and the screen; early levels are sized
// as on a 9:18 screen, so a wider screen does not make them larger (a narrower one makes them
// smaller, or they would be cut off), while later levels grow with the screen's width.
TEST_F(BoardLayoutTest, TheBoardFitsCentredAndEarlyLevelsIgnoreTheScreenWidth) {
    struct FitCase {
        int levelNumber;
        int rows, cols;
    };
    for (const FitCase fit : {FitCase{30, 9, 9}, FitCase{30, 6, 10}, FitCase{10, 6, 10}}) {
        std::vector<float> scales;
        for (const int width : {540, 720, 1440}) {
            SCOPED_TRACE("level " + std::to_string(fit.levelNumber) + ", " +
                         std::to_string(fit.rows) + "x" + std::to_string(fit.cols) + ", width " +
                         std::to_string(width));
            runtime.engine().screen().setSize(width, 1280);
            ASSERT_TRUE(start(fillerLevel(fit.rows, fit.cols), fit.levelNumber));
            const Rect backdrop =
                GameObject::Find("Backdrop/Board")->GetComponent<SpriteRenderer>()->bounds();
            const float s = board().boardScale;
            EXPECT_FLOAT_EQ(board().transform().localScale.x, s);
            const Vec2 size = Vec2{fit.cols * Board::ITEM_WIDTH, fit.rows * Board::ITEM_HEIGHT} * s;
            const Vec2 centre = board().transform().position() + size * 0.5f;
            EXPECT_NEAR(centre.x, backdrop.center().x, 1e-4f);
            EXPECT_NEAR(centre.y, backdrop.center().y, 1e-4f);
            const float visibleWidth =
                board().mainCamera->orthographicSize * 2.0f * static_cast<float>(width) / 1280.0f;
            EXPECT_LT(size.x, visibleWidth);
            EXPECT_LT(size.y, backdrop.height);
            scales.push_back(s);
        }
        if (fit.levelNumber < 18) {
            EXPECT_FLOAT_EQ(scales[1], scales[2]);
        } else {
            EXPECT_LT(scales[0], scales[2]);
        }
        EXPECT_LT(scales[0], scales[1]) << "a screen narrower than 9:18 gets a smaller board";
    }
}

}  // namespace
}  // namespace orchard::boardtest
