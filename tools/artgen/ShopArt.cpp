/*
 * Paints the shop's pictures and adds them to the sprite list: six coin piles, a treasure chest,
 * an infinity heart, a spinner, two result badges and a banner. Every picture is layered from back
 * to front on one cairo context, so the order of calls decides what hides what. Coin piles combine
 * flat coins stacked by coinStack with standing coins scaled down by coinAt, and their layout
 * depends on the proportions set in flatCoin.
 */
#include "ShopArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "Dialogs.h"
#include "Paint.h"
#include "SpriteCatalog.h"

namespace orchard::artgen {

namespace {

constexpr double kPi = std::numbers::pi;

// The game's 96 px coin, drawn with its centre at (x, y) and `side` pixels wide.
void coinAt(cairo_t* cr, double x, double y, double side) {
    cairo_save(cr);
    cairo_translate(cr, x - side / 2, y - side / 2);
    cairo_scale(cr, side / 96.0, side / 96.0);
    drawCoin(cr);
    cairo_restore(cr);
}

// A coin lying flat, seen from the front and a little above: a gold ellipse with its edge.
void flatCoin(cairo_t* cr, double x, double y, double rx) {
    // The edge is the same ellipse dropped by 0.35 of ry, so a coin reaches 1.35 ry below y.
    // drawCoinPile repeats both 0.38 and 0.35 in its height sums and must change with them.
    const double ry = rx * 0.38;
    const PathFn edge = [=](cairo_t* c) { ellipsePath(c, x, y + ry * 0.35, rx, ry); };
    setColour(cr, hex(0xa86408));
    edge(cr);
    cairo_fill(cr);
    const PathFn top = [=](cairo_t* c) { ellipsePath(c, x, y, rx, ry); };
    linearFill(cr, top, x - rx, y - ry, x + rx, y + ry, hex(0xffe27a), hex(0xe8a418));
    strokePath(cr, top, hex(0x8a5206), 1.6);
}

// A stack of `count` flat coins on (x, bottom).
void coinStack(cairo_t* cr, double x, double bottom, double rx, int count) {
    for (int i = 0; i < count; ++i) {
        // Coins go from the bottom up so that each covers the back of the one below. The noise
        // shifts each by up to 1.5 px either way; seeding it with x makes stacks differ yet come
        // out the same in every run.
        flatCoin(cr, x + (hash01(i, static_cast<int>(x)) - 0.5) * 3, bottom - i * rx * 0.28, rx);
    }
}

void badge(cairo_t* cr, Rgb light, Rgb base, Rgb dark, Rgb line) {
    // The disc ends at y 114, which leaves 14 px of the 128 px canvas for the shadow below it.
    const PathFn disc = [](cairo_t* c) { circlePath(c, 64, 62, 52); };
    softShadow(cr, disc, 0, 4, 5, 0.4);
    sphereFill(cr, disc, 46, 40, 70, light, base, dark);
    strokePath(cr, disc, line, 5);
    const PathFn ring = [](cairo_t* c) { circlePath(c, 64, 62, 42); };
    strokePath(cr, ring, {1, 1, 1}, 2.5, 0.45);
}

}  // namespace

void drawCoinPile(cairo_t* cr, int size) {
    // Stacks at the back first, then the coins lying in front.
    struct Stack {
        double x;
        int coins;
    };
    // One row per pile size, each entry a stack's x and its number of coins; zero coins marks an
    // unused place.
    const Stack stacks[6][3] = {
        {{80, 3}, {0, 0}, {0, 0}},     {{62, 4}, {100, 2}, {0, 0}},
        {{52, 5}, {86, 7}, {116, 3}},  {{44, 7}, {80, 9}, {116, 6}},
        {{40, 9}, {80, 12}, {120, 8}}, {{38, 11}, {80, 14}, {122, 10}},
    };
    // Sizes outside 1 to 6 take the nearest pile, which keeps the table index in range.
    const int tier = size < 1 ? 0 : (size > 6 ? 5 : size - 1);
    const double rx = 22;
    // Small piles are low: each pile is lifted so that, from its highest
    // coin (or sparkle) to the edge of its lowest, it sits in the middle of
    // the picture, as the rest of a shop row does.
    const double lowestEdge = 104 + rx * 0.38 * 1.35;
    // The two biggest piles start from 12, the tip of the upper sparkle (24 - 12); the others
    // start from the lowest edge, which any stack then undercuts.
    double highest = tier >= 4 ? 12 : lowestEdge;
    for (const Stack& stack : stacks[tier]) {
        if (stack.coins > 0) {
            highest = std::min(highest, 104 - (stack.coins - 1) * rx * 0.28 - rx * 0.38);
        }
    }
    cairo_save(cr);
    // For size 1, three coins give a top of 104 - 12.32 - 8.36 = 83.32 and a lowest edge of about
    // 115.29, so the pile moves up about 35.3 px to centre on 64. Everything drawn until the
    // restore moves with it.
    cairo_translate(cr, 0, 64 - (highest + lowestEdge) / 2);
    const PathFn ground = [](cairo_t* c) { ellipsePath(c, 80, 112, 70, 10); };
    softShadow(cr, ground, 0, 0, 6, 0.3);
    for (const Stack& stack : stacks[tier]) {
        if (stack.coins > 0) {
            coinStack(cr, stack.x, 104, rx, stack.coins);
        }
    }
    // Big tiers spill standing coins in front and a sparkle on top.
    if (tier >= 1) {
        coinAt(cr, 40 + tier * 2, 96, 40);
    }
    if (tier >= 3) {
        coinAt(cr, 122, 98, 36);
        coinAt(cr, 82, 104, 34);
    }
    if (tier >= 4) {
        starPath(cr, 112, 24, 12, 3, 4, 0);
        setColour(cr, {1, 1, 0.9}, 0.95);
        cairo_fill(cr);
        starPath(cr, 36, 36, 8, 2, 4, 0);
        setColour(cr, {1, 1, 0.9}, 0.85);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void drawTreasureChest(cairo_t* cr) {
    // The open lid behind.
    const PathFn lid = [](cairo_t* c) {
        // The curve peaks at y 39, not at its control points' 26, because a cubic with level
        // controls covers three quarters of that height.
        cairo_move_to(c, 30, 78);
        cairo_curve_to(c, 34, 26, 158, 26, 162, 78);
        cairo_close_path(c);
    };
    softShadow(cr, lid, 0, 2, 4, 0.35);
    linearFill(cr, lid, 0, 30, 0, 78, hex(0xa8622a), hex(0x6a3612));
    strokePath(cr, lid, hex(0x3a1a06), 4);
    const PathFn lidInside = [](cairo_t* c) {
        cairo_move_to(c, 42, 78);
        cairo_curve_to(c, 46, 42, 146, 42, 150, 78);
        cairo_close_path(c);
    };
    setColour(cr, hex(0x3a1a08));
    lidInside(cr);
    cairo_fill(cr);
    // Gold heaped above the rim.
    const PathFn heap = [](cairo_t* c) {
        cairo_move_to(c, 30, 84);
        cairo_curve_to(c, 50, 48, 142, 48, 162, 84);
        cairo_close_path(c);
    };
    glow(cr, heap, 10, hex(0xffe060), 0.7);
    linearFill(cr, heap, 0, 50, 0, 84, hex(0xfff0a0), hex(0xe8a418));
    for (int i = 0; i < 7; ++i) {
        // The coins follow the heap's arch: the first and last are centred at y 70, the middle one
        // at 54. The outer ones hang below y 80, where the box drawn later hides their lower
        // edges.
        coinAt(cr, 46 + i * 17, 70 - std::sin(i * kPi / 6) * 16, 30);
    }
    // The box.
    const PathFn box = [](cairo_t* c) { roundedRect(c, 24, 80, 144, 70, 10); };
    softShadow(cr, box, 0, 4, 5, 0.4);
    linearFill(cr, box, 0, 80, 0, 150, hex(0xc07434), hex(0x7a3e14));
    for (const double y : {96.0, 118.0, 138.0}) {
        cairo_move_to(cr, 30, y);
        cairo_line_to(cr, 162, y);
        roundStroke(cr, hex(0x5a2a0a), 2);
    }
    strokePath(cr, box, hex(0x3a1a06), 4);
    // Iron bands and the lock.
    for (const double x : {44.0, 148.0}) {
        // Bands come after the planks and the box outline so that they cover both and seem to wrap
        // around the chest.
        const PathFn band = [x](cairo_t* c) { roundedRect(c, x - 7, 80, 14, 70, 3); };
        linearFill(cr, band, x - 7, 0, x + 7, 0, hex(0xf0d070), hex(0xa87a18));
        strokePath(cr, band, hex(0x5a3a06), 2);
    }
    const PathFn lock = [](cairo_t* c) { roundedRect(c, 82, 88, 28, 32, 6); };
    linearFill(cr, lock, 82, 88, 110, 120, hex(0xfff0a0), hex(0xc88a10));
    strokePath(cr, lock, hex(0x5a3a06), 2.5);
    circlePath(cr, 96, 101, 4);
    setColour(cr, hex(0x3a2004));
    cairo_fill(cr);
    specular(cr, 60, 90, 22, 5, 0, 0.35);
    starPath(cr, 150, 40, 12, 3, 4, 0);
    setColour(cr, {1, 1, 0.92}, 0.95);
    cairo_fill(cr);
}

void drawInfiniteHeart(cairo_t* cr) {
    drawHeart(cr);
    // A lemniscate across the heart's face.
    const auto infinity = [](cairo_t* c) {
        const int steps = 64;
        for (int i = 0; i <= steps; ++i) {
            // A lemniscate 48 px wide centred on (48, 46): t = 0 gives its right end at x 72, a
            // quarter turn gives d = 2 and the crossing in the centre. The last step returns to
            // the first point and closes the loop.
            const double t = 2 * kPi * i / steps;
            const double d = 1 + std::sin(t) * std::sin(t);
            const double x = 48 + 24 * std::cos(t) / d;
            const double y = 46 + 24 * std::sin(t) * std::cos(t) / d;
            if (i == 0) {
                cairo_move_to(c, x, y);
            } else {
                cairo_line_to(c, x, y);
            }
        }
    };
    infinity(cr);
    roundStroke(cr, hex(0x6e0c18), 10);
    // The path is built again because the first stroke used it up; the narrower white leaves a
    // dark edge of 2.25 px on either side.
    infinity(cr);
    roundStroke(cr, {1, 1, 1}, 5.5);
}

void drawSpinner(cairo_t* cr) {
    for (int i = 0; i < 12; ++i) {
        const double angle = -kPi / 2 + i * kPi / 6;
        const double x = 64 + std::cos(angle) * 44;
        const double y = 64 + std::sin(angle) * 44;
        // Dots run clockwise from the top, growing from radius 6 to 12.05 while their opacity
        // rises from 0.15 to 0.975, so the last one leads.
        const double r = 6 + i * 0.55;
        const PathFn dot = [=](cairo_t* c) { circlePath(c, x, y, r); };
        // The tail fades out behind the leading dot.
        cairo_push_group(cr);
        // sphereFill takes no opacity, so the dot is painted solid into a group, which is then
        // laid down faded as a whole.
        sphereFill(cr, dot, x - r * 0.3, y - r * 0.3, r * 1.2, hex(0xfff6c0), hex(0xffb52a),
                   hex(0xd07a0a));
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.15 + i * 0.075);
    }
}

void drawSuccessBadge(cairo_t* cr) {
    badge(cr, hex(0xb6f27a), hex(0x4cb832), hex(0x24781a), hex(0x1a4e12));
    const PathFn tick = [](cairo_t* c) {
        cairo_move_to(c, 40, 64);
        cairo_line_to(c, 58, 82);
        cairo_line_to(c, 90, 44);
    };
    outlinedGlyph(cr, tick, hex(0x1a4e12), 18, 11);
    specular(cr, 44, 34, 16, 7, -0.6, 0.55);
}

void drawFailedBadge(cairo_t* cr) {
    badge(cr, hex(0xff9a8a), hex(0xe8362a), hex(0x9a1410), hex(0x5a0a08));
    const PathFn cross = [](cairo_t* c) {
        cairo_move_to(c, 44, 42);
        cairo_line_to(c, 84, 82);
        cairo_move_to(c, 84, 42);
        cairo_line_to(c, 44, 82);
    };
    // The outline of both bars goes down before any white, so no dark line cuts through the
    // crossing.
    outlinedGlyph(cr, cross, hex(0x5a0a08), 18, 11);
    specular(cr, 44, 34, 16, 7, -0.6, 0.55);
}

void drawOfferTag(cairo_t* cr) {
    const PathFn banner = [](cairo_t* c) {
        cairo_move_to(c, 6, 8);
        cairo_line_to(c, 214, 8);
        cairo_line_to(c, 198, 32);
        cairo_line_to(c, 214, 56);
        cairo_line_to(c, 6, 56);
        cairo_line_to(c, 22, 32);
        cairo_close_path(c);
    };
    softShadow(cr, banner, 0, 3, 3, 0.35);
    linearFill(cr, banner, 0, 8, 0, 56, hex(0xff6a4a), hex(0xc41e1e));
    strokePath(cr, banner, hex(0x6a0a0a), 3);
    // A light line near the top and a dark one near the bottom, each 7 px from the edge, make the
    // banner look raised.
    cairo_move_to(cr, 28, 15);
    cairo_line_to(cr, 192, 15);
    roundStroke(cr, {1, 1, 1}, 2);
    cairo_move_to(cr, 28, 49);
    cairo_line_to(cr, 192, 49);
    roundStroke(cr, hex(0x8a1010), 2);
}

void addShopArt(std::vector<SpriteDef>& out) {
    for (int size = 1; size <= 6; ++size) {
        // The piles are added one by one because drawCoinPile needs a size. It is captured by
        // value, since the stored function can run after the loop variable is gone.
        out.push_back(SpriteDef{"Shop/Coins" + std::to_string(size), 160, 128, 0.5, 0.5, kScreenPpu,
                                [size](Canvas& c) { drawCoinPile(c.cr(), size); }});
    }
    addScreenPictures(out, {
                               {"Shop/Chest", 192, 160, drawTreasureChest},
                               {"Shop/InfiniteHeart", 96, 96, drawInfiniteHeart},
                               {"Shop/Spinner", 128, 128, drawSpinner},
                               {"Shop/Success", 128, 128, drawSuccessBadge},
                               {"Shop/Failed", 128, 128, drawFailedBadge},
                               {"Shop/Tag", 220, 64, drawOfferTag},
                           });
}

}  // namespace orchard::artgen
