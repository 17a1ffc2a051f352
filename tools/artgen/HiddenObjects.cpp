/*
 * Draws six pictures of objects to be found, from an apple of one cell to a wheelbarrow 3 cells
 * wide and 2 high, and reports how many cells each one takes. drawHiddenObject and hiddenSize read
 * the same type number, so a change to one has to be matched in the other. The pictures are laid
 * out in 128 px cells and painted from back to front: glow, shadow, body, then details, with later
 * layers hiding the loose ends of earlier ones. Main outlines are small path functions because
 * glow, shadow, shading, clip and stroke reuse the same shape.
 */
#include "HiddenObjects.h"

#include "Fruits.h"
#include "Paint.h"
#include "Palette.h"

#include <array>
#include <cmath>
#include <numbers>

namespace orchard::artgen {

namespace {

constexpr double kPi = std::numbers::pi;

// A fruit of the board, drawn at `scale` of its cell with its centre at (x, y).
void smallFruit(cairo_t* cr, Fruit fruit, double x, double y, double scale) {
    // Read from the last call up: the fruit's frame centre (64, 64) moves to the origin, is
    // scaled, then goes to (x, y). On the jam label a scale of 0.3 makes the 128 px frame 38.4 px,
    // from y 158.8 to 197.2, inside a label that spans 156 to 200.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -64, -64);
    drawFruit(cr, fruit);
    cairo_restore(cr);
}

// A soft golden glow behind every picture, so a found object reads as treasure.
void treasureGlow(cairo_t* cr, const PathFn& shape) {
    glow(cr, shape, 10, hex(0xfff0a0), 0.7);
}

void goldenApple(cairo_t* cr) {
    // Both halves mirror each other about x 64, so a point changed on one side needs its twin at
    // 128 - x on the other.
    const PathFn apple = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 64, 38);
        cairo_curve_to(c, 84, 24, 112, 36, 110, 68);
        cairo_curve_to(c, 108, 96, 86, 114, 64, 106);
        cairo_curve_to(c, 42, 114, 20, 96, 18, 68);
        cairo_curve_to(c, 16, 36, 44, 24, 64, 38);
        cairo_close_path(c);
    };
    treasureGlow(cr, apple);
    softShadow(cr, apple, 0, 4, 5, 0.35);
    sphereFill(cr, apple, 60, 64, 50, hex(0xfffbd0), hex(0xf4c020), hex(0xa06a00));
    strokePath(cr, apple, hex(0x6a4400), 3);
    specular(cr, 44, 54, 12, 8, -0.6, 0.9);
    cairo_move_to(cr, 64, 40);
    cairo_curve_to(cr, 62, 30, 64, 22, 70, 16);
    roundStroke(cr, stemBrown(), 5);
    drawLeaf(cr, 68, 24, 30, 11, -0.4);
    for (int i = 0; i < 4; ++i) {
        const double x = 30 + 70 * hash01(i, 41);
        const double y = 20 + 90 * hash01(i, 42);
        starPath(cr, x, y, 7, 2.5, 4, 0);
        setColour(cr, {1, 1, 1}, 0.9);
        cairo_fill(cr);
    }
}

void jamJar(cairo_t* cr) {
    const PathFn jar = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 30, 82);
        cairo_curve_to(c, 16, 96, 14, 120, 14, 150);
        cairo_line_to(c, 14, 214);
        cairo_curve_to(c, 14, 236, 28, 244, 46, 244);
        cairo_line_to(c, 82, 244);
        cairo_curve_to(c, 100, 244, 114, 236, 114, 214);
        cairo_line_to(c, 114, 150);
        cairo_curve_to(c, 114, 120, 112, 96, 98, 82);
        cairo_close_path(c);
    };
    treasureGlow(cr, jar);
    softShadow(cr, jar, 0, 5, 6, 0.35);
    // Strawberry jam behind the glass.
    cairo_save(cr);
    jar(cr);
    cairo_clip(cr);
    // The rectangle starts at y 110, below the shoulders at 82, which sets a level jam surface. It
    // runs past the jar's base at 244 so that the clip alone shapes the bottom.
    cairo_rectangle(cr, 0, 110, 128, 140);
    cairo_pattern_t* p = cairo_pattern_create_linear(14, 0, 114, 0);
    addStop(p, 0.0, hex(0xc01830));
    addStop(p, 0.35, hex(0xf04a5a));
    addStop(p, 1.0, hex(0x800818));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    for (int i = 0; i < 7; ++i) {
        circlePath(cr, 26 + 76 * hash01(i, 51), 124 + 110 * hash01(i, 52), 3 + 3 * hash01(i, 53));
        setColour(cr, hex(0xffc0c8), 0.6);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    jar(cr);
    setColour(cr, hex(0xe8f6ff), 0.25);
    cairo_fill(cr);
    strokePath(cr, jar, hex(0x5a82aa), 3);
    cairo_move_to(cr, 28, 130);
    cairo_line_to(cr, 28, 220);
    roundStroke(cr, {1, 1, 1}, 5);
    // Label and a gingham lid.
    roundedRect(cr, 30, 156, 68, 44, 8);
    setColour(cr, hex(0xfff6e0));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x8a5a2a));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    smallFruit(cr, Fruit::Red, 64, 178, 0.3);
    const PathFn lid = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 22, 86);
        cairo_curve_to(c, 10, 62, 26, 42, 64, 40);
        cairo_curve_to(c, 102, 42, 118, 62, 106, 86);
        cairo_close_path(c);
    };
    softShadow(cr, lid, 0, 3, 4, 0.3);
    lid(cr);
    setColour(cr, hex(0xffffff));
    cairo_fill(cr);
    cairo_save(cr);
    lid(cr);
    cairo_clip(cr);
    // All bars go into one path and one fill, so crossings get the same 0.55 alpha as single bars;
    // separate fills would darken them. Upright bars start at x 8, 24, 40 and so on, leaving 8 px
    // of white between.
    for (int i = 0; i < 8; ++i) {
        cairo_rectangle(cr, 8 + i * 16, 30, 8, 70);
        cairo_rectangle(cr, 0, 38 + i * 10, 128, 5);
    }
    setColour(cr, hex(0xe0303a), 0.55);
    cairo_fill(cr);
    cairo_restore(cr);
    strokePath(cr, lid, hex(0x8a1a1a), 2.6);
    cairo_move_to(cr, 24, 84);
    cairo_curve_to(cr, 50, 92, 78, 92, 104, 84);
    roundStroke(cr, hex(0xc8a040), 5);
}

void watermelon(cairo_t* cr) {
    // Rind, pale layer and red flesh share the cut edge at y 30 and end at y 118, 104 and 96 in
    // the middle, so 14 px of green and 8 px of white stay visible. They must be painted in that
    // order, largest first.
    const PathFn slice = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 14, 30);
        cairo_line_to(c, 242, 30);
        cairo_curve_to(c, 236, 96, 186, 118, 128, 118);
        cairo_curve_to(c, 70, 118, 20, 96, 14, 30);
        cairo_close_path(c);
    };
    treasureGlow(cr, slice);
    softShadow(cr, slice, 0, 5, 6, 0.35);
    sphereFill(cr, slice, 128, 60, 130, hex(0x9ae87a), hex(0x3a9a3a), hex(0x14501a));
    const PathFn flesh = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 26, 30);
        cairo_line_to(c, 230, 30);
        cairo_curve_to(c, 224, 84, 180, 104, 128, 104);
        cairo_curve_to(c, 76, 104, 32, 84, 26, 30);
        cairo_close_path(c);
    };
    flesh(cr);
    setColour(cr, hex(0xf6fff0));
    cairo_fill(cr);
    const PathFn red = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 32, 30);
        cairo_line_to(c, 224, 30);
        cairo_curve_to(c, 218, 78, 178, 96, 128, 96);
        cairo_curve_to(c, 78, 96, 38, 78, 32, 30);
        cairo_close_path(c);
    };
    sphereFill(cr, red, 110, 46, 110, hex(0xff9aa0), hex(0xf03a4a), hex(0xa01020));
    for (int i = 0; i < 9; ++i) {
        const double x = 60 + i * 17;
        // The last term arches the row: it is 14 for the middle seed, i = 4, and 0 at both ends,
        // while the sine moves a seed by up to 10. The 4.0 matters, since dividing by a whole 4
        // would drop the fractions in between.
        const double y = 46 + 20 * std::sin(i * 1.3) * 0.5 + 14 * (1 - std::abs(i - 4) / 4.0);
        ellipsePath(cr, x, y, 3.5, 6);
        setColour(cr, hex(0x2a1010));
        cairo_fill(cr);
    }
    strokePath(cr, slice, hex(0x0e3a12), 3);
    specular(cr, 80, 42, 26, 6, 0, 0.6);
}

void cherryPie(cairo_t* cr) {
    const PathFn tin = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 14, 128);
        cairo_line_to(c, 242, 128);
        cairo_line_to(c, 222, 208);
        cairo_curve_to(c, 218, 222, 206, 228, 190, 228);
        cairo_line_to(c, 66, 228);
        cairo_curve_to(c, 50, 228, 38, 222, 34, 208);
        cairo_close_path(c);
    };
    const PathFn top = [](cairo_t* c) { ellipsePath(c, 128, 124, 118, 60); };
    const PathFn whole = [&](cairo_t* c) {
        tin(c);
        top(c);
    };
    treasureGlow(cr, whole);
    softShadow(cr, whole, 0, 6, 7, 0.35);
    sphereFill(cr, tin, 128, 150, 130, hex(0xf4c890), hex(0xd08a44), hex(0x7a4618));
    cairo_save(cr);
    tin(cr);
    cairo_clip(cr);
    for (int i = 0; i < 14; ++i) {
        // The lines are 17 px apart at the top and 13 at the bottom, so they close in as the tin
        // narrows: the first runs from x 20 to 40, the last from 241 to 209. The clip trims them
        // at the base.
        cairo_move_to(cr, 20 + i * 17, 128);
        cairo_line_to(cr, 40 + i * 13, 230);
    }
    setColour(cr, hex(0x7a4618), 0.4);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
    strokePath(cr, tin, hex(0x5a3010), 3);
    // Cherry filling under a lattice crust.
    sphereFill(cr, top, 110, 110, 120, hex(0xff7a8a), hex(0xc81a36), hex(0x6a0818));
    for (int i = 0; i < 10; ++i) {
        circlePath(cr, 40 + 176 * hash01(i, 61), 90 + 68 * hash01(i, 62), 9);
        setColour(cr, hex(0xff9aa8), 0.5);
        cairo_fill(cr);
    }
    cairo_save(cr);
    top(cr);
    cairo_clip(cr);
    for (int i = -3; i <= 3; ++i) {
        cairo_move_to(cr, 128 + i * 32 - 40, 54);
        cairo_line_to(cr, 128 + i * 32 + 40, 194);
        cairo_move_to(cr, 128 + i * 32 + 40, 54);
        cairo_line_to(cr, 128 + i * 32 - 40, 194);
    }
    roundStroke(cr, hex(0x8a5020), 16);
    // The same strips are laid again for a narrower light stroke, leaving 2.5 px of dark edge. The
    // dark pass must cover the whole lattice first; strip by strip, a later dark edge would cut
    // across earlier light ones.
    for (int i = -3; i <= 3; ++i) {
        cairo_move_to(cr, 128 + i * 32 - 40, 54);
        cairo_line_to(cr, 128 + i * 32 + 40, 194);
        cairo_move_to(cr, 128 + i * 32 + 40, 54);
        cairo_line_to(cr, 128 + i * 32 - 40, 194);
    }
    roundStroke(cr, hex(0xf0c078), 11);
    cairo_restore(cr);
    strokePath(cr, top, hex(0x8a5020), 8);
    strokePath(cr, top, hex(0xf0c078), 4);
    // Two cherries on top.
    for (const double x : {116.0, 142.0}) {
        // Both stems meet at (132, 20), where the leaf is rooted just below, and start at y 60
        // inside their cherry, which is painted later and hides that end. The centres are 26 px
        // apart, twice the radius of 13, so the cherries just touch.
        cairo_move_to(cr, x, 60);
        cairo_curve_to(cr, x, 40, 128, 28, 132, 20);
        roundStroke(cr, stemBrown(), 3.5);
        const PathFn cherry = [x](cairo_t* c) { circlePath(c, x, 66, 13); };
        sphereFill(cr, cherry, x, 66, 13, hex(0xff9aa0), hex(0xe0102a), hex(0x700010));
        strokePath(cr, cherry, hex(0x500010), 2);
    }
    drawLeaf(cr, 132, 22, 26, 10, -0.5);
}

void petal(cairo_t* cr, double cx, double cy, double angle, double length) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    const PathFn shape = [length](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 0, 0);
        cairo_curve_to(c, length * 0.3, -16, length * 0.8, -12, length, 0);
        cairo_curve_to(c, length * 0.8, 12, length * 0.3, 16, 0, 0);
        cairo_close_path(c);
    };
    sphereFill(cr, shape, length * 0.5, 0, length * 0.6, hex(0xfff6a0), hex(0xf8c420),
               hex(0xc07a08));
    strokePath(cr, shape, hex(0x8a5204), 2);
    cairo_restore(cr);
}

void sunflower(cairo_t* cr) {
    const PathFn pot = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 58, 276);
        cairo_line_to(c, 198, 276);
        cairo_line_to(c, 182, 370);
        cairo_line_to(c, 74, 370);
        cairo_close_path(c);
    };
    const PathFn head = [](cairo_t* c) { circlePath(c, 128, 104, 92); };
    const PathFn whole = [&](cairo_t* c) {
        pot(c);
        head(c);
    };
    treasureGlow(cr, whole);
    softShadow(cr, pot, 0, 6, 6, 0.35);
    // The stem and two big leaves.
    cairo_move_to(cr, 128, 280);
    cairo_curve_to(cr, 120, 230, 136, 190, 128, 150);
    roundStroke(cr, leafDark(), 14);
    // The same curve again, 9 px over 14, leaves 2.5 px of dark edge. Its foot at y 280 is hidden
    // by the pot and its top at 150 by the petals, so both must be painted later.
    cairo_move_to(cr, 128, 280);
    cairo_curve_to(cr, 120, 230, 136, 190, 128, 150);
    roundStroke(cr, leafGreen(), 9);
    drawLeaf(cr, 126, 236, 70, 26, 3.5);
    drawLeaf(cr, 130, 214, 70, 26, -0.4);
    sphereFill(cr, pot, 128, 300, 90, hex(0xf8a878), hex(0xd0603a), hex(0x7a2e14));
    strokePath(cr, pot, hex(0x5a1e0a), 3);
    roundedRect(cr, 46, 262, 164, 26, 8);
    setColour(cr, hex(0xe07a4a));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x5a1e0a));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The flower head: two rings of petals and a seed disc.
    for (int ring = 0; ring < 2; ++ring) {
        for (int k = 0; k < 14; ++k) {
            // Fourteen petals are about 25.7 degrees apart, and the half step turns the second
            // ring by about 12.9 so its petals fill the gaps of the first. All are rooted 36 px
            // from the centre, inside the seed disc of 44 that later covers those ends.
            const double a = (k + ring * 0.5) * 2 * kPi / 14;
            petal(cr, 128 + 36 * std::cos(a), 104 + 36 * std::sin(a), a, ring == 0 ? 58 : 50);
        }
    }
    const PathFn disc = [](cairo_t* c) { circlePath(c, 128, 104, 44); };
    sphereFill(cr, disc, 128, 104, 46, hex(0xa8703a), hex(0x6a3a14), hex(0x2a1404));
    for (int i = 0; i < 40; ++i) {
        const double a = i * 2.39996;
        // The square root gives each dot an equal share of the disc's area, and the 0.5 keeps the
        // first off the exact centre. Radii run from about 4.5 to 39.7, so dots of 2.4 stay inside
        // the disc of 44.
        const double r = 40 * std::sqrt((i + 0.5) / 40.0);
        circlePath(cr, 128 + r * std::cos(a), 104 + r * std::sin(a), 2.4);
        setColour(cr, hex(0x2a1404), 0.7);
        cairo_fill(cr);
    }
    strokePath(cr, disc, hex(0x2a1404), 2.6);
    specular(cr, 112, 88, 12, 7, -0.5, 0.45);
}

void wheelbarrow(cairo_t* cr) {
    const PathFn tub = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 56, 112);
        cairo_line_to(c, 300, 112);
        cairo_line_to(c, 270, 196);
        cairo_line_to(c, 96, 196);
        cairo_close_path(c);
    };
    const PathFn wheel = [](cairo_t* c) { circlePath(c, 282, 206, 38); };
    const PathFn whole = [&](cairo_t* c) {
        tub(c);
        wheel(c);
    };
    treasureGlow(cr, whole);
    softShadow(cr, whole, 0, 6, 7, 0.35);
    // Handles and legs behind the tub.
    cairo_move_to(cr, 8, 92);
    cairo_line_to(cr, 120, 160);
    roundStroke(cr, hex(0x5a3410), 12);
    cairo_move_to(cr, 8, 92);
    cairo_line_to(cr, 120, 160);
    roundStroke(cr, hex(0xb07a3e), 7);
    // The leg starts just above the tub's floor at 196 and ends at 240, close to the wheel's
    // lowest point at 206 + 38 = 244, so both seem to stand on one ground.
    cairo_move_to(cr, 110, 190);
    cairo_line_to(cr, 100, 240);
    roundStroke(cr, hex(0x3a3a44), 9);
    // A heap of fruit.
    const std::array<std::array<double, 3>, 7> heap = {{{96, 96, 1},
                                                        {146, 84, 5},
                                                        {196, 90, 0},
                                                        {246, 96, 3},
                                                        {120, 60, 4},
                                                        {172, 52, 2},
                                                        {222, 62, 1}}};
    // Each entry holds x, y and an index into kFruits, kept as a double to fit the array, so it
    // must be a whole number within that table. The lower row comes first and the upper three
    // cover it. At scale 0.52 a frame centred at y 96 reaches about 129, so the tub and rim
    // painted next hide its foot.
    for (const auto& f : heap) {
        smallFruit(cr, kFruits[static_cast<std::size_t>(f[2])], f[0], f[1], 0.52);
    }
    sphereFill(cr, tub, 180, 140, 140, hex(0x9ad0ff), hex(0x3a7ad0), hex(0x183a7a));
    strokePath(cr, tub, hex(0x10264a), 3.2);
    roundedRect(cr, 48, 104, 260, 16, 8);
    setColour(cr, hex(0x5a9ae8));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x10264a));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The wheel.
    sphereFill(cr, wheel, 282, 206, 38, hex(0x6a6a74), hex(0x3a3a44), hex(0x18181e));
    strokePath(cr, wheel, hex(0x0a0a10), 3);
    circlePath(cr, 282, 206, 18);
    setColour(cr, hex(0xd8d8e0));
    cairo_fill(cr);
    for (int k = 0; k < 6; ++k) {
        const double a = k * kPi / 3;
        cairo_move_to(cr, 282, 206);
        cairo_line_to(cr, 282 + 17 * std::cos(a), 206 + 17 * std::sin(a));
    }
    roundStroke(cr, hex(0x6a6a74), 3);
}

}  // namespace

// Rows come first, then columns: type 2, the jar, is {2, 1}, two cells high and one wide. The
// range is checked before the cast, as type 0 would turn into a huge index; numbers outside 1 to 6
// get 1 x 1.
HiddenSize hiddenSize(int type) {
    constexpr std::array<HiddenSize, 6> sizes = {{{1, 1}, {2, 1}, {1, 2}, {2, 2}, {3, 2}, {2, 3}}};
    return type >= 1 && type <= 6 ? sizes[static_cast<std::size_t>(type - 1)] : HiddenSize{1, 1};
}

// Type 6 has no case of its own and reaches the default branch, as does any number outside 1 to 5.
void drawHiddenObject(cairo_t* cr, int type) {
    switch (type) {
        case 1:
            goldenApple(cr);
            break;
        case 2:
            jamJar(cr);
            break;
        case 3:
            watermelon(cr);
            break;
        case 4:
            cherryPie(cr);
            break;
        case 5:
            sunflower(cr);
            break;
        default:
            wheelbarrow(cr);
            break;
    }
}

}  // namespace orchard::artgen
