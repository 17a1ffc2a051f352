/*
 * Paints six round 96 x 96 menu badges and adds them to the sprite list under their names. Each
 * picture is built in layers: badge lays down the shadowed disc, whiteShape sets a white symbol
 * with a dark edge on it, further strokes or fills add detail to some, and a gloss spot comes last
 * so that it shines over the symbol too. The helpers share only the cairo context, so call order
 * decides what covers what.
 */
#include "SettingsArt.h"

#include <initializer_list>
#include <numbers>
#include <utility>

#include "Paint.h"
#include "SpriteCatalog.h"

namespace orchard::artgen {

namespace {

constexpr double kPi = std::numbers::pi;

struct BadgeTone {
    Rgb light;
    Rgb middle;
    Rgb dark;
    Rgb line;
};

// A glossy disc, the frame every badge shares.
void badge(cairo_t* cr, const BadgeTone& tone) {
    // The centre sits 2 px above the canvas middle to leave room for the shadow: the disc ends at
    // y 86, the shadow, 3 px lower and blurred by 4, near 93.
    const PathFn disc = [](cairo_t* c) { circlePath(c, 48, 46, 40); };
    softShadow(cr, disc, 0, 3, 4, 0.4);
    sphereFill(cr, disc, 38, 32, 46, tone.light, tone.middle, tone.dark);
    strokePath(cr, disc, tone.line, 3.5);
}

// A closed shape filled white inside a dark outline.
void whiteShape(cairo_t* cr, const PathFn& shape, Rgb outline) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The path is built twice because cairo_stroke consumes it. Filling second hides the inner
    // half of the 6 px stroke, leaving a 3 px edge, and hides outlines where subpaths overlap, so
    // they merge into one shape.
    shape(cr);
    setColour(cr, outline);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    shape(cr);
    setColour(cr, {1, 1, 1});
    cairo_fill(cr);
}

// A closed outline through the points, in order.
void polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
    bool first = true;
    for (const auto& [x, y] : points) {
        if (first) {
            cairo_move_to(cr, x, y);
            first = false;
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

// A note's head: a tilted oval centred at (x, y).
void noteHead(cairo_t* cr, double x, double y) {
    // Without a new subpath, cairo_arc would draw a line from the stem to the oval. The scale is
    // undone before the caller strokes, so the oval is squashed but its outline keeps an even
    // width.
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -0.35);
    cairo_scale(cr, 9, 7);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

}  // namespace

void drawSoundBadge(cairo_t* cr) {
    const BadgeTone tone{hex(0xffd08a), hex(0xf59a23), hex(0xb8600a), hex(0x7a3d05)};
    badge(cr, tone);
    const PathFn speaker = [](cairo_t* c) {
        polygon(c, {{22, 38}, {33, 38}, {47, 26}, {47, 66}, {33, 54}, {22, 54}});
    };
    whiteShape(cr, speaker, tone.line);
    // The dark strokes are 9 px wide, so the inner wave's ends at radius 14.5, just where the
    // outer one's begins; other radii would leave a gap or an overlap.
    for (const double radius : {10.0, 19.0}) {
        const PathFn wave = [radius](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_arc(c, 50, 46, radius, -kPi / 4, kPi / 4);
        };
        outlinedGlyph(cr, wave, tone.line, 9, 4.5);
    }
    specular(cr, 34, 26, 12, 6, -0.7, 0.6);
}

void drawMusicBadge(cairo_t* cr) {
    const BadgeTone tone{hex(0xd9b0ff), hex(0x9b59d6), hex(0x5e2a8c), hex(0x3a1560)};
    badge(cr, tone);
    const PathFn notes = [](cairo_t* c) {
        // Two stems joined by a slanted beam, as one outline, and their heads.
        polygon(c,
                {{37, 62}, {37, 30}, {65, 24}, {65, 56}, {60, 56}, {60, 34}, {42, 38}, {42, 62}});
        // Heads and stems run the same way round, so their overlap stays filled under cairo's
        // default winding rule.
        noteHead(c, 32, 63);
        noteHead(c, 55, 57);
    };
    whiteShape(cr, notes, tone.line);
    specular(cr, 34, 26, 12, 6, -0.7, 0.6);
}

void drawMessagesBadge(cairo_t* cr) {
    const BadgeTone tone{hex(0xa8d8ff), hex(0x3d8fe0), hex(0x1d5aa3), hex(0x0f3566)};
    badge(cr, tone);
    const PathFn envelope = [](cairo_t* c) { roundedRect(c, 24, 30, 48, 34, 4); };
    whiteShape(cr, envelope, tone.line);
    const PathFn flap = [](cairo_t* c) {
        cairo_move_to(c, 26, 33);
        cairo_line_to(c, 48, 50);
        cairo_line_to(c, 70, 33);
    };
    strokePath(cr, flap, tone.line, 3.5);
    specular(cr, 34, 26, 12, 6, -0.7, 0.6);
}

void drawMapBadge(cairo_t* cr) {
    const BadgeTone tone{hex(0xc4f0a0), hex(0x5cb83a), hex(0x2f7a1c), hex(0x1b4a0f)};
    badge(cr, tone);
    const PathFn sheet = [](cairo_t* c) {
        polygon(c,
                {{22, 34}, {38, 28}, {56, 34}, {72, 28}, {72, 60}, {56, 66}, {38, 60}, {22, 66}});
    };
    whiteShape(cr, sheet, tone.line);
    // The creases join the sheet's upper and lower corners at x 38 and 56, so they must move with
    // those points.
    const PathFn folds = [](cairo_t* c) {
        cairo_move_to(c, 38, 29);
        cairo_line_to(c, 38, 60);
        cairo_move_to(c, 56, 35);
        cairo_line_to(c, 56, 65);
    };
    strokePath(cr, folds, tone.line, 2.5);
    const PathFn pin = [](cairo_t* c) { circlePath(c, 47, 44, 5); };
    sphereFill(cr, pin, 46, 42, 6, hex(0xff8a80), hex(0xe53935), hex(0x8e1b17));
    specular(cr, 34, 26, 12, 6, -0.7, 0.6);
}

void drawAchievementsBadge(cairo_t* cr) {
    const BadgeTone tone{hex(0xffe88a), hex(0xf2b705), hex(0xa67a00), hex(0x6b4c00)};
    badge(cr, tone);
    const PathFn cup = [](cairo_t* c) {
        polygon(c, {{32, 26},
                    {64, 26},
                    {62, 44},
                    {54, 52},
                    {51, 58},
                    {58, 66},
                    {38, 66},
                    {45, 58},
                    {42, 52},
                    {34, 44}});
    };
    whiteShape(cr, cup, tone.line);
    for (const double side : {-1.0, 1.0}) {
        const PathFn handle = [side](cairo_t* c) {
            cairo_new_sub_path(c);
            // Both arcs run from top to bottom, but the left one must turn the negative way to
            // bulge outwards instead of into the cup.
            if (side < 0) {
                cairo_arc_negative(c, 32, 35, 7, -kPi / 2, kPi / 2);
            } else {
                cairo_arc(c, 64, 35, 7, -kPi / 2, kPi / 2);
            }
        };
        outlinedGlyph(cr, handle, tone.line, 8, 3.5);
    }
    specular(cr, 34, 26, 12, 6, -0.7, 0.6);
}

void drawSettingsBadge(cairo_t* cr) {
    const BadgeTone tone{hex(0xc9d6e3), hex(0x7d93aa), hex(0x4a5d70), hex(0x2a3644)};
    badge(cr, tone);
    const PathFn cog = [](cairo_t* c) {
        constexpr int kTeeth = 8;
        // Each step covers 22.5 degrees, even ones at the tooth radius and odd ones at the gap
        // radius. cairo_arc links each arc to the last with a line, which forms the teeth's sides.
        for (int k = 0; k < 2 * kTeeth; ++k) {
            const double radius = k % 2 == 0 ? 24 : 17;
            const double from = (k - 0.5) * kPi / kTeeth;
            const double to = (k + 0.5) * kPi / kTeeth;
            cairo_arc(c, 48, 46, radius, from, to);
        }
        cairo_close_path(c);
        cairo_new_sub_path(c);
        // Running against the outer arcs makes the winding cancel, which leaves a hole. The
        // outline takes 3 px of its radius of 8, so the disc shows through within 5 px.
        cairo_arc_negative(c, 48, 46, 8, 2 * kPi, 0);
    };
    whiteShape(cr, cog, tone.line);
    specular(cr, 34, 26, 12, 6, -0.7, 0.6);
}

void addSettingsArt(std::vector<SpriteDef>& out) {
    addScreenPictures(out, {
                               {"Settings/Sound", 96, 96, drawSoundBadge},
                               {"Settings/Music", 96, 96, drawMusicBadge},
                               {"Menu/Messages", 96, 96, drawMessagesBadge},
                               {"Menu/Map", 96, 96, drawMapBadge},
                               {"Menu/Achievements", 96, 96, drawAchievementsBadge},
                               {"Menu/Settings", 96, 96, drawSettingsBadge},
                           });
}

}  // namespace orchard::artgen
