#pragma once

#include <cairo.h>

namespace orchard::artgen {

enum class BeltDirection { Right, Up, Left, Down };

// The direction a conveyor port counter (1 to 12) moves pieces along its belt.
BeltDirection beltDirection(int portCounter);

// A strip of conveyor belt across the cell with arrows in `direction`, in the 128 px frame.
void drawPort(cairo_t* cr, BeltDirection direction);

// One cell of a belt that comes in through side `from` and turns to leave through the
// neighbouring side `to` (the sides named by the direction they face).
void drawBeltTurn(cairo_t* cr, BeltDirection from, BeltDirection to);

// A bold arrow at the edge of the 128 px frame a belt leaves through, pointing that way; it is
// drawn over the pieces on the belt.
void drawBeltArrow(cairo_t* cr, BeltDirection direction);

// The side facing the other way.
BeltDirection opposite(BeltDirection side);

// The letter the belt pictures use for a side: R, U, L or D.
char sideLetter(BeltDirection side);

}  // namespace orchard::artgen
