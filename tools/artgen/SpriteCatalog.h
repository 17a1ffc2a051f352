#pragma once

#include "SpriteDef.h"

#include <initializer_list>
#include <vector>

#include <cairo.h>

namespace orchard::artgen {

// Pixels per world unit of board art: one 1.16-unit cell is 128 px.
inline constexpr double kCellPixels = 128.0;
inline constexpr double kBoardPpu = kCellPixels / 1.16;

// Pixels per world unit of the 720 x 1280 design screen, which spans 11.25 x 20 world units.
inline constexpr double kScreenPpu = 64.0;

// A picture of the interface, centred and at screen scale.
struct ScreenPicture {
    const char* name;
    int width;
    int height;
    void (*draw)(cairo_t*);
};
void addScreenPictures(std::vector<SpriteDef>& out, std::initializer_list<ScreenPicture> pictures);

// Every sprite of the game, in the order they are listed in atlas.json.
std::vector<SpriteDef> spriteCatalog();

}  // namespace orchard::artgen
