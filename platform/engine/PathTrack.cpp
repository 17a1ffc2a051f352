/*
 * Moves a position through a list of points by turning an eased fraction into a place on the path.
 * capture() has to run once before apply(): it puts the current position in front and works out
 * when each point is reached, and pointAt() searches that table for the segment to interpolate.
 */
#include "platform/engine/PathTrack.h"

#include <algorithm>
#include <utility>

namespace orchard {

PathTrack::PathTrack(std::function<Vec2()> get, std::function<void(Vec2)> set,
                     std::vector<Vec2> points, PathType type)
    : m_get(std::move(get)), m_set(std::move(set)), m_points(std::move(points)), m_type(type) {}

void PathTrack::capture() {
    m_points.insert(m_points.begin(), m_get());
    const std::size_t segments = m_points.size() - 1;
    m_reach.assign(m_points.size(), 0.0f);
    float total = 0.0f;
    for (std::size_t i = 1; i < m_points.size(); ++i) {
        total += Vec2::Distance(m_points[i - 1], m_points[i]);
        m_reach[i] = total;
    }
    // Points at 0, 10 and 40 on a line are reached at 0, 0.25 and 1. When all points coincide, the
    // segments share the time equally.
    for (std::size_t i = 1; i < m_points.size(); ++i) {
        m_reach[i] = total > 0.0f ? m_reach[i] / total
                                  : static_cast<float>(i) / static_cast<float>(segments);
    }
    if (segments > 0) {
        m_reach.back() = 1.0f;
    }
}

void PathTrack::apply(float eased) {
    // Eases that overshoot are held at the ends of the path.
    m_set(pointAt(std::clamp(eased, 0.0f, 1.0f)));
}

// Beyond either end the neighbour is mirrored through the end point: 0 and 10 give -10 before the
// start. Needs two points.
Vec2 PathTrack::controlPoint(std::ptrdiff_t index) const {
    const auto last = static_cast<std::ptrdiff_t>(m_points.size()) - 1;
    if (index < 0) {
        return m_points[0] * 2.0f - m_points[1];
    }
    if (index > last) {
        return m_points[last] * 2.0f - m_points[last - 1];
    }
    return m_points[index];
}

Vec2 PathTrack::pointAt(float fraction) const {
    if (m_points.size() < 2) {
        return m_points.front();
    }
    // The segment [reach[i], reach[i + 1]] holding the fraction.
    const auto next = std::upper_bound(m_reach.begin() + 1, m_reach.end() - 1, fraction);
    // Leaving both ends out of the search keeps i on a real segment, even for fraction 1.
    const auto i = static_cast<std::ptrdiff_t>(next - m_reach.begin()) - 1;
    const float span = m_reach[i + 1] - m_reach[i];
    const float s = span > 0.0f ? (fraction - m_reach[i]) / span : 1.0f;
    const Vec2 p1 = m_points[i];
    const Vec2 p2 = m_points[i + 1];
    if (s <= 0.0f) {
        return p1;
    }
    if (s >= 1.0f) {
        return p2;
    }
    if (m_type == PathType::Linear) {
        return Vec2::Lerp(p1, p2, s);
    }
    const Vec2 p0 = controlPoint(i - 1);
    const Vec2 p3 = controlPoint(i + 2);
    const float s2 = s * s;
    const float s3 = s2 * s;
    return (p1 * 2.0f + (p2 - p0) * s + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * s2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * s3) *
           0.5f;
}

}  // namespace orchard
