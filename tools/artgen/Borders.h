#pragma once

#include "Canvas.h"

#include <array>
#include <string_view>

namespace orchard::artgen {

enum class CellShade { Dark, Light };

// A 128 px cell background.
void drawCell(cairo_t* cr, CellShade shade);

// The board frame is a cream band around the union of existing cells, rounded at outer
// corners and filleted at inner ones, with a soft shadow. It is assembled from pieces
// centred on cell corners: the piece of corner `corner` (0 bottom-left, 1 top-left, 2 top-right,
// 3 bottom-right) of a cell whose neighbours at that corner are given by `shape` (bit 0 and
// bit 2 the two side neighbours, bit 1 the diagonal one, in clockwise order starting below
// the cell for corner 0) paints the part of the frame that this cell owns around that corner.
// The owners of every pixel around a corner are chosen so that the pieces of all cells
// sharing it add up to the whole frame exactly once.
inline constexpr std::array<std::string_view, 4> kCornerNames = {
    "BorderBottomLeft", "BorderTopLeft", "BorderTopRight", "BorderBottomRight"};
inline constexpr int kCornerPieceSize = 128;
// A cell background reaches 2 px past its 128 px cell on every side, so neighbouring cells overlap
// and no seam opens between them when they are drawn scaled and filtered.
inline constexpr int kCellBackgroundSize = 132;
// The outline pieces reach 2 px past their 128 px square for the same reason.
inline constexpr int kCornerPieceDrawnSize = 132;

// `canvas` is square, kCornerPieceSize or larger, centred on the corner; `shape` is 0 to 6.
void drawCornerPiece(Canvas& canvas, int corner, int shape);

}  // namespace orchard::artgen
