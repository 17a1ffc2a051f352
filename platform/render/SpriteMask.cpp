/*
 * Turns a triangle mesh into a few convex polygons and supplies them as a clip region in output
 * pixels. setMesh only stores the mesh and marks it dirty; the next refresh(), pieces() or
 * screenRegion() rebuilds the pieces, dropping unusable triangles, giving the rest one winding and
 * merging neighbours. screenRegion() transforms the pieces at most once per frame unless the mesh
 * changes, so all renderers under one mask share the result. The link between mask and renderer is
 * stored in the renderer.
 */
#include "platform/render/SpriteMask.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer.h"

namespace orchard {

namespace {

using Polygon = std::vector<Vec2>;

float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Sums the cross products of successive vertices; the sign gives the winding, positive for
// counter-clockwise. (0,0), (1,0), (0,1) gives 1, twice the triangle's area of 0.5.
float twiceArea(const Polygon& polygon) {
    float area = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        area += cross(polygon[i], polygon[(i + 1) % polygon.size()]);
    }
    return area;
}

// Drops vertices that lie on the straight line between their neighbours.
void dropCollinear(Polygon& polygon) {
    // After an erase the index stays put, because the next vertex has moved into that place. A
    // polygon is never cut below three vertices.
    for (std::size_t i = 0; i < polygon.size() && polygon.size() > 3;) {
        const Vec2 prev = polygon[(i + polygon.size() - 1) % polygon.size()];
        const Vec2 next = polygon[(i + 1) % polygon.size()];
        const Vec2 in = polygon[i] - prev;
        const Vec2 out = next - polygon[i];
        const float scale = in.length() * out.length();
        // Scaling by both edge lengths makes the tolerance depend on the angle, not the size of
        // the mesh. The dot product must be positive so that a spike folding straight back is not
        // mistaken for a straight line.
        if (std::fabs(cross(in, out)) <= 1e-6f * scale && in.x * out.x + in.y * out.y > 0) {
            polygon.erase(polygon.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// Expects counter-clockwise input, where a negative cross product is a right turn and so a dent;
// tiny ones from rounding are let through.
bool isConvex(const Polygon& polygon) {
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i];
        const Vec2 b = polygon[(i + 1) % polygon.size()];
        const Vec2 c = polygon[(i + 2) % polygon.size()];
        const Vec2 in = b - a;
        const Vec2 out = c - b;
        if (cross(in, out) < -1e-6f * in.length() * out.length()) {
            return false;
        }
    }
    return true;
}

// Joins two counter-clockwise convex polygons that share an edge, when the
// result is still convex.
bool tryMerge(Polygon& into, const Polygon& other) {
    const std::size_t n = into.size();
    const std::size_t m = other.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 u = into[i];
        const Vec2 v = into[(i + 1) % n];
        for (std::size_t j = 0; j < m; ++j) {
            // Both polygons run counter-clockwise, so a shared edge appears as u to v in one and v
            // to u in the other.
            if (!(other[j] == v && other[(j + 1) % m] == u)) {
                continue;
            }
            Polygon joined;
            // The shared edge's two vertices are counted once. Triangles (0,0), (1,0), (1,1) and
            // (0,0), (1,1), (0,1) join into the four corners of a unit square.
            joined.reserve(n + m - 2);
            for (std::size_t k = 0; k < n; ++k) {
                joined.push_back(into[(i + 1 + k) % n]);  // v ... u
            }
            for (std::size_t k = 2; k < m; ++k) {
                joined.push_back(other[(j + k) % m]);  // after u, up to before v
            }
            dropCollinear(joined);
            if (!isConvex(joined)) {
                // `into` is still unchanged at this point, so a refused merge leaves both pieces
                // as they were.
                return false;
            }
            into = std::move(joined);
            return true;
        }
    }
    return false;
}

// Greedy merging of neighbouring pieces: a full grid of cells becomes one
// rectangle, so sprites over it are clipped once instead of per triangle.
void mergePieces(std::vector<Polygon>& pieces) {
    bool mergedAny = true;
    // Passes repeat because a piece that grew late may now fit an earlier one. Each merge removes
    // a piece, so the loop ends.
    while (mergedAny) {
        mergedAny = false;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            for (std::size_t j = i + 1; j < pieces.size();) {
                if (tryMerge(pieces[i], pieces[j])) {
                    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                    mergedAny = true;
                    // The grown piece has new edges, so neighbours it refused before are tried
                    // again.
                    j = i + 1;
                } else {
                    ++j;
                }
            }
        }
    }
}

}  // namespace

void SpriteMask::setMesh(std::vector<Vec2> vertices, std::vector<int> indices) {
    m_vertices = std::move(vertices);
    m_indices = std::move(indices);
    m_dirty = true;
}

void SpriteMask::refresh() {
    m_dirty = false;
    // Frame numbers start at 1, so 0 forces screenRegion() to transform the new pieces even if it
    // already ran this frame.
    m_screenFrame = 0;
    m_pieces.clear();
    const int count = static_cast<int>(m_vertices.size());
    bool badIndex = false;
    // The bound skips one or two leftover indices at the end; they are reported with the bad ones
    // after the loop, in a single warning.
    for (std::size_t t = 0; t + 2 < m_indices.size(); t += 3) {
        const int a = m_indices[t];
        const int b = m_indices[t + 1];
        const int c = m_indices[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            badIndex = true;
            continue;
        }
        Polygon triangle = {m_vertices[a], m_vertices[b], m_vertices[c]};
        const float area = twiceArea(triangle);
        if (area == 0) {
            continue;
        }
        if (area < 0) {
            // Swapping two vertices reverses a clockwise triangle, giving the counter-clockwise
            // order that merging and the convexity test depend on.
            std::swap(triangle[1], triangle[2]);
        }
        m_pieces.push_back(std::move(triangle));
    }
    if (badIndex || m_indices.size() % 3 != 0) {
        Log::Warning("[SPRITE MASK] \"" + gameObject().name() +
                     "\": mesh has indices out of range or an incomplete triangle");
    }
    mergePieces(m_pieces);
}

// A renderer has one mask at a time, so adding it to a second mask replaces the first.
void SpriteMask::addMasked(Renderer& renderer) {
    renderer.m_masked = true;
    renderer.m_mask = this;
}

void SpriteMask::removeMasked(Renderer& renderer) {
    // Without this test, a mask the renderer has since left could strip it of its current one.
    if (renderer.m_mask == this) {
        renderer.m_masked = false;
        renderer.m_mask = nullptr;
    }
}

const std::vector<std::vector<Vec2>>& SpriteMask::pieces() {
    if (m_dirty) {
        refresh();
    }
    return m_pieces;
}

const ClipRegion& SpriteMask::screenRegion(const RenderContext& context) {
    // This must come before the frame check, since refresh() resets the stored frame number.
    if (m_dirty) {
        refresh();
    }
    // The transform is read on the first call of a frame; moving the mask after that shows in the
    // next frame.
    if (m_screenFrame != context.frame) {
        m_screenFrame = context.frame;
        m_screen.clear();
        const Affine2 toOutput = context.objectToOutput(transform());
        std::vector<Vec2> points;
        for (const Polygon& piece : m_pieces) {
            points.clear();
            for (Vec2 p : piece) {
                points.push_back(toOutput.apply(p));
            }
            m_screen.addPolygon(points.data(), static_cast<int>(points.size()));
        }
    }
    return m_screen;
}

}  // namespace orchard
