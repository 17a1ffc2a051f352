#include "Borders.h"

#include "Paint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace orchard::artgen {

namespace {

// Frame measures, in px at 128 px per cell.
constexpr double kBandWidth = 14.0;   // from the cells' edge to the frame's outer edge
constexpr double kRimWidth = 3.0;     // darker outer rim of the band
constexpr double kGrooveWidth = 2.5;  // thin shadowed groove where the band meets the cells
constexpr double kFillet = 14.0;      // radius that rounds the band into inner corners
constexpr double kShadowDrop = 4.0;
constexpr double kShadowSoftness = 10.0;
constexpr double kShadowAlpha = 0.38;
// Around an inner corner the cell opposite the hole owns this square next to the corner.
constexpr double kInnerCornerOwnership = 40.0;

// The four quarters around a corner point, counter-clockwise from the upper right (y up).
enum Quarter { kUpperRight = 0, kUpperLeft = 1, kLowerLeft = 2, kLowerRight = 3 };

Quarter quarterOf(double x, double y) {
    if (y > 0) {
        return x > 0 ? kUpperRight : kUpperLeft;
    }
    return x < 0 ? kLowerLeft : kLowerRight;
}

// The neighbour quarter across the vertical axis and the one across the horizontal axis.
Quarter acrossVertical(Quarter q) {
    return static_cast<Quarter>(q ^ 1);
}
Quarter acrossHorizontal(Quarter q) {
    return static_cast<Quarter>(3 - q);
}
Quarter opposite(Quarter q) {
    return static_cast<Quarter>((q + 2) % 4);
}

struct CornerLayout {
    std::array<bool, 4> exists{};
    Quarter self = kUpperRight;
};

// Which quarters around the corner hold cells, seen from the cell that draws the piece.
CornerLayout layoutOf(int corner, int shape) {
    CornerLayout layout;
    layout.self = static_cast<Quarter>((4 - corner) % 4);
    layout.exists[layout.self] = true;
    for (int bit = 0; bit < 3; ++bit) {
        if ((shape >> bit) & 1) {
            layout.exists[(layout.self + 3 - bit) % 4] = true;
        }
    }
    return layout;
}

// Signed distance from the frame's outer edge (negative inside the frame or the cells) at a
// point of an empty quarter; `dv` and `dh` are the distances to the vertical and horizontal axes.
double outerDistance(const CornerLayout& layout, Quarter q, double dv, double dh) {
    const bool side = layout.exists[acrossVertical(q)];
    const bool top = layout.exists[acrossHorizontal(q)];
    if (side && top) {
        // Inner corner (or two cells meeting diagonally): the band is closed with a fillet.
        const double a = kBandWidth + kFillet - dv;
        const double b = kBandWidth + kFillet - dh;
        if (a > 0 || b > 0) {
            return kFillet - std::hypot(std::max(a, 0.0), std::max(b, 0.0));
        }
        return std::min(dv, dh) - kBandWidth;
    }
    if (side) {
        return dv - kBandWidth;
    }
    if (top) {
        return dh - kBandWidth;
    }
    return std::hypot(dv, dh) - kBandWidth;
}

// Distance from the nearest cell at a point of an empty quarter.
double cellDistance(const CornerLayout& layout, Quarter q, double dv, double dh) {
    const bool side = layout.exists[acrossVertical(q)];
    const bool top = layout.exists[acrossHorizontal(q)];
    if (side && top) {
        return std::min(dv, dh);
    }
    if (side) {
        return dv;
    }
    if (top) {
        return dh;
    }
    return std::hypot(dv, dh);
}

double outerDistanceAt(const CornerLayout& layout, double x, double y) {
    const Quarter q = quarterOf(x, y);
    if (layout.exists[q]) {
        return -kBandWidth - std::min(std::abs(x), std::abs(y));
    }
    return outerDistance(layout, q, std::abs(x), std::abs(y));
}

// The cell whose piece paints the frame at a point of an empty quarter.
Quarter ownerAt(const CornerLayout& layout, double x, double y) {
    const Quarter q = quarterOf(x, y);
    const Quarter side = acrossVertical(q);
    const Quarter top = acrossHorizontal(q);
    const double dv = std::abs(x);
    const double dh = std::abs(y);
    if (layout.exists[side] && layout.exists[top]) {
        if (layout.exists[opposite(q)] && dv < kInnerCornerOwnership &&
            dh < kInnerCornerOwnership) {
            return opposite(q);
        }
        return dv <= dh ? side : top;
    }
    if (layout.exists[side]) {
        return side;
    }
    if (layout.exists[top]) {
        return top;
    }
    return opposite(q);
}

struct Premul {
    double r = 0, g = 0, b = 0, a = 0;
};

Premul over(Premul top, Premul bottom) {
    const double k = 1.0 - top.a;
    return {top.r + bottom.r * k, top.g + bottom.g * k, top.b + bottom.b * k, top.a + bottom.a * k};
}

Premul premul(Rgb c, double a) {
    return {c.r * a, c.g * a, c.b * a, a};
}

double smoothstep(double e0, double e1, double v) {
    const double t = std::clamp((v - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// The band's colour at `inner` px from the cells and `outer` px from the frame's outer edge.
Rgb bandColour(double inner, double outer) {
    const Rgb groove = hex(0xb08866);
    const Rgb cream = hex(0xfffaf0);
    const Rgb shaded = hex(0xefd6b4);
    const Rgb rim = hex(0x9c6840);
    // A rounded bevel, brightest a little inside the middle of the band.
    const double across = inner / std::max(inner + outer, 1e-6);
    const double light = 1.0 - std::pow(std::abs(across - 0.42) / 0.58, 2.0);
    Rgb c = mix(shaded, cream, std::clamp(light, 0.0, 1.0));
    c = mix(rim, c, smoothstep(kRimWidth - 1.0, kRimWidth + 0.5, outer));
    return mix(groove, c, smoothstep(0.0, kGrooveWidth, inner));
}

std::uint32_t packPixel(Premul p) {
    const auto channel = [](double v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
    };
    return (channel(p.a) << 24) | (channel(p.r) << 16) | (channel(p.g) << 8) | channel(p.b);
}

}  // namespace

void drawCell(cairo_t* cr, CellShade shade) {
    // Opaque, so the scenery behind the board never shows through a cell.
    const Rgb base = shade == CellShade::Dark ? hex(0x56698f) : hex(0x6d84aa);
    const double centre = kCellBackgroundSize / 2.0;
    cairo_pattern_t* p =
        cairo_pattern_create_radial(centre, centre - 8, 8, centre, centre, centre * 1.5);
    addStop(p, 0.0, lighten(base, 0.1));
    addStop(p, 1.0, base);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

void drawCornerPiece(Canvas& canvas, int corner, int shape) {
    if (canvas.width() != canvas.height() || canvas.width() < kCornerPieceSize || corner < 0 ||
        corner > 3 || shape < 0 || shape > 6) {
        throw std::invalid_argument("no border piece for corner " + std::to_string(corner) +
                                    " and shape " + std::to_string(shape));
    }
    const CornerLayout layout = layoutOf(corner, shape);
    // A canvas larger than the piece reaches past the middle of each cell edge, where the band
    // runs straight, so neighbouring pieces overlap there and no seam opens when they are drawn
    // scaled and filtered.
    const double half = canvas.width() / 2.0;
    // The band is opaque, so it may overlap the neighbouring owner by a pixel; that hides any
    // seam when the pieces are drawn scaled. The shadow is translucent and is never doubled.
    const auto ownsNear = [&](double x, double y) {
        for (const auto& [dx, dy] :
             {std::pair{0.0, 0.0}, {1.0, 0.0}, {-1.0, 0.0}, {0.0, 1.0}, {0.0, -1.0}}) {
            const double nx = x + dx;
            const double ny = y + dy;
            if (!layout.exists[quarterOf(nx, ny)] && ownerAt(layout, nx, ny) == layout.self) {
                return true;
            }
        }
        return false;
    };
    canvas.flush();
    for (int py = 0; py < canvas.height(); ++py) {
        std::uint32_t* row = canvas.row(py);
        for (int px = 0; px < canvas.width(); ++px) {
            const double x = px + 0.5 - half;
            const double y = half - (py + 0.5);
            Premul out;
            const Quarter q = quarterOf(x, y);
            if (!layout.exists[q]) {
                const double d = outerDistanceAt(layout, x, y);
                // The shadow is translucent: the rim past the piece's own square leaves it to the
                // neighbour, so it is never doubled.
                const bool ownSquare =
                    std::abs(x) < kCornerPieceSize / 2.0 && std::abs(y) < kCornerPieceSize / 2.0;
                if (ownSquare && ownerAt(layout, x, y) == layout.self) {
                    const double shadowD = outerDistanceAt(layout, x, y + kShadowDrop);
                    const double shadow =
                        kShadowAlpha * (1.0 - smoothstep(-2.0, kShadowSoftness, shadowD));
                    out = premul(hex(0x1e1430), shadow);
                }
                if (ownsNear(x, y)) {
                    const double coverage = std::clamp(0.5 - d, 0.0, 1.0);
                    const double inner = cellDistance(layout, q, std::abs(x), std::abs(y));
                    out = over(premul(bandColour(inner, -d), coverage), out);
                }
            }
            row[px] = packPixel(out);
        }
    }
    canvas.markDirty();
}

}  // namespace orchard::artgen
