#pragma once

#include "Palette.h"

#include <cairo.h>

// Special pieces made from a fruit, in the 128 x 128 cell frame.
namespace orchard::artgen {

enum class StripeDirection { Horizontal, Vertical };

void drawStriped(cairo_t* cr, Fruit fruit, StripeDirection direction);
void drawWrapped(cairo_t* cr, Fruit fruit);
void drawCrosswise(cairo_t* cr, Fruit fruit);
void drawSquared(cairo_t* cr, Fruit fruit);

// The colouring candy: a glossy swirl candy in the fruit's colour.
void drawColoring(cairo_t* cr, Fruit fruit);

}  // namespace orchard::artgen
