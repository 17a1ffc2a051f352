#pragma once

#include <cairo.h>

#include "Paint.h"

// Dialog pictures: panels, ribbons, buttons and small icons. Each function draws into a canvas
// of the size given in its comment, in that canvas's own pixels. Pictures meant to be sliced
// say which border keeps its size.
namespace orchard::artgen {

// A dialog's cream panel in a warm wooden frame, 192 x 192; slice 72 on every side.
void drawPanel(cairo_t* cr, double width, double height);
// A sunken box inside a panel, 96 x 96; slice 36.
void drawInset(cairo_t* cr, double width, double height);
// A red title ribbon with folded tails, 600 x 136; slice 150 left and right.
void drawRibbon(cairo_t* cr, double width, double height);

struct ButtonTone {
    Rgb top;
    Rgb middle;
    Rgb bottom;
    Rgb base;  // the lip under the face
    Rgb line;
};
ButtonTone greenButton();
ButtonTone orangeButton();
ButtonTone redButton();
ButtonTone blueButton();
// A glossy capsule button, 280 x 100; slice 50 left and right.
void drawCapsuleButton(cairo_t* cr, double width, double height, const ButtonTone& tone);

void drawCloseButton(cairo_t* cr);  // 96 x 96
void drawCoin(cairo_t* cr);         // 96 x 96
void drawHeart(cairo_t* cr);        // 96 x 96
void drawCheck(cairo_t* cr);        // 64 x 64
// A light capsule track, 120 x 60 (slice 30 left and right), and its round knob, 64 x 64. The
// track is drawn in light greys so the game can tint it.
void drawToggleTrack(cairo_t* cr, double width, double height);
void drawKnob(cairo_t* cr);

}  // namespace orchard::artgen
