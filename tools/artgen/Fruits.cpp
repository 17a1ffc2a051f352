/*
 * Draws six fruits as layered cairo vector art in one 128 x 128 frame. drawFruit lays the shadow
 * from the fruit's silhouette, looks up its tone and calls that fruit's own function, which shades
 * the body, paints the caller's overlay and puts the gloss on top. The path functions only append
 * to the current path, so their caller must start with an empty one and then fill, stroke or clip
 * it. Body and silhouette share one path function or ball table, so an edited shape keeps its
 * shadow and overlay clip in step.
 */
#include "Fruits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace orchard::artgen {

namespace {

constexpr double kPi = std::numbers::pi;

struct Ball {
    double x;
    double y;
    double rx;
    double ry;
};

void ballPath(cairo_t* cr, const Ball& b) {
    ellipsePath(cr, b.x, b.y, b.rx, b.ry);
}

// One shaded round berry: blueberries and grapes are built from these.
void drawBall(cairo_t* cr, const Ball& b, const Tone& tone, double lineWidth) {
    const PathFn path = [&](cairo_t* c) { ballPath(c, b); };
    sphereFill(cr, path, b.x, b.y, std::max(b.rx, b.ry), tone.light, tone.base, tone.dark);
    rimLight(cr, path, b.x, b.y, std::max(b.rx, b.ry), tone.light, 0.45);
    strokePath(cr, path, tone.line, lineWidth);
}

// Paints `overlay` clipped to the fruit's body.
void paintOverlay(cairo_t* cr, const PathFn& silhouette, const PathFn& overlay) {
    if (!overlay) {
        return;
    }
    // A cairo clip can only be narrowed, so the saved state is what lifts it again. cairo_clip
    // also uses up the silhouette path, which leaves the overlay an empty path to begin with.
    cairo_save(cr);
    silhouette(cr);
    cairo_clip(cr);
    overlay(cr);
    cairo_restore(cr);
}

void ballGloss(cairo_t* cr, const Ball& b, double alpha) {
    // Offsets and size follow the radii, so the spot sits up and to the left on any ball. The
    // first blueberry, 27 x 26 at (64, 44), gets it at about (53.7, 33.1).
    specular(cr, b.x - b.rx * 0.38, b.y - b.ry * 0.42, b.rx * 0.34, b.ry * 0.22, -0.6, alpha);
}

// ---- Blue: a trio of blueberries, each with its crown ----

constexpr std::array<Ball, 3> kBlueberries = {{
    {64, 44, 27, 26},
    {40, 80, 28, 27},
    {88, 80, 28, 27},
}};

void blueberryCrown(cairo_t* cr, double x, double y, double size, const Tone& tone) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The squash flattens the star as if seen at a slant: a size of 9.5 keeps its width but
    // reaches only about 5.9 upwards. The stroke below is squashed too, so its level edges come
    // out thinner than 1.5.
    cairo_scale(cr, 1.0, 0.62);
    starPath(cr, 0, 0, size, size * 0.45, 5, 0.2);
    setColour(cr, tone.dark);
    cairo_fill_preserve(cr);
    setColour(cr, tone.line);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_arc(cr, 0, 0, size * 0.32, 0, 2 * kPi);
    setColour(cr, mix(tone.base, tone.light, 0.35));
    cairo_fill(cr);
    cairo_restore(cr);
}

void blueberrySilhouette(cairo_t* cr) {
    for (const Ball& b : kBlueberries) {
        ballPath(cr, b);
    }
}

void drawBlueberries(cairo_t* cr, const Tone& tone, const PathFn& overlay) {
    for (const Ball& b : kBlueberries) {
        drawBall(cr, b, tone, 3.0);
        // The waxy bloom of a ripe blueberry.
        specular(cr, b.x - b.rx * 0.1, b.y - b.ry * 0.35, b.rx * 0.8, b.ry * 0.5, 0.0, 0.18);
    }
    // The overlay goes on after the three bodies and before the crowns and gloss, which need their
    // own loop to stay above it and above a neighbouring berry.
    paintOverlay(cr, blueberrySilhouette, overlay);
    for (const Ball& b : kBlueberries) {
        blueberryCrown(cr, b.x + b.rx * 0.18, b.y - b.ry * 0.28, b.rx * 0.34, tone);
        ballGloss(cr, b, 0.9);
    }
}

// ---- Red: a strawberry with seeds and a leafy calyx ----

void strawberryPath(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 64, 118);
    cairo_curve_to(cr, 40, 113, 13, 82, 15, 55);
    cairo_curve_to(cr, 17, 35, 40, 27, 64, 33);
    cairo_curve_to(cr, 88, 27, 111, 35, 113, 55);
    cairo_curve_to(cr, 115, 82, 88, 113, 64, 118);
    cairo_close_path(cr);
}

// Tries a staggered grid of 6 rows by 9 columns and keeps a seed only where points 7 to its left,
// 7 to its right and 8 below all lie inside the outline. Row 5 sits at y 110.5 and tests 118.5,
// past the tip at 118, so it adds none.
void strawberrySeeds(cairo_t* cr) {
    cairo_save(cr);
    strawberryPath(cr);
    cairo_clip(cr);
    for (int row = 0; row < 6; ++row) {
        const double y = 48 + row * 12.5;
        for (int col = -4; col <= 4; ++col) {
            const double x = 64 + col * 13.0 + ((row % 2 == 0) ? 6.5 : 0.0);
            // The outline is rebuilt for each candidate because cairo_in_fill tests the current
            // path, and filling a seed consumes that path. Clearing first also drops the outline a
            // skipped candidate left behind.
            cairo_new_path(cr);
            strawberryPath(cr);
            if (!cairo_in_fill(cr, x - 7, y) || !cairo_in_fill(cr, x + 7, y) ||
                !cairo_in_fill(cr, x, y + 8)) {
                continue;
            }
            cairo_new_path(cr);
            // Seeds lean with their distance from the middle so their lower ends point in towards
            // the tip. At x 103 the tilt is 39 * 0.012, about 0.47 rad.
            const double tilt = (x - 64) * 0.012;
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, tilt);
            ellipsePath(cr, 0, 1.2, 2.6, 3.6);
            setColour(cr, hex(0x7c0a1a), 0.55);
            cairo_fill(cr);
            ellipsePath(cr, 0, 0, 2.0, 3.1);
            setColour(cr, hex(0xffe8a6));
            cairo_fill(cr);
            cairo_restore(cr);
        }
    }
    // cairo_restore does not bring back the path, so an outline left by a last skipped candidate
    // is cleared here before the caller draws on.
    cairo_new_path(cr);
    cairo_restore(cr);
}

void drawStrawberry(cairo_t* cr, const Tone& tone, const PathFn& overlay) {
    const PathFn path = strawberryPath;
    sphereFill(cr, path, 64, 66, 56, tone.light, tone.base, tone.dark);
    rimLight(cr, path, 64, 68, 52, tone.light, 0.4);
    strawberrySeeds(cr);
    paintOverlay(cr, path, overlay);
    strokePath(cr, path, tone.line, 3.2);
    specular(cr, 40, 52, 14, 8, -0.7, 0.85);
    specular(cr, 52, 96, 5, 3, -0.9, 0.35);
    // Angles run clockwise from the right because y points down: 0.25 is almost level to the
    // right, 1.65 hangs nearly straight down, 2.95 is almost level to the left.
    for (double a : {2.95, 2.3, 1.65, 1.1, 0.25}) {
        drawLeaf(cr, 64, 34, 25, 8.5, a);
    }
    cairo_move_to(cr, 64, 35);
    cairo_curve_to(cr, 63, 26, 64, 20, 70, 14);
    setColour(cr, leafDark());
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    setColour(cr, leafGreen());
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
}

// ---- Purple: a bunch of grapes on its stem ----

constexpr std::array<Ball, 6> kGrapes = {{
    {31, 45, 17, 18},
    {64, 43, 17, 18},
    {97, 45, 17, 18},
    {47, 72, 17, 18},
    {81, 72, 17, 18},
    {64, 98, 17, 18},
}};

void grapeSilhouette(cairo_t* cr) {
    for (const Ball& b : kGrapes) {
        ballPath(cr, b);
    }
}

void drawGrapes(cairo_t* cr, const Tone& tone, const PathFn& overlay) {
    drawLeaf(cr, 70, 24, 34, 13, -0.35);
    for (const Ball& b : kGrapes) {
        drawBall(cr, b, tone, 2.6);
    }
    paintOverlay(cr, grapeSilhouette, overlay);
    for (const Ball& b : kGrapes) {
        ballGloss(cr, b, 0.9);
    }
    cairo_move_to(cr, 64, 28);
    cairo_curve_to(cr, 62, 20, 58, 14, 52, 11);
    setColour(cr, darken(stemBrown(), 0.3));
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    setColour(cr, stemBrown());
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// ---- Yellow: a tilted lemon with pointed tips ----

constexpr double kLemonTilt = -0.42;

// The points are turned as they are added, so the path keeps its tilt after the restore while
// later strokes use the untilted frame. The right tip, (57, 0) here, lands at about (116, 43),
// close to where drawLemon roots its leaf.
void lemonPath(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 64, 66);
    cairo_rotate(cr, kLemonTilt);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -57, 0);
    cairo_curve_to(cr, -52, -6, -46, -36, 0, -37);
    cairo_curve_to(cr, 46, -36, 52, -6, 57, 0);
    cairo_curve_to(cr, 52, 6, 46, 36, 0, 37);
    cairo_curve_to(cr, -46, 36, -52, 6, -57, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void lemonPores(cairo_t* cr, const Tone& tone) {
    cairo_save(cr);
    lemonPath(cr);
    cairo_clip(cr);
    // Dots are scattered over a box that starts at (14, 22), and the clip removes what falls
    // outside the tilted outline. Each is filled on its own because the colour alternates.
    for (int i = 0; i < 70; ++i) {
        const double x = 14 + hash01(i, 1) * 100;
        const double y = 22 + hash01(i, 2) * 90;
        cairo_arc(cr, x, y, 1.1, 0, 2 * kPi);
        setColour(cr, (i % 2 == 0) ? tone.dark : tone.light, 0.25);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void drawLemon(cairo_t* cr, const Tone& tone, const PathFn& overlay) {
    const PathFn path = lemonPath;
    sphereFill(cr, path, 64, 66, 54, tone.light, tone.base, tone.dark);
    rimLight(cr, path, 64, 66, 50, hex(0xfff3a0), 0.5);
    lemonPores(cr, tone);
    paintOverlay(cr, path, overlay);
    strokePath(cr, path, tone.line, 3.2);
    specular(cr, 44, 58, 17, 8, -0.45, 0.9);
    specular(cr, 82, 88, 6, 3, -0.45, 0.3);
    drawLeaf(cr, 112, 44, 22, 8, -1.9);
}

// ---- Green: a pear with stem and leaf ----

void pearPath(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 64, 120);
    cairo_curve_to(cr, 30, 120, 20, 97, 27, 79);
    cairo_curve_to(cr, 32, 66, 42, 61, 44, 50);
    cairo_curve_to(cr, 46, 36, 52, 27, 64, 27);
    cairo_curve_to(cr, 76, 27, 82, 36, 84, 50);
    cairo_curve_to(cr, 86, 61, 96, 66, 101, 79);
    cairo_curve_to(cr, 108, 97, 98, 120, 64, 120);
    cairo_close_path(cr);
}

void drawPear(cairo_t* cr, const Tone& tone, const PathFn& overlay) {
    const PathFn path = pearPath;
    sphereFill(cr, path, 62, 82, 50, tone.light, tone.base, tone.dark);
    rimLight(cr, path, 64, 86, 44, hex(0xf2ff9a), 0.5);
    cairo_save(cr);
    pearPath(cr);
    cairo_clip(cr);
    // Freckles go on before the overlay, so stripes cover them like the rest of the skin.
    for (int i = 0; i < 26; ++i) {
        cairo_arc(cr, 30 + hash01(i, 7) * 70, 40 + hash01(i, 8) * 76, 1.3, 0, 2 * kPi);
        setColour(cr, hex(0x6b5a1c), 0.3);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    paintOverlay(cr, path, overlay);
    strokePath(cr, path, tone.line, 3.2);
    specular(cr, 46, 84, 9, 14, 0.35, 0.85);
    specular(cr, 56, 44, 4, 7, 0.25, 0.6);
    cairo_move_to(cr, 64, 30);
    cairo_curve_to(cr, 64, 22, 66, 16, 71, 9);
    setColour(cr, darken(stemBrown(), 0.3));
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    setColour(cr, stemBrown());
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    drawLeaf(cr, 68, 17, 30, 11, -0.25);
}

// ---- Orange: a round orange with navel, peel pores and a leaf ----

void orangePath(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 64, 69, 47, 0, 2 * kPi);
    cairo_close_path(cr);
}

void drawOrange(cairo_t* cr, const Tone& tone, const PathFn& overlay) {
    const PathFn path = orangePath;
    sphereFill(cr, path, 64, 69, 47, tone.light, tone.base, tone.dark);
    rimLight(cr, path, 64, 69, 47, hex(0xffc070), 0.5);
    cairo_save(cr);
    orangePath(cr);
    cairo_clip(cr);
    for (int i = 0; i < 90; ++i) {
        const double a = hash01(i, 3) * 2 * kPi;
        // The square root spreads the pores evenly over the disc, since area grows with the square
        // of the radius: a value of 0.25 gives r 22, half the reach for a quarter of the area.
        const double r = std::sqrt(hash01(i, 4)) * 44;
        cairo_arc(cr, 64 + r * std::cos(a), 69 + r * std::sin(a), 1.2, 0, 2 * kPi);
        setColour(cr, (i % 3 == 0) ? tone.light : tone.dark, 0.22);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    paintOverlay(cr, path, overlay);
    strokePath(cr, path, tone.line, 3.2);
    // The navel: a small puckered dimple.
    cairo_save(cr);
    cairo_translate(cr, 64, 29);
    cairo_scale(cr, 1.0, 0.55);
    for (int i = 0; i < 6; ++i) {
        const double a = i * kPi / 3;
        cairo_move_to(cr, 2 * std::cos(a), 2 * std::sin(a));
        cairo_line_to(cr, 7 * std::cos(a), 7 * std::sin(a));
    }
    // The spokes are placed under the squashed scale but stroked after it is lifted, so they form
    // a flat oval with lines of an even 1.6 px.
    cairo_restore(cr);
    setColour(cr, tone.dark, 0.8);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    ellipsePath(cr, 64, 29, 3.2, 2.0);
    setColour(cr, hex(0x6f8a2a));
    cairo_fill(cr);
    specular(cr, 46, 50, 16, 10, -0.7, 0.85);
    specular(cr, 88, 96, 5, 3, -0.7, 0.3);
    drawLeaf(cr, 66, 27, 30, 11, -0.45);
}

}  // namespace

// Builds the leaf along the x axis from its root at (0, 0) and lets the rotation aim it, so
// shading and vein turn with it. Width is how far the curves are pulled, not the finished size:
// width 11 bulges about 7.6 to each side of the axis.
void drawLeaf(cairo_t* cr, double x, double y, double length, double width, double angle) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    const PathFn path = [length, width](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 0, 0);
        cairo_curve_to(c, length * 0.25, -width, length * 0.7, -width * 0.85, length, 0);
        cairo_curve_to(c, length * 0.7, width * 0.85, length * 0.25, width, 0, 0);
        cairo_close_path(c);
    };
    cairo_pattern_t* p = cairo_pattern_create_linear(0, -width, 0, width);
    addStop(p, 0.0, lighten(leafGreen(), 0.35));
    addStop(p, 0.5, leafGreen());
    addStop(p, 1.0, darken(leafGreen(), 0.25));
    path(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    strokePath(cr, path, leafDark(), 1.8);
    cairo_move_to(cr, length * 0.08, 0);
    cairo_curve_to(cr, length * 0.4, -width * 0.12, length * 0.7, -width * 0.08, length * 0.9, 0);
    setColour(cr, lighten(leafGreen(), 0.5), 0.8);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Stems and leaves are left out, so they cast no shadow and take no overlay. There is no default
// branch: a new fruit needs a case here and in drawFruit, or it would have no outline and no
// picture.
void fruitSilhouette(cairo_t* cr, Fruit fruit) {
    switch (fruit) {
        case Fruit::Blue:
            blueberrySilhouette(cr);
            break;
        case Fruit::Red:
            strawberryPath(cr);
            break;
        case Fruit::Purple:
            grapeSilhouette(cr);
            break;
        case Fruit::Yellow:
            lemonPath(cr);
            break;
        case Fruit::Green:
            pearPath(cr);
            break;
        case Fruit::Orange:
            orangePath(cr);
            break;
    }
}

void drawFruit(cairo_t* cr, Fruit fruit, const PathFn& overlay) {
    softShadow(
        cr, [fruit](cairo_t* c) { fruitSilhouette(c, fruit); }, 0, 4.5, 7, 0.38);
    const Tone& tone = toneOf(fruit);
    switch (fruit) {
        case Fruit::Blue:
            drawBlueberries(cr, tone, overlay);
            break;
        case Fruit::Red:
            drawStrawberry(cr, tone, overlay);
            break;
        case Fruit::Purple:
            drawGrapes(cr, tone, overlay);
            break;
        case Fruit::Yellow:
            drawLemon(cr, tone, overlay);
            break;
        case Fruit::Green:
            drawPear(cr, tone, overlay);
            break;
        case Fruit::Orange:
            drawOrange(cr, tone, overlay);
            break;
    }
}

}  // namespace orchard::artgen
