#pragma once

#include <cairo.h>

#include <vector>

#include "SpriteDef.h"

// The economy dialogs' pictures: the lucky wheel, the piggy bank, the in-play boosters' icons,
// the daily gift and the glow rays behind a prize. Each function draws into a canvas of the size
// given in its comment, in that canvas's own pixels.
namespace orchard::artgen {

// The lucky wheel's twelve sectors in a gold rim with bulbs, 512 x 512. Sector k (from 1) is
// centred 30 (k - 1) degrees clockwise from the top, 30 degrees wide.
void drawLuckyWheel(cairo_t* cr);
// The red pointer over the wheel's top, tip down, 96 x 128.
void drawWheelPointer(cairo_t* cr);
// The wheel's round centre cap, 128 x 128.
void drawWheelHub(cairo_t* cr);
// A pink piggy bank with a coin slot, 256 x 224.
void drawPiggyBank(cairo_t* cr);
// The in-play boosters: a wooden hammer, a rocket flying sideways and one flying up, 128 x 128.
void drawHammer(cairo_t* cr);
void drawRowRocket(cairo_t* cr);
void drawColumnRocket(cairo_t* cr);
// A gift box with a ribbon, 128 x 128.
void drawGift(cairo_t* cr);
// A day's card of the daily reward, 128 x 160, slice 32: cream, or golden and glowing for the
// day that can be claimed.
void drawDayCard(cairo_t* cr);
void drawDayCardGlow(cairo_t* cr);
// Soft golden rays from the centre, 256 x 256.
void drawRays(cairo_t* cr);

// The sprites above, under "Economy/…".
void addEconomyArt(std::vector<SpriteDef>& out);

}  // namespace orchard::artgen
