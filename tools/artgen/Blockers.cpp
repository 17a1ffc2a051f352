/*
 * Draws the board's blockers with cairo, each in a cell of 128 by 128 units with y growing
 * downwards. The drawing functions work from back to front: shadow, body, details, then outline
 * and highlights. Shapes that are needed several times are kept as PathFn closures, because
 * filling or stroking uses up cairo's current path. Where a blocker has layers, their number sets
 * its colours, thickness and amount of detail.
 */
#include "Blockers.h"

#include "Paint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace orchard::artgen {

namespace {

constexpr double kPi = std::numbers::pi;

// ---- Frosting ----

struct FrostingLook {
    // top colours the icing, and layer colours the block's side and, darkened, its outlines. alpha
    // is applied to the finished block as a whole.
    Rgb top;
    Rgb layer;
    double alpha;
};

FrostingLook frostingLook(int layers) {
    static const std::array<FrostingLook, 6> looks = {{
        {hex(0xfffdf8), hex(0xf3e4d0), 0.9},
        {hex(0xfff1dc), hex(0xeccba4), 0.95},
        {hex(0xffe3ec), hex(0xf2b6c8), 1.0},
        {hex(0xffcfe0), hex(0xe894b2), 1.0},
        {hex(0xffb8d2), hex(0xd8749c), 1.0},
        {hex(0xff9ec0), hex(0xc45482), 1.0},
    }};
    // Counts outside the table use its nearest end: 0 gives the first look and 9 the sixth.
    return looks[static_cast<std::size_t>(std::clamp(layers, 1, 6) - 1)];
}

// The dripping lower edge of the icing on top of a frosting block.
void icingPath(cairo_t* cr, double bottom) {
    // The outline starts at the left side, runs over the two rounded top corners and down the
    // right side, then comes back from right to left through the drips. The closing line is the
    // left side.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 8, 30);
    cairo_curve_to(cr, 8, 14, 14, 8, 30, 8);
    cairo_line_to(cr, 98, 8);
    cairo_curve_to(cr, 114, 8, 120, 14, 120, 30);
    cairo_line_to(cr, 120, bottom - 6);
    // How far each drip hangs below `bottom`, from right to left. The seven drips share the width
    // of 112, so each is 16 wide.
    constexpr std::array<double, 7> drips = {3, 8, 2, 6, 9, 3, 6};
    for (std::size_t i = 0; i < drips.size(); ++i) {
        // x1 is the left end of a drip and xm its middle: the first one runs from 120 to 104 with
        // its tip at 112. One curve goes down to the tip and the second comes back up to bottom -
        // 6, where the next drip starts.
        const double x1 = 120 - (i + 1) * 112.0 / drips.size();
        const double xm = (120 - i * 112.0 / drips.size() + x1) / 2;
        cairo_curve_to(cr, xm + 6, bottom - 6, xm + 5, bottom + drips[i], xm, bottom + drips[i]);
        cairo_curve_to(cr, xm - 5, bottom + drips[i], xm - 6, bottom - 6, x1, bottom - 6);
    }
    cairo_close_path(cr);
}

// ---- Chocolate ----

// Milk chocolate is lighter than dark chocolate, so the layers left read by colour too.
struct ChocolateTone {
    // light, mid and deep form the diagonal gradient of a square's body, top and topDeep that of
    // its raised centre. edge is the lit line along the centre's left and upper sides.
    Rgb light, mid, deep, top, topDeep, edge;
};

const ChocolateTone kMilkChocolate{hex(0xb87a4a), hex(0x8a5230), hex(0x5e3418),
                                   hex(0xa56a40), hex(0x764424), hex(0xd8a070)};
const ChocolateTone kDarkChocolate{hex(0x7a4426), hex(0x52260e), hex(0x341406),
                                   hex(0x66341a), hex(0x42200c), hex(0xa86a44)};

// x and y are the upper left corner. Insets and corner radii grow with size, but line widths are
// fixed: at size 40 the raised centre is inset by 8 and measures 24.
void chocolatePiece(cairo_t* cr, double x, double y, double size,
                    const ChocolateTone& tone = kMilkChocolate) {
    const PathFn body = [=](cairo_t* c) { roundedRect(c, x, y, size, size, size * 0.12); };
    cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x + size, y + size);
    addStop(p, 0.0, tone.light);
    addStop(p, 0.5, tone.mid);
    addStop(p, 1.0, tone.deep);
    body(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The raised centre of each square, lit from the upper left.
    const double inset = size * 0.2;
    const PathFn top = [=](cairo_t* c) {
        roundedRect(c, x + inset, y + inset, size - 2 * inset, size - 2 * inset, size * 0.08);
    };
    p = cairo_pattern_create_linear(x, y, x + size, y + size);
    addStop(p, 0.0, tone.top);
    addStop(p, 1.0, tone.topDeep);
    top(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // One open line from lower left over upper left to upper right, so just the two sides facing
    // the light get the bright edge.
    cairo_move_to(cr, x + inset, y + size - inset);
    cairo_line_to(cr, x + inset, y + inset);
    cairo_line_to(cr, x + size - inset, y + inset);
    setColour(cr, tone.edge, 0.9);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    strokePath(cr, body, hex(0x2e1206), 2.0);
    specular(cr, x + size * 0.35, y + size * 0.3, size * 0.18, size * 0.08, -0.6, 0.35);
}

// ---- Sugar ----

// A small sugar cube seen from above at an angle: a lit top face and two shaded sides.
void sugarCube(cairo_t* cr, double x, double y, double size, double angle, double shade) {
    // x and y are the centre of the top face and size is half its side. The angle is damped, so pi
    // turns the cube by 54 degrees. The matching restore undoes the shift and the rotation for the
    // caller.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle * 0.3);
    const double s = size;
    const double d = size * 0.45;
    // This outline is the top face swept down and to the right by d. The face is painted over it
    // next, which leaves the two shaded sides visible.
    cairo_move_to(cr, -s, -s);
    cairo_line_to(cr, s, -s);
    cairo_line_to(cr, s + d, -s + d);
    cairo_line_to(cr, s + d, s + d);
    cairo_line_to(cr, -s + d, s + d);
    cairo_line_to(cr, -s, s);
    cairo_close_path(cr);
    setColour(cr, mix(hex(0xc4c2ec), hex(0xd6cdf2), shade));
    cairo_fill(cr);
    roundedRect(cr, -s, -s, 2 * s, 2 * s, s * 0.25);
    setColour(cr, mix(hex(0xffffff), hex(0xf2f2ff), shade));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0xa8a4d8), 0.9);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    cairo_rectangle(cr, -s * 0.6, -s * 0.6, s * 0.5, s * 0.5);
    setColour(cr, {1, 1, 1});
    cairo_fill(cr);
    cairo_restore(cr);
}

void glint(cairo_t* cr, double x, double y, double size) {
    starPath(cr, x, y, size, size * 0.22, 4, 0);
    setColour(cr, {1, 1, 1});
    cairo_fill(cr);
}

// ---- Lock ----

void chainLink(cairo_t* cr, double x, double y, bool alongX, bool facing) {
    // x and y are the centre of the link. A facing link is an open ring 11 wide, the other kind is
    // seen nearly edge-on at 5 wide, and alongX decides which axis gets the length of 17. An
    // upright facing link is therefore 11 wide and 17 high.
    const double len = 17;
    const double wid = facing ? 11 : 5;
    const double w = alongX ? len : wid;
    const double h = alongX ? wid : len;
    const PathFn ring = [=](cairo_t* c) { roundedRect(c, x - w / 2, y - h / 2, w, h, wid / 2); };
    softShadow(cr, ring, 0, 2, 2.5, 0.45);
    // The dark stroke goes first and is wider than the metal one on the same ring: 5.2 against 3.2
    // leaves a rim of 1 on both sides.
    strokePath(cr, ring, hex(0x3c4452), 5.2);
    cairo_pattern_t* p = cairo_pattern_create_linear(x - w / 2, y - h / 2, x + w / 2, y + h / 2);
    addStop(p, 0.0, hex(0xf4f8ff));
    addStop(p, 0.5, hex(0xa8b4c6));
    addStop(p, 1.0, hex(0x6a768a));
    ring(cr);
    cairo_set_source(cr, p);
    cairo_set_line_width(cr, 3.2);
    cairo_stroke(cr);
    cairo_pattern_destroy(p);
}

void padlock(cairo_t* cr, double x, double y) {
    // Shackle.
    cairo_new_path(cr);
    // With y growing downwards, the angles from pi to 2 pi trace the upper half circle. It ends at
    // the right, where the first leg continues it; the left leg is a separate line. Both legs end
    // at y, below the body's upper edge at y - 4, so the body drawn later hides their ends.
    cairo_arc(cr, x, y - 8, 10, kPi, 2 * kPi);
    cairo_line_to(cr, x + 10, y);
    cairo_move_to(cr, x - 10, y);
    cairo_line_to(cr, x - 10, y - 8);
    setColour(cr, hex(0x4a5260));
    cairo_set_line_width(cr, 7);
    // The path is kept for a second, narrower stroke, so a dark rim of 1.75 remains on both sides
    // of the light metal.
    cairo_stroke_preserve(cr);
    setColour(cr, hex(0xc8d0dc));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    const PathFn body = [x, y](cairo_t* c) { roundedRect(c, x - 15, y - 4, 30, 24, 6); };
    softShadow(cr, body, 0, 2.5, 4, 0.5);
    sphereFill(cr, body, x, y + 8, 20, hex(0xfff2a8), hex(0xf2b82e), hex(0xa86a0a));
    strokePath(cr, body, hex(0x6a4004), 2.2);
    cairo_arc(cr, x, y + 5, 3.6, 0, 2 * kPi);
    cairo_move_to(cr, x - 1.6, y + 6);
    cairo_line_to(cr, x - 2.4, y + 14);
    cairo_line_to(cr, x + 2.4, y + 14);
    cairo_line_to(cr, x + 1.6, y + 6);
    cairo_close_path(cr);
    setColour(cr, hex(0x4a2a04));
    cairo_fill(cr);
    specular(cr, x - 7, y + 1, 5, 2.5, -0.3, 0.8);
}

}  // namespace

// Expects at least one layer, because the side is divided by the count. More layers make the side
// thicker and the icing shorter: one layer gives a thickness of 13 and icing down to 105, six give
// 38 and 80.
void drawFrosting(cairo_t* cr, int layers) {
    const FrostingLook look = frostingLook(layers);
    const double thickness = 8.0 + 5.0 * layers;
    const double topBottom = 118 - thickness;
    const PathFn block = [](cairo_t* c) { roundedRect(c, 8, 8, 112, 112, 22); };
    // The block is drawn into a group and blended once at the end. Applying alpha to the single
    // parts would let the lower ones show through where they overlap.
    cairo_push_group(cr);
    softShadow(cr, block, 0, 4, 6, 0.35);
    // The side of the block shows one band per layer.
    cairo_save(cr);
    // The bands are plain rectangles across the cell, and the clip trims them to the rounded
    // block. The restore after the loop lifts the clip before the outline is drawn.
    block(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, 128, 128);
    setColour(cr, look.layer);
    cairo_fill(cr);
    // Three layers leave 120 - 95 = 25 units of side, so a band is about 8.3 high. Its lower 55
    // percent is lighter and a thin dark line closes it.
    const double band = (120 - topBottom) / layers;
    for (int i = 0; i < layers; ++i) {
        const double y = topBottom + i * band;
        cairo_rectangle(cr, 0, y + band * 0.45, 128, band * 0.55);
        setColour(cr, mix(look.layer, look.top, 0.6));
        cairo_fill(cr);
        cairo_move_to(cr, 0, y + band);
        cairo_line_to(cr, 128, y + band);
        setColour(cr, darken(look.layer, 0.25), 0.7);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    strokePath(cr, block, darken(look.layer, 0.35), 2.4);
    // The icing on top, with a soft light from the upper left.
    const PathFn icing = [topBottom](cairo_t* c) { icingPath(c, topBottom); };
    cairo_pattern_t* p = cairo_pattern_create_radial(40, 34, 6, 64, 56, 90);
    addStop(p, 0.0, {1, 1, 1});
    addStop(p, 0.6, look.top);
    addStop(p, 1.0, mix(look.top, look.layer, 0.5));
    icing(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    strokePath(cr, icing, darken(look.layer, 0.2), 1.8, 0.9);
    // Piped cream dots along the top edge of richer frosting.
    if (layers >= 3) {
        for (int i = 0; i < 6; ++i) {
            // The six dots run from 22 to 106, evenly around the middle of the cell at 64.
            const double x = 22 + i * 16.8;
            const PathFn dot = [x](cairo_t* c) {
                cairo_new_sub_path(c);
                cairo_arc(c, x, 17, 5.5, 0, 2 * kPi);
            };
            sphereFill(cr, dot, x, 17, 6, {1, 1, 1}, look.top, look.layer);
        }
    }
    specular(cr, 36, 36, 18, 9, -0.6, 0.85);
    for (int i = 0; i < layers + 1; ++i) {
        const double x = 26 + hash01(i, 31) * 76;
        // A hash of 1 gives topBottom - 14, still above the icing's lower edge at topBottom - 6,
        // so the marks stay off the drips.
        const double y = 34 + hash01(i, 32) * (topBottom - 48);
        ellipsePath(cr, x, y, 3.2, 1.6);
        setColour(cr, mix(look.layer, hex(0xffffff), 0.3), 0.6);
        cairo_fill(cr);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, look.alpha);
}

void drawMilkBox(cairo_t* cr) {
    // This silhouette serves the shadow alone. The visible carton is put together from the faces
    // below, and the front comes after the side and roof so that it covers the inner half of their
    // outlines where they meet.
    const PathFn outline = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 24, 44);
        cairo_line_to(c, 44, 14);
        cairo_line_to(c, 104, 14);
        cairo_line_to(c, 112, 36);
        cairo_line_to(c, 112, 110);
        cairo_line_to(c, 96, 120);
        cairo_line_to(c, 24, 120);
        cairo_close_path(c);
    };
    softShadow(cr, outline, 0, 4, 6, 0.4);
    // Right side of the carton.
    cairo_move_to(cr, 96, 44);
    cairo_line_to(cr, 112, 36);
    cairo_line_to(cr, 112, 110);
    cairo_line_to(cr, 96, 120);
    cairo_close_path(cr);
    setColour(cr, hex(0xc9d8ea));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x3a5a86));
    // Width and round joins stay set in the context, and the strokes of the roof rely on them.
    cairo_set_line_width(cr, 2.4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // The gable roof.
    cairo_move_to(cr, 24, 44);
    cairo_line_to(cr, 40, 20);
    cairo_line_to(cr, 80, 20);
    cairo_line_to(cr, 96, 44);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 20, 0, 44);
    addStop(p, 0.0, hex(0xffffff));
    addStop(p, 1.0, hex(0xdfe8f4));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColour(cr, hex(0x3a5a86));
    cairo_stroke(cr);
    // The roof's side face shares the slanted edge from (80, 20) to (96, 44) with the front slope.
    // The rounded strip drawn afterwards covers the front slope's upper edge at y = 20.
    cairo_move_to(cr, 80, 20);
    cairo_line_to(cr, 104, 14);
    cairo_line_to(cr, 112, 36);
    cairo_line_to(cr, 96, 44);
    cairo_close_path(cr);
    setColour(cr, hex(0xb4c6de));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x3a5a86));
    cairo_stroke(cr);
    roundedRect(cr, 38, 11, 44, 10, 3);
    setColour(cr, hex(0xf4f8ff));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x3a5a86));
    cairo_stroke(cr);
    // Front face: white with a blue label and a cow patch.
    const PathFn front = [](cairo_t* c) { cairo_rectangle(c, 24, 44, 72, 76); };
    // Reuses the roof's pattern variable, whose earlier pattern was already destroyed. Each
    // pattern created here needs its own destroy; the context holds its own reference while it is
    // the source.
    p = cairo_pattern_create_linear(24, 0, 96, 0);
    addStop(p, 0.0, hex(0xffffff));
    addStop(p, 1.0, hex(0xe6eef8));
    front(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    roundedRect(cr, 30, 64, 60, 34, 8);
    p = cairo_pattern_create_linear(0, 64, 0, 98);
    addStop(p, 0.0, hex(0x6cb4ff));
    addStop(p, 1.0, hex(0x2f74d8));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // A milk drop on the label.
    cairo_move_to(cr, 60, 68);
    // The curves mirror each other about x = 60: the tip is at y = 68, the widest point at 86 and
    // the base at 95.
    cairo_curve_to(cr, 66, 76, 70, 82, 70, 86);
    cairo_curve_to(cr, 70, 92, 65, 95, 60, 95);
    cairo_curve_to(cr, 55, 95, 50, 92, 50, 86);
    cairo_curve_to(cr, 50, 82, 54, 76, 60, 68);
    cairo_close_path(cr);
    setColour(cr, {1, 1, 1});
    cairo_fill(cr);
    cairo_save(cr);
    front(cr);
    cairo_clip(cr);
    for (const auto& spot :
         {std::array<double, 4>{34, 52, 9, 6}, {86, 108, 8, 7}, {40, 110, 6, 4}}) {
        ellipsePath(cr, spot[0], spot[1], spot[2], spot[3]);
        setColour(cr, hex(0x2b2f3a));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // The outline follows the label and the patches so that nothing covers its line.
    strokePath(cr, front, hex(0x3a5a86), 2.4);
    specular(cr, 40, 60, 7, 14, 0.0, 0.5);
}

void drawChocolate(cairo_t* cr, int layers) {
    // Counts outside 1 to 3 are drawn as the nearest one: 0 gives the melted film and 5 the slab
    // of nine.
    const int n = std::clamp(layers, 1, 3);
    if (n == 1) {
        // A thin melted film with a single square left.
        const PathFn puddle = [](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_move_to(c, 20, 30);
            cairo_curve_to(c, 40, 8, 90, 12, 108, 28);
            cairo_curve_to(c, 122, 50, 112, 90, 104, 104);
            cairo_curve_to(c, 90, 124, 40, 120, 24, 106);
            cairo_curve_to(c, 8, 90, 6, 50, 20, 30);
            cairo_close_path(c);
        };
        puddle(cr);
        setColour(cr, hex(0x7a4424), 0.85);
        cairo_fill(cr);
        strokePath(cr, puddle, hex(0x3a1a08), 2.0, 0.8);
        specular(cr, 40, 36, 16, 6, -0.5, 0.35);
        // A square of 40 starting at 44 ends at 84, which centres it in the cell.
        chocolatePiece(cr, 44, 44, 40);
        return;
    }
    // Two layers: a milk-chocolate slab of four squares. Three: a thicker
    // dark slab of nine, so the count reads around any piece standing on it.
    const double lift = n == 2 ? 4.0 : 8.0;
    const PathFn slab = [lift](cairo_t* c) { roundedRect(c, 5, 5, 118, 118 - lift, 14); };
    softShadow(cr, slab, 0, 3, 5, 0.4);
    // The slab's edge shows how thick it still is.
    cairo_save(cr);
    // The slab is shortened by lift, and a dark copy moved down by the same amount peeks out below
    // it. The copy ends at 5 + 118 = 123 for both slabs, so a thicker edge does not make the
    // blocker taller.
    cairo_translate(cr, 0, lift);
    slab(cr);
    setColour(cr, hex(0x2a1004));
    cairo_fill(cr);
    cairo_restore(cr);
    slab(cr);
    setColour(cr, n == 2 ? hex(0x6a3a1c) : hex(0x3e1c0a));
    cairo_fill(cr);
    const int grid = n == 2 ? 2 : 3;
    const double gap = 2;
    // size is the height of a square and width its width; the height alone gives up room for the
    // lift. Two layers give 52 by 54, three about 32.7 by 35.3.
    const double size = (110 - lift - gap * (grid - 1)) / grid;
    const double width = (110 - gap * (grid - 1)) / grid;
    for (int i = 0; i < grid; ++i) {
        for (int j = 0; j < grid; ++j) {
            cairo_save(cr);
            cairo_translate(cr, 9 + i * (width + gap), 9 + j * (size + gap));
            // chocolatePiece draws true squares, so the x axis is stretched to fill the wider
            // cell, by 54 / 52 for two layers. Scaling after the translation leaves the grid
            // offsets unstretched.
            cairo_scale(cr, width / size, 1.0);
            chocolatePiece(cr, 0, 0, size, n == 2 ? kMilkChocolate : kDarkChocolate);
            cairo_restore(cr);
        }
    }
    strokePath(cr, slab, hex(0x1e0a02), 2.6);
}

void drawSugar(cairo_t* cr, int layers) {
    // Clamped so that the colour mix below stays between 0 and 1.
    const int n = std::clamp(layers, 1, 3);
    // The crust covers its cell to the edge, so neighbouring crusts join and
    // whatever hides under them never shows between.
    const double inset = 0.0;
    const PathFn crust = [inset](cairo_t* c) {
        roundedRect(c, inset, inset, 128 - 2 * inset, 128 - 2 * inset, 3);
    };
    softShadow(cr, crust, 0, 3, 5, 0.3);
    cairo_save(cr);
    // The darker copy moves down by 1.5 for each layer, so three layers get an edge of 4.5.
    cairo_translate(cr, 0, 1.5 * n);
    crust(cr);
    setColour(cr, hex(0xaaa6dc));
    cairo_fill(cr);
    cairo_restore(cr);
    // Each layer deepens the crust's lilac, so the count reads at a glance.
    const Rgb top = mix(hex(0xffffff), hex(0xd8d0ff), (n - 1) / 2.0);
    const Rgb bottom = mix(hex(0xe6e6fc), hex(0xb4a8f0), (n - 1) / 2.0);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, inset, 0, 128 - inset);
    addStop(p, 0.0, top);
    addStop(p, 1.0, bottom);
    crust(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_save(cr);
    // Cubes near the border would reach past the crust, so they are clipped to it.
    crust(cr);
    cairo_clip(cr);
    // 24, 38 or 52 cubes.
    const int count = 10 + 14 * n;
    for (int i = 0; i < count; ++i) {
        const double x = inset + 6 + hash01(i, 51) * (116 - 2 * inset);
        const double y = inset + 6 + hash01(i, 52) * (116 - 2 * inset);
        // The half side starts at 3.5 and can gain 1.5 for each layer: a hash of 1 at three layers
        // gives 8.
        sugarCube(cr, x, y, 3.5 + 1.5 * n * hash01(i, 53), hash01(i, 54) * kPi, hash01(i, 55));
    }
    cairo_restore(cr);
    strokePath(cr, crust, hex(0x8a86c8), 2.2);
    // The glints come after the clip is lifted and the outline is drawn, so they lie on top. Three
    // layers show four of them at size 9.
    for (int i = 0; i < n + 1; ++i) {
        glint(cr, 30 + hash01(i, 56) * 68, 30 + hash01(i, 57) * 68, 6 + n);
    }
}

void drawHoney(cairo_t* cr) {
    // The same closed outline serves the shadow, the fill, the clip for the honeycomb and the
    // final stroke, so they stay aligned when its points change.
    const PathFn puddle = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 14, 34);
        cairo_curve_to(c, 20, 10, 60, 6, 96, 10);
        cairo_curve_to(c, 120, 14, 124, 40, 118, 62);
        cairo_curve_to(c, 114, 80, 122, 100, 112, 112);
        cairo_curve_to(c, 108, 122, 98, 124, 94, 114);
        cairo_curve_to(c, 90, 104, 80, 120, 66, 118);
        cairo_curve_to(c, 50, 124, 44, 112, 34, 116);
        cairo_curve_to(c, 18, 122, 6, 104, 10, 82);
        cairo_curve_to(c, 12, 66, 8, 50, 14, 34);
        cairo_close_path(c);
    };
    softShadow(cr, puddle, 0, 3, 5, 0.3);
    cairo_pattern_t* p = cairo_pattern_create_radial(44, 38, 8, 64, 64, 80);
    // Deep amber, darker than any yellow fruit, so a lemon stands out on it.
    addStop(p, 0.0, hex(0xffc860), 0.95);
    addStop(p, 0.45, hex(0xe88a10), 0.95);
    addStop(p, 1.0, hex(0xa85204), 0.97);
    puddle(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // A faint honeycomb inside.
    cairo_save(cr);
    puddle(cr);
    cairo_clip(cr);
    const double r = 11;
    // Starting at -1 carries the pattern over the upper and left borders; the clip cuts off what
    // lies outside the puddle.
    for (int row = -1; row < 8; ++row) {
        for (int col = -1; col < 8; ++col) {
            // Hexagons of radius 11 that stand on a point are about 19 apart in a row and 16.5
            // between rows, with odd rows moved by half a step. The test against 0 also catches
            // row -1, whose remainder is -1 and not 1.
            const double cx = col * r * 1.732 + ((row % 2 != 0) ? r * 0.866 : 0.0);
            const double cy = row * r * 1.5;
            // With no current point the first line_to acts as a move_to, so no line links one
            // hexagon to the next. They gather in one path and are stroked together after the
            // loops.
            cairo_new_sub_path(cr);
            for (int k = 0; k < 6; ++k) {
                const double a = kPi / 6 + k * kPi / 3;
                cairo_line_to(cr, cx + r * 0.9 * std::cos(a), cy + r * 0.9 * std::sin(a));
            }
            cairo_close_path(cr);
        }
    }
    setColour(cr, hex(0xb86a04), 0.28);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
    strokePath(cr, puddle, hex(0x6a3002), 3.2);
    specular(cr, 40, 30, 20, 8, -0.25, 0.85);
    specular(cr, 92, 96, 8, 4, -0.4, 0.5);
    specular(cr, 100, 112, 3, 2, 0, 0.8);
}

void drawLock(cairo_t* cr) {
    constexpr int kLinks = 7;
    // Seven links spread over 100 units are about 16.7 apart, slightly less than their length of
    // 17, so neighbours touch. Their centres run from 14 to 114.
    const double step = 100.0 / (kLinks - 1);
    for (int i = 0; i < kLinks; ++i) {
        const double t = 14 + i * step;
        const bool facing = i % 2 == 0;
        chainLink(cr, t, 12, true, facing);
        chainLink(cr, t, 116, true, facing);
    }
    // The first and last positions are left out because the rows above already have links at the
    // corners.
    for (int i = 1; i < kLinks - 1; ++i) {
        const double t = 14 + i * step;
        const bool facing = i % 2 == 0;
        chainLink(cr, 12, t, false, facing);
        chainLink(cr, 116, t, false, facing);
    }
    // Drawn last so that its body, from y = 96 to 120, covers the middle of the lower chain.
    padlock(cr, 64, 100);
}

}  // namespace orchard::artgen
