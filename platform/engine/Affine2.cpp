/*
 * Builds, combines and inverts 2-D affine maps, stored as the matrix columns (a, b) and (c, d)
 * plus a translation.
 */
#include "platform/engine/Affine2.h"

#include <cmath>
#include <numbers>

namespace orchard {

Affine2 Affine2::TRS(Vec2 t, float degrees, Vec2 s) {
    const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
    // Most objects are not turned: skip the trigonometry (sin keeps the
    // sign of a zero, so -0 stays -0).
    const bool straight = rad == 0.0f;
    const float cs = straight ? 1.0f : std::cos(rad);
    const float sn = straight ? rad : std::sin(rad);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

// The product applies `o` first and this map second, so swapping the operands generally changes
// the result.
Affine2 Affine2::operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2 Affine2::inverse() const {
    const float det = a * d - b * c;
    // A zero scale on either axis cannot be undone; the all-zero map sends every point to the
    // origin instead of dividing by zero.
    if (det == 0.0f) {
        return {0, 0, 0, 0, 0, 0};
    }
    const float inv = 1.0f / det;
    const float na = d * inv, nb = -b * inv, nc = -c * inv, nd = a * inv;
    return {na, nb, nc, nd, -(na * tx + nc * ty), -(nb * tx + nd * ty)};
}

}  // namespace orchard
