#include "Borders.h"
#include "Canvas.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace orchard::artgen {
namespace {

// The board's neighbour order around a cell, rows growing upwards: below,
// below-left, left, above-left, above, above-right, right, below-right.
constexpr std::array<int, 8> kNeighbourRow = {-1, -1, 0, 1, 1, 1, 0, -1};
constexpr std::array<int, 8> kNeighbourCol = {0, -1, -1, -1, 0, 1, 1, 1};

// Four cells around one lattice point: rows 0..1, columns 0..1; the point is
// their shared corner.
struct Quad {
    std::array<std::array<bool, 2>, 2> cell{};  // [row][col]
    bool exists(int r, int c) const { return r >= 0 && r < 2 && c >= 0 && c < 2 && cell[r][c]; }
};

Quad quadFromBits(int bits) {
    Quad q;
    for (int i = 0; i < 4; ++i) {
        q.cell[i / 2][i % 2] = ((bits >> i) & 1) != 0;
    }
    return q;
}

struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
};

Rgba pixelOf(const Canvas& c, int x, int y) {
    const std::uint32_t p = c.row(y)[x];
    return {((p >> 16) & 255) / 255.0, ((p >> 8) & 255) / 255.0, (p & 255) / 255.0,
            (p >> 24) / 255.0};
}

// The pieces that the cells of `quad` put on their shared corner, as the board
// picks them.
std::vector<Canvas> piecesAround(const Quad& quad) {
    std::vector<Canvas> pieces;
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 2; ++c) {
            if (!quad.exists(r, c)) {
                continue;
            }
            // The shared corner is this cell's top-right (cell 0,0), top-left (0,1),
            // bottom-right (1,0) or bottom-left (1,1) corner.
            const int corner = r == 0 ? (c == 0 ? 2 : 1) : (c == 0 ? 3 : 0);
            int shape = 0;
            for (int n = 0; n < 3; ++n) {
                const int k = (2 * corner + n) % 8;
                if (quad.exists(r + kNeighbourRow[k], c + kNeighbourCol[k])) {
                    shape |= 1 << n;
                }
            }
            if (shape == 7) {
                continue;
            }
            Canvas& piece = pieces.emplace_back(kCornerPieceSize, kCornerPieceSize);
            drawCornerPiece(piece, corner, shape);
            piece.flush();
        }
    }
    return pieces;
}

Rgba composite(const std::vector<Canvas>& pieces, int x, int y) {
    Rgba out;
    for (const Canvas& p : pieces) {
        const Rgba s = pixelOf(p, x, y);
        const double k = 1 - s.a;
        out = {s.r + out.r * k, s.g + out.g * k, s.b + out.b * k, s.a + out.a * k};
    }
    return out;
}

// Pixel centre relative to the corner point, y up, and which cell it lies over.
struct Spot {
    double x, y;
    int row, col;
};

Spot spotOf(int px, int py) {
    const double half = kCornerPieceSize / 2.0;
    const double x = px + 0.5 - half;
    const double y = half - (py + 0.5);
    return {x, y, y > 0 ? 1 : 0, x > 0 ? 1 : 0};
}

// Euclidean distance from the pixel centre to the nearest existing cell.
double distanceToCells(const Quad& quad, const Spot& s) {
    double best = 1e9;
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 2; ++c) {
            if (!quad.exists(r, c)) {
                continue;
            }
            const double dx = (c == 1) ? std::max(0.0, -s.x) : std::max(0.0, s.x);
            const double dy = (r == 1) ? std::max(0.0, -s.y) : std::max(0.0, s.y);
            best = std::min(best, std::hypot(dx, dy));
        }
    }
    return best;
}

TEST(BorderPiecesTest, PiecesAroundACornerAddUpToOneFrameWithoutGapsOrDoubling) {
    for (int bits = 1; bits < 16; ++bits) {
        SCOPED_TRACE("cells around the corner: " + std::to_string(bits));
        const Quad quad = quadFromBits(bits);
        const std::vector<Canvas> pieces = piecesAround(quad);
        for (int py = 0; py < kCornerPieceSize; ++py) {
            for (int px = 0; px < kCornerPieceSize; ++px) {
                const Spot s = spotOf(px, py);
                int painters = 0;
                for (const Canvas& p : pieces) {
                    painters += pixelOf(p, px, py).a > 0 ? 1 : 0;
                }
                const double d = distanceToCells(quad, s);
                const double alpha = composite(pieces, px, py).a;
                if (quad.exists(s.row, s.col)) {
                    ASSERT_EQ(painters, 0) << "paints over a cell at " << px << "," << py;
                } else if (d >= 1.0 && d <= 10.0) {
                    ASSERT_GT(alpha, 0.99) << "gap in the frame at " << px << "," << py;
                } else if (d > 30.0) {
                    // Only soft shadow can reach this far, and only one piece may paint
                    // it.
                    ASSERT_LE(painters, 1) << "doubled shadow at " << px << "," << py;
                }
                if (d > 48.0) {
                    ASSERT_EQ(alpha, 0.0) << "paint far from the cells at " << px << "," << py;
                }
            }
        }
    }
}

TEST(BorderPiecesTest, AFullySurroundedCornerHasNoPiece) {
    EXPECT_TRUE(piecesAround(quadFromBits(15)).empty());
}

// Where a piece ends half a cell away from its corner, the frame must continue
// exactly as the straight edge that the next corner's pieces start with.
TEST(BorderPiecesTest, PieceEdgesMatchTheStraightFrameOfTheNextCorner) {
    struct Edge {
        const char* name;
        int straightBits;  // the straight edge through the corner with cells on the
                           // same side
        bool vertical;     // the edge runs along the vertical axis
        int outerIndex;    // pixel column (or row) at the piece's end along the edge
    };
    // Bits: 1 = lower left, 2 = lower right, 4 = upper left, 8 = upper right.
    const Edge edges[] = {
        {"cells above, edge going right", 4 | 8, false, kCornerPieceSize - 1},
        {"cells above, edge going left", 4 | 8, false, 0},
        {"cells below, edge going right", 1 | 2, false, kCornerPieceSize - 1},
        {"cells below, edge going left", 1 | 2, false, 0},
        {"cells on the right, edge going up", 2 | 8, true, 0},
        {"cells on the right, edge going down", 2 | 8, true, kCornerPieceSize - 1},
        {"cells on the left, edge going up", 1 | 4, true, 0},
        {"cells on the left, edge going down", 1 | 4, true, kCornerPieceSize - 1},
    };
    for (const Edge& e : edges) {
        SCOPED_TRACE(e.name);
        const std::vector<Canvas> straight = piecesAround(quadFromBits(e.straightBits));
        for (int bits = 1; bits < 16; ++bits) {
            const Quad quad = quadFromBits(bits);
            // Does this layout have the same boundary along the half-axis at the
            // piece's end?
            const Spot end = e.vertical ? spotOf(63, e.outerIndex) : spotOf(e.outerIndex, 63);
            const Spot across = e.vertical ? spotOf(64, e.outerIndex) : spotOf(e.outerIndex, 64);
            const Quad reference = quadFromBits(e.straightBits);
            if (quad.exists(end.row, end.col) != reference.exists(end.row, end.col) ||
                quad.exists(across.row, across.col) != reference.exists(across.row, across.col)) {
                continue;
            }
            SCOPED_TRACE("cells around the corner: " + std::to_string(bits));
            const std::vector<Canvas> pieces = piecesAround(quad);
            for (int i = 0; i < kCornerPieceSize; ++i) {
                const int px = e.vertical ? i : e.outerIndex;
                const int py = e.vertical ? e.outerIndex : i;
                const Rgba got = composite(pieces, px, py);
                const Rgba want = composite(straight, px, py);
                ASSERT_NEAR(got.a, want.a, 1.5 / 255) << "at " << px << "," << py;
                ASSERT_NEAR(got.r, want.r, 1.5 / 255) << "at " << px << "," << py;
            }
        }
    }
}

// The pieces shipped are drawn 2 px larger on every side, so neighbours
// overlap: inside, the larger drawing is the piece itself, and its extra rim
// continues the band's edge rows and columns.
TEST(BorderPiecesTest, LargerPiecesAreThePieceWithARimThatContinuesIt) {
    constexpr int bleed = (kCornerPieceDrawnSize - kCornerPieceSize) / 2;
    ASSERT_GT(bleed, 0);
    for (int corner = 0; corner < 4; ++corner) {
        for (int shape = 0; shape <= 6; ++shape) {
            SCOPED_TRACE("corner " + std::to_string(corner) + ", shape " + std::to_string(shape));
            Canvas piece(kCornerPieceSize, kCornerPieceSize);
            drawCornerPiece(piece, corner, shape);
            Canvas larger(kCornerPieceDrawnSize, kCornerPieceDrawnSize);
            drawCornerPiece(larger, corner, shape);
            for (int py = 0; py < kCornerPieceSize; ++py) {
                for (int px = 0; px < kCornerPieceSize; ++px) {
                    ASSERT_EQ(larger.row(py + bleed)[px + bleed], piece.row(py)[px])
                        << "at " << px << "," << py;
                }
            }
            // Where the opaque band reaches an end of the piece, the rim goes on with it; the
            // translucent shadow stops at the square, so overlaps never darken it twice.
            const auto alpha = [](std::uint32_t p) { return static_cast<int>(p >> 24); };
            for (int i = 0; i < kCornerPieceSize; ++i) {
                for (const auto& [rim, end] :
                     {std::pair{larger.row(i + bleed)[0], piece.row(i)[0]},
                      std::pair{larger.row(0)[i + bleed], piece.row(0)[i]},
                      std::pair{larger.row(i + bleed)[kCornerPieceDrawnSize - 1],
                                piece.row(i)[kCornerPieceSize - 1]},
                      std::pair{larger.row(kCornerPieceDrawnSize - 1)[i + bleed],
                                piece.row(kCornerPieceSize - 1)[i]}}) {
                    if (alpha(end) == 255) {
                        EXPECT_EQ(alpha(rim), 255) << "at " << i;
                    } else {
                        EXPECT_LE(alpha(rim), alpha(end)) << "at " << i;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace orchard::artgen
