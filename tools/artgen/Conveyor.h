#pragma once

#include <cairo.h>

namespace orchard::artgen {

enum class BeltDirection { Right, Up, Left, Down };

// The direction a conveyor port counter (1 to 12) moves pieces along its belt.
BeltDirection beltDirection(int portCounter);

// A strip of conveyor belt across the cell with arrows in `direction`, in the 128 px frame.
void drawPort(cairo_t* cr, BeltDirection direction);

}  // namespace orchard::artgen
