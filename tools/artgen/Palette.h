#pragma once

#include "Paint.h"

#include <array>
#include <string_view>

namespace orchard::artgen {

// The six fruit colours, in the order of the game's piece types 0 to 5.
enum class Fruit { Blue, Red, Purple, Yellow, Green, Orange };

inline constexpr std::array<Fruit, 6> kFruits = {Fruit::Blue,   Fruit::Red,   Fruit::Purple,
                                                 Fruit::Yellow, Fruit::Green, Fruit::Orange};

struct Tone {
    Rgb light;  // lit side
    Rgb base;   // body colour
    Rgb dark;   // shaded rim
    Rgb line;   // outline
};

std::string_view fruitName(Fruit fruit);
const Tone& toneOf(Fruit fruit);

// Shared accents.
Rgb leafGreen();
Rgb leafDark();
Rgb stemBrown();
Rgb ink();

}  // namespace orchard::artgen
