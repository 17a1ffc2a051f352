#include "SettingsArt.h"

#include <numbers>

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

}  // namespace

void drawSoundBadge(cairo_t* cr) {
    const BadgeTone tone{hex(0xffd08a), hex(0xf59a23), hex(0xb8600a), hex(0x7a3d05)};
    badge(cr, tone);
    const PathFn speaker = [](cairo_t* c) {
        cairo_move_to(c, 22, 38);
        cairo_line_to(c, 33, 38);
        cairo_line_to(c, 47, 26);
        cairo_line_to(c, 47, 66);
        cairo_line_to(c, 33, 54);
        cairo_line_to(c, 22, 54);
        cairo_close_path(c);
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
        // Two stems joined by a slanted beam, as one outline.
        cairo_move_to(c, 37, 62);
        cairo_line_to(c, 37, 30);
        cairo_line_to(c, 65, 24);
        cairo_line_to(c, 65, 56);
        cairo_line_to(c, 60, 56);
        cairo_line_to(c, 60, 34);
        cairo_line_to(c, 42, 38);
        cairo_line_to(c, 42, 62);
        cairo_close_path(c);
        cairo_new_sub_path(c);
        cairo_save(c);
        cairo_translate(c, 32, 63);
        cairo_rotate(c, -0.35);
        cairo_scale(c, 9, 7);
        cairo_arc(c, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(c);
        cairo_new_sub_path(c);
        cairo_save(c);
        cairo_translate(c, 55, 57);
        cairo_rotate(c, -0.35);
        cairo_scale(c, 9, 7);
        cairo_arc(c, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(c);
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
