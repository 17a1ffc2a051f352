#include "Conveyor.h"

#include "Paint.h"

#include <array>
#include <numbers>
#include <stdexcept>
#include <string>

namespace orchard::artgen {

BeltDirection beltDirection(int portCounter) {
    // The (row, column) step of each counter, rows growing upwards: (0,+1) right, (+1,0) up,
    // (0,-1) left, (-1,0) down.
    using enum BeltDirection;
    static constexpr std::array<BeltDirection, 12> kSteps = {Right, Up,   Left,  Up,   Down, Left,
                                                             Right, Down, Right, Down, Left, Up};
    if (portCounter < 1 || portCounter > 12) {
        throw std::out_of_range("no conveyor port " + std::to_string(portCounter));
    }
    return kSteps[static_cast<std::size_t>(portCounter - 1)];
}

namespace {

void chevron(cairo_t* cr, double x) {
    cairo_move_to(cr, x - 9, 46);
    cairo_line_to(cr, x + 9, 64);
    cairo_line_to(cr, x - 9, 82);
}

double rotationOf(BeltDirection direction) {
    switch (direction) {
        case BeltDirection::Right:
            return 0.0;
        case BeltDirection::Up:
            return -std::numbers::pi / 2;
        case BeltDirection::Left:
            return std::numbers::pi;
        case BeltDirection::Down:
            return std::numbers::pi / 2;
    }
    return 0.0;
}

}  // namespace

void drawPort(cairo_t* cr, BeltDirection direction) {
    cairo_save(cr);
    cairo_translate(cr, 64, 64);
    cairo_rotate(cr, rotationOf(direction));
    cairo_translate(cr, -64, -64);
    // The belt runs along x in this frame; both rails and the rubber are lit symmetrically so
    // the turned versions look alike.
    cairo_rectangle(cr, 0, 24, 128, 80);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 24, 0, 104);
    addStop(p, 0.0, hex(0x2c3340), 0.85);
    addStop(p, 0.5, hex(0x4a5466), 0.85);
    addStop(p, 1.0, hex(0x2c3340), 0.85);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    for (int i = 0; i < 8; ++i) {
        const double x = 8 + i * 16;
        cairo_move_to(cr, x, 30);
        cairo_line_to(cr, x, 98);
    }
    setColour(cr, hex(0x1c212a), 0.55);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (const double y : {24.0, 104.0}) {
        cairo_rectangle(cr, 0, y - 5, 128, 10);
        p = cairo_pattern_create_linear(0, y - 5, 0, y + 5);
        addStop(p, 0.0, hex(0xe8eef6));
        addStop(p, 0.5, hex(0xa4b0c2));
        addStop(p, 1.0, hex(0x5e6a7e));
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        for (int i = 0; i < 4; ++i) {
            cairo_arc(cr, 16 + i * 32, y, 2.2, 0, 2 * std::numbers::pi);
            setColour(cr, hex(0x4a5466));
            cairo_fill(cr);
        }
    }
    for (const double x : {44.0, 80.0}) {
        chevron(cr, x);
        setColour(cr, hex(0x1c212a), 0.6);
        cairo_set_line_width(cr, 12);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        chevron(cr, x);
        setColour(cr, hex(0xffd54a), 0.95);
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

}  // namespace orchard::artgen
