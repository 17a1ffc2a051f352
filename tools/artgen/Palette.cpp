/*
 * Holds the tones and names of the six fruits and a few shared accent colours. A Fruit value is
 * used directly as an index into both tables, without a range check, so their rows must follow the
 * order of the enum.
 */
#include "Palette.h"

namespace orchard::artgen {

namespace {

const std::array<Tone, 6>& tones() {
    // Built on the first call, so it is ready even for another file's static initialiser, and
    // references from toneOf stay valid afterwards.
    static const std::array<Tone, 6> table = {{
        {hex(0xa9d8ff), hex(0x3d86ee), hex(0x1d3f9c), hex(0x172f73)},  // blue
        {hex(0xffa89a), hex(0xec3340), hex(0x9c0f24), hex(0x740a1a)},  // red
        {hex(0xe0b2ff), hex(0x9248d2), hex(0x4c1883), hex(0x3a1166)},  // purple
        {hex(0xfff7c0), hex(0xffd53a), hex(0xd99a0b), hex(0x9a6a06)},  // yellow
        {hex(0xdcf9a8), hex(0x74cf3e), hex(0x2f8a1c), hex(0x22661a)},  // green
        {hex(0xffd39a), hex(0xff8d1c), hex(0xc7500a), hex(0x933a06)},  // orange
    }};
    return table;
}

}  // namespace

std::string_view fruitName(Fruit fruit) {
    static constexpr std::array<std::string_view, 6> names = {"Blue",   "Red",   "Purple",
                                                              "Yellow", "Green", "Orange"};
    return names[static_cast<std::size_t>(fruit)];
}

const Tone& toneOf(Fruit fruit) {
    return tones()[static_cast<std::size_t>(fruit)];
}

Rgb leafGreen() {
    return hex(0x5cc23a);
}

Rgb leafDark() {
    return hex(0x23701f);
}

Rgb stemBrown() {
    return hex(0x7a4a26);
}

Rgb ink() {
    return hex(0x3b2316);
}

}  // namespace orchard::artgen
