/*
 * Keeps a region as a union of convex polygons and cuts other shapes to it. addPolygon() stores
 * the points in one winding with a bounding box, and both contains() and clip() depend on that
 * winding for their side tests. Clipping treats each piece separately and appends the resulting
 * triangles to the caller's buffers.
 */
#include "platform/render/ClipRegion.h"

#include <algorithm>
#include <cmath>

namespace orchard {

namespace {

// In squared output pixels: anything smaller covers no pixel.
constexpr float kMinTwiceArea = 1e-4f;

// Positive when b points to the left of a, with y up; this sign is the basis of the inside tests.
float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Shoelace sum: the sign gives the winding and the magnitude is twice the area.
float twiceArea(const std::vector<Vertex>& polygon) {
    float area = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        area += cross(polygon[i].position, polygon[(i + 1) % polygon.size()].position);
    }
    return area;
}

Vertex lerp(const Vertex& a, const Vertex& b, float t) {
    return {Vec2::Lerp(a.position, b.position, t), Color::Lerp(a.color, b.color, t),
            Vec2::Lerp(a.uv, b.uv, t)};
}

}  // namespace

void ClipRegion::clear() {
    m_points.clear();
    m_pieces.clear();
}

// The polygon must be convex, because a point counts as inside only if it is left of every edge.
// Either winding is accepted.
void ClipRegion::addPolygon(const Vec2* points, int count) {
    if (count < 3) {
        return;
    }
    float signedArea = 0;
    for (int i = 0; i < count; ++i) {
        signedArea += cross(points[i], points[(i + 1) % count]);
    }
    // Without area there is no interior and no winding to normalise.
    if (signedArea == 0) {
        return;
    }
    Piece piece{static_cast<int>(m_points.size()), count, points[0], points[0]};
    for (int i = 0; i < count; ++i) {
        // Counter-clockwise in the region's own coordinates: inside is on the
        // left of every edge.
        const Vec2 p = signedArea > 0 ? points[i] : points[count - 1 - i];
        m_points.push_back(p);
        piece.min = {std::min(piece.min.x, p.x), std::min(piece.min.y, p.y)};
        piece.max = {std::max(piece.max.x, p.x), std::max(piece.max.y, p.y)};
    }
    m_pieces.push_back(piece);
}

bool ClipRegion::contains(Vec2 point) const {
    for (const Piece& piece : m_pieces) {
        // The box rejects distant points before the edge tests.
        if (point.x < piece.min.x || point.y < piece.min.y || point.x > piece.max.x ||
            point.y > piece.max.y) {
            continue;
        }
        bool inside = true;
        for (int i = 0; i < piece.count && inside; ++i) {
            const Vec2 a = m_points[piece.first + i];
            const Vec2 b = m_points[piece.first + (i + 1) % piece.count];
            // Zero means on the edge's line, so borders belong to the region.
            inside = cross(b - a, point - a) >= 0;
        }
        if (inside) {
            return true;
        }
    }
    return false;
}

// The outputs are added to, not cleared. An empty region adds nothing, and overlapping pieces each
// add their own triangles. The work buffers belong to the region, so calls on one region must not
// run at the same time. The subject should be convex for the triangle fan to fit.
void ClipRegion::clip(const Vertex* subject, int count, std::vector<Vertex>& vertices,
                      std::vector<int>& indices) const {
    if (count < 3) {
        return;
    }
    Vec2 min = subject[0].position;
    Vec2 max = min;
    for (int i = 1; i < count; ++i) {
        min = {std::min(min.x, subject[i].position.x), std::min(min.y, subject[i].position.y)};
        max = {std::max(max.x, subject[i].position.x), std::max(max.y, subject[i].position.y)};
    }
    for (const Piece& piece : m_pieces) {
        if (piece.max.x < min.x || piece.min.x > max.x || piece.max.y < min.y ||
            piece.min.y > max.y) {
            continue;
        }
        m_work.assign(subject, subject + count);
        clipAgainst(piece);
        // The subject may have either winding, hence the absolute value.
        if (m_work.size() < 3 || std::fabs(twiceArea(m_work)) < kMinTwiceArea) {
            continue;  // nothing left, or only a sliver along an edge
        }
        // Indices count from the vertices already present, so several shapes can share one buffer.
        const int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), m_work.begin(), m_work.end());
        // A fan from the first vertex: five points give (0,1,2), (0,2,3) and (0,3,4), each shifted
        // by base.
        for (int i = 1; i + 1 < static_cast<int>(m_work.size()); ++i) {
            indices.insert(indices.end(), {base, base + i, base + i + 1});
        }
    }
}

// Sutherland-Hodgman clipping: each edge trims the result of the one before. It stops early once
// fewer than three points remain.
void ClipRegion::clipAgainst(const Piece& piece) const {
    for (int e = 0; e < piece.count && m_work.size() >= 3; ++e) {
        const Vec2 a = m_points[piece.first + e];
        const Vec2 edge = m_points[piece.first + (e + 1) % piece.count] - a;
        m_next.clear();
        const std::size_t n = m_work.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Vertex& prev = m_work[(i + n - 1) % n];
            const Vertex& cur = m_work[i];
            // Signed distances scaled by the edge's length; the scale cancels in the ratios below.
            const float dPrev = cross(edge, prev.position - a);
            const float dCur = cross(edge, cur.position - a);
            // Points on an edge count as inside; a cut is added only where
            // the edge is really crossed, so no vertex is doubled.
            if (dCur >= 0) {
                if (dPrev < 0 && dCur > 0) {
                    // Entering: distances -1 and 3 give t = 0.25, and the cut must come before the
                    // current point to keep the order. Colour and uv are blended along with the
                    // position.
                    m_next.push_back(lerp(prev, cur, dPrev / (dPrev - dCur)));
                }
                m_next.push_back(cur);
            } else if (dPrev > 0) {
                // Leaving: distances 2 and -2 give t = 0.5, and the outside point itself is
                // dropped.
                m_next.push_back(lerp(prev, cur, dPrev / (dPrev - dCur)));
            }
        }
        // The result becomes the next edge's input, and swapping reuses both buffers' memory.
        m_work.swap(m_next);
    }
}

}  // namespace orchard
