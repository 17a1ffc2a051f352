#pragma once

#include <vector>

#include "platform/engine/Vec2.h"
#include "platform/render/Graphics.h"

namespace orchard {

// A shape made of convex pieces that geometry is cut to on the CPU
// (Sutherland-Hodgman against each piece), so clipping works on every
// backend without a stencil buffer. The pieces must not overlap.
class ClipRegion {
public:
    void clear();
    // A convex polygon, in either winding.
    void addPolygon(const Vec2* points, int count);
    bool empty() const { return m_pieces.empty(); }
    std::size_t pieceCount() const { return m_pieces.size(); }
    // Whether `point` lies in one of the pieces (edges included).
    bool contains(Vec2 point) const;

    // Appends to `vertices`/`indices` the parts of the convex polygon
    // `subject` that lie inside the region, as triangle fans; texture
    // coordinates and colours are interpolated at the cuts.
    void clip(const Vertex* subject, int count, std::vector<Vertex>& vertices,
              std::vector<int>& indices) const;

private:
    struct Piece {
        int first;
        int count;
        Vec2 min;
        Vec2 max;
    };

    void clipAgainst(const Piece& piece) const;

    std::vector<Vec2> m_points;
    std::vector<Piece> m_pieces;
    mutable std::vector<Vertex> m_work;
    mutable std::vector<Vertex> m_next;
};

}  // namespace orchard
