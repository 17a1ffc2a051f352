#pragma once

#include <cairo.h>

#include <vector>

#include "SpriteDef.h"

// The pause menu's pictures: round badges for its two switches. Each function draws into a
// canvas of the size given in its comment, in that canvas's own pixels.
namespace orchard::artgen {

// A speaker sending out sound, white on an orange badge, 96 x 96.
void drawSoundBadge(cairo_t* cr);
// Two beamed notes, white on a purple badge, 96 x 96.
void drawMusicBadge(cairo_t* cr);

// The sprites above, under "Settings/…".
void addSettingsArt(std::vector<SpriteDef>& out);

}  // namespace orchard::artgen
