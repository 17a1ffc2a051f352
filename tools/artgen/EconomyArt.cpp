/*
 * Draws the wheel, piggy bank, boosters, gift, day cards and rays, and lists them by name for the
 * sprite catalogue. addEconomyArt ties each drawing function to a canvas size, and the functions
 * use fixed coordinates that suit that size. Shapes are built as callable paths and painted back
 * to front: what lies behind comes first, then shadow, fill and outline, then details and
 * highlights. The two rockets share one body drawn in a moved or turned frame, and the two day
 * cards share one layout with different colours and glow.
 */
#include "EconomyArt.h"

#include <cmath>
#include <numbers>
#include <string>

#include "Paint.h"
#include "SpriteCatalog.h"

namespace orchard::artgen {

namespace {

constexpr double kPi = std::numbers::pi;

// Angles are written in degrees for reading; Cairo takes radians.
double radians(double degrees) {
    return degrees * kPi / 180.0;
}

// The wheel's sector colours, alternating warm and fresh.
constexpr std::uint32_t kSectorColours[4] = {0xff5a4e, 0xffc233, 0x4cc25a, 0x3ea8f0};

// A rocket along +x from (0, 0), drawn in a frame the caller has rotated.
void rocketBody(cairo_t* cr, double length, double radius) {
    // Measures along the axis are fractions of length and those across it fractions of radius.
    // With 104 and 20 the nose tip is at x = 57.2, the body's flat tail at -46.8 and the fins
    // reach 32 px from the axis. The flame comes first because it starts at the tail, where the
    // body's outline must lie over it.
    const PathFn flame = [=](cairo_t* c) {
        cairo_move_to(c, -length * 0.45, -radius * 0.6);
        cairo_curve_to(c, -length * 0.75, -radius * 0.4, -length * 0.8, radius * 0.1, -length * 0.9,
                       0);
        cairo_curve_to(c, -length * 0.8, -radius * 0.1, -length * 0.75, radius * 0.4,
                       -length * 0.45, radius * 0.6);
        cairo_close_path(c);
    };
    glow(cr, flame, 6, hex(0xffb020), 0.8);
    linearFill(cr, flame, -length * 0.9, 0, -length * 0.45, 0, hex(0xffe680), hex(0xff6a1a));
    // From the tip along one side to the flat tail and back along the mirrored side, so the body
    // is symmetrical about the axis.
    const PathFn body = [=](cairo_t* c) {
        cairo_move_to(c, length * 0.55, 0);
        cairo_curve_to(c, length * 0.35, -radius * 1.05, -length * 0.1, -radius, -length * 0.45,
                       -radius * 0.8);
        cairo_line_to(c, -length * 0.45, radius * 0.8);
        cairo_curve_to(c, -length * 0.1, radius, length * 0.35, radius * 1.05, length * 0.55, 0);
        cairo_close_path(c);
    };
    softShadow(cr, body, 0, 3, 4, 0.35);
    linearFill(cr, body, 0, -radius, 0, radius, hex(0xfff4f0), hex(0xc8c2d0));
    strokePath(cr, body, hex(0x4a3a5a), 3);
    // The red nose and fins.
    const PathFn nose = [=](cairo_t* c) {
        cairo_move_to(c, length * 0.55, 0);
        cairo_curve_to(c, length * 0.45, -radius * 0.7, length * 0.3, -radius * 0.95, length * 0.22,
                       -radius * 0.97);
        cairo_line_to(c, length * 0.22, radius * 0.97);
        cairo_curve_to(c, length * 0.3, radius * 0.95, length * 0.45, radius * 0.7, length * 0.55,
                       0);
        cairo_close_path(c);
    };
    // The nose shares the body's tip and is painted over its front as far back as 0.22 of the
    // length.
    linearFill(cr, nose, 0, -radius, 0, radius, hex(0xff7a6a), hex(0xc01e1e));
    strokePath(cr, nose, hex(0x5a0e0e), 2.5);
    // side flips the fin across the axis. The gradient's end flips with it, so both fins darken
    // outwards.
    for (const double side : {-1.0, 1.0}) {
        const PathFn fin = [=](cairo_t* c) {
            cairo_move_to(c, -length * 0.15, side * radius * 0.85);
            cairo_line_to(c, -length * 0.5, side * radius * 1.6);
            cairo_line_to(c, -length * 0.5, side * radius * 0.75);
            cairo_close_path(c);
        };
        linearFill(cr, fin, 0, 0, 0, side * radius * 1.6, hex(0xff6a5a), hex(0xb01818));
        strokePath(cr, fin, hex(0x5a0e0e), 2.5);
    }
    // A round window.
    const PathFn window = [=](cairo_t* c) { circlePath(c, length * 0.05, 0, radius * 0.42); };
    // The highlight's centre is moved up and back from the window's own centre, so the glass seems
    // lit from above.
    sphereFill(cr, window, length * 0.02, -radius * 0.12, radius * 0.5, hex(0xc8f0ff),
               hex(0x3aa0e0), hex(0x1a5890));
    strokePath(cr, window, hex(0x4a3a5a), 2.5);
    specular(cr, 0, -radius * 0.4, radius * 0.4, radius * 0.14, -0.2, 0.7);
}

}  // namespace

// The rim's radius of 244 leaves 12 px of the 512 px canvas on every side for the outline and
// shadow. The face ends at 212, which gives a gold ring 32 px wide. Sectors come before the bulbs,
// and the sheen goes over the face last.
void drawLuckyWheel(cairo_t* cr) {
    const double cx = 256;
    const double cy = 256;
    const double rim = 244;
    const double face = 212;
    const PathFn outer = [=](cairo_t* c) { circlePath(c, cx, cy, rim); };
    softShadow(cr, outer, 0, 5, 7, 0.45);
    sphereFill(cr, outer, cx - 80, cy - 90, rim * 1.3, hex(0xfff0a0), hex(0xf0b020), hex(0xa06008));
    strokePath(cr, outer, hex(0x6a3a06), 5);
    for (int k = 0; k < 12; ++k) {
        // Cairo's angles run clockwise from +x; sector k + 1 is centred 30k degrees
        // clockwise from the top.
        const double from = radians(-90 + 30.0 * k - 15);
        // k = 0 spans -105 to -75 degrees, centred on the top, and k = 3 is centred on the right.
        // A prize order that relies on this must keep both the -90 start and the 30 degree step.
        const double to = radians(-90 + 30.0 * k + 15);
        // Twelve is a multiple of four, so the colours also differ where the last sector meets the
        // first: k = 11 takes entry 3 and k = 0 entry 0.
        const Rgb colour = hex(kSectorColours[k % 4]);
        const PathFn sector = [=](cairo_t* c) {
            cairo_move_to(c, cx, cy);
            cairo_arc(c, cx, cy, face, from, to);
            cairo_close_path(c);
        };
        // Palest near the hub, the plain colour at 20 + 0.75 * 192 = 164 px from the centre, and
        // darker towards the rim.
        cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 20, cx, cy, face);
        addStop(p, 0.0, lighten(colour, 0.45));
        addStop(p, 0.75, colour);
        addStop(p, 1.0, darken(colour, 0.2));
        sector(cr);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        // A sector's fill covers half of its neighbour's line, so the stroke follows the fill and
        // draws the shared edge again at full width.
        strokePath(cr, sector, hex(0xfff6dc), 4);
    }
    strokePath(
        cr, [=](cairo_t* c) { circlePath(c, cx, cy, face); }, hex(0x8a5206), 4);
    // Bulbs on the rim, one on each sector line and one between.
    for (int k = 0; k < 24; ++k) {
        // Even k falls on the middle of a sector and odd k on a line between two: k = 0 is at the
        // top, k = 1 at -75 degrees. A radius of face + 16 = 228 is halfway across the gold ring.
        const double a = radians(-90 + 15.0 * k);
        const double bx = cx + std::cos(a) * (face + 16);
        const double by = cy + std::sin(a) * (face + 16);
        const PathFn bulb = [=](cairo_t* c) { circlePath(c, bx, by, 7.5); };
        // The bulbs at sector middles glow more strongly than those on the lines, giving an
        // alternating pattern.
        glow(cr, bulb, 5, hex(0xfff8c0), k % 2 == 0 ? 0.9 : 0.5);
        sphereFill(cr, bulb, bx - 2, by - 2, 9, hex(0xffffff), hex(0xfff2a0), hex(0xe0a020));
    }
    // A light sheen over the upper half.
    cairo_save(cr);
    // The clip holds the sheen to the round face; without it the rectangle would also whiten the
    // rim and the canvas corners.
    circlePath(cr, cx, cy, face);
    cairo_clip(cr);
    cairo_pattern_t* sheen = cairo_pattern_create_linear(0, cy - face, 0, cy);
    addStop(sheen, 0.0, {1, 1, 1}, 0.25);
    addStop(sheen, 1.0, {1, 1, 1}, 0.0);
    // The rectangle stops at the centre line, where the sheen has already faded to nothing, so no
    // edge shows across the wheel.
    cairo_rectangle(cr, 0, 0, 512, cy);
    cairo_set_source(cr, sheen);
    cairo_fill(cr);
    cairo_pattern_destroy(sheen);
    cairo_restore(cr);
}

// A drop shape with its tip pointing down at (48, 120).
void drawWheelPointer(cairo_t* cr) {
    const PathFn pointer = [](cairo_t* c) {
        cairo_move_to(c, 48, 120);
        cairo_curve_to(c, 30, 86, 10, 62, 10, 42);
        // With y down, going from 180 to 360 degrees passes over the top. The arc begins at (10,
        // 42), where the first curve ends, and finishes at (86, 42), where the next begins, so the
        // outline has no gap.
        cairo_arc(c, 48, 42, 38, kPi, 2 * kPi);
        cairo_curve_to(c, 86, 62, 66, 86, 48, 120);
        cairo_close_path(c);
    };
    softShadow(cr, pointer, 0, 4, 5, 0.45);
    sphereFill(cr, pointer, 36, 26, 70, hex(0xff9a8a), hex(0xe8302a), hex(0x901010));
    strokePath(cr, pointer, hex(0x4e0808), 4);
    const PathFn stud = [](cairo_t* c) { circlePath(c, 48, 42, 14); };
    sphereFill(cr, stud, 44, 37, 16, hex(0xfff6c0), hex(0xf0b020), hex(0xa06008));
    strokePath(cr, stud, hex(0x6a3a06), 2.5);
    specular(cr, 34, 22, 12, 6, -0.5, 0.6);
}

// Disc and star share the centre (64, 62), a little above the middle of the 128 px canvas, with
// more room below for the shadow.
void drawWheelHub(cairo_t* cr) {
    const PathFn hub = [](cairo_t* c) { circlePath(c, 64, 62, 52); };
    softShadow(cr, hub, 0, 4, 5, 0.45);
    sphereFill(cr, hub, 48, 44, 66, hex(0xfff6c0), hex(0xf0b020), hex(0xa06008));
    strokePath(cr, hub, hex(0x6a3a06), 4);
    starPath(cr, 64, 62, 30, 13, 5, 0);
    setColour(cr, hex(0xfffbe0), 0.95);
    cairo_fill(cr);
    specular(cr, 46, 38, 16, 8, -0.6, 0.6);
}

void drawPiggyBank(cairo_t* cr) {
    const Rgb pink = hex(0xff9ab8);
    const Rgb line = hex(0x8a2a4a);
    // Legs behind the body.
    for (const double x : {70.0, 112.0, 150.0, 190.0}) {
        // The legs start at y = 160, inside the body, which reaches down to 194 at its lowest. The
        // body is painted later and hides their tops, so they seem to grow from its underside.
        const PathFn leg = [=](cairo_t* c) { roundedRect(c, x - 14, 160, 28, 46, 10); };
        linearFill(cr, leg, 0, 160, 0, 206, darken(pink, 0.1), darken(pink, 0.3));
        strokePath(cr, leg, line, 3.5);
    }
    const PathFn body = [](cairo_t* c) { ellipsePath(c, 128, 116, 100, 78); };
    softShadow(cr, body, 0, 5, 6, 0.4);
    sphereFill(cr, body, 100, 78, 130, hex(0xffe0ea), pink, hex(0xd05a84));
    strokePath(cr, body, line, 4);
    // Ear, snout, eye and the coin slot.
    const PathFn ear = [](cairo_t* c) {
        cairo_move_to(c, 150, 52);
        cairo_curve_to(c, 160, 18, 186, 20, 192, 30);
        cairo_curve_to(c, 190, 50, 178, 62, 168, 66);
        cairo_close_path(c);
    };
    linearFill(cr, ear, 150, 20, 190, 66, hex(0xffc0d4), hex(0xe06a92));
    strokePath(cr, ear, line, 3.5);
    // The snout reaches from x = 200 to 244 across the body's right edge at 228, so the pig faces
    // right and the snout must follow the body.
    const PathFn snout = [](cairo_t* c) { ellipsePath(c, 222, 122, 22, 28); };
    sphereFill(cr, snout, 216, 112, 30, hex(0xffd0de), hex(0xff8aae), hex(0xc84a78));
    strokePath(cr, snout, line, 3.5);
    for (const double y : {112.0, 132.0}) {
        ellipsePath(cr, 224, y, 4.5, 6);
        setColour(cr, hex(0x8a2a4a));
        cairo_fill(cr);
    }
    ellipsePath(cr, 186, 92, 7, 9);
    setColour(cr, hex(0x3a1020));
    cairo_fill(cr);
    // A small white glint up and to the right of the eye's centre; it has to follow the dark eye
    // or it would be covered.
    circlePath(cr, 188, 89, 2.5);
    setColour(cr, {1, 1, 1});
    cairo_fill(cr);
    // A half-transparent blush, so the body's shading still shows through.
    ellipsePath(cr, 178, 122, 12, 7);
    setColour(cr, hex(0xff5a8a), 0.45);
    cairo_fill(cr);
    // The slot lies just under the top of the back, which is at y = 38.
    roundedRect(cr, 98, 44, 54, 12, 6);
    setColour(cr, hex(0x6a1a3a));
    cairo_fill(cr);
    // A curly tail.
    cairo_move_to(cr, 30, 104);
    // The curl starts at the body's left edge and loops back on itself; it stays an open path, so
    // it is stroked and never filled.
    cairo_curve_to(cr, 10, 96, 12, 74, 24, 78);
    cairo_curve_to(cr, 34, 82, 26, 96, 16, 92);
    roundStroke(cr, line, 5);
    specular(cr, 92, 72, 36, 16, -0.4, 0.55);
}

void drawHammer(cairo_t* cr) {
    cairo_save(cr);
    // The hammer is described upright around the origin and then turned 35 degrees anticlockwise
    // about the canvas centre, so its head leans left.
    cairo_translate(cr, 64, 64);
    cairo_rotate(cr, radians(-35));
    const PathFn handle = [](cairo_t* c) { roundedRect(c, -9, -10, 18, 66, 8); };
    softShadow(cr, handle, 0, 3, 3, 0.35);
    linearFill(cr, handle, -9, 0, 9, 0, hex(0xe8a868), hex(0x8a5220));
    strokePath(cr, handle, hex(0x4a2808), 3);
    // The head ends at y = -6 and the handle starts at -10; painting the head second hides the 4
    // px overlap.
    const PathFn head = [](cairo_t* c) { roundedRect(c, -40, -44, 80, 38, 10); };
    softShadow(cr, head, 0, 3, 4, 0.4);
    linearFill(cr, head, 0, -44, 0, -6, hex(0xd8e2ec), hex(0x6a7a8a));
    strokePath(cr, head, hex(0x2a3440), 3.5);
    // The bands cover x -40 to -28 and 28 to 40, flush with the head's two ends, and stand 2 px
    // proud of it above and below.
    for (const double x : {-40.0, 28.0}) {
        const PathFn band = [=](cairo_t* c) { roundedRect(c, x, -46, 12, 42, 5); };
        linearFill(cr, band, 0, -46, 0, -4, hex(0xffd060), hex(0xc07a10));
        strokePath(cr, band, hex(0x5a3406), 2.5);
    }
    specular(cr, -6, -36, 22, 5, 0, 0.7);
    cairo_restore(cr);
}

void drawRowRocket(cairo_t* cr) {
    cairo_save(cr);
    // The origin lies inside the rocket, nearer its nose, so it is set right of the centre; the
    // nose tip lands at x = 70 + 57.2 = 127.2.
    cairo_translate(cr, 70, 64);
    rocketBody(cr, 104, 20);
    cairo_restore(cr);
}

void drawColumnRocket(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 64, 58);
    // A quarter turn anticlockwise sends the rocket's +x axis upwards, and the nose tip lands at y
    // = 58 - 57.2 = 0.8. The move comes before the turn so that it is measured in canvas pixels.
    cairo_rotate(cr, radians(-90));
    rocketBody(cr, 104, 20);
    cairo_restore(cr);
}

void drawGift(cairo_t* cr) {
    const PathFn box = [](cairo_t* c) { roundedRect(c, 18, 56, 92, 62, 8); };
    softShadow(cr, box, 0, 4, 4, 0.4);
    linearFill(cr, box, 0, 56, 0, 118, hex(0x6ad0ff), hex(0x1a70c8));
    strokePath(cr, box, hex(0x0a3060), 3.5);
    // The lid is wider than the box by 8 px on each side and overlaps its top from y = 56 to 64,
    // so it must be painted after it.
    const PathFn lid = [](cairo_t* c) { roundedRect(c, 10, 40, 108, 24, 8); };
    linearFill(cr, lid, 0, 40, 0, 64, hex(0x9ae2ff), hex(0x3a8ee0));
    strokePath(cr, lid, hex(0x0a3060), 3.5);
    // The ribbon runs from the lid's top at y = 40 to the box's bottom at 118, covering both in
    // one piece.
    const PathFn band = [](cairo_t* c) { cairo_rectangle(c, 54, 40, 20, 78); };
    linearFill(cr, band, 54, 0, 74, 0, hex(0xff7a6a), hex(0xc81e2a));
    // side mirrors the loop about x = 64, its control points and its gradient alike.
    for (const double side : {-1.0, 1.0}) {
        const PathFn loop = [=](cairo_t* c) {
            cairo_move_to(c, 64, 40);
            cairo_curve_to(c, 64 + side * 10, 6, 64 + side * 46, 10, 64 + side * 30, 36);
            cairo_close_path(c);
        };
        linearFill(cr, loop, 64, 10, 64 + side * 40, 40, hex(0xff8a7a), hex(0xb81822));
        strokePath(cr, loop, hex(0x5a0a10), 3);
    }
    // The knot goes on last and hides the point where both loops start.
    circlePath(cr, 64, 40, 8);
    setColour(cr, hex(0xe02a34));
    cairo_fill(cr);
    specular(cr, 36, 46, 16, 4, 0, 0.6);
}

namespace {

// The card leaves 8 px at the top and sides of its 128 x 160 canvas and 12 px below for the
// shadow. The glow is painted before the card, so what remains of it is the part spilling past the
// edge.
void dayCard(cairo_t* cr, Rgb top, Rgb bottom, Rgb line, double glowAlpha) {
    const PathFn card = [](cairo_t* c) { roundedRect(c, 8, 8, 112, 140, 22); };
    // An alpha of 0 means no glow and skips the step altogether.
    if (glowAlpha > 0) {
        glow(cr, card, 6, hex(0xfff0a0), glowAlpha);
    }
    softShadow(cr, card, 0, 3, 3, 0.35);
    linearFill(cr, card, 0, 8, 0, 148, top, bottom);
    strokePath(cr, card, line, 3.5);
    strokePath(
        cr, [](cairo_t* c) { roundedRect(c, 13, 13, 102, 130, 18); }, {1, 1, 1}, 2, 0.6);
}

}  // namespace

void drawDayCard(cairo_t* cr) {
    dayCard(cr, hex(0xfffaf0), hex(0xf2dcb4), hex(0xa8743c), 0);
}

void drawDayCardGlow(cairo_t* cr) {
    dayCard(cr, hex(0xfff2a8), hex(0xf6b23a), hex(0xa85a08), 0.9);
}

void drawRays(cairo_t* cr) {
    // Serves as the centre in x and y and matches the 128 px radius, so the rays just reach the
    // canvas sides.
    const double c = 128;
    for (int k = 0; k < 16; ++k) {
        // Sixteen rays 22.5 degrees apart fill the circle; each is 12 degrees wide, which leaves
        // gaps of 10.5. They gather in one path and are filled together after the loop.
        const double a = radians(22.5 * k);
        cairo_move_to(cr, c, c);
        cairo_arc(cr, c, c, 128, a - radians(6), a + radians(6));
        cairo_close_path(cr);
    }
    // The opacity reaches 0 at the rays' outer radius, so they fade out with no visible end.
    cairo_pattern_t* p = cairo_pattern_create_radial(c, c, 10, c, c, 128);
    addStop(p, 0.0, hex(0xfff6b0), 0.9);
    addStop(p, 0.6, hex(0xffd860), 0.45);
    addStop(p, 1.0, hex(0xffd860), 0.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// The drawing functions receive no size, so their coordinates do not follow a change made here:
// the wheel's centre of 256 is half of its 512, and the rays' 128 half of their 256. A new size
// needs matching edits in the function it belongs to.
void addEconomyArt(std::vector<SpriteDef>& out) {
    addScreenPictures(out, {
                               {"Economy/Wheel", 512, 512, drawLuckyWheel},
                               {"Economy/WheelPointer", 96, 128, drawWheelPointer},
                               {"Economy/WheelHub", 128, 128, drawWheelHub},
                               {"Economy/Piggy", 256, 224, drawPiggyBank},
                               {"Economy/Hammer", 128, 128, drawHammer},
                               {"Economy/RowRocket", 128, 128, drawRowRocket},
                               {"Economy/ColumnRocket", 128, 128, drawColumnRocket},
                               {"Economy/Gift", 128, 128, drawGift},
                               {"Economy/Rays", 256, 256, drawRays},
                               {"Economy/DayCard", 128, 160, drawDayCard},
                               {"Economy/DayCardGlow", 128, 160, drawDayCardGlow},
                           });
}

}  // namespace orchard::artgen
