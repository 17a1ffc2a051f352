/*
 * Draws belt cells for a 128 px frame and turns port numbers into belt directions. Straight cells
 * and exit arrows are drawn pointing right and then rotated about the centre (64, 64), while a
 * turn is built from arcs around the cell corner its two sides share. Both kinds put the belt
 * edges 24 and 104 px along a side, so straight and turned cells join up. The functions keep
 * nothing between calls and paint in back-to-front order: rubber, ribs, rails, then chevrons.
 */
#include "Conveyor.h"

#include "Paint.h"

#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace orchard::artgen {

// Ports count from 1 and the table from 0, so port 5 reads entry 4, which is Down.
BeltDirection beltDirection(int portCounter) {
    // The (row, column) step of each counter, rows growing upwards: (0,+1) right, (+1,0) up,
    // (0,-1) left, (-1,0) down.
    using enum BeltDirection;
    static constexpr std::array<BeltDirection, 12> kSteps = {Right, Up,   Left,  Up,   Down, Left,
                                                             Right, Down, Right, Down, Left, Up};
    // The check must come before the cast below: port 0 would otherwise become a huge unsigned
    // index.
    if (portCounter < 1 || portCounter > 12) {
        throw std::out_of_range("no conveyor port " + std::to_string(portCounter));
    }
    return kSteps[static_cast<std::size_t>(portCounter - 1)];
}

namespace {

// Adds just the path, centred on the belt's middle line y = 64 with its tip at x + 9; the caller
// strokes it.
void chevron(cairo_t* cr, double x) {
    cairo_move_to(cr, x - 9, 46);
    cairo_line_to(cr, x + 9, 64);
    cairo_line_to(cr, x - 9, 82);
}

// Angles that turn a right-pointing picture. With y down, positive angles run clockwise on screen,
// so Up is the negative quarter turn.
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
    // Together the three calls rotate about the cell centre instead of the origin. For Up, the
    // right-hand exit (128, 64) lands on (64, 0), the middle of the top side.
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
    // Ribs stand at x = 8, 24 ... 120, half a step from each end, so the 16 px rhythm carries on
    // into the next straight cell. They share one path and are stroked together.
    for (int i = 0; i < 8; ++i) {
        const double x = 8 + i * 16;
        cairo_move_to(cr, x, 30);
        cairo_line_to(cr, x, 98);
    }
    setColour(cr, hex(0x1c212a), 0.55);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The rails are centred on the belt's edges and cover them, spanning y 19 to 29 and 99 to 109.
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
    // cairo_stroke consumes the path, so the chevron is built twice: 12 px dark, then 7 px yellow,
    // leaving a 2.5 px dark rim.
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

namespace {

struct Point {
    double x, y;
};

// The middle of a side of the cell, in the 128 px frame (y down).
Point sideMiddle(BeltDirection side) {
    switch (side) {
        case BeltDirection::Right:
            return {128, 64};
        case BeltDirection::Up:
            return {64, 0};
        case BeltDirection::Left:
            return {0, 64};
        case BeltDirection::Down:
            return {64, 128};
    }
    return {64, 64};
}

// A chevron centred on (x, y), pointing along `angle`.
void beltChevron(cairo_t* cr, double x, double y, double angle) {
    // The transformed points stay in the current path after the restore, so the caller strokes a
    // turned chevron with its own frame back in place.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, -9, -18);
    cairo_line_to(cr, 9, 0);
    cairo_line_to(cr, -9, 18);
    cairo_restore(cr);
}

void strokeChevron(cairo_t* cr, double x, double y, double angle) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    beltChevron(cr, x, y, angle);
    setColour(cr, hex(0x1c212a), 0.6);
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    beltChevron(cr, x, y, angle);
    setColour(cr, hex(0xffd54a), 0.95);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
}

// A falling angle needs cairo_arc_negative, because cairo_arc would raise `to` by full turns and
// go the long way round. The new sub-path stops a line being drawn from an earlier point.
void rail(cairo_t* cr, double cx, double cy, double radius, double from, double to) {
    cairo_new_sub_path(cr);
    if (to >= from) {
        cairo_arc(cr, cx, cy, radius, from, to);
    } else {
        cairo_arc_negative(cr, cx, cy, radius, from, to);
    }
    setColour(cr, hex(0x5e6a7e));
    cairo_set_line_width(cr, 10);
    cairo_stroke_preserve(cr);
    setColour(cr, hex(0xc4ccd8));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

// A quarter turn around the cell corner between the two sides.
void drawTurn(cairo_t* cr, BeltDirection from, BeltDirection to) {
    // Left to Up gives a = (0, 64), b = (64, 0) and the corner (0, 0). The start angle is then 90
    // degrees and the sweep -90, anticlockwise on screen.
    const Point a = sideMiddle(from);
    const Point b = sideMiddle(to);
    // The corner shared by the two sides: x of the vertical side, y of the horizontal one.
    const bool fromVertical = from == BeltDirection::Left || from == BeltDirection::Right;
    const double cx = fromVertical ? a.x : b.x;
    const double cy = fromVertical ? b.y : a.y;
    const double start = std::atan2(a.y - cy, a.x - cx);
    double sweep = std::atan2(b.y - cy, b.x - cx) - start;
    // atan2 jumps at half a turn, so the raw difference can take the long way. Right to Down runs
    // from -90 to 180 degrees, a sweep of 270, which becomes -90 here.
    if (sweep > std::numbers::pi) {
        sweep -= 2 * std::numbers::pi;
    } else if (sweep < -std::numbers::pi) {
        sweep += 2 * std::numbers::pi;
    }
    const double end = start + sweep;
    // Traces the outer arc forwards and the inner arc backwards, so closing the path gives a ring
    // segment and not two crossing shapes.
    const auto band = [&](double inner, double outer) {
        cairo_new_sub_path(cr);
        if (sweep > 0) {
            cairo_arc(cr, cx, cy, outer, start, end);
            cairo_arc_negative(cr, cx, cy, inner, end, start);
        } else {
            cairo_arc_negative(cr, cx, cy, outer, start, end);
            cairo_arc(cr, cx, cy, inner, end, start);
        }
        cairo_close_path(cr);
    };
    band(24, 104);
    // Centred on the corner and starting at the inner edge, the gradient shades across the belt as
    // in the straight cell.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 24, cx, cy, 104);
    addStop(p, 0.0, hex(0x2c3340), 0.85);
    addStop(p, 0.5, hex(0x4a5466), 0.85);
    addStop(p, 1.0, hex(0x2c3340), 0.85);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    for (int i = 1; i < 8; ++i) {
        const double t = start + sweep * i / 8.0;
        cairo_move_to(cr, cx + 30 * std::cos(t), cy + 30 * std::sin(t));
        cairo_line_to(cr, cx + 98 * std::cos(t), cy + 98 * std::sin(t));
    }
    setColour(cr, hex(0x1c212a), 0.55);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    rail(cr, cx, cy, 24, start, end);
    rail(cr, cx, cy, 104, start, end);
    // Chevrons along the middle of the band, pointing the way the belt turns.
    const double turn = sweep > 0 ? std::numbers::pi / 2 : -std::numbers::pi / 2;
    // Adding a quarter turn to the radius angle gives the direction of travel. For Left to Up, f =
    // 0.3 is at 63 degrees and its chevron points along -27.
    for (const double f : {0.3, 0.7}) {
        const double t = start + sweep * f;
        strokeChevron(cr, cx + 64 * std::cos(t), cy + 64 * std::sin(t), t + turn);
    }
}

}  // namespace

// Relies on the enum order Right, Up, Left, Down: Down is 3, and (3 + 2) % 4 is 1, Up.
BeltDirection opposite(BeltDirection side) {
    return static_cast<BeltDirection>((static_cast<int>(side) + 2) % 4);
}

char sideLetter(BeltDirection side) {
    switch (side) {
        case BeltDirection::Right:
            return 'R';
        case BeltDirection::Up:
            return 'U';
        case BeltDirection::Left:
            return 'L';
        case BeltDirection::Down:
            return 'D';
    }
    return '?';
}

// drawTurn needs two sides that share a corner, so equal or opposite sides are refused before
// anything is drawn.
void drawBeltTurn(cairo_t* cr, BeltDirection from, BeltDirection to) {
    if (from == to || opposite(from) == to) {
        throw std::invalid_argument("a belt turn needs two neighbouring sides");
    }
    drawTurn(cr, from, to);
}

void drawBeltArrow(cairo_t* cr, BeltDirection direction) {
    cairo_save(cr);
    cairo_translate(cr, 64, 64);
    cairo_rotate(cr, rotationOf(direction));
    cairo_translate(cr, -64, -64);
    // Drops any path the caller left open, which would otherwise be stroked and filled with the
    // arrow.
    cairo_new_path(cr);
    cairo_move_to(cr, 96, 46);
    cairo_line_to(cr, 120, 64);
    cairo_line_to(cr, 96, 82);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColour(cr, hex(0x1c212a), 0.75);
    cairo_set_line_width(cr, 7);
    // The outline goes first and keeps the path; the fill then covers its inner half, leaving 3.5
    // px outside the arrow.
    cairo_stroke_preserve(cr);
    setColour(cr, hex(0xffd54a));
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace orchard::artgen
