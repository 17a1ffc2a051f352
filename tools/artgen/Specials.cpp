/*
 * Builds special pieces by adding layers around, over or under a fruit, with colours taken from
 * that fruit's tone. Striped and crosswise pieces pass drawFruit a callback that paints light
 * bands. Wrapped and squared pieces shrink the whole fruit drawing and set it between or upon
 * other layers, while the colouring piece uses only the fruit's tone. The helpers assume a 128 px
 * cell centred at (64, 64), except the rocket, which is drawn around the current origin.
 * Transforms and clips sit inside save and restore pairs, so they do not leak into the next layer.
 */
#include "Specials.h"

#include "Fruits.h"

#include <cmath>
#include <numbers>

namespace orchard::artgen {

namespace {

constexpr double kPi = std::numbers::pi;

// A bright band with soft edges across the whole cell, centred on `offset` from the middle
// along the band's normal, turned by `angle`.
void band(cairo_t* cr, double offset, double thickness, double angle) {
    cairo_save(cr);
    cairo_translate(cr, 64, 64);
    cairo_rotate(cr, angle);
    // The gradient is set as the source after the rotation, so it turns with the rectangle. A
    // thickness of 12 gives a bright core of about 6.7 px with a 2.6 px fade on each side. The
    // length of 180 nearly equals the cell's diagonal of 181, so a band through the middle spans
    // the cell at any angle.
    cairo_pattern_t* p =
        cairo_pattern_create_linear(0, offset - thickness / 2, 0, offset + thickness / 2);
    addStop(p, 0.0, {1, 1, 1}, 0.0);
    addStop(p, 0.22, {1, 1, 1}, 0.92);
    addStop(p, 0.78, {1, 1, 1}, 0.92);
    addStop(p, 1.0, {1, 1, 1}, 0.0);
    cairo_rectangle(cr, -90, offset - thickness / 2, 180, thickness);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// A faint coloured halo around the piece, which marks every special at a glance.
void specialHalo(cairo_t* cr, Fruit fruit) {
    // This has to run before the fruit is drawn, so that the fruit covers the middle of the glow
    // and only the rim shows.
    glow(
        cr, [fruit](cairo_t* c) { fruitSilhouette(c, fruit); }, 10,
        lighten(toneOf(fruit).base, 0.5), 0.7);
}

// One twisted paper end. `side` is -1 for left and 1 for right, and mirrors every x about 64: the
// inner edge falls at 34 or 94.
void wrapperEnd(cairo_t* cr, double side, const Tone& tone) {
    const Rgb paper = lighten(tone.base, 0.45);
    const PathFn path = [side](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 64 + side * 30, 60);
        cairo_curve_to(c, 64 + side * 42, 50, 64 + side * 52, 34, 64 + side * 60, 30);
        cairo_curve_to(c, 64 + side * 56, 42, 64 + side * 63, 50, 64 + side * 58, 56);
        cairo_curve_to(c, 64 + side * 63, 64, 64 + side * 56, 72, 64 + side * 60, 80);
        cairo_curve_to(c, 64 + side * 62, 88, 64 + side * 56, 94, 64 + side * 60, 100);
        cairo_curve_to(c, 64 + side * 50, 94, 64 + side * 42, 80, 64 + side * 30, 70);
        cairo_close_path(c);
    };
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 30, 0, 100);
    addStop(p, 0.0, lighten(paper, 0.6));
    addStop(p, 0.5, paper);
    addStop(p, 1.0, mix(tone.base, tone.dark, 0.2));
    path(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Pleats fanning out from the twist.
    for (int i = 0; i < 4; ++i) {
        const double y = 40 + i * 18;
        cairo_move_to(cr, 64 + side * 33, 65);
        // The four pleats run from one point at the twist to y 40, 58, 76 and 94, and are stroked
        // together. The outline follows them so that it stays unbroken on top.
        cairo_line_to(cr, 64 + side * 56, y);
    }
    setColour(cr, {1, 1, 1}, 0.6);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    strokePath(cr, path, tone.line, 2.2);
}

void wrapperKnot(cairo_t* cr, double side, const Tone& tone) {
    // Centred at x 33 or 95, the knot covers the narrow neck of the paper end, which lies between
    // y 60 and 70. It must therefore be drawn after wrapperEnd.
    const double x = 64 + side * 31;
    const PathFn path = [x](cairo_t* c) { ellipsePath(c, x, 65, 6.5, 10); };
    sphereFill(cr, path, x, 65, 10, hex(0xfff6c8), hex(0xf2b630), hex(0xa8700e));
    strokePath(cr, path, darken(tone.line, 0.1), 1.8);
}

void rocketIcon(cairo_t* cr) {
    cairo_save(cr);
    // The rocket is modelled pointing straight up around the origin. The turn moves its nose from
    // (0, -13) to about (9.2, -9.2), so it points to the upper right. Callers place and size it
    // through the current transform.
    cairo_rotate(cr, kPi / 4);
    // Flame.
    ellipsePath(cr, 0, 11, 3.5, 6);
    setColour(cr, hex(0xffb020));
    cairo_fill(cr);
    ellipsePath(cr, 0, 10, 1.8, 3.5);
    setColour(cr, hex(0xfff0a0));
    cairo_fill(cr);
    // Fins.
    cairo_move_to(cr, -5, 2);
    cairo_line_to(cr, -9, 9);
    cairo_line_to(cr, -4, 7);
    cairo_close_path(cr);
    cairo_move_to(cr, 5, 2);
    cairo_line_to(cr, 9, 9);
    cairo_line_to(cr, 4, 7);
    cairo_close_path(cr);
    setColour(cr, hex(0xe23b3b));
    cairo_fill(cr);
    // Body and nose.
    cairo_move_to(cr, 0, -13);
    cairo_curve_to(cr, 6, -8, 6, 2, 4, 8);
    cairo_line_to(cr, -4, 8);
    cairo_curve_to(cr, -6, 2, -6, -8, 0, -13);
    cairo_close_path(cr);
    setColour(cr, {1, 1, 1});
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x6b4a1a));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    // The stroke just before has cleared the path, so this arc starts fresh without a line from
    // the body.
    cairo_arc(cr, 0, -3, 2.4, 0, 2 * kPi);
    setColour(cr, hex(0x3d8cf0));
    cairo_fill(cr);
    cairo_restore(cr);
}

// One arm of the swirl, between two spirals from the centre to radius `r`.
void swirlArm(cairo_t* cr, double r, double start, double width, double twist) {
    constexpr int kSteps = 48;
    cairo_new_sub_path(cr);
    for (int i = 0; i <= kSteps; ++i) {
        const double t = static_cast<double>(i) / kSteps;
        const double a = start + twist * t;
        // With no current point after cairo_new_sub_path, the first cairo_line_to acts as a move.
        // The outline runs outwards on one spiral, along the rim, and back on a second spiral that
        // is ahead by `width` radians. It is only added to the path, so the caller can fill
        // several arms at once.
        cairo_line_to(cr, 64 + r * t * std::cos(a), 64 + r * t * std::sin(a));
    }
    cairo_arc(cr, 64, 64, r, start + twist, start + twist + width);
    for (int i = kSteps; i >= 0; --i) {
        const double t = static_cast<double>(i) / kSteps;
        const double a = start + width + twist * t;
        cairo_line_to(cr, 64 + r * t * std::cos(a), 64 + r * t * std::sin(a));
    }
    cairo_close_path(cr);
}

}  // namespace

void drawStriped(cairo_t* cr, Fruit fruit, StripeDirection direction) {
    specialHalo(cr, fruit);
    // The bands are horizontal at angle 0. A quarter turn makes them vertical and turns their
    // offsets of 22 into sideways distances.
    const double angle = direction == StripeDirection::Horizontal ? 0.0 : kPi / 2;
    drawFruit(cr, fruit, [angle](cairo_t* c) {
        for (const double offset : {-22.0, 0.0, 22.0}) {
            band(c, offset, 12, angle);
        }
    });
}

void drawCrosswise(cairo_t* cr, Fruit fruit) {
    specialHalo(cr, fruit);
    drawFruit(cr, fruit, [](cairo_t* c) {
        band(c, 0, 15, kPi / 4);
        band(c, 0, 15, -kPi / 4);
    });
    // The star sits on the crossing of the two diagonal bands, so it is drawn after the fruit and
    // its callback have finished.
    starPath(cr, 64, 64, 9, 3, 4, kPi / 4);
    setColour(cr, {1, 1, 1});
    cairo_fill(cr);
}

void drawWrapped(cairo_t* cr, Fruit fruit) {
    const Tone& tone = toneOf(fruit);
    softShadow(
        cr, [](cairo_t* c) { roundedRect(c, 8, 30, 112, 72, 30); }, 0, 4, 8, 0.3);
    // The layers go from the paper ends through the shrunken fruit and the film to the knots,
    // which hide where the ends meet the film.
    wrapperEnd(cr, -1, tone);
    wrapperEnd(cr, 1, tone);
    cairo_save(cr);
    // Moving to (64, 65), scaling and moving back shrinks the fruit about that point, which is
    // also the film's centre. An x of 0 lands at 14.08 and 128 at 113.92.
    cairo_translate(cr, 64, 65);
    cairo_scale(cr, 0.78, 0.78);
    cairo_translate(cr, -64, -65);
    drawFruit(cr, fruit);
    cairo_restore(cr);
    // The clear wrapper around the fruit: a tinted film with a bright sheen.
    const PathFn film = [](cairo_t* c) { ellipsePath(c, 64, 65, 36, 42); };
    film(cr);
    setColour(cr, lighten(tone.base, 0.6), 0.22);
    cairo_fill(cr);
    strokePath(cr, film, {1, 1, 1}, 2.5, 0.85);
    strokePath(cr, film, tone.line, 1.2, 0.6);
    cairo_save(cr);
    film(cr);
    cairo_clip(cr);
    // The arc runs from 189 to 279 degrees, which is the upper left of the film since y grows
    // downwards. The clip keeps this sheen and the small highlight inside the film.
    cairo_arc(cr, 64, 65, 31, kPi * 1.05, kPi * 1.55);
    setColour(cr, {1, 1, 1}, 0.9);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    specular(cr, 82, 92, 7, 4, -0.8, 0.6);
    cairo_restore(cr);
    wrapperKnot(cr, -1, tone);
    wrapperKnot(cr, 1, tone);
}

void drawSquared(cairo_t* cr, Fruit fruit) {
    // A golden square frame around the whole cell says "square" at a glance;
    // the rocket badge says what it fires.
    const PathFn frame = [](cairo_t* c) { roundedRect(c, 8, 8, 112, 112, 20); };
    softShadow(cr, frame, 0, 3, 5, 0.4);
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, 8, 0, 120);
    addStop(gold, 0.0, hex(0xfff3a8));
    addStop(gold, 0.45, hex(0xffc93a));
    addStop(gold, 1.0, hex(0xe08a12));
    // A 9 px stroke centred on the rectangle from 8 to 120 reaches 4.5 px either way, to 3.5 and
    // 12.5. The two thin brown outlines below use exactly these positions to edge the gold.
    cairo_set_line_width(cr, 9);
    frame(cr);
    cairo_set_source(cr, gold);
    cairo_stroke(cr);
    cairo_pattern_destroy(gold);
    strokePath(
        cr, [](cairo_t* c) { roundedRect(c, 3.5, 3.5, 121, 121, 24); }, hex(0x8a5208), 1.8);
    strokePath(
        cr, [](cairo_t* c) { roundedRect(c, 12.5, 12.5, 103, 103, 16); }, hex(0x8a5208), 1.4);
    cairo_save(cr);
    // The fruit's centre moves from (64, 64) to (62, 60), up and left, which leaves more room for
    // the badge in the lower right. The halo is inside the same transform and shrinks with the
    // fruit.
    cairo_translate(cr, 62, 60);
    cairo_scale(cr, 0.78, 0.78);
    cairo_translate(cr, -64, -64);
    specialHalo(cr, fruit);
    drawFruit(cr, fruit);
    cairo_restore(cr);
    cairo_save(cr);
    // The badge gets its own origin and a tilt of about 7 degrees anticlockwise, which rocketIcon
    // inherits together with the extra scale.
    cairo_translate(cr, 98, 98);
    cairo_rotate(cr, -0.12);
    const PathFn badge = [](cairo_t* c) { roundedRect(c, -22, -22, 44, 44, 10); };
    softShadow(cr, badge, 0, 2.5, 4, 0.45);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, -22, 0, 22);
    addStop(p, 0.0, hex(0xfff3a8));
    addStop(p, 0.45, hex(0xffc93a));
    addStop(p, 1.0, hex(0xe08a12));
    badge(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    strokePath(cr, badge, {1, 1, 1}, 3.0);
    strokePath(
        cr, [](cairo_t* c) { roundedRect(c, -24, -24, 48, 48, 12); }, hex(0x8a5208), 1.6);
    cairo_scale(cr, 1.15, 1.15);
    rocketIcon(cr);
    cairo_restore(cr);
}

void drawColoring(cairo_t* cr, Fruit fruit) {
    const Tone& tone = toneOf(fruit);
    const PathFn disc = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_arc(c, 64, 64, 48, 0, 2 * kPi);
        cairo_close_path(c);
    };
    softShadow(cr, disc, 0, 4.5, 7, 0.38);
    sphereFill(cr, disc, 64, 64, 48, {1, 1, 1}, lighten(tone.light, 0.5), lighten(tone.base, 0.35));
    cairo_save(cr);
    disc(cr);
    cairo_clip(cr);
    for (int arm = 0; arm < 5; ++arm) {
        // Five arms of 36 degrees start 72 degrees apart, so arms and gaps are equally wide at
        // every radius. Their radius of 50 passes the disc's 48 on purpose of coverage: the clip
        // trims them cleanly at the edge.
        swirlArm(cr, 50, arm * 2 * kPi / 5, kPi / 5, 2.6);
    }
    cairo_pattern_t* p = cairo_pattern_create_radial(46, 44, 4, 64, 64, 52);
    addStop(p, 0.0, tone.light);
    addStop(p, 0.5, tone.base);
    addStop(p, 1.0, tone.dark);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
    // The rim light and outline come after the clip is lifted, because half of the outline's 3.2
    // px lies outside the disc and would be cut off.
    rimLight(cr, disc, 64, 64, 48, {1, 1, 1}, 0.4);
    strokePath(cr, disc, tone.line, 3.2);
    specular(cr, 45, 42, 17, 10, -0.7, 0.95);
    specular(cr, 84, 90, 6, 3.5, -0.7, 0.45);
    starPath(cr, 92, 34, 7, 2, 4, 0);
    setColour(cr, {1, 1, 1}, 0.95);
    cairo_fill(cr);
}

}  // namespace orchard::artgen
