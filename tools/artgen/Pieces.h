#pragma once

#include <cairo.h>

// Board pieces that are not fruits, in the 128 x 128 cell frame.
namespace orchard::artgen {

// The colour bomb: a dark chocolate sphere covered in sprinkles of every colour.
void drawColorBomb(cairo_t* cr);

void drawBee(cairo_t* cr);

// A butter biscuit; `level` 4 is whole, each level below is smaller and more broken.
void drawBiscuit(cairo_t* cr, int level);

// An ice cream cone with `scoops` (1 or 2) scoops.
void drawIceCream(cairo_t* cr, int scoops);

}  // namespace orchard::artgen
