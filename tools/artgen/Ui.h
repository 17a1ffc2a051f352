#pragma once

#include <cairo.h>

// Interface pictures. Each function draws into a canvas of the size given in its comment,
// in that canvas's own pixels.
namespace orchard::artgen {

void drawStar(cairo_t* cr);       // 128 x 128
void drawStarEmpty(cairo_t* cr);  // 128 x 128

// A capsule track and its fill, 400 x 44; stretched horizontally from the left.
void drawScoreBarBack(cairo_t* cr);
void drawScoreBarFill(cairo_t* cr);

void drawBoardBackdrop(cairo_t* cr, double width, double height);
void drawHeader(cairo_t* cr, double width, double height);
void drawParticle(cairo_t* cr, double size);
void drawSpark(cairo_t* cr, double size);
void drawWhite(cairo_t* cr);

}  // namespace orchard::artgen
