/*
 * Registers the booster sprites as definitions that carry their own painting callbacks, so nothing
 * is painted while the list is being built. Each button is composed in layers on one cairo
 * context: the disc, then an icon, then either the gloss or, for the locked form, a grey wash and
 * padlock. That order matters, because each painter covers or alters the pixels already there. The
 * hammer and the rocket are modelled round their own origin and placed by the transform current at
 * the call, which lets one hammer serve both the button and the larger board sprite.
 */
#include "BoosterArt.h"

#include "Paint.h"
#include "SpriteCatalog.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>

namespace orchard::artgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kButtonSide = 140;
// Half of kButtonSide, so the two change together. The disc is centred 2 px higher, at y 68: its
// rim spans y 8 to 128 and leaves 12 px below for the shadow.
constexpr double kCentre = 70.0;
constexpr double kRimRadius = 60.0;
constexpr double kFaceRadius = 50.0;
constexpr int kBadgeSide = 52;
constexpr int kGlowSide = 200;
// The hammer strike: 1.6 times the button's hammer, its head near the top of the picture.
constexpr int kStrikeSide = 160;
constexpr double kStrikeScale = 1.6;
constexpr double kStrikeHeadTop = 8.0;

// The round button every booster sits on: a golden rim round a glossy blue face.
void drawDisc(cairo_t* cr) {
    const PathFn rim = [](cairo_t* c) { circlePath(c, kCentre, kCentre - 2, kRimRadius); };
    softShadow(cr, rim, 0, 4, 5, 0.45);
    linearFill(cr, rim, kCentre - kRimRadius, kCentre + kRimRadius,
               {{0.0, hex(0xfff0a8)}, {0.45, hex(0xffc640)}, {1.0, hex(0xb8760e)}});
    strokePath(cr, rim, hex(0x6e3f0c), 3.0);
    const PathFn face = [](cairo_t* c) { circlePath(c, kCentre, kCentre - 2, kFaceRadius); };
    sphereFill(cr, face, kCentre, kCentre - 2, kFaceRadius, hex(0x9ee0ff), hex(0x2f8fe0),
               hex(0x183f8a));
    strokePath(cr, face, hex(0x8a5a14), 2.5);
}

// The gloss over the upper half of the face, drawn last so it lies over the icon too.
void drawGloss(cairo_t* cr) {
    cairo_save(cr);
    // The ellipse spans y 25 to 55 and the gradient fades to nothing over the same range, so the
    // gloss shows no lower edge.
    ellipsePath(cr, kCentre, kCentre - 30, 34, 15);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, kCentre - 45, 0, kCentre - 15);
    cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1.0, 1, 1, 1, 0.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// A steel-headed hammer standing upright round the origin: the head from y -34 to -4, the
// handle down to y 44.
void drawHammer(cairo_t* cr) {
    // The handle starts at y -6 and the head ends at -4, so the head, painted later, hides the
    // joint.
    const PathFn handle = [](cairo_t* c) { roundedRect(c, -7, -6, 14, 50, 7); };
    linearFill(cr, handle, -6, 44, {{0.0, hex(0xe0a060)}, {1.0, hex(0x8a5224)}});
    strokePath(cr, handle, hex(0x3e2210), 2.5);
    const PathFn grip = [](cairo_t* c) { roundedRect(c, -8, 26, 16, 16, 5); };
    linearFill(cr, grip, 26, 42, {{0.0, hex(0xd8442e)}, {1.0, hex(0x8e1e12)}});
    strokePath(cr, grip, hex(0x3e1208), 2.0);
    const PathFn head = [](cairo_t* c) { roundedRect(c, -31, -34, 62, 30, 8); };
    linearFill(cr, head, -34, -4,
               {{0.0, hex(0xf4f7fa)}, {0.5, hex(0xaab4c0)}, {1.0, hex(0x5c6775)}});
    strokePath(cr, head, hex(0x262d36), 2.5);
    // The two striking faces, x -31 to -21 and 21 to 31, flush with the ends of the head.
    for (const double x : {-31.0, 21.0}) {
        const PathFn face = [x](cairo_t* c) { roundedRect(c, x, -34, 10, 30, 5); };
        linearFill(cr, face, -34, -4, {{0.0, hex(0xc8d0da)}, {1.0, hex(0x46505c)}});
        strokePath(cr, face, hex(0x262d36), 2.0);
    }
    cairo_move_to(cr, -18, -28);
    cairo_line_to(cr, 16, -28);
    roundStroke(cr, hex(0xffffff), 3.0);
}

// The hammer on its button, tilted as if about to strike.
void drawHammerIcon(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, kCentre + 2, kCentre);
    // Negative angles turn counter-clockwise on screen, here by about 36 degrees, so the head
    // leans left. The head's corners lie 46 px from the hammer's origin, which keeps the tilted
    // hammer inside the 50 px face.
    cairo_rotate(cr, -0.62);
    drawHammer(cr);
    cairo_restore(cr);
}

// The hammer that swings onto the board, larger, with a dark rim so it reads over any piece.
void drawHammerStrike(cairo_t* cr) {
    // One silhouette for the shadow. The handle is 16 wide here rather than 14, to match the grip.
    const PathFn whole = [](cairo_t* c) {
        roundedRect(c, -31, -34, 62, 30, 8);
        roundedRect(c, -8, -6, 16, 50, 7);
    };
    cairo_save(cr);
    // Read from the last transform back: the head's top at y -34 moves to 0, is scaled, then lands
    // at y 8. The handle's end at y 44 becomes 8 + 1.6 * 78 = 132.8, and addBoosterArt derives the
    // pivot from the same sum.
    cairo_translate(cr, kStrikeSide / 2.0, kStrikeHeadTop);
    cairo_scale(cr, kStrikeScale, kStrikeScale);
    cairo_translate(cr, 0, 34);
    softShadow(cr, whole, 0, 3, 4, 0.5);
    drawHammer(cr);
    cairo_restore(cr);
}

// A rocket flying along `angle` (0: to the right), over a pale band for the line it clears.
void drawRocketIcon(cairo_t* cr, double angle) {
    cairo_save(cr);
    cairo_translate(cr, kCentre, kCentre - 2);
    cairo_rotate(cr, angle);
    // This inner save confines the clip to the band, whose ends follow the curve of the face. The
    // arrowheads and rocket after it are drawn unclipped.
    cairo_save(cr);
    circlePath(cr, 0, 0, kFaceRadius - 1);
    cairo_clip(cr);
    cairo_rectangle(cr, -kFaceRadius, -13, 2 * kFaceRadius, 26);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
    cairo_fill(cr);
    cairo_restore(cr);
    // Arrowheads at both ends: the whole line goes.
    for (const double side : {-1.0, 1.0}) {
        cairo_move_to(cr, side * 36, -8);
        cairo_line_to(cr, side * 44, 0);
        cairo_line_to(cr, side * 36, 8);
        roundStroke(cr, hex(0xffffff), 4.0);
    }
    const PathFn flame = [](cairo_t* c) {
        cairo_move_to(c, -20, -8);
        cairo_curve_to(c, -30, -9, -38, -4, -42, 0);
        cairo_curve_to(c, -38, 4, -30, 9, -20, 8);
        cairo_close_path(c);
    };
    glow(cr, flame, 4, hex(0xffd040), 0.8);
    flame(cr);
    // The flame's colours run along the rocket, orange at the tail tip and pale at the nozzle, so
    // it has its own pattern instead of a linearFill from top to bottom.
    cairo_pattern_t* fire = cairo_pattern_create_linear(-42, 0, -20, 0);
    addStop(fire, 0.0, hex(0xff6a1a));
    addStop(fire, 1.0, hex(0xfff2a0));
    cairo_set_source(cr, fire);
    cairo_fill(cr);
    cairo_pattern_destroy(fire);
    for (const double side : {-1.0, 1.0}) {
        const PathFn fin = [side](cairo_t* c) {
            cairo_move_to(c, -20, side * 9);
            cairo_line_to(c, -8, side * 9);
            cairo_line_to(c, -24, side * 21);
            cairo_close_path(c);
        };
        // Both fins share one gradient from -21 to 21, so the upper is lighter than the lower, as
        // if lit together. The shading turns with the rocket: in the column icon the light side
        // faces left.
        linearFill(cr, fin, -21, 21, {{0.0, hex(0xf05a3a)}, {1.0, hex(0xa01e12)}});
        strokePath(cr, fin, hex(0x4e120a), 2.0);
    }
    const PathFn body = [](cairo_t* c) {
        cairo_move_to(c, -22, -10);
        cairo_line_to(c, 12, -10);
        cairo_curve_to(c, 22, -10, 30, -5, 34, 0);
        cairo_curve_to(c, 30, 5, 22, 10, 12, 10);
        cairo_line_to(c, -22, 10);
        cairo_close_path(c);
    };
    linearFill(cr, body, -10, 10,
               {{0.0, hex(0xffffff)}, {0.55, hex(0xe2e6ee)}, {1.0, hex(0x98a0b0)}});
    // The nose colour and the stripe are plain rectangles cut to the hull by this clip. It is
    // lifted before the outline, which would otherwise lose its outer half.
    cairo_save(cr);
    body(cr);
    cairo_clip(cr);
    linearFill(cr, [](cairo_t* c) { cairo_rectangle(c, 16, -12, 22, 24); }, -10, 10,
               {{0.0, hex(0xff7a5a)}, {1.0, hex(0xb81e12)}});
    cairo_rectangle(cr, -12, -12, 6, 24);
    setColour(cr, hex(0xe0402a));
    cairo_fill(cr);
    cairo_restore(cr);
    strokePath(cr, body, hex(0x4e120a), 2.5);
    const PathFn window = [](cairo_t* c) { circlePath(c, 4, 0, 5); };
    sphereFill(cr, window, 4, 0, 5, hex(0xd8f4ff), hex(0x48a8e8), hex(0x1a4a8a));
    strokePath(cr, window, hex(0x4e120a), 1.8);
    cairo_restore(cr);
}

// Grey over everything drawn so far in the button, and a padlock on top.
void drawLock(cairo_t* cr) {
    cairo_save(cr);
    // Radius 62 just takes in the rim's outline, which ends at 61.5. The clip is needed because
    // the saturation operator also paints its source onto transparent pixels and would fill the
    // sprite's corners with grey.
    circlePath(cr, kCentre, kCentre - 2, kRimRadius + 2);
    cairo_clip(cr);
    // A grey source has no saturation, so the button keeps its light and dark but loses its
    // colour.
    cairo_set_operator(cr, CAIRO_OPERATOR_HSL_SATURATION);
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
    cairo_paint(cr);
    // ATOP darkens what is already painted and leaves the alpha unchanged.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_set_source_rgba(cr, 0.1, 0.1, 0.12, 0.3);
    cairo_paint(cr);
    cairo_restore(cr);

    const double x = kCentre;
    const double y = kCentre + 6;
    // The shackle is stroked twice, 11 px dark then 6 px light, leaving a 2.5 px outline on each
    // side. Its legs end 2 px below the top of the body, which is painted afterwards and hides
    // their round ends.
    cairo_arc(cr, x, y - 8, 13, kPi, 2 * kPi);
    cairo_line_to(cr, x + 13, y);
    cairo_move_to(cr, x - 13, y);
    cairo_line_to(cr, x - 13, y - 8);
    roundStroke(cr, hex(0x3a3f48), 11.0);
    cairo_arc(cr, x, y - 8, 13, kPi, 2 * kPi);
    cairo_line_to(cr, x + 13, y);
    cairo_move_to(cr, x - 13, y);
    cairo_line_to(cr, x - 13, y - 8);
    roundStroke(cr, hex(0xc8ced8), 6.0);
    const PathFn body = [x, y](cairo_t* c) { roundedRect(c, x - 22, y - 2, 44, 34, 8); };
    softShadow(cr, body, 0, 3, 3, 0.5);
    linearFill(cr, body, y - 2, y + 32,
               {{0.0, hex(0xffe27a)}, {0.5, hex(0xf2b32a)}, {1.0, hex(0xa8680a)}});
    strokePath(cr, body, hex(0x5a3406), 2.5);
    circlePath(cr, x, y + 11, 5);
    setColour(cr, hex(0x4a2a06));
    cairo_fill(cr);
    cairo_move_to(cr, x, y + 13);
    cairo_line_to(cr, x, y + 22);
    roundStroke(cr, hex(0x4a2a06), 4.0);
}

// Shared base of the count and buy badges. With its white outline the disc reaches 22.75 px from
// (26, 25), leaving about 4 px below it for the shadow.
void drawBadge(cairo_t* cr, Rgb light, Rgb base, Rgb dark) {
    const PathFn round = [](cairo_t* c) { circlePath(c, 26, 25, 21); };
    softShadow(cr, round, 0, 2, 3, 0.45);
    sphereFill(cr, round, 26, 25, 21, light, base, dark);
    strokePath(cr, round, hex(0xffffff), 3.5);
}

void drawPlusBadge(cairo_t* cr) {
    drawBadge(cr, hex(0xb8f08a), hex(0x48b83a), hex(0x1e6a1a));
    // Both dark bars go down before either white one; outlining bar by bar would draw the second
    // dark bar across the first white one.
    for (const bool across : {true, false}) {
        cairo_move_to(cr, across ? 16 : 26, across ? 25 : 15);
        cairo_line_to(cr, across ? 36 : 26, across ? 25 : 35);
        roundStroke(cr, hex(0x1e5a16), 9.0);
    }
    for (const bool across : {true, false}) {
        cairo_move_to(cr, across ? 16 : 26, across ? 25 : 15);
        cairo_line_to(cr, across ? 36 : 26, across ? 25 : 35);
        roundStroke(cr, hex(0xffffff), 6.0);
    }
}

// A soft golden ring, bright just outside the button's rim.
void drawGlow(cairo_t* cr) {
    const double c = kGlowSide / 2.0;
    // Offsets run from radius 52 to 100, so the peak at 0.2 falls at 52 + 0.2 * 48 = 61.6. The
    // first and last stops are transparent and the gradient pads beyond them, which leaves the
    // middle and the corners clear.
    cairo_pattern_t* p = cairo_pattern_create_radial(c, c, 52, c, c, c);
    cairo_pattern_add_color_stop_rgba(p, 0.0, 1.0, 0.95, 0.55, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 0.2, 1.0, 0.93, 0.5, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 0.45, 1.0, 0.82, 0.25, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1.0, 1.0, 0.7, 0.1, 0.0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    // Twelve rays, 30 degrees apart, from radius 70 to 90; their round caps end at 92.5, inside
    // the sprite.
    for (int ray = 0; ray < 12; ++ray) {
        const double a = ray * kPi / 6.0;
        cairo_move_to(cr, c + std::cos(a) * 70, c + std::sin(a) * 70);
        cairo_line_to(cr, c + std::cos(a) * 90, c + std::sin(a) * 90);
        cairo_set_source_rgba(cr, 1.0, 0.97, 0.75, 0.7);
        cairo_set_line_width(cr, 5.0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

// Wraps a plain cairo painter as a square, centre-pivoted sprite at screen scale. The painter is
// moved into the callback, so the definition doesn't depend on the caller's copy.
SpriteDef screenSprite(std::string name, int side, std::function<void(cairo_t*)> draw) {
    return SpriteDef{
        std::move(name), side, side, 0.5, 0.5, kScreenPpu, [draw = std::move(draw)](Canvas& c) {
            draw(c.cr());
        }};
}

}  // namespace

// Appends to `out` and leaves existing entries alone. Each icon yields two sprites, the plain
// button and its locked form.
void addBoosterArt(std::vector<SpriteDef>& out) {
    const std::pair<const char*, std::function<void(cairo_t*)>> icons[] = {
        {"UI/BoosterHammer", drawHammerIcon},
        {"UI/BoosterRow", [](cairo_t* cr) { drawRocketIcon(cr, 0.0); }},
        {"UI/BoosterColumn", [](cairo_t* cr) { drawRocketIcon(cr, -kPi / 2.0); }},
    };
    for (const auto& [name, icon] : icons) {
        // `icon` is captured by value because the array is local and the callbacks outlive this
        // call.
        out.push_back(screenSprite(name, kButtonSide, [icon](cairo_t* cr) {
            drawDisc(cr);
            icon(cr);
            drawGloss(cr);
        }));
        // The locked form leaves out the gloss, and the padlock comes last so that the grey wash
        // doesn't reach it.
        out.push_back(screenSprite(std::string(name) + "Locked", kButtonSide, [icon](cairo_t* cr) {
            drawDisc(cr);
            icon(cr);
            drawLock(cr);
        }));
    }
    out.push_back(screenSprite("UI/BoosterBadge", kBadgeSide, [](cairo_t* cr) {
        drawBadge(cr, hex(0xff9a8a), hex(0xe8362a), hex(0x8e1410));
    }));
    out.push_back(screenSprite("UI/BoosterPlus", kBadgeSide, drawPlusBadge));
    out.push_back(screenSprite("UI/BoosterGlow", kGlowSide, drawGlow));
    // Board art, turning round the end of its handle.
    const double handleEnd = kStrikeHeadTop + kStrikeScale * (34 + 44);
    // The pivot's height is counted from the bottom edge, hence the 1.0 minus: 1 - 132.8 / 160 =
    // 0.17. The 34 + 44 is the hammer's length in drawHammer; if that changes, this must follow or
    // the swing will turn round the wrong point.
    out.push_back(SpriteDef{"Effects/Hammer", kStrikeSide, kStrikeSide, 0.5,
                            1.0 - handleEnd / kStrikeSide, kBoardPpu,
                            [](Canvas& c) { drawHammerStrike(c.cr()); }});
}

}  // namespace orchard::artgen
