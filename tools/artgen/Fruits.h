#pragma once

#include "Palette.h"

#include <cairo.h>

// Fruits are drawn in a 128 x 128 cell frame: a piece fills about 104 px of it.
namespace orchard::artgen {

// The fruit's outline as a path (not filled), for clipping and shadows.
void fruitSilhouette(cairo_t* cr, Fruit fruit);

// The fruit with its drop shadow. `overlay`, when given, is painted over the body (clipped to
// it) before the outline, the gloss and the leaves: that is where specials put their stripes.
void drawFruit(cairo_t* cr, Fruit fruit, const PathFn& overlay = {});

// A shaded leaf growing from (x, y) towards `angle` (radians, y down).
void drawLeaf(cairo_t* cr, double x, double y, double length, double width, double angle);

}  // namespace orchard::artgen
