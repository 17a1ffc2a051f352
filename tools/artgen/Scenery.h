#pragma once

#include <cairo.h>

namespace orchard::artgen {

// The play screen's background: a sunny orchard on rolling hills, in a width x height canvas
// of portrait 9:16 shape.
void drawOrchardBackground(cairo_t* cr, double width, double height);

}  // namespace orchard::artgen
