#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/engine/Tween.h"
#include "platform/engine/TweenTrack.h"
#include "platform/engine/Vec2.h"

namespace orchard {

// Animates a position along a path that begins where the target is when the
// tween starts and passes exactly through every given point. The time is
// shared between the segments in proportion to their straight lengths, and
// runs uniformly along the curve parameter within each segment, so a path of
// equal segments reaches point i of n at i/n of its time. Catmull-Rom curves
// through the points; the ends get tangents that point at their neighbours.
class PathTrack final : public TweenTrack {
public:
    PathTrack(std::function<Vec2()> get, std::function<void(Vec2)> set, std::vector<Vec2> points,
              PathType type);

    void capture() override;
    void apply(float eased) override;

private:
    Vec2 pointAt(float fraction) const;
    Vec2 controlPoint(std::ptrdiff_t index) const;

    std::function<Vec2()> m_get;
    std::function<void(Vec2)> m_set;
    std::vector<Vec2> m_points;  // the start is put in front when the tween starts
    std::vector<float> m_reach;  // fraction of the time at which each point is reached
    PathType m_type;
};

}  // namespace orchard
