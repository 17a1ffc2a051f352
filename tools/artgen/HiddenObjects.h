#pragma once

#include <cairo.h>

// The pictures of the hidden objects that lie under sugar on the board, one per hidden type,
// each filling its rectangle of 128 px cells (rows x columns): type 1 a golden apple (1 x 1),
// 2 a jar of jam (2 x 1), 3 a watermelon slice (1 x 2), 4 a cherry pie (2 x 2), 5 a sunflower in
// a pot (3 x 2), 6 a wheelbarrow of fruit (2 x 3).
namespace orchard::artgen {

struct HiddenSize {
    int rows;
    int cols;
};

// The size of hidden type 1 to 6, in cells.
HiddenSize hiddenSize(int type);

void drawHiddenObject(cairo_t* cr, int type);

}  // namespace orchard::artgen
