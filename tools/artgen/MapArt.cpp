/*
 * Draws the pictures of the level map with cairo and lists them as sprites under "Map/" names.
 * addMapSprites at the end only stores drawing functions in SpriteDefs; the painting happens
 * later, when a stored function is handed a Canvas. The drawing functions use fixed coordinates
 * that must match the width and height they are registered with, except the hedge and the meadow,
 * which take both from the canvas. Shapes are passed around as functions that add a path to the
 * context, so one outline can be replayed for shadow, fill and stroke. Painting runs back to
 * front, so reordering calls changes what is hidden. Scattered details take their positions from
 * hash01 with fixed arguments.
 */
#include "MapArt.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string>
#include <tuple>
#include <utility>

#include "Palette.h"
#include "SpriteCatalog.h"
#include "Ui.h"

namespace orchard::artgen {

namespace {

constexpr double kPi = std::numbers::pi;

// Expects an empty current path, because path only adds to what is already there. cairo_fill then
// consumes the path, so the next shape starts clean; the colour stays behind as the context's
// source.
void fillWith(cairo_t* cr, const PathFn& path, Rgb colour, double alpha = 1.0) {
    path(cr);
    setColour(cr, colour, alpha);
    cairo_fill(cr);
}

// A level kind's colours: lit face, body, shaded rim and outline.
struct KindTone {
    Rgb light;
    Rgb base;
    Rgb dark;
    Rgb line;
};

// Order leaves the switch by break and takes the red tone after it, which also serves any value
// outside the enum. With no default label, compilers can still warn when a new LevelArt is not
// handled here; kindPath is built the same way.
KindTone kindTone(LevelArt art) {
    switch (art) {
        case LevelArt::Chocolate:
            return {hex(0xd9a06a), hex(0x8a4e24), hex(0x4e2610), hex(0x2e1406)};
        case LevelArt::Fighting:
            return {hex(0xd6a4ff), hex(0x8a3fd0), hex(0x4c1a86), hex(0x2a0a50)};
        case LevelArt::IceCream:
            return {hex(0xdafcff), hex(0x5cc8ea), hex(0x2a86b8), hex(0x145070)};
        case LevelArt::Order:
            break;
    }
    return {hex(0xffb0a0), hex(0xf0443a), hex(0xa8161a), hex(0x5e0a0c)};
}

// Towards grey, as a locked button shows.
Rgb greyed(Rgb c) {
    // The weights add up to 1, so a colour that is already grey keeps its brightness as luma.
    const double luma = 0.3 * c.r + 0.55 * c.g + 0.15 * c.b;
    // The target is slightly blue and never fully black: luma 0 gives (0.08, 0.10, 0.14) and luma
    // 0.5 gives (0.53, 0.55, 0.59). Part of the original hue remains, so locked kinds still differ
    // a little in colour.
    return mix(c, Rgb{luma * 0.9 + 0.08, luma * 0.9 + 0.1, luma * 0.9 + 0.14}, 0.85);
}

// Active and Complete share the plain tone of the kind; drawLevelButton tells them apart by rim
// and glow. Only Locked changes the colours here.
KindTone lookTone(LevelArt art, LevelLook look) {
    KindTone t = kindTone(art);
    if (look == LevelLook::Locked) {
        // The outline is a fixed slate instead of a greyed t.line, so all locked buttons share it,
        // and it equals the dark edge of the padlock's shackle.
        t = {greyed(t.light), greyed(t.base), greyed(t.dark), hex(0x3a3e46)};
    }
    return t;
}

// Centre and nominal radius of a button on its 150 x 150 sprite. The centre sits 5 above the
// middle to leave room for the ground shadow, which reaches down to 70 + 52 + 8 + 9 = 139. All
// four kind paths and their details are laid out from these three values, so changing one moves
// everything together.
constexpr double kCx = 75;
constexpr double kCy = 70;
constexpr double kR = 52;

// The apple of a fruit order.
void applePath(cairo_t* cr) {
    // Starts in the dip at the top, (75, 28), runs down the right side to the dip at the bottom,
    // (75, 116), and returns up the left with the x offsets mirrored. Keep the two halves in step
    // when editing, or the apple goes lopsided.
    cairo_move_to(cr, kCx, kCy - kR + 10);
    cairo_curve_to(cr, kCx + 26, kCy - kR - 6, kCx + kR + 8, kCy - 26, kCx + kR, kCy + 8);
    cairo_curve_to(cr, kCx + kR - 6, kCy + 40, kCx + 20, kCy + kR + 4, kCx, kCy + kR - 6);
    cairo_curve_to(cr, kCx - 20, kCy + kR + 4, kCx - kR + 6, kCy + 40, kCx - kR, kCy + 8);
    cairo_curve_to(cr, kCx - kR - 8, kCy - 26, kCx - 26, kCy - kR - 6, kCx, kCy - kR + 10);
    cairo_close_path(cr);
}

// A chocolate bar: a square with round corners.
void barPath(cairo_t* cr) {
    // With the constants above this is a 100 x 100 square from (25, 20) to (125, 120); the inner
    // squares in kindDetails rely on that size.
    roundedRect(cr, kCx - kR + 2, kCy - kR + 2, 2 * kR - 4, 2 * kR - 4, 20);
}

// The boss's shield with two horns.
void shieldPath(cairo_t* cr) {
    // The horn tips are at (29, 12) and (121, 12), and the sides meet in a point at (75, 126).
    // These are sharp corners, which is why drawLevelButton asks for round line joins before
    // stroking the rim.
    cairo_move_to(cr, kCx - kR + 2, kCy - kR + 14);
    cairo_line_to(cr, kCx - kR + 6, kCy - kR - 6);
    cairo_line_to(cr, kCx - 24, kCy - kR + 8);
    cairo_curve_to(cr, kCx - 10, kCy - kR + 2, kCx + 10, kCy - kR + 2, kCx + 24, kCy - kR + 8);
    cairo_line_to(cr, kCx + kR - 6, kCy - kR - 6);
    cairo_line_to(cr, kCx + kR - 2, kCy - kR + 14);
    cairo_curve_to(cr, kCx + kR + 2, kCy + 16, kCx + 30, kCy + 44, kCx, kCy + kR + 4);
    cairo_curve_to(cr, kCx - 30, kCy + 44, kCx - kR - 2, kCy + 16, kCx - kR + 2, kCy - kR + 14);
    cairo_close_path(cr);
}

// A scoop of ice cream dripping over its lower edge.
void scoopPath(cairo_t* cr) {
    // The dome comes first, from left to right. Its control points lie at y = 14, but a cubic with
    // level ends goes only three quarters of the way to them, so the top is at y = 29. The drips
    // then run back from right to left, each curve starting where the last one ended.
    cairo_move_to(cr, kCx - kR, kCy + 4);
    cairo_curve_to(cr, kCx - kR, kCy - kR - 4, kCx + kR, kCy - kR - 4, kCx + kR, kCy + 4);
    cairo_curve_to(cr, kCx + kR, kCy + 22, kCx + kR - 8, kCy + 30, kCx + kR - 14, kCy + 28);
    cairo_curve_to(cr, kCx + 32, kCy + 46, kCx + 22, kCy + 46, kCx + 20, kCy + 30);
    cairo_curve_to(cr, kCx + 12, kCy + 36, kCx + 4, kCy + 36, kCx, kCy + 32);
    cairo_curve_to(cr, kCx - 6, kCy + 54, kCx - 20, kCy + 54, kCx - 22, kCy + 32);
    cairo_curve_to(cr, kCx - 30, kCy + 36, kCx - kR + 4, kCy + 34, kCx - kR, kCy + 4);
    cairo_close_path(cr);
}

// Returns the outline as a function, not as a drawn path, because drawLevelButton has to replay it
// for every shadow, stroke and fill.
PathFn kindPath(LevelArt art) {
    switch (art) {
        case LevelArt::Chocolate:
            return barPath;
        case LevelArt::Fighting:
            return shieldPath;
        case LevelArt::IceCream:
            return scoopPath;
        case LevelArt::Order:
            break;
    }
    return applePath;
}

// What marks each kind besides its shape: the apple's leaf, the bar's squares, the shield's
// studs, the scoop's sprinkles.
void kindDetails(cairo_t* cr, LevelArt art, const KindTone& t, bool locked) {
    // Must run after the face is filled, or the face would cover it. The stem, leaf, studs and
    // sprinkles have colours of their own, so each checks locked; the bar's squares use t.light,
    // which lookTone has already greyed.
    switch (art) {
        case LevelArt::Order: {
            cairo_move_to(cr, kCx, kCy - kR + 14);
            cairo_curve_to(cr, kCx - 2, kCy - kR + 2, kCx + 2, kCy - kR - 6, kCx + 6,
                           kCy - kR - 10);
            roundStroke(cr, locked ? hex(0x5a5650) : stemBrown(), 6);
            const PathFn leaf = [](cairo_t* c) {
                cairo_move_to(c, kCx + 6, kCy - kR - 2);
                cairo_curve_to(c, kCx + 18, kCy - kR - 22, kCx + 40, kCy - kR - 16, kCx + 44,
                               kCy - kR - 12);
                cairo_curve_to(c, kCx + 34, kCy - kR + 2, kCx + 16, kCy - kR + 4, kCx + 6,
                               kCy - kR - 2);
                cairo_close_path(c);
            };
            fillWith(cr, leaf, locked ? hex(0x9aa29a) : leafGreen());
            strokePath(cr, leaf, locked ? hex(0x4a524a) : leafDark(), 2.5);
            break;
        }
        case LevelArt::Chocolate:
            for (int i = 0; i < 2; ++i) {
                for (int j = 0; j < 2; ++j) {
                    // The step is kR - 6 = 46 and each square is kR - 18 = 34 wide, which leaves a
                    // gap of 12. Across, the squares span 35 to 69 and 81 to 115, 10 inside the
                    // bar's edges at 25 and 125.
                    const double x = kCx - kR + 12 + j * (kR - 6);
                    const double y = kCy - kR + 12 + i * (kR - 6);
                    strokePath(
                        cr, [x, y](cairo_t* c) { roundedRect(c, x, y, kR - 18, kR - 18, 8); },
                        t.light, 3, 0.45);
                }
            }
            break;
        case LevelArt::Fighting:
            for (const double dx : {-30.0, 30.0}) {
                const PathFn stud = [dx](cairo_t* c) { circlePath(c, kCx + dx, kCy - 22, 5); };
                fillWith(cr, stud, locked ? hex(0xd0d0d0) : hex(0xffd34a));
                strokePath(cr, stud, t.line, 1.5);
            }
            break;
        case LevelArt::IceCream: {
            const std::array<Rgb, 4> sprinkle = {hex(0xff6a9a), hex(0xffe04a), hex(0x7ae05a),
                                                 hex(0xffffff)};
            for (int i = 0; i < 7; ++i) {
                // For hash values from 0 to 1 the angle runs from -27 to -153 degrees. Since y
                // grows downward in cairo, negative angles point up, so the sprinkles stay on the
                // dome and off the drips. The second argument, 41 to 43, gives angle, distance and
                // turn separate values.
                const double a = -kPi * (0.15 + 0.7 * hash01(i, 41));
                const double d = 20 + 22 * hash01(i, 42);
                const double x = kCx + d * std::cos(a);
                const double y = kCy - 6 + d * std::sin(a);
                // Half a turn is enough, since a line rotated by 180 degrees looks the same.
                const double turn = hash01(i, 43) * kPi;
                // The stroke runs 4 units to each side of (x, y), so the sprinkle turns about its
                // own middle.
                cairo_move_to(cr, x - 4 * std::cos(turn), y - 4 * std::sin(turn));
                cairo_line_to(cr, x + 4 * std::cos(turn), y + 4 * std::sin(turn));
                roundStroke(cr, locked ? greyed(sprinkle[i % 4]) : sprinkle[i % 4], 3.5);
            }
            break;
        }
    }
}

// Draws the shackle first and the body over it, hiding the ends of the legs. The point (x, y) is
// near the top of the body, not the centre of the lock: the body covers y - 2 to y + 26.
void padlock(cairo_t* cr, double x, double y) {
    // Without a new sub-path, cairo_arc would draw a line from any current point to the start of
    // the arc. From kPi to 2 * kPi the arc passes over the top.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y - 6, 10, kPi, 2 * kPi);
    cairo_line_to(cr, x + 10, y);
    cairo_move_to(cr, x - 10, y);
    cairo_line_to(cr, x - 10, y - 6);
    roundStroke(cr, hex(0x3a3e46), 9);
    // The same shackle is built again for a lighter stroke on top: 4.5 inside 9 leaves 2.25 of
    // dark edge on each side.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y - 6, 10, kPi, 2 * kPi);
    cairo_line_to(cr, x + 10, y);
    cairo_move_to(cr, x - 10, y);
    cairo_line_to(cr, x - 10, y - 6);
    roundStroke(cr, hex(0xc8ccd4), 4.5);
    const PathFn body = [x, y](cairo_t* c) { roundedRect(c, x - 17, y - 2, 34, 28, 7); };
    softShadow(cr, body, 0, 2, 3, 0.4);
    linearFill(cr, body, y - 2, y + 26, {{0.0, hex(0xffe27a)}, {1.0, hex(0xd0901a)}});
    strokePath(cr, body, hex(0x6a4408), 2.5);
    fillWith(
        cr, [x, y](cairo_t* c) { circlePath(c, x, y + 10, 4); }, hex(0x5a3a08));
    cairo_move_to(cr, x, y + 12);
    cairo_line_to(cr, x, y + 19);
    roundStroke(cr, hex(0x5a3a08), 3.5);
}

// Fits a star picture laid out on a 128 unit square into a square of the given size centred on
// (cx, cy). A size of 50 scales by about 0.39.
void arcStar(cairo_t* cr, double cx, double cy, double size, bool earned) {
    cairo_save(cr);
    // Translating before scaling keeps the offset in the caller's units. The save and restore keep
    // the scale from adding up over the three stars of drawStarArc.
    cairo_translate(cr, cx - size / 2, cy - size / 2);
    cairo_scale(cr, size / 128, size / 128);
    if (earned) {
        drawStar(cr);
    } else {
        drawStarEmpty(cr);
    }
    cairo_restore(cr);
}

// Shared by the tree and the bush: a cluster of circles around (x, y), with every offset, radius
// and shadow distance multiplied by s. The outline width does not scale.
void crownOfLeaves(cairo_t* cr, double x, double y, double s, Rgb light, Rgb base, Rgb dark) {
    const PathFn crown = [x, y, s](cairo_t* c) {
        // Each entry is x offset, y offset and radius before scaling.
        const std::array<std::array<double, 3>, 7> balls = {{{0, -22, 30},
                                                             {-28, -4, 26},
                                                             {28, -4, 26},
                                                             {-16, 16, 24},
                                                             {16, 16, 24},
                                                             {0, 2, 30},
                                                             {0, 22, 20}}};
        for (const auto& b : balls) {
            // Keeps the circles separate; otherwise a line would join the end of each to the start
            // of the next. They all run in the same direction, so under cairo's default winding
            // rule the overlaps fill solid instead of cancelling into holes.
            cairo_new_sub_path(c);
            cairo_arc(c, x + b[0] * s, y + b[1] * s, b[2] * s, 0, 2 * kPi);
        }
    };
    softShadow(cr, crown, 0, 5 * s, 5 * s, 0.3, hex(0x1a4020));
    // One gradient spans the whole cluster, so it is lit as a single mass from the upper left.
    sphereFill(cr, crown, x - 10 * s, y - 18 * s, 64 * s, light, base, dark);
    // The stroke follows each circle in full, including the parts inside the crown, and those
    // faint inner arcs suggest separate clumps of leaves.
    strokePath(cr, crown, mix(dark, hex(0x102810), 0.5), 2.5, 0.6);
}

}  // namespace

void drawLevelButton(cairo_t* cr, LevelArt art, LevelLook look) {
    const bool locked = look == LevelLook::Locked;
    const KindTone t = lookTone(art, look);
    const PathFn shape = kindPath(art);
    // The shadow the button casts on the grass.
    fillWith(
        cr, [](cairo_t* c) { ellipsePath(c, kCx, kCy + kR + 8, kR * 0.8, 9); }, hex(0x1e4a16),
        0.35);
    // The glows and the drop shadow go down before the rim and face, which cover their middle and
    // leave only the part around the edge visible. The wide glow comes first and the tight, paler
    // one lies over it.
    if (look == LevelLook::Active) {
        glow(cr, shape, 9, hex(0xffe46a), 1.0);
        glow(cr, shape, 4, hex(0xfff6c0), 0.9);
    }
    softShadow(cr, shape, 0, 5, 4, 0.45);
    // A thick cream rim (gold for the level to play), then the kind's face inside it.
    const Rgb rim = look == LevelLook::Active ? hex(0xffc93a)
                    : locked                  ? hex(0xdfe2e8)
                                              : hex(0xfff4dc);
    // Both rim strokes are centred on the outline. The dark one reaches 8 outward and the rim 5.5,
    // leaving 2.5 of dark edge outside. Their inner halves vanish under the face filled
    // afterwards, so stroking after the fill would shrink the face.
    shape(cr);
    setColour(cr, t.line);
    cairo_set_line_width(cr, 16);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // cairo_stroke cleared the path, so the shape is added again. The round line join set above is
    // still in force for this stroke.
    shape(cr);
    setColour(cr, rim);
    cairo_set_line_width(cr, 11);
    cairo_stroke(cr);
    sphereFill(cr, shape, kCx - 18, kCy - 22, kR * 1.3, t.light, t.base, t.dark);
    kindDetails(cr, art, t, locked);
    // The rim light and highlight follow the details so that they fall across leaf, squares and
    // studs as well as the bare face.
    rimLight(cr, shape, kCx, kCy, kR, t.light, 0.5);
    specular(cr, kCx - 22, kCy - 26, 16, 8, -0.6, locked ? 0.35 : 0.7);
    if (look == LevelLook::Active) {
        for (int i = 0; i < 3; ++i) {
            // Three sparkles at -36, -90 and -144 degrees, above the button from right to left,
            // with outer radii of 9, 7 and 5.
            const double a = -kPi * (0.2 + 0.3 * i);
            starPath(cr, kCx + 66 * std::cos(a), kCy + 62 * std::sin(a), 9 - 2 * i, 3, 4, 0);
            setColour(cr, hex(0xffffff), 0.95);
            cairo_fill(cr);
        }
    }
    // The padlock comes last, over the lower right of the face, so no highlight covers it.
    if (locked) {
        padlock(cr, kCx + 36, kCy + 26);
    }
}

// The stars light from left to right: earned = 2 lights the left and the middle one. Zero or less
// leaves all three empty, and more than 3 looks like 3.
void drawStarArc(cairo_t* cr, int earned) {
    arcStar(cr, 38, 44, 50, earned >= 1);
    arcStar(cr, 142, 44, 50, earned >= 3);
    // The middle star is drawn last because it overlaps its neighbours: it spans x = 59 to 121,
    // while the others end at 63 and begin at 117.
    arcStar(cr, 90, 36, 62, earned >= 2);
}

void drawAvatarPin(cairo_t* cr) {
    const PathFn pin = [](cairo_t* c) {
        cairo_move_to(c, 60, 146);
        cairo_curve_to(c, 48, 124, 10, 100, 10, 58);
        // The curve ends at (10, 58), exactly where this arc begins, and the next curve starts
        // from the arc's end at (110, 58). Moving the circle means moving those points too. The
        // nearest control points lie straight below them, so the sides run into the circle without
        // a kink.
        cairo_arc(c, 60, 58, 50, kPi, 2 * kPi);
        cairo_curve_to(c, 110, 100, 72, 124, 60, 146);
        cairo_close_path(c);
    };
    softShadow(cr, pin, 0, 4, 5, 0.45);
    linearFill(cr, pin, 8, 146, {{0.0, hex(0xff8ab8)}, {0.6, hex(0xe83a7e)}, {1.0, hex(0xa81a52)}});
    strokePath(cr, pin, hex(0x6a0a30), 3);
    // The window has the centre of the pin's round head and a radius of 40 against 50, leaving a
    // pink ring 10 wide.
    const PathFn window = [](cairo_t* c) { circlePath(c, 60, 58, 40); };
    fillWith(cr, window, hex(0xfff8f0));
    strokePath(cr, window, hex(0x8a1a48), 3);
    specular(cr, 36, 30, 12, 6, -0.7, 0.6);
}

// The layers matter here: the brim goes behind the face, the face covers its middle, and the hat's
// crown and band then cover the forehead.
void drawAvatarFace(cairo_t* cr) {
    const PathFn face = [](cairo_t* c) { circlePath(c, 48, 52, 36); };
    // Sun-hat brim behind the face.
    fillWith(
        cr, [](cairo_t* c) { ellipsePath(c, 48, 30, 46, 14); }, hex(0xe8b04a));
    sphereFill(cr, face, 38, 40, 44, hex(0xffe6cc), hex(0xf6c49a), hex(0xd08a5e));
    // The hat's crown with a red band.
    const PathFn crown = [](cairo_t* c) {
        cairo_move_to(c, 18, 30);
        cairo_curve_to(c, 20, 2, 76, 2, 78, 30);
        cairo_close_path(c);
    };
    linearFill(cr, crown, 4, 30, {{0.0, hex(0xffd870)}, {1.0, hex(0xd89a30)}});
    cairo_rectangle(cr, 20, 22, 56, 7);
    setColour(cr, hex(0xe8443a));
    cairo_fill(cr);
    for (const double x : {36.0, 60.0}) {
        fillWith(
            cr, [x](cairo_t* c) { ellipsePath(c, x, 52, 4, 5.5); }, hex(0x3a2210));
        fillWith(
            cr, [x](cairo_t* c) { circlePath(c, x + 1.5, 50, 1.6); }, hex(0xffffff));
        // The cheeks are pushed away from the centre line at x = 48: the eyes at 36 and 60 give
        // cheeks at 30 and 66.
        fillWith(
            cr, [x](cairo_t* c) { ellipsePath(c, x + (x < 48 ? -6 : 6), 64, 7, 4); }, hex(0xff8a8a),
            0.6);
    }
    cairo_new_sub_path(cr);
    // Angles grow clockwise on screen, so 27 to 153 degrees passes through the bottom of the
    // circle and gives a smile.
    cairo_arc(cr, 48, 62, 11, 0.15 * kPi, 0.85 * kPi);
    roundStroke(cr, hex(0x8a3a20), 3.5);
}

// Twelve rays 30 degrees apart under a round halo. The origin is moved to the middle of the 220 x
// 220 sprite so that the rays can turn about it.
void drawCurrentGlow(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 110, 110);
    for (int i = 0; i < 12; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * kPi / 6);
        // Each ray is a triangle with its tip at the centre, widening to 24 at a distance of 106,
        // just inside the sprite's half width of 110.
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, -12, -106);
        cairo_line_to(cr, 12, -106);
        cairo_close_path(cr);
        cairo_pattern_t* ray = cairo_pattern_create_linear(0, 0, 0, -106);
        addStop(ray, 0.0, hex(0xfff6b0), 0.7);
        addStop(ray, 1.0, hex(0xffe060), 0.0);
        // cairo ties a pattern to the user space in force when it becomes the source. Setting it
        // while the rotation applies makes the fade follow its own ray.
        cairo_set_source(cr, ray);
        cairo_fill(cr);
        // The context holds its own reference to the source, so the one from creation is released
        // here; leaving this out would leak a pattern per ray.
        cairo_pattern_destroy(ray);
        cairo_restore(cr);
    }
    cairo_pattern_t* halo = cairo_pattern_create_radial(0, 0, 0, 0, 0, 100);
    addStop(halo, 0.0, hex(0xfffbe0), 0.9);
    addStop(halo, 0.5, hex(0xffe880), 0.5);
    // The alpha reaches 0 at radius 100, the edge of the circle filled below, so the halo ends
    // without a visible border.
    addStop(halo, 1.0, hex(0xffd040), 0.0);
    circlePath(cr, 0, 0, 100);
    cairo_set_source(cr, halo);
    cairo_fill(cr);
    cairo_pattern_destroy(halo);
    cairo_restore(cr);
}

void drawLuckySpinIcon(cairo_t* cr) {
    const PathFn wheel = [](cairo_t* c) { circlePath(c, 60, 64, 48); };
    softShadow(cr, wheel, 0, 4, 5, 0.45);
    const std::array<Rgb, 8> slices = {hex(0xf0443a), hex(0xffd34a), hex(0x4eb4f0), hex(0x7ad04a),
                                       hex(0xf0443a), hex(0xffd34a), hex(0x4eb4f0), hex(0x7ad04a)};
    for (int i = 0; i < 8; ++i) {
        cairo_move_to(cr, 60, 64);
        // Here the line that cairo_arc draws from the current point is wanted: it joins the centre
        // to the start of the arc, and closing the path completes a 45 degree wedge.
        cairo_arc(cr, 60, 64, 42, i * kPi / 4, (i + 1) * kPi / 4);
        cairo_close_path(cr);
        setColour(cr, slices[static_cast<std::size_t>(i)]);
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, 9);
    // A stroke of 9 on radius 45 covers 40.5 to 49.5, hiding the outer ends of the slices at 42.
    circlePath(cr, 60, 64, 45);
    cairo_pattern_t* rim = cairo_pattern_create_linear(0, 16, 0, 112);
    addStop(rim, 0.0, hex(0xffe680));
    addStop(rim, 1.0, hex(0xc07a10));
    cairo_set_source(cr, rim);
    cairo_stroke(cr);
    cairo_pattern_destroy(rim);
    strokePath(cr, wheel, hex(0x6a4008), 2.5);
    for (int i = 0; i < 8; ++i) {
        // The same 45 degree steps as the slices, so each stud sits on the rim where two slices
        // meet. The one at the top disappears under the pointer.
        const double a = i * kPi / 4;
        fillWith(
            cr, [a](cairo_t* c) { circlePath(c, 60 + 45 * std::cos(a), 64 + 45 * std::sin(a), 3); },
            hex(0xffffff));
    }
    const PathFn hub = [](cairo_t* c) { circlePath(c, 60, 64, 10); };
    sphereFill(cr, hub, 56, 60, 12, hex(0xffffff), hex(0xffc93a), hex(0xb07010));
    // The pointer at the top.
    const PathFn pointer = [](cairo_t* c) {
        cairo_move_to(c, 48, 6);
        cairo_line_to(c, 72, 6);
        cairo_line_to(c, 60, 30);
        cairo_close_path(c);
    };
    fillWith(cr, pointer, hex(0xe8283a));
    strokePath(cr, pointer, hex(0x6a0a10), 2.5);
    specular(cr, 40, 42, 14, 6, -0.7, 0.5);
}

void drawDailyRewardIcon(cairo_t* cr) {
    const PathFn box = [](cairo_t* c) { roundedRect(c, 16, 52, 88, 58, 8); };
    // The lid reaches down to y = 60 and the box starts at 52, so the lid, drawn later, covers the
    // box's upper edge.
    const PathFn lid = [](cairo_t* c) { roundedRect(c, 10, 36, 100, 24, 8); };
    softShadow(cr, box, 0, 4, 5, 0.45);
    linearFill(cr, box, 52, 110, {{0.0, hex(0xff6a6a)}, {1.0, hex(0xb81a2a)}});
    strokePath(cr, box, hex(0x6a0a14), 3);
    linearFill(cr, lid, 36, 60, {{0.0, hex(0xff8a80)}, {1.0, hex(0xd02a36)}});
    strokePath(cr, lid, hex(0x6a0a14), 3);
    // The ribbon across box and lid, and its bow.
    for (const auto& [y, h] : {std::pair{36.0, 24.0}, std::pair{60.0, 50.0}}) {
        cairo_rectangle(cr, 51, y, 18, h);
        setColour(cr, hex(0xffd34a));
        cairo_fill(cr);
    }
    // side mirrors one loop about x = 60. Both loops begin and end at (60, 36), a joint that the
    // knot drawn after them covers.
    for (const double side : {-1.0, 1.0}) {
        const PathFn loop = [side](cairo_t* c) {
            cairo_move_to(c, 60, 36);
            cairo_curve_to(c, 60 + side * 10, 6, 60 + side * 40, 10, 60 + side * 30, 30);
            cairo_curve_to(c, 60 + side * 24, 38, 60 + side * 10, 38, 60, 36);
            cairo_close_path(c);
        };
        fillWith(cr, loop, hex(0xffd34a));
        strokePath(cr, loop, hex(0xa06a08), 2.5);
    }
    fillWith(
        cr, [](cairo_t* c) { circlePath(c, 60, 35, 7); }, hex(0xffb820));
    specular(cr, 34, 66, 12, 5, -0.5, 0.5);
}

void drawNoticeMark(cairo_t* cr) {
    const PathFn dot = [](cairo_t* c) { circlePath(c, 24, 24, 19); };
    softShadow(cr, dot, 0, 2, 2, 0.4);
    sphereFill(cr, dot, 18, 17, 24, hex(0xff8a80), hex(0xf02a2a), hex(0xa00a14));
    strokePath(cr, dot, hex(0xffffff), 3);
    // With round ends the bar covers about y = 10.25 to 28.75 and the dot below starts at 30.8, so
    // a gap of about 2 keeps them apart.
    cairo_move_to(cr, 24, 13);
    cairo_line_to(cr, 24, 26);
    roundStroke(cr, hex(0xffffff), 5.5);
    fillWith(
        cr, [](cairo_t* c) { circlePath(c, 24, 34, 3.2); }, hex(0xffffff));
}

void drawPromoIcon(cairo_t* cr) {
    const PathFn card = [](cairo_t* c) { roundedRect(c, 6, 6, 108, 108, 24); };
    softShadow(cr, card, 0, 4, 5, 0.45);
    linearFill(cr, card, 6, 114, {{0.0, hex(0x7ad8ff)}, {1.0, hex(0x2a7ad0)}});
    strokePath(cr, card, hex(0x103a70), 3);
    // A leaning tower of toy blocks.
    struct Block {
        // x and y are the block's centre, w its width and angle its tilt in radians, positive
        // being clockwise on screen. The height is fixed at 18.
        double x, y, w, angle;
        std::uint32_t colour;
    };
    const std::array<Block, 5> blocks = {{{60, 92, 56, 0.0, 0xf0443a},
                                          {58, 72, 48, 0.06, 0xffd34a},
                                          {62, 54, 44, -0.08, 0x7ad04a},
                                          {57, 37, 38, 0.12, 0xff8ad0},
                                          {63, 22, 30, -0.2, 0xffffff}}};
    // The blocks are listed from the bottom up, so each one is drawn over the block that carries
    // it. Some centres are less than 18 apart, which makes this order visible.
    for (const Block& b : blocks) {
        cairo_save(cr);
        // Moving to the centre before rotating makes the block tilt about its own middle; the
        // shapes below are therefore laid out around (0, 0).
        cairo_translate(cr, b.x, b.y);
        cairo_rotate(cr, b.angle);
        const PathFn face = [w = b.w](cairo_t* c) { roundedRect(c, -w / 2, -9, w, 18, 4); };
        fillWith(cr, face, hex(b.colour));
        strokePath(cr, face, hex(0x1a2a50), 2.5);
        fillWith(
            cr, [w = b.w](cairo_t* c) { roundedRect(c, -w / 2 + 4, -6, w - 8, 4, 2); },
            hex(0xffffff), 0.45);
        cairo_restore(cr);
    }
    specular(cr, 32, 24, 16, 6, -0.5, 0.45);
}

void drawPiggyIcon(cairo_t* cr) {
    const PathFn body = [](cairo_t* c) { ellipsePath(c, 46, 54, 36, 30); };
    softShadow(cr, body, 0, 3, 4, 0.4);
    // The legs come before the body, which hides their tops.
    for (const double x : {26.0, 62.0}) {
        fillWith(
            cr, [x](cairo_t* c) { roundedRect(c, x, 72, 12, 18, 5); }, hex(0xe06a96));
    }
    sphereFill(cr, body, 36, 42, 44, hex(0xffd0e0), hex(0xff94b8), hex(0xd0507e));
    strokePath(cr, body, hex(0x8a2050), 3);
    const PathFn ear = [](cairo_t* c) {
        cairo_move_to(c, 22, 32);
        cairo_line_to(c, 24, 12);
        cairo_line_to(c, 40, 26);
        cairo_close_path(c);
    };
    fillWith(cr, ear, hex(0xff94b8));
    strokePath(cr, ear, hex(0x8a2050), 2.5);
    const PathFn snout = [](cairo_t* c) { ellipsePath(c, 78, 56, 12, 10); };
    fillWith(cr, snout, hex(0xffb8d0));
    strokePath(cr, snout, hex(0x8a2050), 2.5);
    for (const double y : {53.0, 59.0}) {
        fillWith(
            cr, [y](cairo_t* c) { ellipsePath(c, 78, y, 2.5, 2); }, hex(0x8a2050));
    }
    fillWith(
        cr, [](cairo_t* c) { circlePath(c, 58, 44, 4); }, hex(0x2a1018));
    // The dark slot in the back lies just below the body's top edge, which is at y = 24.
    cairo_move_to(cr, 36, 28);
    cairo_line_to(cr, 54, 28);
    roundStroke(cr, hex(0x8a2050), 4.5);
    specular(cr, 32, 40, 12, 6, -0.6, 0.6);
}

void drawPathStone(cairo_t* cr) {
    const PathFn stone = [](cairo_t* c) { ellipsePath(c, 22, 14, 18, 10); };
    // The shadow has the stone's shape, slightly wider and 4 lower, so only its lower edge shows.
    fillWith(
        cr, [](cairo_t* c) { ellipsePath(c, 22, 18, 19, 10); }, hex(0x4a6a28), 0.35);
    linearFill(cr, stone, 4, 24, {{0.0, hex(0xfff4d8)}, {1.0, hex(0xd8b888)}});
    strokePath(cr, stone, hex(0x9a7a4a), 2);
}

void drawHeaderHedge(cairo_t* cr, double width, double height) {
    // The lower 34 units are kept for the leaves. The lowest leaf centre is body + 2 and the
    // largest radius 30, so for hash values up to 1 they end at body + 32, inside the sprite.
    const double body = height - 34;
    // The leaves along the lower edge, then the band over them.
    const int leaves = 18;
    // The band and the leaves form one path, so they get one shadow and one gradient with no seam
    // between them.
    const PathFn hedge = [=](cairo_t* c) {
        cairo_rectangle(c, 0, 0, width, body);
        // The bound is inclusive: 19 circles for 18 gaps, with the first centred on x = 0 and the
        // last on x = width, so the leaves reach both side edges. At a width of 360 they stand 20
        // apart, less than the smallest radius of 22, so they overlap.
        for (int i = 0; i <= leaves; ++i) {
            const double x = width * i / leaves;
            const double r = 22 + 8 * hash01(i, 61);
            cairo_new_sub_path(c);
            cairo_arc(c, x, body - 4 + 6 * hash01(i, 62), r, 0, 2 * kPi);
        }
    };
    softShadow(cr, hedge, 0, 6, 6, 0.35, hex(0x12300e));
    linearFill(cr, hedge, 0, height - 8,
               {{0.0, hex(0x2e7a2a)}, {0.6, hex(0x3f9a34)}, {1.0, hex(0x2a6e24)}});
    for (int i = 0; i < 90; ++i) {
        const double x = hash01(i, 63) * width;
        const double y = hash01(i, 64) * (body + 10);
        const double r = 6 + 6 * hash01(i, 65);
        fillWith(
            cr, [=](cairo_t* c) { ellipsePath(c, x, y, r * 1.3, r); },
            i % 3 ? hex(0x5ab84a) : hex(0x24601e), 0.55);
    }
    for (int i = 0; i < 16; ++i) {
        const double x = hash01(i, 66) * width;
        // Starting at 10 keeps whole blossoms below the top edge, since petals reach 7 from the
        // centre. This needs a body of more than 10, so a height above 44.
        const double y = 10 + hash01(i, 67) * (body - 10);
        const Rgb petal = i % 2 ? hex(0xffffff) : hex(0xff8ab0);
        for (int k = 0; k < 5; ++k) {
            const double a = k * 2 * kPi / 5;
            fillWith(
                cr, [=](cairo_t* c) { circlePath(c, x + 4 * std::cos(a), y + 4 * std::sin(a), 3); },
                petal);
        }
        fillWith(
            cr, [=](cairo_t* c) { circlePath(c, x, y, 2.2); }, hex(0xffc020));
    }
}

void drawMeadow(cairo_t* cr, double width, double height) {
    setColour(cr, hex(0x8fd364));
    cairo_paint(cr);
    // Everything is drawn also one tile up and down, so the tiles join seamlessly.
    const auto wrapped = [&](const std::function<void(double)>& draw) {
        // A shape that crosses one edge thus reappears at the opposite one. At a height of 640, a
        // patch centred on y = 630 is also drawn at -10, and its lower part shows at the top. This
        // holds for shapes that reach out less than one tile height; left and right edges are not
        // wrapped.
        for (const double shift : {-height, 0.0, height}) {
            draw(shift);
        }
    };
    // Sizes below are given for a tile 360 wide: s is 1 there and 2 at 720. Positions use width
    // and height directly.
    const double s = width / 360;
    // The layers go from ground to top: broad tone patches, then grass, then flowers. Positions
    // are worked out before wrapped is called, so all three copies match.
    for (int i = 0; i < 14; ++i) {
        const double x = hash01(i, 11) * width;
        const double y = hash01(i, 12) * height;
        const double rx = (40 + 50 * hash01(i, 13)) * s;
        const Rgb tone = i % 2 ? hex(0xa4e07a) : hex(0x7cc454);
        wrapped([&](double shift) {
            fillWith(
                cr, [=](cairo_t* c) { ellipsePath(c, x, y + shift, rx, rx * 0.6); }, tone, 0.55);
        });
    }
    for (int i = 0; i < 140; ++i) {
        const double x = hash01(i, 21) * width;
        const double y = hash01(i, 22) * height;
        const double h = (5 + 5 * hash01(i, 23)) * s;
        wrapped([&](double shift) {
            // Three blades share one stroke. Their tips lie twice as far from the middle as their
            // roots, so the outer two lean outward and the middle one stands straight.
            for (const double dx : {-2.0, 0.0, 2.0}) {
                cairo_move_to(cr, x + dx * s, y + shift);
                cairo_line_to(cr, x + dx * 2 * s, y + shift - h);
            }
            roundStroke(cr, hex(0x5aa83a), 1.4 * s);
        });
    }
    const std::array<Rgb, 4> petals = {hex(0xffffff), hex(0xffe04a), hex(0xff8ab0), hex(0xb8a0ff)};
    for (int i = 0; i < 50; ++i) {
        const double x = hash01(i, 31) * width;
        const double y = hash01(i, 32) * height;
        const Rgb petal = petals[static_cast<std::size_t>(i) % petals.size()];
        wrapped([&](double shift) {
            for (int k = 0; k < 5; ++k) {
                const double a = k * 2 * kPi / 5;
                fillWith(
                    cr,
                    [=](cairo_t* c) {
                        circlePath(c, x + 2.4 * s * std::cos(a), y + shift + 2.4 * s * std::sin(a),
                                   1.8 * s);
                    },
                    petal);
            }
            fillWith(
                cr, [=](cairo_t* c) { circlePath(c, x, y + shift, 1.4 * s); }, hex(0xffb020));
        });
    }
}

// The seed decides where the fruit hangs and which colour comes first; trunk and crown are the
// same for every seed. The crown is drawn after the trunk and hides its flat top at y = 104.
void drawMapTree(cairo_t* cr, int seed) {
    fillWith(
        cr, [](cairo_t* c) { ellipsePath(c, 84, 188, 54, 11); }, hex(0x1e4a16), 0.35);
    const PathFn trunk = [](cairo_t* c) {
        cairo_move_to(c, 70, 190);
        cairo_curve_to(c, 74, 160, 74, 130, 68, 104);
        cairo_line_to(c, 92, 104);
        cairo_curve_to(c, 86, 130, 86, 160, 90, 190);
        cairo_close_path(c);
    };
    linearFill(cr, trunk, 104, 190, {{0.0, hex(0x8a5a32)}, {1.0, hex(0x5e3a1a)}});
    strokePath(cr, trunk, hex(0x3a220e), 2.5);
    crownOfLeaves(cr, 80, 74, 1.6, hex(0xb8ee7a), hex(0x4eae3a), hex(0x25702a));
    const std::array<Rgb, 3> fruit = {toneOf(Fruit::Red).base, toneOf(Fruit::Orange).base,
                                      toneOf(Fruit::Yellow).base};
    for (int i = 0; i < 9; ++i) {
        const double a = 2 * kPi * hash01(seed, i);
        // The square root spreads the fruit evenly over the disc, since the area grows with the
        // square of the distance; without it the fruit would crowd the middle. A hash of 0.25
        // gives 25 units, half of the full 50.
        const double d = 50 * std::sqrt(hash01(seed, i + 20));
        const double x = 80 + d * std::cos(a);
        // The 0.8 flattens the disc to a height of 40 each way, against 50 across.
        const double y = 74 + d * std::sin(a) * 0.8;
        const PathFn ball = [x, y](cairo_t* c) { circlePath(c, x, y, 6.5); };
        sphereFill(cr, ball, x - 2, y - 2, 8, hex(0xffffff),
                   fruit[static_cast<std::size_t>((seed + i) % 3)], hex(0x8a1a10));
    }
}

void drawMapBush(cairo_t* cr) {
    fillWith(
        cr, [](cairo_t* c) { ellipsePath(c, 60, 72, 52, 8); }, hex(0x1e4a16), 0.3);
    crownOfLeaves(cr, 60, 44, 0.95, hex(0xa8e070), hex(0x3e9a34), hex(0x1e6024));
    // With no seed, the bush comes in a single form. The blossoms are placed in a box of 72 x 30
    // over the crown instead of following its outline.
    for (int i = 0; i < 5; ++i) {
        const double x = 24 + 72 * hash01(i, 51);
        const double y = 30 + 30 * hash01(i, 52);
        fillWith(
            cr, [x, y](cairo_t* c) { circlePath(c, x, y, 4); }, hex(0xff6a9a));
        fillWith(
            cr, [x, y](cairo_t* c) { circlePath(c, x, y, 1.6); }, hex(0xfff0a0));
    }
}

// Each flower is finished, from stem to heart, before the next begins, so later ones stand in
// front. The seed sets both the positions and the first petal colour.
void drawMapFlowers(cairo_t* cr, int seed) {
    const std::array<Rgb, 4> petals = {hex(0xff6a6a), hex(0xffe04a), hex(0xffffff), hex(0xc890ff)};
    for (int i = 0; i < 6; ++i) {
        // Petals reach 10 from the centre, so for hash values from 0 to 1 the heads stay between x
        // = 4 and 96 on the 100 wide sprite.
        const double x = 14 + 72 * hash01(seed, i);
        const double y = 22 + 26 * hash01(seed, i + 10);
        cairo_move_to(cr, x, y);
        // All stems end at the same y, so the flowers stand on one ground line whatever the height
        // of their heads.
        cairo_line_to(cr, x, 58);
        roundStroke(cr, leafDark(), 2.5);
        const Rgb petal = petals[static_cast<std::size_t>(seed + i) % petals.size()];
        for (int k = 0; k < 5; ++k) {
            const double a = k * 2 * kPi / 5;
            const PathFn p = [=](cairo_t* c) {
                circlePath(c, x + 5.5 * std::cos(a), y + 5.5 * std::sin(a), 4.5);
            };
            fillWith(cr, p, petal);
            strokePath(cr, p, darken(petal, 0.35), 1);
        }
        fillWith(
            cr, [x, y](cairo_t* c) { circlePath(c, x, y, 3.2); }, hex(0xffb020));
    }
}

void drawMapPond(cairo_t* cr) {
    const PathFn bank = [](cairo_t* c) { ellipsePath(c, 120, 72, 112, 60); };
    // The water sits 2 higher than the bank and is smaller, so the sand shows 8 wide at the top
    // and 12 at the bottom.
    const PathFn water = [](cairo_t* c) { ellipsePath(c, 120, 70, 100, 50); };
    linearFill(cr, bank, 12, 132, {{0.0, hex(0xe8d0a0)}, {1.0, hex(0xb89060)}});
    linearFill(cr, water, 20, 120, {{0.0, hex(0x4ab8e8)}, {1.0, hex(0x9ae4ff)}});
    strokePath(cr, water, hex(0x2a7aa8), 2.5);
    for (const auto& [x, y, w] : {std::tuple{80.0, 56.0, 30.0}, std::tuple{150.0, 84.0, 22.0}}) {
        cairo_move_to(cr, x - w / 2, y);
        cairo_line_to(cr, x + w / 2, y);
        roundStroke(cr, hex(0xffffff), 3);
    }
    // Lily pads.
    for (const auto& [x, y] : {std::pair{160.0, 52.0}, std::pair{70.0, 88.0}}) {
        const PathFn pad = [x, y](cairo_t* c) {
            cairo_move_to(c, x, y);
            // The arc stops 0.3 radians short on either side of the x axis, leaving a notch of
            // about 34 degrees that opens to the right; the lines to the centre form its sides.
            cairo_arc(c, x, y, 14, 0.3, 2 * kPi - 0.3);
            cairo_close_path(c);
        };
        fillWith(cr, pad, hex(0x5ab83a));
        strokePath(cr, pad, hex(0x2a6a1e), 2);
    }
    // The blossom rests on the left pad, centred on (70, 88), so it has to follow the pads.
    fillWith(
        cr, [](cairo_t* c) { circlePath(c, 64, 84, 5); }, hex(0xff9ac0));
}

void drawMapMushroom(cairo_t* cr) {
    const PathFn stem = [](cairo_t* c) { roundedRect(c, 22, 28, 16, 26, 6); };
    fillWith(cr, stem, hex(0xfff2dc));
    strokePath(cr, stem, hex(0x8a6a4a), 2);
    // The cap's flat underside is at y = 32 and the stem starts at 28, so the cap, drawn later,
    // covers the stem's top.
    const PathFn cap = [](cairo_t* c) {
        cairo_move_to(c, 4, 32);
        cairo_curve_to(c, 4, 0, 56, 0, 56, 32);
        cairo_close_path(c);
    };
    sphereFill(cr, cap, 22, 12, 34, hex(0xff9a8a), hex(0xe8302a), hex(0x9a1010));
    strokePath(cr, cap, hex(0x6a0a0a), 2);
    for (const auto& [x, y, r] : {std::tuple{20.0, 16.0, 4.0}, std::tuple{36.0, 12.0, 3.0},
                                  std::tuple{44.0, 24.0, 3.5}, std::tuple{14.0, 27.0, 2.5}}) {
        fillWith(
            cr, [=](cairo_t* c) { circlePath(c, x, y, r); }, hex(0xffffff));
    }
}

void drawMapFence(cairo_t* cr) {
    // The rails go first, so that the posts stand in front of them.
    for (const double y : {28.0, 48.0}) {
        const PathFn rail = [y](cairo_t* c) { roundedRect(c, 2, y, 196, 8, 3); };
        fillWith(cr, rail, hex(0xe8c890));
        strokePath(cr, rail, hex(0x7a5226), 2);
    }
    for (int i = 0; i < 5; ++i) {
        const double x = 10 + i * 44;
        const PathFn post = [x](cairo_t* c) {
            cairo_move_to(c, x, 66);
            cairo_line_to(c, x, 12);
            cairo_line_to(c, x + 8, 4);
            cairo_line_to(c, x + 16, 12);
            cairo_line_to(c, x + 16, 66);
            cairo_close_path(c);
        };
        linearFill(cr, post, 4, 66, {{0.0, hex(0xfff0d0)}, {1.0, hex(0xd8b078)}});
        strokePath(cr, post, hex(0x7a5226), 2);
    }
}

// Appends to out and draws nothing itself. The sizes given here are the coordinate spaces that the
// functions above were written for, so change the two together.
void addMapSprites(std::vector<SpriteDef>& out) {
    // Covers the common case: full screen resolution, pivot centred across and, unless pivotY says
    // otherwise, in height too. It refers to out, so it is usable only within this call.
    const auto ui = [&out](std::string name, int w, int h, std::function<void(cairo_t*)> draw,
                           double pivotY = 0.5) {
        out.push_back(SpriteDef{std::move(name), w, h, 0.5, pivotY, kScreenPpu,
                                [draw = std::move(draw)](Canvas& c) { draw(c.cr()); }});
    };
    const std::pair<const char*, LevelArt> kinds[] = {{"Order", LevelArt::Order},
                                                      {"Chocolate", LevelArt::Chocolate},
                                                      {"Fighting", LevelArt::Fighting},
                                                      {"IceCream", LevelArt::IceCream}};
    const std::pair<const char*, LevelLook> looks[] = {{"Active", LevelLook::Active},
                                                       {"Complete", LevelLook::Complete},
                                                       {"Locked", LevelLook::Locked}};
    // Four kinds in three looks give twelve buttons, with names such as "Map/LevelOrderActive".
    // art and look are captured by value because the stored functions outlive the loops.
    for (const auto& [kind, art] : kinds) {
        for (const auto& [lookName, look] : looks) {
            ui(std::string("Map/Level") + kind + lookName, 150, 150,
               [art, look](cairo_t* cr) { drawLevelButton(cr, art, look); });
        }
    }
    // Starts at 1, so there is no sprite for a level without stars.
    for (int k = 1; k <= 3; ++k) {
        ui("Map/Stars" + std::to_string(k), 180, 80, [k](cairo_t* cr) { drawStarArc(cr, k); });
    }
    // The pivot of 0 puts the anchor at the pin's pointed end instead of its middle.
    ui("Map/AvatarPin", 120, 150, drawAvatarPin, 0.0);
    ui("Map/AvatarFace", 96, 96, drawAvatarFace);
    ui("Map/CurrentGlow", 220, 220, drawCurrentGlow);
    ui("Map/LuckySpin", 120, 120, drawLuckySpinIcon);
    ui("Map/DailyReward", 120, 120, drawDailyRewardIcon);
    ui("Map/Notice", 48, 48, drawNoticeMark);
    ui("Map/Promo", 120, 120, drawPromoIcon);
    ui("Map/Piggy", 96, 96, drawPiggyIcon);
    ui("Map/PathStone", 44, 30, drawPathStone);
    // Bypasses the helper because it needs the canvas's own width and height, half the pixel
    // density and a pivot on the top edge.
    out.push_back(SpriteDef{"Map/HeaderHedge", 360, 75, 0.5, 1.0, kScreenPpu * 0.5,
                            [](Canvas& c) { drawHeaderHedge(c.cr(), c.width(), c.height()); }});
    // Soft and repeated down the whole map: drawn at half resolution.
    out.push_back(SpriteDef{"Map/Meadow", 360, 640, 0.5, 0.5, kScreenPpu * 0.5,
                            [](Canvas& c) { drawMeadow(c.cr(), c.width(), c.height()); }});
    for (int seed = 0; seed < 2; ++seed) {
        ui(
            "Map/Tree" + std::to_string(seed + 1), 160, 200,
            [seed](cairo_t* cr) { drawMapTree(cr, seed * 7 + 3); }, 0.05);
        ui("Map/Flowers" + std::to_string(seed + 1), 100, 60,
           [seed](cairo_t* cr) { drawMapFlowers(cr, seed * 5 + 1); });
    }
    ui("Map/Bush", 120, 80, drawMapBush);
    ui("Map/Pond", 240, 140, drawMapPond);
    ui("Map/Mushroom", 60, 60, drawMapMushroom);
    ui("Map/Fence", 200, 70, drawMapFence);
}

}  // namespace orchard::artgen
