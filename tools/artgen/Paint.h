#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>

// Small drawing vocabulary shared by every sprite: colours, paths, soft shadows and gloss.
namespace orchard::artgen {

struct Rgb {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};

// Adds a (not yet filled) path to the context.
using PathFn = std::function<void(cairo_t*)>;

Rgb hex(std::uint32_t rgb);
Rgb mix(Rgb a, Rgb b, double t);
Rgb lighten(Rgb c, double t);
Rgb darken(Rgb c, double t);

void setColour(cairo_t* cr, Rgb c, double alpha = 1.0);
void addStop(cairo_pattern_t* pattern, double offset, Rgb c, double alpha = 1.0);

// Deterministic noise in [0, 1) so every build draws the same picture.
double hash01(int a, int b = 0);

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void circlePath(cairo_t* cr, double x, double y, double r);
// Strokes the current path with round caps and joins.
void roundStroke(cairo_t* cr, Rgb colour, double width);
// A white glyph (a tick, a cross) with a dark outline: `path` stroked
// `outlineWidth` wide in `outline`, then `width` wide in white.
void outlinedGlyph(cairo_t* cr, const PathFn& path, Rgb outline, double outlineWidth, double width);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation);

// Fills `path` with a colour blurred by `blur` px and shifted by (dx, dy), under what follows.
void softShadow(cairo_t* cr, const PathFn& path, double dx, double dy, double blur, double alpha,
                Rgb colour = hex(0x2a1a10));

// A soft halo: `path` blurred by `blur` px, not shifted.
void glow(cairo_t* cr, const PathFn& path, double blur, Rgb colour, double alpha);

// Fills `path` with a spherical light: `light` at the upper left, `base`, then `dark` at the rim.
void sphereFill(cairo_t* cr, const PathFn& path, double cx, double cy, double radius, Rgb light,
                Rgb base, Rgb dark);

// Fills `path` with a vertical gradient from y0 to y1 through `stops`.
void linearFill(cairo_t* cr, const PathFn& path, double y0, double y1,
                std::initializer_list<std::pair<double, Rgb>> stops);
// Fills `path` with a gradient from `from` at (x0, y0) to `to` at (x1, y1).
void linearFill(cairo_t* cr, const PathFn& path, double x0, double y0, double x1, double y1,
                Rgb from, Rgb to);
void strokePath(cairo_t* cr, const PathFn& path, Rgb colour, double width, double alpha = 1.0);

// A white elliptic gloss spot, strongest in its centre, rotated by `angle` radians.
void specular(cairo_t* cr, double cx, double cy, double rx, double ry, double angle, double alpha);

// A thin bright crescent inside the lower right rim, the light bounced back from the ground.
void rimLight(cairo_t* cr, const PathFn& path, double cx, double cy, double radius, Rgb colour,
              double alpha);

// Blurs the alpha of an A8 or ARGB32 image surface in place (three box passes per axis).
void blurSurface(cairo_surface_t* surface, double radius);

}  // namespace orchard::artgen
