/*
 * Paints a layered landscape from back to front. Each call covers part of what earlier calls left,
 * so the order inside drawOrchardBackground is the depth order. The helpers work in a fixed frame
 * and share only the cairo context, whose scale the entry function sets once. The scatter of
 * trees, fruit, flowers and light spots comes from hash01 fed with loop indices and fixed numbers,
 * so no random state is carried between calls.
 */
#include "Scenery.h"

#include "Paint.h"
#include "Palette.h"

#include <array>
#include <cmath>
#include <numbers>

namespace orchard::artgen {

namespace {

constexpr double kPi = std::numbers::pi;

// The scene is laid out in a 360 x 640 frame and scaled to the canvas.
constexpr double kFrameW = 360;
constexpr double kFrameH = 640;

// The vertical gradient ends at 330 and cairo pads a gradient with its last stop, so the cream
// colour continues below. That part stays hidden, because the farthest hill's crest never dips
// under about 320.
void sky(cairo_t* cr) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 330);
    addStop(p, 0.0, hex(0x6cc6ff));
    addStop(p, 0.55, hex(0xb8e6ff));
    addStop(p, 1.0, hex(0xfff2d2));
    cairo_rectangle(cr, 0, 0, kFrameW, kFrameH);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Sun glow in the upper right.
    p = cairo_pattern_create_radial(292, 86, 0, 292, 86, 200);
    addStop(p, 0.0, hex(0xfffbe0), 1.0);
    addStop(p, 0.12, hex(0xfff6c8), 0.95);
    addStop(p, 0.3, hex(0xfff0c0), 0.35);
    // The outer stop repeats the colour at zero alpha, so the glow fades without a hue shift and
    // the full-frame fill adds nothing beyond radius 200.
    addStop(p, 1.0, hex(0xfff0c0), 0.0);
    cairo_rectangle(cr, 0, 0, kFrameW, kFrameH);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void cloud(cairo_t* cr, double x, double y, double s) {
    const PathFn puff = [x, y, s](cairo_t* c) {
        const std::array<std::array<double, 3>, 5> balls = {
            {{-34, 6, 16}, {-14, -6, 22}, {10, -12, 26}, {34, -2, 20}, {50, 8, 13}}};
        for (const auto& b : balls) {
            // A new sub-path per ball stops cairo_arc from joining it to the previous ball with a
            // straight line.
            cairo_new_sub_path(c);
            cairo_arc(c, x + b[0] * s, y + b[1] * s, b[2] * s, 0, 2 * kPi);
        }
        roundedRect(c, x - 46 * s, y, 104 * s, 20 * s, 10 * s);
    };
    glow(cr, puff, 6 * s, hex(0xffffff), 0.85);
    cairo_save(cr);
    // The same path now serves as a clip, so the unbounded paint below shades only the cloud; the
    // restore lifts the clip for whatever is drawn next.
    puff(cr);
    cairo_clip(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y - 30 * s, 0, y + 20 * s);
    addStop(p, 0.0, {1, 1, 1}, 0.9);
    addStop(p, 1.0, hex(0xd8ecff), 0.7);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// A hill line from the left edge to the right edge: a sum of soft waves around `base`.
void hillPath(cairo_t* cr, double base, double amp, double phase) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, kFrameH);
    for (int i = 0; i <= 72; ++i) {
        const double x = kFrameW * i / 72.0;
        // Two waves of different length keep the crest from looking regular. The swing is at most
        // 1.45 * amp, so base 300 with amp 14 stays between about 279.7 and 320.3.
        const double y =
            base + amp * std::sin(x / 70.0 + phase) + amp * 0.45 * std::sin(x / 31.0 + phase * 2.3);
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, kFrameW, kFrameH);
    cairo_close_path(cr);
}

void hill(cairo_t* cr, double base, double amp, double phase, Rgb top, Rgb bottom) {
    // Starting 1.5 * amp above `base` puts the first stop just over the highest possible crest, so
    // `top` colours the ridge and `bottom` is reached 160 units below `base`.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, base - amp * 1.5, 0, base + 160);
    addStop(p, 0.0, top);
    addStop(p, 1.0, bottom);
    hillPath(cr, base, amp, phase);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // A light rim along the crest.
    cairo_save(cr);
    hillPath(cr, base, amp, phase);
    cairo_clip(cr);
    // The lowered hill and the full rectangle are filled together under the even-odd rule: a point
    // inside both counts twice and stays empty, a point only in the rectangle is filled. Within
    // the clip of the unshifted hill that leaves a strip 3 units tall under the crest.
    hillPath(cr, base + 3, amp, phase);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, 0, 0, kFrameW, kFrameH);
    setColour(cr, lighten(top, 0.45), 0.7);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A round fruit tree; `haze` fades far trees into the sky.
void tree(cairo_t* cr, double x, double groundY, double s, double haze, int seed) {
    const Rgb trunk = mix(hex(0x7a4e2c), hex(0xcfe6f0), haze);
    cairo_move_to(cr, x - 4 * s, groundY);
    cairo_curve_to(cr, x - 3 * s, groundY - 14 * s, x - 3 * s, groundY - 22 * s, x - 6 * s,
                   groundY - 32 * s);
    cairo_line_to(cr, x + 6 * s, groundY - 32 * s);
    cairo_curve_to(cr, x + 3 * s, groundY - 22 * s, x + 3 * s, groundY - 14 * s, x + 4 * s,
                   groundY);
    cairo_close_path(cr);
    setColour(cr, trunk);
    cairo_fill(cr);
    // The lowest middle ball reaches 24 * s above the ground while the trunk ends at 32 * s, so
    // the crown hides the trunk's flat top. This needs the trunk to be painted first.
    const double cy = groundY - 48 * s;
    const PathFn crown = [x, cy, s](cairo_t* c) {
        const std::array<std::array<double, 3>, 6> balls = {
            {{0, -10, 22}, {-16, 2, 17}, {16, 2, 17}, {-8, 12, 15}, {10, 12, 15}, {0, 4, 20}}};
        for (const auto& b : balls) {
            cairo_new_sub_path(c);
            cairo_arc(c, x + b[0] * s, cy + b[1] * s, b[2] * s, 0, 2 * kPi);
        }
    };
    softShadow(cr, crown, 0, 3 * s, 3 * s, 0.25 * (1 - haze), hex(0x1a4020));
    sphereFill(cr, crown, x, cy, 34 * s, mix(hex(0xb8ee7a), hex(0xe0f2f4), haze),
               mix(hex(0x4eae3a), hex(0xb4dcd4), haze), mix(hex(0x25702a), hex(0x9cc8c4), haze));
    const std::array<Rgb, 4> fruitColours = {toneOf(Fruit::Red).base, toneOf(Fruit::Orange).base,
                                             toneOf(Fruit::Yellow).base, toneOf(Fruit::Red).light};
    for (int i = 0; i < 7; ++i) {
        const double a = 2 * kPi * hash01(seed, i);
        // The square root spreads fruit evenly over the area instead of crowding the centre: a
        // hash of 0.25 gives half the full distance, 11 * s. The offset of 20 keeps the distance
        // inputs apart from the angle inputs.
        const double d = 22 * s * std::sqrt(hash01(seed, i + 20));
        const double fx = x + d * std::cos(a);
        const double fy = cy + d * std::sin(a) * 0.8;
        cairo_new_sub_path(cr);
        cairo_arc(cr, fx, fy, 3.2 * s, 0, 2 * kPi);
        setColour(cr, mix(fruitColours[static_cast<std::size_t>(i) % 4], hex(0xe0eef0), haze));
        cairo_fill(cr);
        cairo_new_sub_path(cr);
        cairo_arc(cr, fx - 1 * s, fy - 1 * s, 1.1 * s, 0, 2 * kPi);
        setColour(cr, {1, 1, 1}, 0.8 * (1 - haze));
        cairo_fill(cr);
    }
}

void fence(cairo_t* cr, double y) {
    for (int i = 0; i < 14; ++i) {
        const double x = 6 + i * 27;
        roundedRect(cr, x, y - 30, 12, 40, 4);
        setColour(cr, hex(0xf6e6cc));
        cairo_fill_preserve(cr);
        setColour(cr, hex(0xa87a50));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // Rails come after the posts so that they run across them.
    for (const double ry : {y - 20, y - 4}) {
        cairo_rectangle(cr, 0, ry, kFrameW, 6);
        setColour(cr, hex(0xead4b0));
        cairo_fill_preserve(cr);
        setColour(cr, hex(0xa87a50));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

void flowers(cairo_t* cr, double top) {
    for (int i = 0; i < 60; ++i) {
        const double x = hash01(i, 71) * kFrameW;
        const double y = top + hash01(i, 72) * (kFrameH - top);
        // Blooms grow towards the viewer: with `top` at 490, a flower at y 565 gets 1.6 + 1.8 * 75
        // / 150 = 2.5. `top` must stay above the frame's bottom edge, or the division has no valid
        // span.
        const double r = 1.6 + 1.8 * (y - top) / (kFrameH - top);
        const Rgb petal = (i % 3 == 0)   ? hex(0xffffff)
                          : (i % 3 == 1) ? hex(0xffb8d8)
                                         : hex(0xfff07a);
        for (int k = 0; k < 5; ++k) {
            const double a = k * 2 * kPi / 5;
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + r * std::cos(a), y + r * std::sin(a), r * 0.8, 0, 2 * kPi);
        }
        // All five petals are one path filled once, so their overlaps do not become more opaque
        // than the rest.
        setColour(cr, petal, 0.95);
        cairo_fill(cr);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, r * 0.55, 0, 2 * kPi);
        setColour(cr, hex(0xffc030));
        cairo_fill(cr);
    }
}

void bokeh(cairo_t* cr) {
    for (int i = 0; i < 18; ++i) {
        const double x = hash01(i, 81) * kFrameW;
        const double y = hash01(i, 82) * kFrameH;
        const double r = 6 + hash01(i, 83) * 16;
        cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
        addStop(p, 0.0, {1, 1, 1}, 0.22);
        addStop(p, 0.8, {1, 1, 1}, 0.12);
        addStop(p, 1.0, {1, 1, 1}, 0.0);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
}

}  // namespace

void drawOrchardBackground(cairo_t* cr, double width, double height) {
    cairo_save(cr);
    // The axes scale separately, so a canvas that is not 9:16 stretches circles into ovals. A 360
    // x 640 canvas gives a scale of 1.
    cairo_scale(cr, width / kFrameW, height / kFrameH);
    sky(cr);
    cloud(cr, 70, 70, 0.9);
    cloud(cr, 220, 150, 0.6);
    cloud(cr, 40, 210, 0.5);
    hill(cr, 300, 14, 0.8, hex(0xbfe6b8), hex(0x9fd4a4));
    for (int i = 0; i < 8; ++i) {
        // The loop index is also the tree's seed. The nearer row adds 10 and the two front trees
        // use 30 and 31, so no two trees share a fruit pattern.
        tree(cr, 14 + i * 48 + hash01(i, 91) * 12, 312 + hash01(i, 92) * 10, 0.55, 0.55, i);
    }
    hill(cr, 350, 18, 2.4, hex(0x9ad878), hex(0x6cbc52));
    for (int i = 0; i < 6; ++i) {
        tree(cr, 28 + i * 64 + hash01(i, 93) * 14, 368 + hash01(i, 94) * 12, 0.85, 0.22, i + 10);
    }
    hill(cr, 420, 16, 4.1, hex(0x82d05a), hex(0x4ea83c));
    fence(cr, 448);
    hill(cr, 480, 10, 1.3, hex(0x7ccc50), hex(0x3e9630));
    flowers(cr, 490);
    // The front trees stand over the flowers and reach past the frame's sides: the left crown
    // spans 33 * 1.6 = 52.8 units either way from x 22.
    tree(cr, 22, 560, 1.6, 0.0, 30);
    tree(cr, 340, 590, 1.8, 0.0, 31);
    bokeh(cr);
    cairo_restore(cr);
}

}  // namespace orchard::artgen
