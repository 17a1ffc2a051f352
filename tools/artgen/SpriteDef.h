#pragma once

#include "Canvas.h"

#include <functional>
#include <string>

namespace orchard::artgen {

// One picture of the atlas: its name, pixel size, pivot and how to draw it.
struct SpriteDef {
    std::string name;
    int width = 0;
    int height = 0;
    double pivotX = 0.5;  // fraction of the width, from the left
    double pivotY = 0.5;  // fraction of the height, from the bottom
    double ppu = 0.0;     // pixels per world unit
    std::function<void(Canvas&)> draw;
};

}  // namespace orchard::artgen
