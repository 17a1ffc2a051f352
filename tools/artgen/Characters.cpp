/*
 * Paints the customers, their changing faces, the cup and its drink, the sleep letters, the speech
 * bubble and the main character as vector art on a cairo context supplied by the caller. Each
 * drawing uses its own fixed coordinates and works from back to front, so the order of calls
 * decides what hides what. Outlines that are filled, clipped and stroked in turn are held as
 * PathFn callbacks, because cairo drops the current path after a plain fill, clip or stroke.
 * Nothing is kept between calls except the state of the context, so temporary clips, transforms
 * and dashes are undone before the next shape.
 */
#include "Characters.h"

#include "Fruits.h"
#include "Paint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace orchard::artgen {

namespace {

constexpr double kPi = std::numbers::pi;

// Shared by the eye outlines, lids, lashes, brows and mouths, so face parts drawn by separate
// functions match.
const Rgb kInk = hex(0x3a2030);

// ---- Customer body ----

void bodyPath(cairo_t* cr) {
    // The outline is symmetrical about x 80 and spans x 18 to 142 and y 30 to 164. The limbs,
    // shading and topping are placed by hand against these numbers, so a change here means moving
    // them too.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 80, 30);
    cairo_curve_to(cr, 118, 30, 142, 66, 142, 104);
    cairo_curve_to(cr, 142, 140, 116, 164, 80, 164);
    cairo_curve_to(cr, 44, 164, 18, 140, 18, 104);
    cairo_curve_to(cr, 18, 66, 42, 30, 80, 30);
    cairo_close_path(cr);
}

// Moves the origin to the limb's centre and turns the axes, so outline and shading can both be
// described around 0, 0. The angle is in radians, and a positive one turns clockwise on screen
// because y points down.
void limb(cairo_t* cr, double x, double y, double rx, double ry, double angle, const Tone& tone) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    const PathFn path = [rx, ry](cairo_t* c) { ellipsePath(c, 0, 0, rx, ry); };
    sphereFill(cr, path, 0, 0, std::max(rx, ry), tone.light, tone.base, tone.dark);
    strokePath(cr, path, tone.line, 2.6);
    cairo_restore(cr);
}

// A little topping that tells which fruit the customer loves.
void bodyTopping(cairo_t* cr, Fruit fruit) {
    switch (fruit) {
        case Fruit::Blue: {
            cairo_save(cr);
            cairo_translate(cr, 80, 32);
            // The squash applies while the path is being built, which flattens the star to 60
            // percent of its height.
            cairo_scale(cr, 1, 0.6);
            starPath(cr, 0, 0, 15, 7, 5, 0);
            // Restoring the state leaves the path alone. With the squash gone before the stroke,
            // the star's outline is equally wide in every direction.
            cairo_restore(cr);
            setColour(cr, toneOf(fruit).dark);
            cairo_fill_preserve(cr);
            setColour(cr, toneOf(fruit).line);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            break;
        }
        case Fruit::Red:
            // The five leaves fan out at one point by angle alone. Where they overlap, the later
            // ones lie on top.
            for (const double a : {3.0, 2.3, 1.6, 0.9, 0.15}) {
                drawLeaf(cr, 80, 33, 20, 7, a);
            }
            break;
        case Fruit::Purple:
            cairo_move_to(cr, 80, 32);
            cairo_curve_to(cr, 78, 20, 90, 12, 96, 20);
            cairo_curve_to(cr, 100, 26, 92, 30, 90, 24);
            roundStroke(cr, leafDark(), 3);
            drawLeaf(cr, 78, 30, 24, 9, -2.4);
            break;
        case Fruit::Yellow:
        case Fruit::Green:
        case Fruit::Orange:
            // The stem is laid down twice, 6 wide in the dark tone and then 3 wide in the lighter
            // one, which leaves a dark edge of 1.5 on both sides. Both curves must stay identical
            // for that edge to be even.
            cairo_move_to(cr, 80, 34);
            cairo_curve_to(cr, 80, 26, 82, 20, 86, 14);
            roundStroke(cr, darken(stemBrown(), 0.3), 6);
            cairo_move_to(cr, 80, 34);
            cairo_curve_to(cr, 80, 26, 82, 20, 86, 14);
            roundStroke(cr, stemBrown(), 3);
            drawLeaf(cr, 84, 20, 28, 10, -0.3);
            break;
    }
}

// ---- Eyes ----

void openEye(cairo_t* cr, double x, double y, double lookDown) {
    const PathFn white = [x, y](cairo_t* c) { ellipsePath(c, x, y, 15, 18); };
    white(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y - 18, 0, y + 18);
    addStop(p, 0.0, hex(0xe4ecf6));
    addStop(p, 0.4, hex(0xffffff));
    addStop(p, 1.0, hex(0xf2f4fa));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so the local one has to be dropped here
    // or it would leak.
    cairo_pattern_destroy(p);
    // Only the pupil and its highlights follow lookDown, and no clip holds them inside the white.
    // At 4 the pupil ends at y + 18.5, just below the white at y + 18, where the outline drawn
    // last still covers it. A clearly larger value would show outside the eye.
    const double py = y + 3 + lookDown;
    const PathFn pupil = [x, py](cairo_t* c) { ellipsePath(c, x + 2, py, 9.5, 11.5); };
    sphereFill(cr, pupil, x + 2, py, 12, hex(0x6a4a8a), hex(0x2e1a3e), hex(0x140a1c));
    circlePath(cr, x - 2, py - 5, 3.8);
    circlePath(cr, x + 6, py + 5, 1.9);
    setColour(cr, {1, 1, 1});
    cairo_fill(cr);
    strokePath(cr, white, kInk, 2.6);
}

void tear(cairo_t* cr, double x, double y) {
    // The point x, y is the tip at the top; the drop hangs 18 below it and is 12 wide.
    const PathFn drop = [x, y](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, x, y);
        cairo_curve_to(c, x + 4, y + 6, x + 6, y + 9, x + 6, y + 12);
        cairo_curve_to(c, x + 6, y + 16, x + 3, y + 18, x, y + 18);
        cairo_curve_to(c, x - 3, y + 18, x - 6, y + 16, x - 6, y + 12);
        cairo_curve_to(c, x - 6, y + 9, x - 4, y + 6, x, y);
        cairo_close_path(c);
    };
    sphereFill(cr, drop, x, y + 12, 8, hex(0xffffff), hex(0x8ad0ff), hex(0x3a8ae0));
    strokePath(cr, drop, hex(0x2a6ab0), 1.5);
}

// ---- Main character ----

void boot(cairo_t* cr, double x) {
    // Here x is the middle of the boot. The height is fixed, so both boots stand on the same line
    // at y 314.
    const PathFn path = [x](cairo_t* c) { roundedRect(c, x - 22, 294, 44, 20, 9); };
    sphereFill(cr, path, x, 304, 24, hex(0xa07050), hex(0x6a4026), hex(0x3a200e));
    strokePath(cr, path, hex(0x2a1406), 2.6);
}

void hand(cairo_t* cr, double x, double y) {
    const PathFn path = [x, y](cairo_t* c) { circlePath(c, x, y, 15); };
    sphereFill(cr, path, x, y, 15, hex(0xffe6cc), hex(0xffc89e), hex(0xd88a5a));
    strokePath(cr, path, hex(0x8a4a2a), 2.6);
}

void sleeve(cairo_t* cr, double x0, double y0, double x1, double y1) {
    // The arm is one thick line drawn twice. The dark pass is 30 wide and the red one 25, so a rim
    // of 2.5 remains on each side and around the ends.
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    roundStroke(cr, hex(0x8a1a1a), 30);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    roundStroke(cr, hex(0xe24a3a), 25);
}

void overalls(cairo_t* cr) {
    // Shirt.
    const PathFn shirt = [](cairo_t* c) { ellipsePath(c, 128, 236, 70, 66); };
    sphereFill(cr, shirt, 128, 236, 70, hex(0xff8a7a), hex(0xe24a3a), hex(0x9a1e18));
    // Checks on the shirt.
    cairo_save(cr);
    // The clip keeps the checks inside the shirt. A cairo clip can only shrink, so the save and
    // restore around it are what lift it again.
    shirt(cr);
    cairo_clip(cr);
    // All bars go into one path with a single fill, so the crossings are not tinted twice by the
    // translucent colour.
    for (int i = 0; i < 9; ++i) {
        cairo_rectangle(cr, 56 + i * 16, 160, 5, 150);
        cairo_rectangle(cr, 50, 168 + i * 16, 160, 5);
    }
    setColour(cr, hex(0x8a1010), 0.25);
    cairo_fill(cr);
    cairo_restore(cr);
    // Stroked after the clip is lifted; inside it the outer half of the line would be cut away.
    strokePath(cr, shirt, hex(0x6a1010), 2.8);
    // Denim bib and trousers.
    const PathFn bib = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 94, 214);
        cairo_line_to(c, 162, 214);
        cairo_line_to(c, 166, 250);
        cairo_curve_to(c, 196, 262, 190, 300, 160, 302);
        cairo_line_to(c, 96, 302);
        cairo_curve_to(c, 66, 300, 60, 262, 90, 250);
        cairo_close_path(c);
    };
    sphereFill(cr, bib, 128, 250, 70, hex(0x8ac4ff), hex(0x3a7ad0), hex(0x1a3e80));
    cairo_move_to(cr, 128, 262);
    cairo_line_to(cr, 128, 302);
    roundStroke(cr, hex(0x1a3e80), 2.2);
    roundedRect(cr, 112, 226, 32, 22, 5);
    setColour(cr, hex(0x2a62b0));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x9ad0ff), 0.9);
    cairo_set_line_width(cr, 1.6);
    // The temporary array lives only to the end of this statement, which is enough because cairo
    // copies the dash lengths.
    cairo_set_dash(cr, std::array<double, 2>{3, 3}.data(), 2, 0);
    cairo_stroke(cr);
    // The dash belongs to the context, so without this reset the bib outline and later strokes
    // would be dashed as well.
    cairo_set_dash(cr, nullptr, 0, 0);
    strokePath(cr, bib, hex(0x122a5a), 2.8);
    // Straps and buttons.
    for (const double side : {-1.0, 1.0}) {
        // Side mirrors everything about x 128, which puts the buttons at x 98 and 158. The button
        // is painted after its strap and covers the strap's lower end.
        cairo_move_to(cr, 128 + side * 30, 216);
        cairo_curve_to(cr, 128 + side * 36, 200, 128 + side * 44, 186, 128 + side * 46, 176);
        roundStroke(cr, hex(0x122a5a), 12);
        cairo_move_to(cr, 128 + side * 30, 216);
        cairo_curve_to(cr, 128 + side * 36, 200, 128 + side * 44, 186, 128 + side * 46, 176);
        roundStroke(cr, hex(0x3a7ad0), 8);
        const PathFn button = [side](cairo_t* c) { circlePath(c, 128 + side * 30, 218, 5); };
        sphereFill(cr, button, 128 + side * 30, 218, 5, hex(0xfff4b0), hex(0xf2c030),
                   hex(0xa8780a));
    }
}

void head(cairo_t* cr) {
    // Hair peeking out under the hat.
    for (const double side : {-1.0, 1.0}) {
        // These come before the face, which hides their inner part. The left one spans x 56 to 88,
        // while the face reaches out to x 66.
        ellipsePath(cr, 128 + side * 56, 118, 16, 22);
        setColour(cr, hex(0x8a4a22));
        cairo_fill(cr);
    }
    const PathFn face = [](cairo_t* c) { circlePath(c, 128, 128, 62); };
    sphereFill(cr, face, 128, 128, 62, hex(0xffeedc), hex(0xffcfa6), hex(0xe09a6a));
    strokePath(cr, face, hex(0x8a4a2a), 2.8);
    // Ears.
    for (const double side : {-1.0, 1.0}) {
        // Each ear is centred on the edge of the face, 62 from the middle, and is drawn after it,
        // so it covers the face outline there.
        const PathFn ear = [side](cairo_t* c) { ellipsePath(c, 128 + side * 62, 132, 9, 13); };
        sphereFill(cr, ear, 128 + side * 62, 132, 13, hex(0xffe2c8), hex(0xffc094), hex(0xd88a5a));
        strokePath(cr, ear, hex(0x8a4a2a), 2.4);
    }
    // Happy eyes, brows, nose, cheeks and a big smile.
    for (const double side : {-1.0, 1.0}) {
        const double x = 128 + side * 22;
        ellipsePath(cr, x, 124, 7, 9);
        setColour(cr, hex(0x2e1a12));
        cairo_fill(cr);
        // The highlight sits to the left in both eyes instead of being mirrored, as if one light
        // fell on them.
        circlePath(cr, x - 2, 120, 2.6);
        setColour(cr, {1, 1, 1});
        cairo_fill(cr);
        // The side term lowers the outer end of each brow: the left one runs from y 107 to 104,
        // the right one from 105 to 106.
        cairo_move_to(cr, x - 10, 106 - side * 1);
        cairo_curve_to(cr, x - 4, 100, x + 4, 100, x + 10, 105 + side * 1);
        roundStroke(cr, hex(0x7a3a1a), 4);
        ellipsePath(cr, 128 + side * 38, 146, 11, 7);
        setColour(cr, hex(0xff7a7a), 0.5);
        cairo_fill(cr);
    }
    const PathFn nose = [](cairo_t* c) { ellipsePath(c, 128, 138, 8, 6.5); };
    sphereFill(cr, nose, 128, 138, 8, hex(0xffe6d0), hex(0xffb890), hex(0xd88060));
    const PathFn mouth = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 102, 152);
        cairo_curve_to(c, 114, 156, 142, 156, 154, 152);
        cairo_curve_to(c, 150, 178, 106, 178, 102, 152);
        cairo_close_path(c);
    };
    mouth(cr);
    setColour(cr, hex(0x7a1a2a));
    cairo_fill(cr);
    cairo_save(cr);
    // Tongue and teeth are plain shapes larger than the opening and rely on the clip. The tongue
    // reaches y 183, but the mouth ends near 171.5. The outline is stroked after the restore and
    // covers the cut edges.
    mouth(cr);
    cairo_clip(cr);
    ellipsePath(cr, 128, 174, 16, 9);
    setColour(cr, hex(0xff7a8a));
    cairo_fill(cr);
    cairo_rectangle(cr, 106, 150, 44, 7);
    setColour(cr, {1, 1, 1});
    cairo_fill(cr);
    cairo_restore(cr);
    strokePath(cr, mouth, hex(0x5a1020), 2.4);
}

void strawHat(cairo_t* cr) {
    const PathFn brim = [](cairo_t* c) { ellipsePath(c, 128, 84, 96, 24); };
    softShadow(cr, brim, 0, 6, 6, 0.3);
    sphereFill(cr, brim, 128, 78, 100, hex(0xfff2b8), hex(0xf2c860), hex(0xb8862a));
    const PathFn crown = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 76, 84);
        cairo_curve_to(c, 74, 40, 96, 22, 128, 22);
        cairo_curve_to(c, 160, 22, 182, 40, 180, 84);
        cairo_curve_to(c, 150, 92, 106, 92, 76, 84);
        cairo_close_path(c);
    };
    sphereFill(cr, crown, 128, 60, 60, hex(0xfff6c8), hex(0xf4cc68), hex(0xc0902e));
    // Woven straw.
    cairo_save(cr);
    // Both outlines enter one clip path, so a single set of straw lines runs over crown and brim.
    // The lines go from y 28 to 112.5, past the lower edge of the brim at 108.
    crown(cr);
    brim(cr);
    cairo_clip(cr);
    for (int i = 0; i < 14; ++i) {
        const double y = 28 + i * 6.5;
        cairo_move_to(cr, 20, y);
        cairo_curve_to(cr, 80, y + 4, 176, y + 4, 236, y);
    }
    setColour(cr, hex(0xb8862a), 0.35);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Red band with a flower.
    cairo_save(cr);
    // The band is drawn from x 70 to 186, wider than the crown, and the clip trims its ends to the
    // crown's sides.
    crown(cr);
    cairo_clip(cr);
    cairo_move_to(cr, 70, 70);
    cairo_curve_to(cr, 100, 80, 156, 80, 186, 70);
    roundStroke(cr, hex(0xd8322a), 12);
    cairo_restore(cr);
    strokePath(cr, crown, hex(0x8a5a14), 2.6);
    strokePath(cr, brim, hex(0x8a5a14), 2.6);
    for (int k = 0; k < 5; ++k) {
        // Five petals stand 72 degrees apart, 6 from the centre. With a radius of 5 they leave a
        // small gap in the middle, which the yellow disc of radius 4 fills.
        const double a = k * 2 * kPi / 5;
        circlePath(cr, 164 + 6 * std::cos(a), 74 + 6 * std::sin(a), 5);
    }
    setColour(cr, {1, 1, 1});
    cairo_fill(cr);
    circlePath(cr, 164, 74, 4);
    setColour(cr, hex(0xffc030));
    cairo_fill(cr);
    specular(cr, 104, 42, 14, 7, -0.4, 0.6);
}

void basket(cairo_t* cr) {
    // Fruits peeking over the rim, drawn small.
    const std::array<std::array<double, 3>, 4> fruits = {
        {{172, 226, 0}, {198, 220, 1}, {222, 230, 5}, {190, 238, 3}}};
    // Each row holds x, y and an index into kFruits. The index is stored as a double beside the
    // coordinates and cast back, so it must be a whole number within that array.
    for (const auto& f : fruits) {
        cairo_save(cr);
        // Transforms take effect from the last to the first: the fruit's point 64, 64 moves to the
        // origin, is scaled there and is then placed in the basket. For the first row that point
        // lands on 172, 226. Another order would scale the position too.
        cairo_translate(cr, f[0], f[1]);
        cairo_scale(cr, 0.34, 0.34);
        cairo_translate(cr, -64, -64);
        drawFruit(cr, kFruits[static_cast<std::size_t>(f[2])]);
        cairo_restore(cr);
    }
    // Painted after the fruits, so the basket hides their lower parts and they seem to sit inside
    // it.
    const PathFn body = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 158, 244);
        cairo_line_to(c, 240, 244);
        cairo_curve_to(c, 236, 270, 230, 286, 214, 288);
        cairo_line_to(c, 184, 288);
        cairo_curve_to(c, 168, 286, 162, 270, 158, 244);
        cairo_close_path(c);
    };
    sphereFill(cr, body, 199, 256, 50, hex(0xe8b070), hex(0xc07a3a), hex(0x7a4418));
    cairo_save(cr);
    body(cr);
    cairo_clip(cr);
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, 150, 254 + i * 10);
        cairo_line_to(cr, 250, 254 + i * 10);
    }
    for (int i = 0; i < 9; ++i) {
        // The uprights start 10 apart at the top and end 8 apart at the bottom, so they lean
        // inwards with the basket's taper. The first goes from x 164 to 168, the last from 244 to
        // 232.
        cairo_move_to(cr, 164 + i * 10, 244);
        cairo_line_to(cr, 168 + i * 8, 290);
    }
    setColour(cr, hex(0x6a3a14), 0.55);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_restore(cr);
    strokePath(cr, body, hex(0x5a2e0e), 2.6);
    // The rim spans y 238 to 248 and covers the body's straight top edge at 244.
    roundedRect(cr, 154, 238, 90, 10, 5);
    setColour(cr, hex(0xd89858));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x5a2e0e));
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
}

}  // namespace

void drawBody(cairo_t* cr, Fruit fruit) {
    const Tone& tone = toneOf(fruit);
    const PathFn body = bodyPath;
    softShadow(
        cr, [](cairo_t* c) { ellipsePath(c, 80, 168, 56, 8); }, 0, 0, 5, 0.35);
    // The limbs go down before the body, which hides their inner parts. The feet reach y 172 and
    // the body ends at 164, so only a strip of them shows.
    limb(cr, 20, 112, 10, 15, 0.5, tone);
    limb(cr, 140, 112, 10, 15, -0.5, tone);
    limb(cr, 58, 163, 17, 9, 0, tone);
    limb(cr, 102, 163, 17, 9, 0, tone);
    sphereFill(cr, body, 80, 100, 72, tone.light, tone.base, tone.dark);
    rimLight(cr, body, 80, 100, 70, tone.light, 0.45);
    ellipsePath(cr, 80, 128, 38, 28);
    setColour(cr, lighten(tone.base, 0.55), 0.35);
    cairo_fill(cr);
    // The outline follows the rim light and the belly patch so that neither can lighten it; the
    // topping comes last and overlaps the outline at the top of the head.
    strokePath(cr, body, tone.line, 3.2);
    specular(cr, 52, 60, 20, 12, -0.6, 0.8);
    bodyTopping(cr, fruit);
}

void drawEyes(cairo_t* cr, EyeLook look) {
    // Every look is built around eyes at x 30 and 70 near this height, so one can replace another
    // in the same place.
    constexpr double kY = 30;
    switch (look) {
        case EyeLook::Open:
            openEye(cr, 30, kY, 0);
            openEye(cr, 70, kY, 0);
            break;
        case EyeLook::Closed:
            for (const double x : {30.0, 70.0}) {
                cairo_move_to(cr, x - 13, kY);
                cairo_curve_to(cr, x - 8, kY + 10, x + 8, kY + 10, x + 13, kY);
                roundStroke(cr, kInk, 4.5);
                for (const double k : {-0.6, 0.0, 0.6}) {
                    // The lashes start on the lid and spread as they go down. The lid is lowest at
                    // about kY + 7.5; the middle lash starts at kY + 7 and the outer ones at kY +
                    // 5.8, where the lid curves up.
                    cairo_move_to(cr, x + k * 12, kY + 7 - std::abs(k) * 2);
                    cairo_line_to(cr, x + k * 15, kY + 13 - std::abs(k) * 2);
                }
                roundStroke(cr, kInk, 2.4);
            }
            break;
        case EyeLook::Sad:
            openEye(cr, 30, kY + 2, 4);
            openEye(cr, 70, kY + 2, 4);
            for (const double side : {-1.0, 1.0}) {
                // The side factor mirrors the brows about x 50. The left one falls from 44, 8 to
                // 18, 16 and the right one from 56, 8 to 82, 16.
                const double x = 50 + side * 20;
                // Brows raised towards the middle of the face.
                cairo_move_to(cr, x - side * 14, kY - 22);
                cairo_line_to(cr, x + side * 12, kY - 14);
                roundStroke(cr, kInk, 4.5);
            }
            // Only the right eye sheds a tear. It is drawn over the finished eye and hangs down to
            // y 62, the lowest point of this look.
            tear(cr, 80, kY + 14);
            break;
    }
}

void drawMouth(cairo_t* cr, MouthLook look) {
    switch (look) {
        case MouthLook::Smile: {
            const PathFn mouth = [](cairo_t* c) {
                cairo_new_sub_path(c);
                cairo_move_to(c, 12, 12);
                cairo_curve_to(c, 22, 15, 38, 15, 48, 12);
                cairo_curve_to(c, 46, 34, 14, 34, 12, 12);
                cairo_close_path(c);
            };
            mouth(cr);
            setColour(cr, hex(0x6a1426));
            cairo_fill(cr);
            cairo_save(cr);
            // The tongue's ellipse reaches y 38 although the mouth ends at about 28.5, so the clip
            // gives it its lower edge.
            mouth(cr);
            cairo_clip(cr);
            ellipsePath(cr, 30, 31, 11, 7);
            setColour(cr, hex(0xff7a8e));
            cairo_fill(cr);
            cairo_restore(cr);
            strokePath(cr, mouth, kInk, 2.6);
            break;
        }
        case MouthLook::Sad:
            cairo_move_to(cr, 14, 28);
            // The control points lie above the ends, as y grows downwards, so the line arches and
            // its corners droop. All three mouths are centred on x 30, which keeps them
            // interchangeable.
            cairo_curve_to(cr, 20, 14, 40, 14, 46, 28);
            roundStroke(cr, kInk, 4.5);
            break;
        case MouthLook::Drink: {
            const PathFn lips = [](cairo_t* c) { ellipsePath(c, 30, 21, 9, 10); };
            sphereFill(cr, lips, 30, 21, 10, hex(0xffb0c0), hex(0xff7a96), hex(0xc84a66));
            ellipsePath(cr, 30, 22, 4.5, 5.5);
            setColour(cr, hex(0x5a1022));
            cairo_fill(cr);
            strokePath(cr, lips, kInk, 2.2);
            break;
        }
    }
}

void drawCup(cairo_t* cr) {
    // As constexpr values these can be read by the lambdas below without being captured.
    constexpr double kLeft = 14;
    constexpr double kRight = 66;
    constexpr double kTop = 18;
    constexpr double kBottom = 94;
    softShadow(
        cr, [](cairo_t* c) { ellipsePath(c, 40, kBottom - 2, 28, 5); }, 0, 0, 4, 0.35);
    // A striped straw standing in the glass.
    cairo_move_to(cr, 48, kCupInnerBottom - 6);
    // The straw is painted before the glass, so the translucent glass tints the part behind it.
    cairo_line_to(cr, 56, 10);
    cairo_line_to(cr, 70, 2);
    roundStroke(cr, hex(0xc8a0a8), 7);
    cairo_move_to(cr, 48, kCupInnerBottom - 6);
    cairo_line_to(cr, 56, 10);
    cairo_line_to(cr, 70, 2);
    setColour(cr, {1, 1, 1});
    cairo_set_line_width(cr, 5);
    // Keeping the path lets the red dashes run along exactly the same line. They are 5 long with
    // gaps of 5, in which the white shows as the second stripe.
    cairo_stroke_preserve(cr);
    const std::array<double, 2> dashes = {5, 5};
    cairo_set_dash(cr, dashes.data(), 2, 0);
    setColour(cr, hex(0xf04a5a));
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // The glass: straight sides so the drink can be scaled from the bottom.
    const PathFn glass = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, kLeft, kTop);
        cairo_line_to(c, kLeft, kBottom - 8);
        cairo_curve_to(c, kLeft, kBottom - 2, kLeft + 4, kBottom, kLeft + 10, kBottom);
        cairo_line_to(c, kRight - 10, kBottom);
        cairo_curve_to(c, kRight - 4, kBottom, kRight, kBottom - 2, kRight, kBottom - 8);
        cairo_line_to(c, kRight, kTop);
        cairo_close_path(c);
    };
    // The glass is most opaque at its sides, 0.55, and clearest at a quarter of its width, 0.15,
    // which makes a flat shape look round.
    cairo_pattern_t* p = cairo_pattern_create_linear(kLeft, 0, kRight, 0);
    addStop(p, 0.0, hex(0xd8f0ff), 0.55);
    addStop(p, 0.25, hex(0xffffff), 0.15);
    addStop(p, 0.8, hex(0xc8e4f8), 0.2);
    addStop(p, 1.0, hex(0x9cc8ea), 0.55);
    glass(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Thick glass base.
    roundedRect(cr, kLeft + 2, kCupInnerBottom, kRight - kLeft - 4, kBottom - kCupInnerBottom - 1,
                5);
    setColour(cr, hex(0xe8f6ff), 0.7);
    cairo_fill(cr);
    cairo_move_to(cr, kLeft + 7, kTop + 8);
    cairo_line_to(cr, kLeft + 7, kBottom - 14);
    roundStroke(cr, {1, 1, 1}, 4);
    cairo_move_to(cr, kRight - 7, kTop + 14);
    cairo_line_to(cr, kRight - 7, kTop + 30);
    roundStroke(cr, {1, 1, 1}, 2.5);
    strokePath(cr, glass, hex(0x5a82aa), 2.4, 0.9);
    // The rim must match the walls: its centre 40 and radius 26 are the middle and half of the
    // span from kLeft to kRight.
    ellipsePath(cr, 40, kTop, 26, 5);
    setColour(cr, hex(0xeaf6ff), 0.5);
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x5a82aa), 0.9);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
}

void drawCupFill(cairo_t* cr) {
    // The drink is drawn from its own origin at 0, 0 and fills the width and height of
    // kCupFillSize, independent of the cup's coordinates.
    const double w = kCupFillSize.width;
    const double h = kCupFillSize.height;
    const PathFn liquid = [w, h](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 0, 4);
        cairo_line_to(c, 0, h - 6);
        cairo_curve_to(c, 0, h - 2, 2, h, 6, h);
        cairo_line_to(c, w - 6, h);
        cairo_curve_to(c, w - 2, h, w, h - 2, w, h - 6);
        cairo_line_to(c, w, 4);
        cairo_close_path(c);
    };
    // Grey shading only, so a tint keeps the roundness of the drink.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    addStop(p, 0.0, hex(0xd8d8d8));
    addStop(p, 0.3, hex(0xffffff));
    addStop(p, 1.0, hex(0xbdbdbd));
    liquid(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The surface is centred at y 4, where the straight sides begin, and is as wide as the drink,
    // so it caps the flat top edge of the shape.
    ellipsePath(cr, w / 2, 4, w / 2, 3.5);
    setColour(cr, {1, 1, 1});
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        // Position depends only on the index and a fixed second argument. For hash results from 0
        // to 1, x lies between 10 and 34 and y between 16 and h - 12, while the radius grows from
        // 1.6 to 2.8.
        circlePath(cr, 10 + hash01(i, 101) * 24, 16 + hash01(i, 102) * (h - 28), 1.6 + i * 0.4);
        setColour(cr, {1, 1, 1}, 0.85);
        cairo_fill(cr);
    }
}

void drawZzz(cairo_t* cr) {
    const std::array<std::array<double, 3>, 3> letters = {
        {{10, 58, 14}, {30, 38, 19}, {52, 12, 24}}};
    // Each row is the left edge, top edge and size of one letter; they grow from 14 to 24 as they
    // climb to the right.
    for (const auto& z : letters) {
        const double x = z[0];
        const double y = z[1];
        const double s = z[2];
        for (const int pass : {0, 1}) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + s, y);
            cairo_line_to(cr, x, y + s);
            cairo_line_to(cr, x + s, y + s);
            roundStroke(cr, pass == 0 ? hex(0x3a4a8a) : hex(0xffffff), pass == 0 ? 8.5 : 4.5);
        }
    }
}

void drawBubble(cairo_t* cr) {
    const double left = kBubbleCentreX - kBubbleHalfWidth;
    const PathFn body = [left](cairo_t* c) {
        roundedRect(c, left, kBubbleCentreY - 48, 2 * kBubbleHalfWidth, 96, 44);
    };
    // The tail hangs from the lower left towards the speaker.
    const PathFn tail = [left](cairo_t* c) {
        cairo_new_sub_path(c);
        // The tail's heights are fixed numbers while the body follows kBubbleCentreY, so moving
        // the body means adjusting them. The upper ends must stay inside the body for the two to
        // join.
        cairo_move_to(c, left + 14, 86);
        cairo_curve_to(c, left + 12, 100, left + 4, 110, left - 8, 118);
        cairo_curve_to(c, left + 10, 118, left + 26, 110, left + 38, 98);
        cairo_close_path(c);
    };
    const PathFn both = [&](cairo_t* c) {
        body(c);
        tail(c);
    };
    softShadow(cr, both, 0, 4, 6, 0.3);
    // Outline both parts wide, then fill them: only the outer edge of the union keeps a line.
    strokePath(cr, body, hex(0x7a9ac8), 6);
    strokePath(cr, tail, hex(0x7a9ac8), 6);
    // One gradient spans body and tail, so the shade does not jump where they meet.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 8, 0, 118);
    addStop(p, 0.0, hex(0xffffff));
    addStop(p, 1.0, hex(0xeaf2ff));
    for (const PathFn* part : {&body, &tail}) {
        (*part)(cr);
        cairo_set_source(cr, p);
        cairo_fill(cr);
    }
    cairo_pattern_destroy(p);
    specular(cr, 52, 24, 18, 6, -0.2, 0.8);
}

void drawMainCharacter(cairo_t* cr) {
    softShadow(
        cr, [](cairo_t* c) { ellipsePath(c, 128, kMainGroundY, 80, 10); }, 0, 0, 6, 0.35);
    // The boots come first, so the trousers, which end at y 302, cover their tops at 294.
    boot(cr, 100);
    boot(cr, 156);
    // The waving arm goes behind the body, the basket arm in front.
    sleeve(cr, 84, 200, 44, 140);
    hand(cr, 40, 132);
    overalls(cr);
    head(cr);
    // The hat follows the head because its brim, from y 60 to 108, has to cover the top of the
    // face.
    strawHat(cr);
    sleeve(cr, 178, 206, 196, 244);
    basket(cr);
    // The hand comes after the basket so that it seems to grip the rim: it spans y 229 to 259,
    // across the rim, and covers the end of the sleeve.
    hand(cr, 198, 244);
}

}  // namespace orchard::artgen
