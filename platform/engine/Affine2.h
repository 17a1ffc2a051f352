#pragma once

#include "platform/engine/Vec2.h"

namespace orchard {

// A 2-D affine map: p' = (a c; b d) p + (tx, ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 TRS(Vec2 t, float degrees, Vec2 s);
    Affine2 operator*(const Affine2& o) const;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2 inverse() const;
};

}  // namespace orchard
