#pragma once

#include <cairo.h>

#include <vector>

#include "SpriteDef.h"

// The pause menu's pictures: round badges for its two switches; and the
// badges of the map's menu bar tabs. Each function draws into a
// canvas of the size given in its comment, in that canvas's own pixels.
namespace orchard::artgen {

// A speaker sending out sound, white on an orange badge, 96 x 96.
void drawSoundBadge(cairo_t* cr);
// Two beamed notes, white on a purple badge, 96 x 96.
void drawMusicBadge(cairo_t* cr);

// An envelope, white on a blue badge, 96 x 96.
void drawMessagesBadge(cairo_t* cr);
// A folded map with a pin, white on a green badge, 96 x 96.
void drawMapBadge(cairo_t* cr);
// A cup, white on a gold badge, 96 x 96.
void drawAchievementsBadge(cairo_t* cr);
// A cog wheel, white on a grey-blue badge, 96 x 96.
void drawSettingsBadge(cairo_t* cr);

// The sprites above, under "Settings/…" and "Menu/…".
void addSettingsArt(std::vector<SpriteDef>& out);

}  // namespace orchard::artgen
