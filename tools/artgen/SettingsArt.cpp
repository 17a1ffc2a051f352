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
    const PathFn disc = [](cairo_t* c) { circlePath(c, 48, 46, 40); };
    softShadow(cr, disc, 0, 3, 4, 0.4);
    sphereFill(cr, disc, 38, 32, 46, tone.light, tone.middle, tone.dark);
    strokePath(cr, disc, tone.line, 3.5);
}

// A closed shape filled white inside a dark outline.
void whiteShape(cairo_t* cr, const PathFn& shape, Rgb outline) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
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
        noteHead(c, 32, 63);
        noteHead(c, 55, 57);
    };
    whiteShape(cr, notes, tone.line);
    specular(cr, 34, 26, 12, 6, -0.7, 0.6);
}

void addSettingsArt(std::vector<SpriteDef>& out) {
    addScreenPictures(out, {
                               {"Settings/Sound", 96, 96, drawSoundBadge},
                               {"Settings/Music", 96, 96, drawMusicBadge},
                           });
}

}  // namespace orchard::artgen
