/*
 * Paints the stage figures and their props, health bar and boss board as layered cairo vector
 * drawings, with y growing downwards. Each draw function works back to front, so the order of
 * calls decides what hides what: ground shadow, limbs, body, surface detail, outline, then
 * headgear. Shapes are mostly small path lambdas that get called again for each shadow, fill, clip
 * or outline, because cairo's plain fill, stroke and clip calls consume the current path. Nothing
 * is kept between calls except what stays set on the cairo context, such as colour and line width,
 * so each painting step sets its own.
 */
#include "StageCharacters.h"

#include "Paint.h"

#include <array>
#include <cmath>
#include <numbers>

namespace orchard::artgen {

namespace {

constexpr double kPi = std::numbers::pi;

// Outlines the eyes and also draws the brows in drawAngryEyes; the boss's brows use kBossLine
// instead.
const Rgb kInk = hex(0x3a2030);

// Paints a shaded, outlined ellipse turned about its own centre, used here for hands and feet.
// Cairo's positive angles turn clockwise on screen, so a tall blob with angle 0.5 leans its top to
// the right.
void blob(cairo_t* cr, double x, double y, double rx, double ry, double angle, Rgb light, Rgb base,
          Rgb dark, Rgb line) {
    cairo_save(cr);
    // Moving the origin to the centre before rotating makes the ellipse spin in place; the other
    // way round, x and y would themselves be rotated.
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    const PathFn path = [rx, ry](cairo_t* c) { ellipsePath(c, 0, 0, rx, ry); };
    // The larger radius sizes the shading, so it spans the long axis whichever way the ellipse is
    // stretched.
    sphereFill(cr, path, 0, 0, std::max(rx, ry), light, base, dark);
    strokePath(cr, path, line, 2.6);
    cairo_restore(cr);
}

// A round eye with a glossy pupil looking at (dx, dy).
void eye(cairo_t* cr, double x, double y, double rx, double ry, double dx, double dy) {
    // Kept as a lambda because the same ellipse is filled now and outlined at the very end, after
    // the pupil.
    const PathFn white = [x, y, rx, ry](cairo_t* c) { ellipsePath(c, x, y, rx, ry); };
    white(cr);
    setColour(cr, hex(0xffffff));
    cairo_fill(cr);
    const double px = x + dx;
    const double py = y + dy;
    // The smaller radius sets the pupil, so it also fits a flattened eye: radii 22 and 19 give 19
    // * 0.62 = 11.78. Nothing clips the pupil, so (dx, dy) must stay small enough to keep it
    // within the white.
    const double pr = std::min(rx, ry) * 0.62;
    const PathFn pupil = [px, py, pr](cairo_t* c) { circlePath(c, px, py, pr); };
    sphereFill(cr, pupil, px, py, pr, hex(0x6a4a8a), hex(0x2e1a3e), hex(0x140a1c));
    // The glint sits up and to the left of the pupil's centre, scaled by pr so that it keeps its
    // place at other eye sizes.
    circlePath(cr, px - pr * 0.35, py - pr * 0.4, pr * 0.32);
    setColour(cr, {1, 1, 1});
    cairo_fill(cr);
    strokePath(cr, white, kInk, 2.6);
}

// ---- Chocolatier ----

const Rgb kCocoaLight = hex(0xa86a44);
// The light, base and dark tones go to sphereFill in that order and the line tone to the outline.
// The basket's chocolate chunks share this set, so a change here recolours them too.
const Rgb kCocoa = hex(0x6e3c1e);
const Rgb kCocoaDark = hex(0x3a1c0a);
const Rgb kCocoaLine = hex(0x2a1206);

void chefHat(cairo_t* cr) {
    // The joined silhouette serves only the shadow; the lobes are then painted one by one so that
    // each gets its own shading and outline.
    const PathFn puff = [](cairo_t* c) {
        circlePath(c, 72, 52, 26);
        circlePath(c, 100, 38, 30);
        circlePath(c, 128, 52, 26);
        roundedRect(c, 62, 52, 76, 40, 8);
    };
    softShadow(cr, puff, 0, 4, 5, 0.25);
    // The middle lobe comes last so that it overlaps the two side ones.
    for (const auto& c :
         std::array<std::array<double, 3>, 3>{{{72, 52, 26}, {128, 52, 26}, {100, 38, 30}}}) {
        const PathFn part = [c](cairo_t* k) { circlePath(k, c[0], c[1], c[2]); };
        sphereFill(cr, part, c[0], c[1], c[2], hex(0xffffff), hex(0xf4f0ea), hex(0xc8c0b4));
        strokePath(cr, part, hex(0x8a8070), 2.4);
    }
    // Spans y 62 to 98 and goes over the lobes, hiding their lower outlines.
    const PathFn band = [](cairo_t* c) { roundedRect(c, 62, 62, 76, 36, 8); };
    sphereFill(cr, band, 100, 74, 40, hex(0xffffff), hex(0xf0ebe2), hex(0xc0b8aa));
    strokePath(cr, band, hex(0x8a8070), 2.4);
    // The three pleats gather in one path and are stroked together below; they run from 66 to 94,
    // just inside the band.
    for (const double x : {80.0, 100.0, 120.0}) {
        cairo_move_to(cr, x, 66);
        cairo_line_to(cr, x, 94);
    }
    setColour(cr, hex(0xc8c0b4));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// ---- Boss ----

const Rgb kBossLight = hex(0xc09ae8);
const Rgb kBoss = hex(0x7a4ab4);
const Rgb kBossDark = hex(0x3e1e6a);
const Rgb kBossLine = hex(0x26103e);

// Mirrors one shape about x = 160, the middle of the boss: side -1 gives the left horn and 1 the
// right. The tip, for example, lands at x = 42 or x = 278.
void horn(cairo_t* cr, double side) {
    const PathFn path = [side](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 160 + side * 48, 96);
        cairo_curve_to(c, 160 + side * 70, 60, 160 + side * 96, 40, 160 + side * 118, 36);
        cairo_curve_to(c, 160 + side * 108, 58, 160 + side * 100, 88, 160 + side * 92, 112);
        cairo_close_path(c);
    };
    sphereFill(cr, path, 160 + side * 90, 60, 50, hex(0xfff4dc), hex(0xe8d4a8), hex(0xa08850));
    strokePath(cr, path, hex(0x5a4420), 2.6);
}

// The base corners at (128, 84) and (192, 84) meet the curve of the boss's head, which is at about
// y = 83.6 there. Moving or resizing the body in drawBoss means moving the crown as well.
void crown(cairo_t* cr) {
    const PathFn path = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 128, 84);
        cairo_line_to(c, 124, 46);
        cairo_line_to(c, 142, 62);
        cairo_line_to(c, 160, 36);
        cairo_line_to(c, 178, 62);
        cairo_line_to(c, 196, 46);
        cairo_line_to(c, 192, 84);
        cairo_close_path(c);
    };
    softShadow(cr, path, 0, 3, 4, 0.3);
    sphereFill(cr, path, 160, 60, 40, hex(0xfff6b0), hex(0xf2c030), hex(0xa8780a));
    strokePath(cr, path, hex(0x6a4a06), 2.6);
    const PathFn gem = [](cairo_t* c) { circlePath(c, 160, 70, 7); };
    sphereFill(cr, gem, 160, 70, 7, hex(0xffb0c0), hex(0xe02a4a), hex(0x801020));
}

// ---- Runner ----

const Rgb kRunnerLight = hex(0xa8f0a0);
const Rgb kRunner = hex(0x3cb860);
const Rgb kRunnerDark = hex(0x1a6a34);
const Rgb kRunnerLine = hex(0x0e4020);

// Draws the shoe around its own origin, so angle tilts it about that point; the height is fixed at
// 128 and only x varies.
void sneaker(cairo_t* cr, double x, double angle) {
    cairo_save(cr);
    cairo_translate(cr, x, 128);
    cairo_rotate(cr, angle);
    const PathFn shoe = [](cairo_t* c) { roundedRect(c, -15, -8, 32, 16, 8); };
    sphereFill(cr, shoe, 0, 0, 18, hex(0xffffff), hex(0xf0f0f0), hex(0xb8b8b8));
    cairo_rectangle(cr, -15, 2, 32, 4);
    setColour(cr, hex(0xe8403a));
    cairo_fill(cr);
    strokePath(cr, shoe, hex(0x5a5a5a), 2.2);
    cairo_restore(cr);
}

}  // namespace

// Feet and hands come before the body, which covers their inner ends, and the hat comes last to
// hide the pointed top. Only blushes mark the face; no eyes or mouth are painted here.
void drawChocolatier(cairo_t* cr) {
    softShadow(
        cr, [](cairo_t* c) { ellipsePath(c, 100, kChocolatierGroundY, 62, 7); }, 0, 0, 5, 0.35);
    blob(cr, 74, 236, 20, 10, 0, kCocoaLight, kCocoa, kCocoaDark, kCocoaLine);
    blob(cr, 126, 236, 20, 10, 0, kCocoaLight, kCocoa, kCocoaDark, kCocoaLine);
    // The two hands sit at different heights and angles, so the pose is deliberately not mirrored;
    // both lean their tops inwards.
    blob(cr, 30, 168, 11, 20, 0.5, kCocoaLight, kCocoa, kCocoaDark, kCocoaLine);
    blob(cr, 168, 186, 11, 20, -0.9, kCocoaLight, kCocoa, kCocoaDark, kCocoaLine);
    // A chocolate drop: pointed at the top where the hat sits, round below.
    const PathFn body = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 100, 84);
        cairo_curve_to(c, 130, 100, 172, 128, 172, 172);
        cairo_curve_to(c, 172, 212, 140, 234, 100, 234);
        cairo_curve_to(c, 60, 234, 28, 212, 28, 172);
        cairo_curve_to(c, 28, 128, 70, 100, 100, 84);
        cairo_close_path(c);
    };
    sphereFill(cr, body, 100, 160, 84, kCocoaLight, kCocoa, kCocoaDark);
    rimLight(cr, body, 100, 164, 80, kCocoaLight, 0.45);
    // A caramel drizzle across the shoulders.
    cairo_save(cr);
    // The drizzle runs wider than the body, so it is clipped to the body's shape. The clip call
    // also empties the path, leaving the next move_to to start afresh.
    body(cr);
    cairo_clip(cr);
    cairo_move_to(cr, 20, 118);
    // Eight joined curves advance 20 px each, from x = 20 to x = 180, and return to y = 118 every
    // time. Odd steps have lower control points (130 and 140 against 120 and 126), so shallow and
    // deep drips alternate.
    for (int i = 0; i < 8; ++i) {
        const double x = 30 + i * 20;
        cairo_curve_to(cr, x - 6, 120 + (i % 2) * 10, x + 4, 126 + (i % 2) * 14, x + 10, 118);
    }
    roundStroke(cr, hex(0xe8a050), 6);
    // The clip has to end before the outline is stroked, or the outer half of its 3.2 px width
    // would be cut off.
    cairo_restore(cr);
    strokePath(cr, body, kCocoaLine, 3.2);
    specular(cr, 66, 130, 16, 10, -0.7, 0.7);
    // Two blushes where the face goes.
    for (const double x : {56.0, 144.0}) {
        // Alpha 0.35 lets the chocolate shading show through the blush.
        ellipsePath(cr, x, 170, 12, 7);
        setColour(cr, hex(0xff8a7a), 0.35);
        cairo_fill(cr);
    }
    chefHat(cr);
}

// Layers the handle, the chunks, the basket body and then the rim. The body and rim follow
// kBasketSize.width, but the handle, chunks, shading centre and upright weave use fixed numbers,
// so a new width means adjusting those by hand.
void drawBasket(cairo_t* cr) {
    const double w = kBasketSize.width;
    // The handle behind the chunks.
    cairo_move_to(cr, 22, 46);
    // The same curve is stroked twice, 9 px dark and then 5 px light, which leaves a 2 px dark
    // edge on either side.
    cairo_curve_to(cr, 26, 2, 104, 2, 108, 46);
    roundStroke(cr, hex(0x5a2e0e), 9);
    cairo_move_to(cr, 22, 46);
    cairo_curve_to(cr, 26, 2, 104, 2, 108, 46);
    roundStroke(cr, hex(0xc88a4a), 5);
    // Each entry holds x, y and a tilt in radians. The chunks reach below y = 46, where the body
    // painted next covers them, so they appear to sit inside.
    for (const auto& chunk :
         std::array<std::array<double, 3>, 3>{{{42, 44, -0.3}, {66, 40, 0.2}, {88, 46, 0.5}}}) {
        cairo_save(cr);
        cairo_translate(cr, chunk[0], chunk[1]);
        cairo_rotate(cr, chunk[2]);
        const PathFn piece = [](cairo_t* c) { roundedRect(c, -13, -10, 26, 20, 4); };
        sphereFill(cr, piece, 0, 0, 16, kCocoaLight, kCocoa, kCocoaDark);
        strokePath(cr, piece, kCocoaLine, 2);
        cairo_restore(cr);
    }
    // Right-hand points are the left-hand ones subtracted from w, which keeps the basket
    // symmetrical; the sides narrow towards the bottom at y = 86.
    const PathFn body = [w](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 8, 46);
        cairo_line_to(c, w - 8, 46);
        cairo_curve_to(c, w - 12, 70, w - 22, 86, w - 40, 86);
        cairo_line_to(c, 40, 86);
        cairo_curve_to(c, 22, 86, 12, 70, 8, 46);
        cairo_close_path(c);
    };
    softShadow(cr, body, 0, 3, 4, 0.3);
    sphereFill(cr, body, 65, 56, 60, hex(0xe8b070), hex(0xc07a3a), hex(0x7a4418));
    cairo_save(cr);
    body(cr);
    cairo_clip(cr);
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, 0, 56 + i * 9);
        cairo_line_to(cr, w, 56 + i * 9);
    }
    // The uprights lean inwards with the basket's sides: they are 10 px apart at the top but 8.5
    // px at the bottom, so the last runs from x = 120 to x = 111.5.
    for (int i = 0; i < 12; ++i) {
        cairo_move_to(cr, 10 + i * 10, 46);
        cairo_line_to(cr, 18 + i * 8.5, 88);
    }
    // Both sets of weave lines are stroked as one path, so the half-transparent colour does not
    // darken where they cross.
    setColour(cr, hex(0x6a3a14), 0.55);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_restore(cr);
    strokePath(cr, body, hex(0x5a2e0e), 2.6);
    // The rim covers y 40 to 50, hiding the body's top edge and the handle's ends, both at y = 46.
    roundedRect(cr, 4, 40, w - 8, 10, 5);
    setColour(cr, hex(0xd89858));
    // Preserving the path lets the same rounded bar be stroked straight afterwards.
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x5a2e0e));
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
}

// Draws a mirrored pair about x = 50, with centres at x = 30 and x = 70. The pupil offset is
// multiplied by -side, so both pupils turn towards the middle.
void drawAngryEyes(cairo_t* cr) {
    constexpr double kY = 32;
    for (const double side : {-1.0, 1.0}) {
        const double x = 50 + side * 20;
        eye(cr, x, kY, 14, 15, -side * 2, 2);
        // Brows pulled down towards the nose.
        cairo_move_to(cr, x + side * 16, kY - 22);
        // For the left eye the brow runs from (14, 10) to (42, 20): the inner end is 10 px lower,
        // which makes the scowl.
        cairo_line_to(cr, x - side * 12, kY - 12);
        roundStroke(cr, kInk, 5);
    }
}

// Paints the boss without a face; the eyes and mouth have their own functions, so expressions can
// vary over one body. The horns go in before the body, which covers most of their roots, and the
// crown goes on after it.
void drawBoss(cairo_t* cr) {
    softShadow(
        cr, [](cairo_t* c) { ellipsePath(c, 160, kBossGroundY, 120, 9); }, 0, 0, 6, 0.35);
    horn(cr, -1);
    horn(cr, 1);
    blob(cr, 108, 298, 34, 16, 0, kBossLight, kBoss, kBossDark, kBossLine);
    blob(cr, 212, 298, 34, 16, 0, kBossLight, kBoss, kBossDark, kBossLine);
    // The hands mirror each other about x = 160, since 34 + 286 = 320, and their angles have
    // opposite signs.
    blob(cr, 34, 196, 18, 32, 0.4, kBossLight, kBoss, kBossDark, kBossLine);
    blob(cr, 286, 196, 18, 32, -0.4, kBossLight, kBoss, kBossDark, kBossLine);
    const PathFn body = [](cairo_t* c) { ellipsePath(c, 160, 192, 128, 112); };
    sphereFill(cr, body, 160, 180, 130, kBossLight, kBoss, kBossDark);
    rimLight(cr, body, 160, 192, 124, kBossLight, 0.45);
    // A pale belly and a few spots.
    ellipsePath(cr, 160, 246, 74, 46);
    setColour(cr, hex(0xe4d0f6), 0.55);
    cairo_fill(cr);
    // Angles run from 0.4 to 5.15 radians, less than a full turn, so the spots spread around the
    // body without lapping. The second argument of hash01 differs for position across, position
    // down and size, so the three vary separately.
    for (int i = 0; i < 6; ++i) {
        const double a = 0.4 + i * 0.95;
        circlePath(cr, 160 + 100 * std::cos(a) * (0.75 + 0.2 * hash01(i, 7)),
                   180 + 70 * std::sin(a) * (0.6 + 0.3 * hash01(i, 8)), 6 + 5 * hash01(i, 9));
    }
    // One fill paints all the spots together, so any that overlap do not become darker.
    setColour(cr, kBossDark, 0.35);
    cairo_fill(cr);
    strokePath(cr, body, kBossLine, 3.4);
    specular(cr, 102, 120, 26, 14, -0.6, 0.75);
    crown(cr);
}

// Takes a look as well as the context, so it does not fit ScreenPicture's draw pointer directly
// and needs a wrapper that picks the look. The eyes are centred at x = 41 and x = 109.
void drawBossEyes(cairo_t* cr, BossEyeLook look) {
    constexpr double kY = 40;
    for (const double side : {-1.0, 1.0}) {
        const double x = 75 + side * 34;
        switch (look) {
            case BossEyeLook::Angry:
                // The pupils turn inwards and slightly down; the offset of 3 plus the radius of
                // 11.78 stays within the eye's smaller radius of 19.
                eye(cr, x, kY, 22, 19, -side * 3, 3);
                cairo_move_to(cr, x + side * 26, kY - 30);
                cairo_line_to(cr, x - side * 20, kY - 14);
                roundStroke(cr, kBossLine, 9);
                break;
            case BossEyeLook::Hurt:
                // Squeezed shut: > <.
                cairo_move_to(cr, x - side * 16, kY - 14);
                cairo_line_to(cr, x + side * 12, kY);
                cairo_line_to(cr, x - side * 16, kY + 14);
                roundStroke(cr, kBossLine, 7);
                break;
            case BossEyeLook::Dizzy: {
                const PathFn white = [x](cairo_t* c) { ellipsePath(c, x, kY, 22, 20); };
                white(cr);
                setColour(cr, {1, 1, 1});
                cairo_fill(cr);
                // Traces a spiral of one and a half turns in 40 short segments. The radius grows
                // from 2 to about 17.1, which with half the 3 px stroke still fits the 22 by 20
                // eye. Multiplying by side mirrors x, so the two spirals wind in opposite
                // directions.
                for (int k = 0; k <= 40; ++k) {
                    const double t = k / 40.0 * 3 * kPi;
                    const double r = 2 + t * 1.6;
                    const double px = x + side * r * std::cos(t);
                    const double py = kY + r * std::sin(t);
                    // The first point only sets the start; drawing a line to it would do nothing
                    // useful for a new spiral.
                    k == 0 ? cairo_move_to(cr, px, py) : cairo_line_to(cr, px, py);
                }
                roundStroke(cr, kBossLine, 3);
                // The outline waits until the spiral is done, keeping the eye's rim on top.
                strokePath(cr, white, kInk, 2.6);
                break;
            }
        }
    }
}

// Each case has its own braces because both declare a local called mouth.
void drawBossMouth(cairo_t* cr, BossMouthLook look) {
    switch (look) {
        case BossMouthLook::Grin: {
            // A wide frown with two fangs poking up.
            const PathFn mouth = [](cairo_t* c) {
                cairo_new_sub_path(c);
                cairo_move_to(c, 12, 48);
                // The upper edge bows up more than the lower one: at the middle they lie at about
                // y = 28.5 and y = 42, so the mouth is open there and closes to a point at both
                // corners.
                cairo_curve_to(c, 34, 22, 86, 22, 108, 48);
                cairo_curve_to(c, 86, 40, 34, 40, 12, 48);
                cairo_close_path(c);
            };
            mouth(cr);
            setColour(cr, hex(0x3a0a20));
            cairo_fill(cr);
            strokePath(cr, mouth, kBossLine, 3);
            for (const double x : {36.0, 84.0}) {
                const PathFn fang = [x](cairo_t* c) {
                    cairo_new_sub_path(c);
                    cairo_move_to(c, x - 7, 38);
                    // The fang's tip at y = 22 rises above the mouth's upper edge, so the fang
                    // overlaps the lip.
                    cairo_line_to(c, x, 22);
                    cairo_line_to(c, x + 7, 38);
                    cairo_close_path(c);
                };
                fang(cr);
                setColour(cr, {1, 1, 1});
                cairo_fill(cr);
                strokePath(cr, fang, kBossLine, 2);
            }
            break;
        }
        case BossMouthLook::Open: {
            const PathFn mouth = [](cairo_t* c) { ellipsePath(c, 60, 36, 34, 28); };
            mouth(cr);
            setColour(cr, hex(0x3a0a20));
            cairo_fill(cr);
            cairo_save(cr);
            mouth(cr);
            cairo_clip(cr);
            // The tongue spans y 46 to 74 but the mouth ends at 64, so the clip trims it to the
            // lower lip.
            ellipsePath(cr, 60, 60, 22, 14);
            setColour(cr, hex(0xff6a8a));
            cairo_fill(cr);
            cairo_restore(cr);
            strokePath(cr, mouth, kBossLine, 3);
            break;
        }
    }
}

// Two identical strips cross at about 26 degrees either way around (40, 22); the second lies on
// top.
void drawPlaster(cairo_t* cr) {
    for (const double angle : {0.45, -0.45}) {
        cairo_save(cr);
        cairo_translate(cr, 40, 22);
        cairo_rotate(cr, angle);
        const PathFn strip = [](cairo_t* c) { roundedRect(c, -32, -8, 64, 16, 7); };
        sphereFill(cr, strip, 0, 0, 32, hex(0xfff0dc), hex(0xf4cfa0), hex(0xc89a60));
        roundedRect(cr, -8, -6, 16, 12, 3);
        setColour(cr, hex(0xffffff), 0.8);
        cairo_fill(cr);
        strokePath(cr, strip, hex(0x8a6030), 1.8);
        cairo_restore(cr);
    }
}

// Paints the frame, the dark trough and then the heart, which overlaps the frame's left end.
// Widths follow kHealthBackSize, while the bar's vertical position is fixed.
void drawHealthBack(cairo_t* cr) {
    const double w = kHealthBackSize.width;
    const double h = kHealthBackSize.height;
    const PathFn frame = [w](cairo_t* c) { roundedRect(c, 30, 8, w - 34, 36, 18); };
    softShadow(cr, frame, 0, 3, 4, 0.3);
    sphereFill(cr, frame, w / 2, 14, w / 2, hex(0xfff4e0), hex(0xe8c890), hex(0x9a7040));
    strokePath(cr, frame, hex(0x5a3a14), 2.6);
    // The kHealthTroughX terms cancel at the right, so the trough always ends at w - 10, 6 px
    // inside the frame. Changing that constant moves only the left end.
    roundedRect(cr, kHealthTroughX - 2, 10, w - kHealthTroughX - 8, 32, 15);
    setColour(cr, hex(0x4a2a2a));
    cairo_fill(cr);
    // The heart at the left end.
    const PathFn heart = [h](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 28, h - 6);
        // Only the heart's lower tip follows h; the lobes are at fixed heights, so another height
        // stretches the point.
        cairo_curve_to(c, 4, 34, 2, 10, 16, 8);
        cairo_curve_to(c, 22, 7, 27, 11, 28, 16);
        cairo_curve_to(c, 29, 11, 34, 7, 40, 8);
        cairo_curve_to(c, 54, 10, 52, 34, 28, h - 6);
        cairo_close_path(c);
    };
    softShadow(cr, heart, 0, 2, 3, 0.3);
    sphereFill(cr, heart, 22, 20, 26, hex(0xffa0a8), hex(0xe8303e), hex(0x8a0e1a));
    strokePath(cr, heart, hex(0x5a0810), 2.4);
    specular(cr, 18, 16, 5, 3, -0.6, 0.8);
}

// Fills the whole picture from edge to edge with a capsule whose corner radius is half its height.
// The gradient is purely vertical, so the colours do not change along the bar's length.
void drawHealthFill(cairo_t* cr) {
    const double w = kHealthFillSize.width;
    const double h = kHealthFillSize.height;
    const PathFn bar = [w, h](cairo_t* c) { roundedRect(c, 0, 0, w, h, h / 2); };
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    addStop(p, 0.0, hex(0xff9a8a));
    addStop(p, 0.45, hex(0xf0403a));
    addStop(p, 1.0, hex(0xa01818));
    bar(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the source, so dropping this one after the fill frees
    // nothing still in use, and leaving it out would leak the pattern.
    cairo_pattern_destroy(p);
    roundedRect(cr, 8, 4, w - 16, 7, 3.5);
    setColour(cr, {1, 1, 1}, 0.45);
    cairo_fill(cr);
}

// The wood grain is clipped to the board and the outline is stroked once the clip is lifted, so it
// keeps its full width.
void drawBossBoard(cairo_t* cr) {
    const PathFn board = [](cairo_t* c) { roundedRect(c, 6, 6, 138, 138, 18); };
    softShadow(cr, board, 0, 4, 6, 0.35);
    sphereFill(cr, board, 75, 60, 100, hex(0xe8b878), hex(0xb87a3e), hex(0x6a4018));
    cairo_save(cr);
    board(cr);
    cairo_clip(cr);
    for (int i = 0; i < 7; ++i) {
        cairo_move_to(cr, 0, 20 + i * 20 + 4 * hash01(i, 31));
        cairo_curve_to(cr, 50, 16 + i * 20, 100, 26 + i * 20, 150, 20 + i * 20);
    }
    setColour(cr, hex(0x6a4018), 0.35);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_restore(cr);
    strokePath(cr, board, hex(0x4a2a0a), 3);
    // Four dark discs form a 2 by 2 grid. Centres 68 px apart with a radius of 28 leave 12 px
    // between neighbours and 7 px to the board's edge.
    for (const double x : {41.0, 109.0}) {
        for (const double y : {41.0, 109.0}) {
            circlePath(cr, x, y, 28);
            setColour(cr, hex(0x5a3410), 0.45);
            cairo_fill(cr);
        }
    }
}

// Shoes and hands go behind the body; the cap, its peak and the bobble go over it, in that order.
void drawRunner(cairo_t* cr) {
    softShadow(
        cr, [](cairo_t* c) { ellipsePath(c, 60, kRunnerGroundY, 40, 5); }, 0, 0, 4, 0.35);
    sneaker(cr, 40, -0.1);
    sneaker(cr, 82, 0.15);
    blob(cr, 16, 86, 8, 14, 0.6, kRunnerLight, kRunner, kRunnerDark, kRunnerLine);
    blob(cr, 104, 80, 8, 14, -0.9, kRunnerLight, kRunner, kRunnerDark, kRunnerLine);
    const PathFn body = [](cairo_t* c) { ellipsePath(c, 60, 80, 44, 46); };
    sphereFill(cr, body, 60, 76, 48, kRunnerLight, kRunner, kRunnerDark);
    rimLight(cr, body, 60, 80, 44, kRunnerLight, 0.45);
    strokePath(cr, body, kRunnerLine, 3);
    specular(cr, 42, 56, 11, 7, -0.6, 0.7);
    // A red cap with its peak to the front.
    const PathFn cap = [](cairo_t* c) {
        // cairo_arc joins its start to any current point with a line, so a new sub-path keeps a
        // stray edge out of the cap.
        cairo_new_sub_path(c);
        // With y pointing down, 1.5 pi is the top, so this sweeps 162 degrees over the head.
        // Closing it adds a straight lower edge at about y = 46.
        cairo_arc(c, 60, 52, 38, kPi * 1.05, kPi * 1.95);
        cairo_close_path(c);
    };
    sphereFill(cr, cap, 50, 30, 40, hex(0xff8a80), hex(0xe23a32), hex(0x8a1410));
    strokePath(cr, cap, hex(0x5a0a08), 2.4);
    const PathFn peak = [](cairo_t* c) { ellipsePath(c, 96, 50, 22, 6); };
    sphereFill(cr, peak, 96, 50, 22, hex(0xff8a80), hex(0xc82a24), hex(0x7a100c));
    strokePath(cr, peak, hex(0x5a0a08), 2.2);
    // Centred on the cap's highest point, since 52 - 38 = 14.
    circlePath(cr, 60, 14, 5);
    setColour(cr, hex(0xffffff));
    cairo_fill(cr);
}

}  // namespace orchard::artgen
