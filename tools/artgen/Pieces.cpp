/*
 * Paints the special board pieces as layered vector pictures laid out around (64, 64): colour
 * bomb, bee, biscuit and ice cream. Each picture is built from back to front, since later layers
 * cover earlier ones: shadow, body, surface detail, outline and gloss. Shapes are mostly PathFn
 * lambdas, so one outline can serve the shadow, the fill, the clip and the stroke. Scattered
 * details take their positions from hash01 with fixed seeds and come out the same on every run.
 */
#include "Pieces.h"

#include "Paint.h"
#include "Palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

namespace orchard::artgen {

namespace {

constexpr double kPi = std::numbers::pi;

// ---- Colour bomb ----

void sprinkle(cairo_t* cr, double x, double y, double angle, double length, Rgb colour) {
    // Half the length lies on each side of (x, y). The round caps add half the line width at both
    // ends, so a length of 10 at width 4 looks 14 px long.
    const double dx = std::cos(angle) * length / 2;
    const double dy = std::sin(angle) * length / 2;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Three strokes give the sprinkle its volume: a faint black one 1 px lower, the colour itself,
    // and a thin pale one 0.8 px higher over the middle 60 percent.
    cairo_move_to(cr, x - dx, y - dy + 1);
    cairo_line_to(cr, x + dx, y + dy + 1);
    setColour(cr, {0, 0, 0}, 0.35);
    cairo_set_line_width(cr, 4.4);
    cairo_stroke(cr);
    cairo_move_to(cr, x - dx, y - dy);
    cairo_line_to(cr, x + dx, y + dy);
    setColour(cr, colour);
    cairo_set_line_width(cr, 4.0);
    cairo_stroke(cr);
    cairo_move_to(cr, x - dx * 0.6, y - dy * 0.6 - 0.8);
    cairo_line_to(cr, x + dx * 0.6, y + dy * 0.6 - 0.8);
    setColour(cr, lighten(colour, 0.6), 0.8);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// ---- Bee ----

void wing(cairo_t* cr, double x, double y, double rx, double ry, double angle) {
    // Everything is drawn around the origin in the wing's own axes, so the gradient and the vein
    // turn with `angle`. The fill is slightly transparent and lets what lies behind show through.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    const PathFn path = [rx, ry](cairo_t* c) { ellipsePath(c, 0, 0, rx, ry); };
    cairo_pattern_t* p = cairo_pattern_create_linear(0, -ry, 0, ry);
    addStop(p, 0.0, {1, 1, 1}, 0.95);
    addStop(p, 1.0, hex(0xbfe6ff), 0.75);
    path(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    strokePath(cr, path, hex(0x5d88b0), 2.0);
    cairo_move_to(cr, -rx * 0.7, 0);
    cairo_curve_to(cr, -rx * 0.2, -ry * 0.3, rx * 0.3, -ry * 0.2, rx * 0.7, -ry * 0.1);
    setColour(cr, hex(0x8fb8dc), 0.8);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void antenna(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    // The control points suit a tip up and to the right of the root: the line leaves almost
    // straight up and then bends over. The bulb comes last and covers the line's end.
    cairo_curve_to(cr, x0 + 2, y0 - 10, x1 - 6, y1 + 4, x1, y1);
    setColour(cr, hex(0x2b1a0c));
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    const PathFn tip = [x1, y1](cairo_t* c) { circlePath(c, x1, y1, 4.5); };
    sphereFill(cr, tip, x1, y1, 4.5, hex(0x8a6a50), hex(0x3a2414), hex(0x1a0c04));
}

void beeEye(cairo_t* cr, double x, double y) {
    ellipsePath(cr, x, y, 7.5, 9);
    setColour(cr, {1, 1, 1});
    // The path is kept so that the same ellipse can be outlined.
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x2b1a0c));
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    // The pupil sits right of and below the eye's centre, which sets the gaze; the glint goes to
    // the pupil's upper right.
    ellipsePath(cr, x + 1.5, y + 1, 4.5, 5.5);
    setColour(cr, hex(0x23140a));
    cairo_fill(cr);
    circlePath(cr, x + 3, y - 1.5, 1.8);
    setColour(cr, {1, 1, 1});
    cairo_fill(cr);
}

// ---- Biscuit ----

struct Bite {
    double angle;   // direction from the biscuit's centre
    double depth;   // how far into the biscuit, in px from its edge
    double radius;  // size of the bite
};

// Radius of a scalloped rounded square at `angle`, `half` px from centre to side.
double scallopRadius(double angle, double half) {
    const double c = std::abs(std::cos(angle));
    const double s = std::abs(std::sin(angle));
    // A superellipse with exponent 5. Along an axis the radius is `half`; on the diagonal it is
    // about 1.23 times that, against 1.41 for a sharp corner. The two powers cannot both be 0, so
    // the division holds at every angle.
    const double square = half / std::pow(std::pow(c, 5.0) + std::pow(s, 5.0), 0.2);
    // The cosine runs through 20 periods per turn, giving 20 scallops of 2.2 px in or out. With
    // `half` 46 the radius is 48.2 at angle 0 and about 54.4 at 45 degrees.
    return square + 2.2 * std::cos(angle * 20.0);
}

// Samples one radius per degree around (64, 64) and shortens it where a bite is in the way. One
// radius per angle can describe the shape only while the centre lies outside every bite, so depths
// must stay well below `half`.
std::vector<std::array<double, 2>> biscuitOutline(double half, const std::vector<Bite>& bites) {
    constexpr int kSteps = 360;
    std::vector<std::array<double, 2>> pts;
    for (int i = 0; i < kSteps; ++i) {
        const double a = 2 * kPi * i / kSteps;
        double r = scallopRadius(a, half);
        for (const Bite& b : bites) {
            const double edge = scallopRadius(b.angle, half);
            // The bite circle's centre is placed so that its near side lies `depth` px inside the
            // edge. With depth 16 and radius 17 the centre is 1 px outside the biscuit.
            const double bx = std::cos(b.angle) * (edge + b.radius - b.depth);
            const double by = std::sin(b.angle) * (edge + b.radius - b.depth);
            // Nearest crossing of the ray at `a` with the bite circle.
            const double dx = std::cos(a);
            const double dy = std::sin(a);
            // `along` is how far down the ray the bite's centre projects, and `off2` is its
            // squared distance from the ray. The ray meets the circle when `off2` is under the
            // squared radius; a negative `along` means the bite is on the opposite side.
            const double along = bx * dx + by * dy;
            const double off2 = bx * bx + by * by - along * along;
            // The bite's radius wavers by up to 6 percent with the angle, for a crumbly edge.
            const double rough = b.radius * (1.0 + 0.06 * std::sin(a * 97.0));
            if (along > 0 && off2 < rough * rough) {
                // Taking the minimum lets the deepest of overlapping bites win and means a bite
                // can never push the outline outwards.
                r = std::min(r, along - std::sqrt(rough * rough - off2));
            }
        }
        pts.push_back({64 + r * std::cos(a), 64 + r * std::sin(a)});
    }
    return pts;
}

void polygonPath(cairo_t* cr, const std::vector<std::array<double, 2>>& pts) {
    cairo_new_sub_path(cr);
    for (const auto& p : pts) {
        // With no current point, the first cairo_line_to acts as a move, so the first vertex needs
        // no special case.
        cairo_line_to(cr, p[0], p[1]);
    }
    cairo_close_path(cr);
}

void crack(cairo_t* cr, std::initializer_list<std::array<double, 2>> pts) {
    for (const int pass : {0, 1}) {
        // Starts from an empty path, so the first point begins the line instead of being joined to
        // something left over. The wide dark pass is the gap; the thin pale one, shifted down and
        // right, is its lit edge.
        cairo_new_path(cr);
        for (const auto& p : pts) {
            cairo_line_to(cr, p[0] + pass * 0.9, p[1] + pass * 1.2);
        }
        setColour(cr, pass == 0 ? hex(0x6a3c12) : hex(0xffe7b0), pass == 0 ? 0.9 : 0.6);
        cairo_set_line_width(cr, pass == 0 ? 2.6 : 1.0);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
}

struct BiscuitShape {
    double half;
    std::vector<Bite> bites;
};

// Lower levels are smaller and more eaten: 46 px from centre to side at level 4, then 44, then 41
// with one bite, and 37 with two. Angles are in radians with y pointing down, so -0.7 is the upper
// right and 2.4 the lower left.
BiscuitShape biscuitShape(int level) {
    switch (level) {
        case 4:
            return {46, {}};
        case 3:
            return {44, {}};
        case 2:
            return {41, {{-0.7, 16, 17}}};
        default:
            return {37, {{-0.8, 22, 22}, {2.4, 12, 13}}};
    }
}

// ---- Ice cream ----

void scoop(cairo_t* cr, double x, double y, double r, Rgb light, Rgb base, Rgb dark) {
    const PathFn path = [x, y, r](cairo_t* c) {
        cairo_new_sub_path(c);
        // With y pointing down, this arc runs from the left over the top to the right, ending
        // slightly below the centre on both sides.
        cairo_arc(c, x, y, r, kPi * 0.95, kPi * 2.05);
        // A wavy melted lip along the bottom.
        const int waves = 5;
        // The lip runs back from right to left in 41 points, 8 steps to a wave. The extra 3 px
        // fall on steps 4, 20 and 36, where the sine is 0, and make three small drips.
        for (int i = 0; i <= waves * 8; ++i) {
            const double t = static_cast<double>(i) / (waves * 8);
            const double px = x + r * 1.02 - t * r * 2.04;
            const double py =
                y + r * 0.35 + 4.5 * std::sin(t * waves * 2 * kPi) + ((i % 16 == 4) ? 3.0 : 0.0);
            cairo_line_to(c, px, py);
        }
        cairo_close_path(c);
    };
    softShadow(cr, path, 0, 3, 4, 0.3);
    sphereFill(cr, path, x, y, r, light, base, dark);
    strokePath(cr, path, darken(dark, 0.25), 2.6);
    specular(cr, x - r * 0.35, y - r * 0.45, r * 0.35, r * 0.2, -0.6, 0.85);
}

void cone(cairo_t* cr, double top, double halfWidth) {
    const PathFn path = [top, halfWidth](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 64 - halfWidth, top);
        cairo_line_to(c, 64 + halfWidth, top);
        cairo_curve_to(c, 64 + halfWidth * 0.4, top + 30, 68, 116, 64, 121);
        cairo_curve_to(c, 60, 116, 64 - halfWidth * 0.4, top + 30, 64 - halfWidth, top);
        cairo_close_path(c);
    };
    // The shadow is painted before the cone, and the scoop is drawn later over the cone's mouth.
    softShadow(cr, path, 0, 3.5, 5, 0.35);
    cairo_pattern_t* p = cairo_pattern_create_linear(64 - halfWidth, 0, 64 + halfWidth, 0);
    addStop(p, 0.0, hex(0xf7cf7e));
    addStop(p, 0.5, hex(0xe6a94c));
    addStop(p, 1.0, hex(0xb87322));
    path(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_save(cr);
    path(cr);
    cairo_clip(cr);
    // Two sets of 45 degree lines, 10 px apart, form the waffle pattern. At the mouth they cover x
    // from 34 to 94, just the span of a cone with `halfWidth` 30; a much wider one needs more
    // lines.
    for (int i = -6; i <= 6; ++i) {
        cairo_move_to(cr, 64 + i * 10 - 40, top - 10);
        cairo_line_to(cr, 64 + i * 10 + 40, top + 70);
        cairo_move_to(cr, 64 + i * 10 + 40, top - 10);
        cairo_line_to(cr, 64 + i * 10 - 40, top + 70);
    }
    setColour(cr, hex(0xa8641c), 0.7);
    cairo_set_line_width(cr, 1.8);
    // One stroke draws the whole lattice, so the crossings are no darker despite the 0.7 alpha.
    // The outline waits until the clip is lifted, or its outer half would be cut off.
    cairo_stroke(cr);
    cairo_restore(cr);
    strokePath(cr, path, hex(0x7e4a14), 2.4);
}

void cherry(cairo_t* cr, double x, double y) {
    // The stem starts inside the 8 px ball, which is painted afterwards and hides its lower end.
    cairo_move_to(cr, x, y - 4);
    cairo_curve_to(cr, x + 1, y - 12, x + 5, y - 16, x + 10, y - 18);
    setColour(cr, hex(0x3e6b1e));
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    const PathFn path = [x, y](cairo_t* c) { circlePath(c, x, y, 8); };
    sphereFill(cr, path, x, y, 8, hex(0xff9a9a), hex(0xe0202e), hex(0x7a0a14));
    strokePath(cr, path, hex(0x6a0810), 1.8);
    specular(cr, x - 3, y - 3, 2.6, 1.6, -0.6, 0.95);
}

}  // namespace

void drawColorBomb(cairo_t* cr) {
    const PathFn ball = [](cairo_t* c) { circlePath(c, 64, 64, 47); };
    // A bright glow and a rainbow ring keep the dark ball readable on
    // chocolate and on the darkest cells.
    glow(cr, ball, 9, hex(0xfff6d0), 0.9);
    softShadow(cr, ball, 0, 4.5, 7, 0.45);
    sphereFill(cr, ball, 64, 64, 47, hex(0x9a6644), hex(0x4a2412), hex(0x1a0904));
    rimLight(cr, ball, 64, 64, 47, hex(0xc08860), 0.5);
    static const std::array<Rgb, 8> colours = {toneOf(Fruit::Blue).base,
                                               toneOf(Fruit::Red).base,
                                               toneOf(Fruit::Purple).base,
                                               toneOf(Fruit::Yellow).base,
                                               toneOf(Fruit::Green).base,
                                               toneOf(Fruit::Orange).base,
                                               hex(0xffffff),
                                               hex(0xff8ed0)};
    // The clip cuts off sprinkles that reach past the ball; it is lifted before the outline and
    // ring, which extend beyond the ball's edge.
    cairo_save(cr);
    ball(cr);
    cairo_clip(cr);
    for (int i = 0; i < 46; ++i) {
        const double a = 2 * kPi * hash01(i, 11);
        // The square root spreads the sprinkles evenly by area; without it they would crowd the
        // centre. Distances stay under 44 px, inside the 47 px ball.
        const double d = 44 * std::sqrt(hash01(i, 12));
        const double x = 64 + d * std::cos(a);
        const double y = 64 + d * std::sin(a);
        // Sprinkles near the rim are seen edge-on, so they look shorter.
        const double length = 10.0 * (1.0 - 0.55 * (d / 44) * (d / 44));
        sprinkle(cr, x, y, 2 * kPi * hash01(i, 13), length,
                 colours[static_cast<std::size_t>(i) % colours.size()]);
    }
    cairo_restore(cr);
    strokePath(cr, ball, hex(0x140602), 3.0);
    cairo_set_line_width(cr, 6);
    // Only the first six entries, the fruit colours, make the ring; white and pink appear on
    // sprinkles alone. Six arcs start at the top, and each runs 0.02 rad too far so that
    // neighbours overlap without a seam. Radius 51 at width 6 covers 48 to 54 px.
    for (std::size_t i = 0; i < 6; ++i) {
        const double from = -kPi / 2 + i * kPi / 3;
        cairo_new_sub_path(cr);
        cairo_arc(cr, 64, 64, 51, from, from + kPi / 3 + 0.02);
        setColour(cr, colours[i]);
        cairo_stroke(cr);
    }
    strokePath(
        cr, [](cairo_t* c) { circlePath(c, 64, 64, 54.5); }, {1, 1, 1}, 2.2, 0.95);
    specular(cr, 44, 42, 19, 11, -0.7, 0.8);
    specular(cr, 86, 92, 7, 4, -0.7, 0.3);
}

void drawBee(cairo_t* cr) {
    const PathFn body = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 16, 76);
        cairo_curve_to(c, 18, 46, 50, 38, 72, 40);
        cairo_curve_to(c, 100, 42, 114, 58, 112, 78);
        cairo_curve_to(c, 110, 100, 86, 110, 62, 108);
        cairo_curve_to(c, 36, 106, 14, 98, 16, 76);
        cairo_close_path(c);
    };
    softShadow(cr, body, 0, 4.5, 7, 0.38);
    // This wing goes behind the body, which hides its root; the second one is drawn after the
    // body's outline and lies in front.
    wing(cr, 50, 36, 20, 13, -0.75);
    // Stinger.
    cairo_move_to(cr, 20, 68);
    cairo_line_to(cr, 5, 78);
    cairo_line_to(cr, 21, 84);
    cairo_close_path(cr);
    setColour(cr, hex(0x2b1a0c));
    cairo_fill(cr);
    sphereFill(cr, body, 66, 72, 50, hex(0xfff4a0), hex(0xffc928), hex(0xc27c06));
    cairo_save(cr);
    body(cr);
    cairo_clip(cr);
    // Both stripes run from y 30 to 118, past the body at either end, and the clip trims them to
    // its curve. They bulge to the right, following the round shape.
    for (const double x : {38.0, 62.0}) {
        cairo_move_to(cr, x - 2, 30);
        cairo_curve_to(cr, x + 8, 60, x + 8, 90, x - 2, 118);
        cairo_line_to(cr, x + 9, 118);
        cairo_curve_to(cr, x + 19, 90, x + 19, 60, x + 9, 30);
        cairo_close_path(cr);
    }
    setColour(cr, hex(0x3a2410));
    cairo_fill(cr);
    cairo_restore(cr);
    rimLight(cr, body, 66, 74, 48, hex(0xffe070), 0.5);
    strokePath(cr, body, hex(0x5a3406), 3.0);
    wing(cr, 72, 30, 22, 14, -0.2);
    specular(cr, 46, 54, 14, 7, -0.5, 0.7);
    antenna(cr, 88, 44, 100, 22);
    antenna(cr, 98, 50, 116, 36);
    beeEye(cr, 86, 68);
    beeEye(cr, 102, 70);
    // Both cheeks fit in one fill, because ellipsePath opens a new subpath each time and no line
    // joins them.
    ellipsePath(cr, 80, 84, 6, 4);
    ellipsePath(cr, 108, 85, 4, 3.5);
    setColour(cr, hex(0xff7a7a), 0.55);
    cairo_fill(cr);
    cairo_move_to(cr, 89, 84);
    // The control points lie lower than the ends, so the mouth curves into a smile.
    cairo_curve_to(cr, 92, 90, 98, 90, 101, 85);
    setColour(cr, hex(0x3a2410));
    cairo_set_line_width(cr, 2.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void drawBiscuit(cairo_t* cr, int level) {
    // Clamping affects the shape alone. The crack tests below use the raw `level` and still agree
    // with it: 0 gets the level 1 shape and all the cracks, 7 the whole biscuit and none.
    const BiscuitShape shape = biscuitShape(std::clamp(level, 1, 4));
    const auto outline = biscuitOutline(shape.half, shape.bites);
    // The lambda refers to the local outline, so it must not outlive this call; the helpers run it
    // before they return.
    const PathFn path = [&outline](cairo_t* c) { polygonPath(c, outline); };
    softShadow(cr, path, 0, 4.5, 6, 0.4);
    // The biscuit's thickness: a darker copy a few px lower.
    cairo_save(cr);
    cairo_translate(cr, 0, 5);
    path(cr);
    setColour(cr, hex(0xb06a26));
    cairo_fill(cr);
    cairo_restore(cr);
    // The shading radius is 1.5 times `half` because the corners reach about 1.23 times; a radius
    // of `half` would leave them in the flat dark tone.
    sphereFill(cr, path, 64, 64, shape.half * 1.5, hex(0xffe6a8), hex(0xf2b55c), hex(0xc47a2e));
    strokePath(cr, path, hex(0x7a4416), 2.6);
    // A raised inner plateau and the docking holes of a butter biscuit.
    const double inner = shape.half * 0.72;
    // From here to the restore, the plateau lines, holes, sugar and cracks are clipped to the
    // outline and so stop at the bites too.
    cairo_save(cr);
    path(cr);
    cairo_clip(cr);
    strokePath(
        cr,
        [inner](cairo_t* c) {
            roundedRect(c, 64 - inner, 64 - inner, 2 * inner, 2 * inner, inner * 0.35);
        },
        hex(0xd08a3c), 2.4, 0.8);
    strokePath(
        cr,
        [inner](cairo_t* c) {
            roundedRect(c, 65 - inner, 65.5 - inner, 2 * inner, 2 * inner, inner * 0.35);
        },
        hex(0xffe2a0), 1.2, 0.7);
    for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) {
            // Holes are spaced by 0.55 of `inner`: at level 4 that is about 18 px, with rows near
            // 46, 64 and 82. The pale disc under each hole is shifted and shows as a lit lower
            // right edge.
            const double x = 64 + i * inner * 0.55;
            const double y = 64 + j * inner * 0.55;
            circlePath(cr, x + 0.7, y + 1, 3.0);
            setColour(cr, hex(0xffe4a8), 0.8);
            cairo_fill(cr);
            circlePath(cr, x, y, 2.8);
            setColour(cr, hex(0x8a4e1a));
            cairo_fill(cr);
        }
    }
    for (int i = 0; i < 18; ++i) {
        // Grains scatter up to 0.85 of `half` from the centre on each axis, so they shrink with
        // the biscuit.
        const double x = 64 + (hash01(i, 21) - 0.5) * shape.half * 1.7;
        const double y = 64 + (hash01(i, 22) - 0.5) * shape.half * 1.7;
        cairo_rectangle(cr, x, y, 2.2, 2.2);
        setColour(cr, {1, 1, 1}, 0.7);
        cairo_fill(cr);
    }
    // Cracks accumulate as the level drops: one at level 3, two at level 2 and four at level 1.
    // Those starting at `half` begin at the biscuit's side, wherever that is for its size.
    if (level <= 3) {
        crack(cr, {{64 + shape.half, 50}, {84, 56}, {78, 66}, {90, 76}, {74, 84}});
    }
    if (level <= 2) {
        crack(cr, {{30, 64 + shape.half}, {44, 82}, {38, 70}, {50, 62}});
    }
    if (level <= 1) {
        crack(cr, {{64 - shape.half, 44}, {44, 50}, {54, 44}, {60, 52}});
        crack(cr, {{70, 64 + shape.half}, {66, 86}, {72, 78}});
    }
    cairo_restore(cr);
    specular(cr, 46, 44, 14, 7, -0.6, 0.55);
}

void drawIceCream(cairo_t* cr, int scoops) {
    // Two or more scoops give the double cone; any other count, 0 included, gives the single one.
    // The lower scoop must precede the upper, whose wavy lip hangs over it, and the cherry goes on
    // last.
    if (scoops >= 2) {
        cone(cr, 78, 27);
        scoop(cr, 64, 70, 27, hex(0xd9ffe6), hex(0x8ee0b0), hex(0x3a9a6a));
        scoop(cr, 64, 42, 23, hex(0xc89a7a), hex(0x7a4a2c), hex(0x3a1e0e));
        cherry(cr, 70, 22);
    } else {
        cone(cr, 66, 30);
        scoop(cr, 64, 54, 32, hex(0xffe8f0), hex(0xff9cc0), hex(0xc8487a));
        cherry(cr, 68, 26);
    }
}

}  // namespace orchard::artgen
