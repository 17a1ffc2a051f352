/*
 * Paints the dialog pictures in layers: a shape is described once as a callable path and handed in
 * turn to the shadow, fill and outline helpers, with highlights near the end. Later layers cover
 * earlier ones, so the order of calls is part of the look. Panels, ribbon, buttons and track work
 * out their shapes from the given width and height, keeping corners and ends at a size that
 * doesn't depend on the width. The small icons use fixed coordinates instead.
 */
#include "Dialogs.h"

#include <array>
#include <cmath>
#include <numbers>

namespace orchard::artgen {

namespace {

constexpr double kPi = std::numbers::pi;

// A white gloss band over the top of `path`, fading downwards.
void gloss(cairo_t* cr, double x, double y, double w, double h, double radius, double alpha) {
    roundedRect(cr, x, y, w, h, radius);
    // The colour is white at both stops and only the opacity falls, from alpha at y to nothing at
    // y + h, so the band has no hard lower edge.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    addStop(g, 0.0, {1, 1, 1}, alpha);
    addStop(g, 1.0, {1, 1, 1}, 0.0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this gives up just the local one.
    cairo_pattern_destroy(g);
}

// Runs from the bottom tip up the left side to the notch and back down a mirrored right side. With
// cy = 48 and s = 38 the tip is near y = 84 and the notch near y = 31.
void heartPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx, cy + s * 0.95);
    cairo_curve_to(cr, cx - s * 1.35, cy + s * 0.05, cx - s * 1.0, cy - s * 1.05, cx,
                   cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 1.0, cy - s * 1.05, cx + s * 1.35, cy + s * 0.05, cx,
                   cy + s * 0.95);
    cairo_close_path(cr);
}

}  // namespace

// Both shapes stop 4 px higher than the margin alone would put them, which leaves extra room for
// the shadow below. The inner radius is the outer one less the frame, 52 - 18 = 34, so the wood
// stays equally thick round the corners. The curves end at most 14 + 52 = 66 px from the canvas
// edge, inside the 72 px slice.
void drawPanel(cairo_t* cr, double width, double height) {
    const double m = 10;  // room for the shadow
    const double r = 52;
    const double frame = 18;
    const PathFn outer = [=](cairo_t* c) {
        roundedRect(c, m, m, width - 2 * m, height - 2 * m - 4, r);
    };
    const PathFn inner = [=](cairo_t* c) {
        roundedRect(c, m + frame, m + frame, width - 2 * (m + frame), height - 2 * (m + frame) - 4,
                    r - frame);
    };
    softShadow(cr, outer, 0, 4, 6, 0.45);
    // The wooden frame: warm and lit from above.
    linearFill(cr, outer, m, height - m,
               {{0.0, hex(0xf2bd7c)}, {0.5, hex(0xcf8a48)}, {1.0, hex(0x9a5c2a)}});
    strokePath(cr, outer, hex(0x5e3216), 4);
    strokePath(
        cr,
        [=](cairo_t* c) {
            roundedRect(c, m + 5, m + 5, width - 2 * m - 10, height - 2 * m - 14, r - 5);
        },
        hex(0xffe2b4), 2.5, 0.7);
    // The cream face, a little darker at its edges, sunk into the frame.
    softShadow(cr, inner, 0, 3, 4, 0.5, hex(0x5e3216));
    linearFill(cr, inner, m + frame, height - m - frame,
               {{0.0, hex(0xfffaea)}, {0.6, hex(0xfff1d2)}, {1.0, hex(0xf6dfb4)}});
    strokePath(cr, inner, hex(0x8a5226), 3);
}

// The corners end 4 + 28 = 32 px in, within the 36 px slice.
void drawInset(cairo_t* cr, double width, double height) {
    const double r = 28;
    const PathFn box = [=](cairo_t* c) { roundedRect(c, 4, 4, width - 8, height - 8, r); };
    linearFill(cr, box, 4, height - 4, {{0.0, hex(0xe9cf9f)}, {1.0, hex(0xf7e7c6)}});
    // Shade under the upper rim: the box is sunk into the panel.
    cairo_save(cr);
    // The shade is a stroke of the same box moved down 4 px. The clip keeps what falls inside the
    // box, along the top and sides, while the lower edge of the moved box lies wholly outside. The
    // clip must be gone before the final outline, or that would lose its outer half.
    box(cr);
    cairo_clip(cr);
    strokePath(
        cr, [=](cairo_t* c) { roundedRect(c, 4, 8, width - 8, height - 8, r); }, hex(0xb98850), 6,
        0.5);
    cairo_restore(cr);
    strokePath(cr, box, hex(0xc99a62), 2.5);
}

// At height 136 the band runs from y = 14 to 110 and the tails from 36 to 132. The tails are
// painted first, because the band overlaps their inner ends.
void drawRibbon(cairo_t* cr, double width, double height) {
    const double tail = 150;  // the folded ends keep this width
    const double top = 14;
    const double band = height - 40;
    const double drop = 22;  // the tails hang below the band
    const Rgb red = hex(0xe8473c);
    const Rgb fold = hex(0x8e1f1c);
    // Tails, behind the band: notched at their outer ends.
    for (int side = 0; side < 2; ++side) {
        // dir mirrors the tail: x grows inwards from the left edge and shrinks inwards from the
        // right one, so one set of offsets serves both ends.
        const double dir = side == 0 ? 1 : -1;
        const double x0 = side == 0 ? 6 : width - 6;
        const PathFn piece = [=](cairo_t* c) {
            cairo_move_to(c, x0, top + drop);
            cairo_line_to(c, x0 + dir * (tail - 4), top + drop);
            cairo_line_to(c, x0 + dir * (tail - 4), top + drop + band);
            cairo_line_to(c, x0, top + drop + band);
            cairo_line_to(c, x0 + dir * 34, top + drop + band / 2);
            cairo_close_path(c);
        };
        linearFill(cr, piece, top + drop, top + drop + band,
                   {{0.0, hex(0xd23a32)}, {1.0, hex(0xa8271f)}});
        strokePath(cr, piece, hex(0x6e1612), 3);
        // The fold where the tail tucks behind the band.
        cairo_move_to(cr, x0 + dir * (tail - 40), top + band);
        cairo_line_to(cr, x0 + dir * (tail - 4), top + band);
        cairo_line_to(cr, x0 + dir * (tail - 4), top + drop + band);
        cairo_close_path(cr);
        setColour(cr, fold);
        cairo_fill(cr);
    }
    // The band's upper and lower edges bow upwards by the same amount, so its height stays
    // constant. It starts at x = 110, over the left tail that reaches 152.
    const PathFn front = [=](cairo_t* c) {
        cairo_move_to(c, tail - 40, top);
        cairo_curve_to(c, width * 0.35, top - 6, width * 0.65, top - 6, width - tail + 40, top);
        cairo_line_to(c, width - tail + 40, top + band);
        cairo_curve_to(c, width * 0.65, top + band - 6, width * 0.35, top + band - 6, tail - 40,
                       top + band);
        cairo_close_path(c);
    };
    softShadow(cr, front, 0, 5, 5, 0.35);
    linearFill(cr, front, top, top + band,
               {{0.0, lighten(red, 0.3)}, {0.45, red}, {1.0, darken(red, 0.25)}});
    strokePath(cr, front, hex(0x6e1612), 3.5);
    // Stitches along both edges.
    for (const double y : {top + 9.0, top + band - 9.0}) {
        cairo_move_to(cr, tail - 30, y);
        cairo_line_to(cr, width - tail + 30, y);
        // Cairo copies the dash lengths, so the temporary array need not outlive the call.
        cairo_set_dash(cr, std::array<double, 2>{10, 7}.data(), 2, 0);
        setColour(cr, hex(0xffd0c0), 0.75);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        // Dashes stay in the context's state; without this reset later strokes would be broken up
        // too.
        cairo_set_dash(cr, nullptr, 0, 0);
    }
    gloss(cr, tail - 30, top + 4, width - 2 * tail + 60, band * 0.38, 8, 0.35);
}

// The colours fill ButtonTone by position: top, middle, bottom, base, line. Reordering the
// struct's fields would recolour all four buttons without an error.
ButtonTone greenButton() {
    return {hex(0xa6f07a), hex(0x62c84a), hex(0x3a9a32), hex(0x2a7a22), hex(0x1f5e1e)};
}
ButtonTone orangeButton() {
    return {hex(0xffd88a), hex(0xffa630), hex(0xe87a10), hex(0xb85a0a), hex(0x7a3a08)};
}
ButtonTone redButton() {
    return {hex(0xff9a8a), hex(0xf0483c), hex(0xc22a22), hex(0x96201a), hex(0x641410)};
}
ButtonTone blueButton() {
    return {hex(0x9ad8ff), hex(0x3aa0f0), hex(0x1e70c8), hex(0x17559a), hex(0x0e3a6e)};
}

// For height 100 the lip is 8, the margin 6 and the radius 40. The face then covers y 6 to 86 and
// the base 14 to 94. The radius is half the face height, so the ends are half circles, finishing
// 46 px in and within the 50 px slice.
void drawCapsuleButton(cairo_t* cr, double width, double height, const ButtonTone& tone) {
    const double lip = height * 0.08;
    const double m = height * 0.06;
    const double r = (height - 2 * m - lip) / 2;
    const PathFn face = [=](cairo_t* c) {
        roundedRect(c, m, m, width - 2 * m, height - 2 * m - lip, r);
    };
    const PathFn base = [=](cairo_t* c) {
        roundedRect(c, m, m + lip, width - 2 * m, height - 2 * m - lip, r);
    };
    softShadow(cr, base, 0, lip * 0.6, lip, 0.4);
    // The base is the face's shape moved down by the lip; once the face is painted over it, just
    // the strip below still shows.
    base(cr);
    setColour(cr, tone.base);
    cairo_fill(cr);
    linearFill(cr, face, m, height - m - lip,
               {{0.0, tone.top}, {0.5, tone.middle}, {1.0, tone.bottom}});
    gloss(cr, m + r * 0.5, m + height * 0.05, width - 2 * m - r, (height - lip) * 0.34, r * 0.6,
          0.5);
    // This box is taller by the lip, so one line encloses the face and the base together.
    strokePath(
        cr, [=](cairo_t* c) { roundedRect(c, m, m, width - 2 * m, height - 2 * m, r); }, tone.line,
        height * 0.035);
}

void drawCloseButton(cairo_t* cr) {
    // The disc sits 2 px above the canvas centre, leaving more room below for the shadow.
    const PathFn disc = [](cairo_t* c) { circlePath(c, 48, 46, 38); };
    softShadow(cr, disc, 0, 3, 4, 0.45);
    sphereFill(cr, disc, 40, 34, 40, hex(0xff9a8a), hex(0xe8473c), hex(0xa8271f));
    strokePath(cr, disc, hex(0x641410), 4);
    strokePath(
        cr, [](cairo_t* c) { circlePath(c, 48, 46, 32); }, hex(0xffc0b0), 2, 0.6);
    // The cross: white with a dark outline.
    const PathFn cross = [](cairo_t* c) {
        cairo_move_to(c, 34, 32);
        cairo_line_to(c, 62, 60);
        cairo_move_to(c, 62, 32);
        cairo_line_to(c, 34, 60);
    };
    outlinedGlyph(cr, cross, hex(0x641410), 16, 9);
    specular(cr, 36, 28, 10, 5, -0.6, 0.5);
}

void drawCoin(cairo_t* cr) {
    const PathFn rim = [](cairo_t* c) { circlePath(c, 48, 46, 40); };
    softShadow(cr, rim, 0, 3, 4, 0.4);
    sphereFill(cr, rim, 38, 32, 46, hex(0xfff2a0), hex(0xffc22a), hex(0xc8820a));
    strokePath(cr, rim, hex(0x8a5206), 3.5);
    const PathFn face = [](cairo_t* c) { circlePath(c, 48, 46, 29); };
    // Dark above and light below, the reverse of the rim's lighting, which makes the face look
    // pressed in.
    linearFill(cr, face, 17, 75, {{0.0, hex(0xe8a418)}, {1.0, hex(0xffd85a)}});
    strokePath(cr, face, hex(0xb0700a), 2.5);
    // An embossed star: a light edge below, then the star itself.
    starPath(cr, 48, 48, 19, 8.5, 5, 0);
    setColour(cr, hex(0xfff6c0), 0.9);
    cairo_fill(cr);
    // Sitting 2 px higher, the darker star hides the light one except along its lower edges.
    starPath(cr, 48, 46, 19, 8.5, 5, 0);
    setColour(cr, hex(0xd08c10));
    cairo_fill(cr);
    specular(cr, 34, 28, 12, 6, -0.7, 0.7);
}

void drawHeart(cairo_t* cr) {
    const PathFn heart = [](cairo_t* c) { heartPath(c, 48, 48, 38); };
    softShadow(cr, heart, 0, 3, 4, 0.4);
    sphereFill(cr, heart, 36, 30, 52, hex(0xff9aa6), hex(0xf0364a), hex(0xa81628));
    strokePath(cr, heart, hex(0x6e0c18), 3.5);
    specular(cr, 32, 28, 11, 6, -0.6, 0.75);
    specular(cr, 64, 27, 5, 3, 0.5, 0.5);
}

void drawCheck(cairo_t* cr) {
    const PathFn tick = [](cairo_t* c) {
        cairo_move_to(c, 12, 34);
        cairo_line_to(c, 26, 48);
        cairo_line_to(c, 52, 16);
    };
    // The open tick is laid down twice, wide and dark and then narrower and brighter, so the first
    // stroke is left as an outline.
    tick(cr);
    roundStroke(cr, hex(0x1f5e1e), 17);
    tick(cr);
    roundStroke(cr, hex(0x62c84a), 10);
    cairo_move_to(cr, 14, 32);
    cairo_line_to(cr, 25, 43);
    roundStroke(cr, hex(0xc6ffa0), 3);
}

// The radius is half the track's height, so the ends are round; at height 60 they finish 4 + 26 =
// 30 px in, exactly at the slice.
void drawToggleTrack(cairo_t* cr, double width, double height) {
    const double r = (height - 8) / 2;
    const PathFn track = [=](cairo_t* c) { roundedRect(c, 4, 4, width - 8, height - 8, r); };
    linearFill(cr, track, 4, height - 4, {{0.0, hex(0xc8c8c8)}, {1.0, hex(0xf4f4f4)}});
    cairo_save(cr);
    track(cr);
    // As in drawInset, the clip leaves the moved outline visible as shade under the upper rim and
    // along the sides.
    cairo_clip(cr);
    strokePath(
        cr, [=](cairo_t* c) { roundedRect(c, 4, 8, width - 8, height - 8, r); }, hex(0x808080), 5,
        0.45);
    cairo_restore(cr);
    strokePath(cr, track, hex(0x6e6e6e), 2.5);
}

void drawKnob(cairo_t* cr) {
    // The disc is 50 px across, 2 px less than the track's 52 px on its 60 px high canvas.
    const PathFn disc = [](cairo_t* c) { circlePath(c, 32, 30, 25); };
    softShadow(cr, disc, 0, 3, 4, 0.45);
    sphereFill(cr, disc, 26, 22, 30, {1, 1, 1}, hex(0xf2f2f2), hex(0xbdbdbd));
    strokePath(cr, disc, hex(0x7a7a7a), 2);
    specular(cr, 24, 20, 8, 4, -0.6, 0.8);
}

}  // namespace orchard::artgen
