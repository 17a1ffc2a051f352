/*
 * Builds colour arithmetic, path builders and shading effects on top of cairo. Path builders only
 * append to the context's current path, while fills and strokes use that path up, so an effect
 * that needs a shape twice calls its PathFn twice. Shadows and halos take another route: the shape
 * is filled into a separate alpha mask, blurred there, then painted through in one colour. Strokes
 * leave their colour and line settings in the context, so later drawing has to set its own.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace orchard::artgen {

// Reads 0xRRGGBB and ignores the top byte: 0xff8000 gives 1.0, about 0.502 and 0.0.
Rgb hex(std::uint32_t rgb) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}

// `t` is not clamped: 0 gives `a`, 1 gives `b`, and values outside that range extrapolate.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb lighten(Rgb c, double t) {
    return mix(c, {1.0, 1.0, 1.0}, t);
}

Rgb darken(Rgb c, double t) {
    return mix(c, {0.0, 0.0, 0.0}, t);
}

void setColour(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void addStop(cairo_pattern_t* pattern, double offset, Rgb c, double alpha) {
    cairo_pattern_add_color_stop_rgba(pattern, offset, c.r, c.g, c.b, alpha);
}

// Unsigned arithmetic wraps by definition, so equal arguments give equal results on every
// platform. Dividing a 32-bit value by 2^32 keeps the result below 1.
double hash01(int a, int b) {
    std::uint32_t h = static_cast<std::uint32_t>(a) * 0x9e3779b1u ^
                      (static_cast<std::uint32_t>(b) + 0x7f4a7c15u) * 0x85ebca77u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return static_cast<double>(h) / 4294967296.0;
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // The radius is capped at half the shorter side: a 40 x 20 box asked for radius 15 gets 10 and
    // becomes a pill.
    const double r = std::min({radius, w / 2.0, h / 2.0});
    const double half = std::numbers::pi / 2.0;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -half, 0.0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0.0, half);
    cairo_arc(cr, x + r, y + h - r, r, half, 2.0 * half);
    cairo_arc(cr, x + r, y + r, r, 2.0 * half, 3.0 * half);
    cairo_close_path(cr);
}

// The scale is undone before the path is stroked, so the pen keeps an even width; cairo's save and
// restore leave the path itself alone. Both radii must be nonzero, because cairo rejects a scale
// of 0.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * std::numbers::pi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Vertices alternate between `outer` and `inner`, beginning with an outer one straight up
        // when `rotation` is 0. Five points give ten vertices, 36 degrees apart.
        const double a = rotation - std::numbers::pi / 2.0 + i * std::numbers::pi / points;
        const double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

namespace {

// One box pass along a line of `count` samples spaced by `step` bytes.
void boxLine(unsigned char* data, int count, int step, int radius, std::vector<int>& scratch) {
    // The samples are copied first because the loop below overwrites `data` while it still needs
    // the old values.
    scratch.assign(static_cast<std::size_t>(count), 0);
    for (int i = 0; i < count; ++i) {
        scratch[static_cast<std::size_t>(i)] = data[i * step];
    }
    const int window = 2 * radius + 1;
    int sum = 0;
    // Past either end the edge sample is repeated. Samples 0, 90, 0 with radius 1 start with the
    // sum 0 + 0 + 90, which is written as 30.
    for (int i = -radius; i <= radius; ++i) {
        sum += scratch[static_cast<std::size_t>(std::clamp(i, 0, count - 1))];
    }
    for (int i = 0; i < count; ++i) {
        data[i * step] = static_cast<unsigned char>((sum + window / 2) / window);
        // The window slides by one sample, dropping `out` and taking in `in`, so the cost does not
        // grow with the radius.
        const int out = std::clamp(i - radius, 0, count - 1);
        const int in = std::clamp(i + radius + 1, 0, count - 1);
        sum += scratch[static_cast<std::size_t>(in)] - scratch[static_cast<std::size_t>(out)];
    }
}

// Returns a device-sized alpha mask of the shape, which the caller must destroy. The target must
// be an image surface, since its width and height are read. `path` runs on the mask's own context,
// so a PathFn has to draw on the context it is handed.
cairo_surface_t* shapeMask(cairo_t* cr, const PathFn& path, double dx, double dy, double blur) {
    cairo_surface_t* target = cairo_get_target(cr);
    const int w = cairo_image_surface_get_width(target);
    const int h = cairo_image_surface_get_height(target);
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* m = cairo_create(mask);
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    cairo_set_matrix(m, &matrix);
    // The shift comes after the copied matrix and is therefore in user units. The blur works on
    // pixels and is scaled by hand: at scale 2, a blur of 7 becomes 14.
    cairo_translate(m, dx, dy);
    path(m);
    cairo_set_source_rgba(m, 0, 0, 0, 1);
    cairo_fill(m);
    cairo_destroy(m);
    blurSurface(mask, blur * std::hypot(matrix.xx, matrix.yx));
    return mask;
}

// Takes ownership of `mask` and destroys it. The identity matrix lays mask pixels one to one on
// device pixels, as the drawing scale is already in them.
void paintMask(cairo_t* cr, cairo_surface_t* mask, Rgb colour, double alpha) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    setColour(cr, colour, alpha);
    cairo_mask_surface(cr, mask, 0, 0);
    cairo_restore(cr);
    cairo_surface_destroy(mask);
}

}  // namespace

void blurSurface(cairo_surface_t* surface, double radius) {
    // Half the radius goes to each box pass: 7 becomes 4, a window of 9 samples. A radius under 1
    // rounds to 0 and leaves the surface as it was.
    const int r = static_cast<int>(std::lround(radius / 2.0));
    if (r < 1) {
        return;
    }
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const bool argb = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    const int channels = argb ? 4 : 1;
    std::vector<int> scratch;
    // Each byte of a pixel is blurred as its own plane; in ARGB32 the colours are premultiplied,
    // so they spread together with their alpha.
    for (int c = 0; c < channels; ++c) {
        for (int pass = 0; pass < 3; ++pass) {
            for (int y = 0; y < h; ++y) {
                boxLine(data + y * stride + c, w, channels, r, scratch);
            }
            for (int x = 0; x < w; ++x) {
                boxLine(data + x * channels + c, h, stride, r, scratch);
            }
        }
    }
    // Cairo has to be told that the pixels were changed directly, just as the flush above had to
    // precede reading them.
    cairo_surface_mark_dirty(surface);
}

void softShadow(cairo_t* cr, const PathFn& path, double dx, double dy, double blur, double alpha,
                Rgb colour) {
    paintMask(cr, shapeMask(cr, path, dx, dy, blur), colour, alpha);
}

void glow(cairo_t* cr, const PathFn& path, double blur, Rgb colour, double alpha) {
    paintMask(cr, shapeMask(cr, path, 0.0, 0.0, blur), colour, alpha);
}

void sphereFill(cairo_t* cr, const PathFn& path, double cx, double cy, double radius, Rgb light,
                Rgb base, Rgb dark) {
    // The inner circle sits up and to the left, so shading is uneven: on a circle of `radius`, the
    // lower right rim reaches about 0.95 of the gradient, the upper left about 0.84. Parts of the
    // path beyond the gradient take `dark`.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - radius * 0.35, cy - radius * 0.4,
                                                     radius * 0.05, cx, cy, radius * 1.08);
    addStop(p, 0.0, light);
    addStop(p, 0.45, base);
    addStop(p, 0.85, mix(base, dark, 0.6));
    addStop(p, 1.0, dark);
    path(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void strokePath(cairo_t* cr, const PathFn& path, Rgb colour, double width, double alpha) {
    path(cr);
    setColour(cr, colour, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void specular(cairo_t* cr, double cx, double cy, double rx, double ry, double angle, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    // The gradient is a unit circle that the scale and rotation above turn into the tilted
    // ellipse.
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    addStop(p, 0.0, {1, 1, 1}, alpha);
    addStop(p, 0.55, {1, 1, 1}, alpha * 0.55);
    addStop(p, 1.0, {1, 1, 1}, 0.0);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void rimLight(cairo_t* cr, const PathFn& path, double cx, double cy, double radius, Rgb colour,
              double alpha) {
    cairo_save(cr);
    path(cr);
    cairo_clip(cr);
    // The two circles are offset, so the band shows on one side only. Towards the lower right it
    // starts near 0.56 of `radius` and peaks near 0.90; the clip keeps it inside the shape.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - radius * 0.25, cy - radius * 0.3,
                                                     radius * 0.95, cx, cy, radius * 1.05);
    addStop(p, 0.0, colour, 0.0);
    addStop(p, 0.7, colour, alpha);
    addStop(p, 1.0, colour, 0.0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void circlePath(cairo_t* cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
}

void roundStroke(cairo_t* cr, Rgb colour, double width) {
    setColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void outlinedGlyph(cairo_t* cr, const PathFn& path, Rgb outline, double outlineWidth,
                   double width) {
    // The path is built again for the second stroke because the first consumes it. Widths of 10
    // and 6 leave 2 px of outline on each side.
    path(cr);
    roundStroke(cr, outline, outlineWidth);
    path(cr);
    roundStroke(cr, {1, 1, 1}, width);
}

void linearFill(cairo_t* cr, const PathFn& path, double y0, double y1,
                std::initializer_list<std::pair<double, Rgb>> stops) {
    // Only y matters to this gradient; above `y0` and below `y1` the end colours continue.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    for (const auto& [offset, colour] : stops) {
        addStop(p, offset, colour);
    }
    path(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void linearFill(cairo_t* cr, const PathFn& path, double x0, double y0, double x1, double y1,
                Rgb from, Rgb to) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    addStop(p, 0.0, from);
    addStop(p, 1.0, to);
    path(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

}  // namespace orchard::artgen
