/*
 * Paints interface pictures straight onto a cairo context, layering each from back to front: soft
 * shadow, rim or body gradient, then glosses and edge lines. A shape needed by several layers is
 * kept as a path function and replayed, because filling, stroking and clipping consume cairo's
 * current path. Stars and score bars use fixed pixel coordinates, while the backdrop, header and
 * particles derive their measures from the size passed in. The full and empty stars share one
 * outline, so they line up when swapped. Gradients are created and destroyed within the function
 * that uses them.
 */
#include "Ui.h"

#include "Fruits.h"
#include "Paint.h"

#include <cmath>
#include <numbers>

namespace orchard::artgen {

namespace {

constexpr double kPi = std::numbers::pi;

void starShape(cairo_t* cr) {
    // The centre is (64, 68) and the outer radius 54, which is why the star gradients run from y =
    // 14 to y = 122.
    starPath(cr, 64, 68, 54, 25, 5, 0);
}

// Round-cornered star: the path stroked with a round join over its own fill.
void fillRoundStar(cairo_t* cr, cairo_pattern_t* paint, double roundness) {
    // Filling with preserve keeps the path for the stroke, which uses the same paint and adds half
    // its width outside the edge: roundness 6 grows the star by 3 px. The caller still owns the
    // paint and must destroy it.
    starShape(cr);
    cairo_set_source(cr, paint);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, roundness);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// A corner radius of half the height turns both ends into half circles, so the width should be at
// least the height.
void capsule(cairo_t* cr, double x, double y, double w, double h) {
    roundedRect(cr, x, y, w, h, h / 2);
}

}  // namespace

void drawStar(cairo_t* cr) {
    const PathFn outline = [](cairo_t* c) { starShape(c); };
    // The shadow of the star with its thick rim: the rim stroked into the shadow mask as well.
    softShadow(
        cr,
        [](cairo_t* c) {
            starShape(c);
            cairo_set_line_width(c, 14);
            cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
            // The path must survive this stroke, since the shadow mask needs the star's inside as
            // well as its rim.
            cairo_stroke_preserve(c);
        },
        0, 4, 6, 0.4);
    cairo_pattern_t* rim = cairo_pattern_create_linear(0, 14, 0, 122);
    addStop(rim, 0.0, hex(0xffb830));
    addStop(rim, 1.0, hex(0xc85a0a));
    // The rim goes down first and the body covers its inner part. A 14 px stroke reaches 7 px
    // outwards and the body's rounding covers 3 of them, leaving about 4 px of rim showing.
    starShape(cr);
    cairo_set_source(cr, rim);
    cairo_set_line_width(cr, 14);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_pattern_destroy(rim);
    // The inner circle sits up and left of the star's centre, which puts the brightest spot there.
    cairo_pattern_t* body = cairo_pattern_create_radial(50, 46, 4, 64, 68, 60);
    addStop(body, 0.0, hex(0xfffbd0));
    addStop(body, 0.45, hex(0xffdc3a));
    addStop(body, 1.0, hex(0xf29a10));
    fillRoundStar(cr, body, 6);
    cairo_pattern_destroy(body);
    // The upper facets catch the light.
    cairo_save(cr);
    // A clip can only be narrowed, so it is set between save and restore; otherwise the highlights
    // drawn afterwards would be cut to the star too.
    outline(cr);
    cairo_clip(cr);
    cairo_move_to(cr, 64, 10);
    cairo_line_to(cr, 64, 68);
    cairo_line_to(cr, 10, 50);
    cairo_close_path(cr);
    setColour(cr, {1, 1, 1}, 0.25);
    cairo_fill(cr);
    cairo_restore(cr);
    specular(cr, 50, 46, 14, 8, -0.5, 0.9);
    starPath(cr, 92, 40, 9, 2, 4, 0);
    setColour(cr, {1, 1, 1}, 0.95);
    cairo_fill(cr);
}

void drawStarEmpty(cairo_t* cr) {
    cairo_pattern_t* rim = cairo_pattern_create_linear(0, 14, 0, 122);
    // A light rim, so the empty slots read on the dark bar.
    addStop(rim, 0.0, hex(0xfff4d8), 0.95);
    addStop(rim, 1.0, hex(0xc8a878), 0.95);
    starShape(cr);
    cairo_set_source(cr, rim);
    cairo_set_line_width(cr, 14);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_pattern_destroy(rim);
    // A sunken slot: darker at the top, where the rim shades it.
    cairo_pattern_t* body = cairo_pattern_create_linear(0, 14, 0, 122);
    addStop(body, 0.0, hex(0x2a2f4a), 0.85);
    addStop(body, 1.0, hex(0x4a5478), 0.75);
    fillRoundStar(cr, body, 6);
    cairo_pattern_destroy(body);
    specular(cr, 76, 96, 16, 6, 0.3, 0.18);
}

void drawScoreBarBack(cairo_t* cr) {
    // The 2 px inset leaves room for the outline, whose 2.5 px width reaches 1.25 px beyond the
    // edge.
    const PathFn track = [](cairo_t* c) { capsule(c, 2, 2, 396, 40); };
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 2, 0, 42);
    addStop(p, 0.0, hex(0x1e2440), 0.9);
    addStop(p, 0.5, hex(0x2e3660), 0.85);
    addStop(p, 1.0, hex(0x47508a), 0.85);
    track(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    strokePath(cr, track, {1, 1, 1}, 2.5, 0.75);
}

void drawScoreBarFill(cairo_t* cr) {
    // Inset 6 px from the canvas, so 4 px of the track stays visible around a full bar.
    const PathFn fill = [](cairo_t* c) { capsule(c, 6, 6, 388, 32); };
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 6, 0, 38);
    addStop(p, 0.0, hex(0xfff3a0));
    addStop(p, 0.35, hex(0xffc928));
    addStop(p, 1.0, hex(0xf07d12));
    fill(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    capsule(cr, 16, 9, 368, 9);
    setColour(cr, {1, 1, 1}, 0.55);
    cairo_fill(cr);
    strokePath(cr, fill, hex(0xb85a06), 1.6, 0.8);
}

void drawBoardBackdrop(cairo_t* cr, double width, double height) {
    // Margin and radius follow the width alone. For a width of 1000 the margin is 30 and the
    // radius 70, and the inner line sits 48 px in with a radius of 56.
    const double m = width * 0.03;
    const double r = width * 0.07;
    const PathFn panel = [=](cairo_t* c) {
        roundedRect(c, m, m, width - 2 * m, height - 2 * m, r);
    };
    softShadow(cr, panel, 0, m * 0.4, m * 0.8, 0.3, hex(0x1a3020));
    cairo_pattern_t* p = cairo_pattern_create_linear(0, m, 0, height - m);
    addStop(p, 0.0, hex(0xffffff), 0.5);
    addStop(p, 1.0, hex(0xe8f6ff), 0.35);
    panel(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    strokePath(cr, panel, {1, 1, 1}, width * 0.008, 0.8);
    strokePath(
        cr,
        [=](cairo_t* c) {
            roundedRect(c, m * 1.6, m * 1.6, width - 3.2 * m, height - 3.2 * m, r * 0.8);
        },
        {1, 1, 1}, width * 0.003, 0.5);
}

void drawHeader(cairo_t* cr, double width, double height) {
    // The lowest tenth of the canvas is kept for the shadow. At height 200 the plank ends at 180
    // and its lower corners have a radius of 60.
    const double shadow = height * 0.1;
    const double bottom = height - shadow;
    const double r = height * 0.3;
    const PathFn panel = [=](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 0, 0);
        cairo_line_to(c, width, 0);
        cairo_line_to(c, width, bottom - r);
        // With y pointing down, growing angles turn clockwise on screen, so the two arcs run from
        // the right edge round to the left one and cairo joins them with the straight bottom edge.
        cairo_arc(c, width - r, bottom - r, r, 0, kPi / 2);
        cairo_arc(c, r, bottom - r, r, kPi / 2, kPi);
        cairo_close_path(c);
    };
    softShadow(cr, panel, 0, shadow * 0.4, shadow * 0.6, 0.35);
    // A warm wooden plank.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, bottom);
    addStop(p, 0.0, hex(0xeab274));
    addStop(p, 0.55, hex(0xc07e40));
    addStop(p, 1.0, hex(0x8e5428));
    panel(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_save(cr);
    // Grain, knots and gloss are clipped to the plank; the clip is dropped before the rim, whose
    // stroke straddles the edge.
    panel(cr);
    cairo_clip(cr);
    // Wood grain: long gentle waves and a few knots.
    for (int i = 0; i < 12; ++i) {
        const double y = bottom * (i + 0.5) / 12;
        const double phase = hash01(i, 61) * 2 * kPi;
        cairo_move_to(cr, 0, y);
        for (int k = 1; k <= 24; ++k) {
            const double x = width * k / 24;
            cairo_line_to(cr, x, y + height * 0.012 * std::sin(x / width * 9 + phase));
        }
        setColour(cr, hex(0x7a4420), 0.18);
        cairo_set_line_width(cr, height * 0.008);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 3; ++i) {
        ellipsePath(cr, width * (0.2 + 0.3 * i + 0.1 * hash01(i, 64)),
                    bottom * (0.3 + 0.4 * hash01(i, 65)), height * 0.05, height * 0.02);
        setColour(cr, hex(0x6a3a18), 0.3);
        cairo_fill(cr);
    }
    // Gloss over the upper half.
    roundedRect(cr, width * 0.02, height * 0.05, width * 0.96, bottom * 0.42, bottom * 0.2);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, height * 0.05, 0, bottom * 0.47);
    addStop(g, 0.0, {1, 1, 1}, 0.35);
    addStop(g, 1.0, {1, 1, 1}, 0.05);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    // An inner light line above the rim and a dark rim.
    strokePath(
        cr,
        [=](cairo_t* c) {
            // Uses the same arc centres as the rim with a smaller radius, so the gap between the
            // lines stays even round the corners.
            cairo_move_to(c, 0, bottom - height * 0.05 - r);
            cairo_arc_negative(c, r, bottom - r, r - height * 0.05, kPi, kPi / 2);
            cairo_arc_negative(c, width - r, bottom - r, r - height * 0.05, kPi / 2, 0);
            cairo_line_to(c, width, bottom - height * 0.05 - r);
        },
        hex(0xffdcae), height * 0.02, 0.8);
    strokePath(
        cr,
        [=](cairo_t* c) {
            // The path is left open along the top, so no rim is drawn there.
            cairo_move_to(c, 0, 0);
            cairo_line_to(c, 0, bottom - r);
            cairo_arc_negative(c, r, bottom - r, r, kPi, kPi / 2);
            cairo_arc_negative(c, width - r, bottom - r, r, kPi / 2, 0);
            cairo_line_to(c, width, 0);
        },
        hex(0x5a3014), height * 0.025);
    // Leaves tucked into the lower corners.
    const double s = height / 200.0;
    cairo_save(cr);
    cairo_scale(cr, s, s);
    drawLeaf(cr, 40, 150, 70, 22, -0.5);
    drawLeaf(cr, 30, 140, 60, 18, 0.35);
    drawLeaf(cr, width / s - 40, 150, 70, 22, kPi + 0.5);
    drawLeaf(cr, width / s - 30, 140, 60, 18, kPi - 0.35);
    cairo_restore(cr);
}

void drawParticle(cairo_t* cr, double size) {
    const double c = size / 2;
    // Beyond its outer circle a gradient keeps its last stop, here fully transparent, so the
    // canvas corners stay empty.
    cairo_pattern_t* p = cairo_pattern_create_radial(c, c, 0, c, c, c);
    addStop(p, 0.0, {1, 1, 1}, 1.0);
    addStop(p, 0.35, {1, 1, 1}, 0.8);
    addStop(p, 1.0, {1, 1, 1}, 0.0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

void drawSpark(cairo_t* cr, double size) {
    const double c = size / 2;
    drawParticle(cr, size);
    starPath(cr, c, c, c * 0.98, c * 0.16, 4, 0);
    setColour(cr, {1, 1, 1});
    cairo_fill(cr);
    // The shorter star is turned by 45 degrees to fill the gaps between the long rays; the white
    // source is still set from the fill before.
    starPath(cr, c, c, c * 0.55, c * 0.12, 4, kPi / 4);
    cairo_fill(cr);
}

void drawWhite(cairo_t* cr) {
    setColour(cr, {1, 1, 1});
    cairo_paint(cr);
}

}  // namespace orchard::artgen
