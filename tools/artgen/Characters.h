#pragma once

#include "Palette.h"

#include <cairo.h>

// The goal customers, drawn as separate parts so the animator can move them, and the main
// character. Each function draws into a canvas of the size given by the matching constant.
namespace orchard::artgen {

struct PartSize {
    int width;
    int height;
};

inline constexpr PartSize kBodySize = {160, 176};
inline constexpr PartSize kEyesSize = {100, 56};
inline constexpr PartSize kMouthSize = {60, 40};
inline constexpr PartSize kCupSize = {80, 100};
inline constexpr PartSize kCupFillSize = {44, 70};
inline constexpr PartSize kZzzSize = {80, 80};
inline constexpr PartSize kBubbleSize = {180, 124};
inline constexpr PartSize kMainSize = {256, 320};

// Where the parts sit, in body canvas px (y down): the feet touch the ground at kBodyGroundY;
// the eyes and the mouth are centred on these points.
inline constexpr double kBodyGroundY = 173;
inline constexpr double kEyesCentreY = 90;
inline constexpr double kMouthCentreY = 124;

// Inside the cup (cup canvas px, y down) the drink stands on kCupInnerBottom.
inline constexpr double kCupInnerBottom = 86;
// The centre of the bubble's round part (bubble px, y down): the wanted fruit is shown on its
// left, the count on its right.
inline constexpr double kBubbleCentreX = 96;
inline constexpr double kBubbleCentreY = 56;
inline constexpr double kBubbleHalfWidth = 76;
inline constexpr double kMainGroundY = 314;

void drawBody(cairo_t* cr, Fruit fruit);

enum class EyeLook { Open, Closed, Sad };
void drawEyes(cairo_t* cr, EyeLook look);

enum class MouthLook { Smile, Sad, Drink };
void drawMouth(cairo_t* cr, MouthLook look);

void drawCup(cairo_t* cr);
void drawCupFill(cairo_t* cr);
void drawZzz(cairo_t* cr);
void drawBubble(cairo_t* cr);

// A cheerful gardener in a straw hat, waving, with a basket of fruit.
void drawMainCharacter(cairo_t* cr);

}  // namespace orchard::artgen
