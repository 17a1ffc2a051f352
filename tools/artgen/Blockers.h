#pragma once

#include <cairo.h>

// Tile layers in the 128 x 128 cell frame. Frosting, the milk box and the lock lie over the
// piece; chocolate, sugar and honey lie under it.
namespace orchard::artgen {

// Cream frosting; `layers` 1 to 6, thicker and richer with each layer.
void drawFrosting(cairo_t* cr, int layers);

void drawMilkBox(cairo_t* cr);

// A chocolate slab under the piece; `layers` 1 to 3.
void drawChocolate(cairo_t* cr, int layers);

// A crust of sugar crystals under the piece; `layers` 1 to 3.
void drawSugar(cairo_t* cr, int layers);

void drawHoney(cairo_t* cr);

// Chains around the cell and a padlock at its foot; the middle stays clear for the piece.
void drawLock(cairo_t* cr);

}  // namespace orchard::artgen
