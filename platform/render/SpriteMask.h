#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vec2.h"
#include "platform/render/ClipRegion.h"

namespace orchard {

class Renderer;
struct RenderContext;

// A shape given as a triangle mesh in this object's local space. Renderers
// added to the mask show only over its triangles (and not at all while the
// mask is inactive or destroyed); the mask itself draws nothing.
class SpriteMask : public Component {
public:
    // Triangles as index triples into `vertices`. Degenerate triangles (the
    // all-zero triples of missing cells) are dropped.
    void setMesh(std::vector<Vec2> vertices, std::vector<int> indices);
    // Rebuilds the shape from the mesh now (drawing does it when needed).
    void refresh();

    void addMasked(Renderer& renderer);
    void removeMasked(Renderer& renderer);

    const std::vector<Vec2>& vertices() const { return m_vertices; }
    const std::vector<int>& indices() const { return m_indices; }
    // The convex pieces the mesh was merged into.
    const std::vector<std::vector<Vec2>>& pieces();
    // The shape in output pixels this frame.
    const ClipRegion& screenRegion(const RenderContext& context);

private:
    std::vector<Vec2> m_vertices;
    std::vector<int> m_indices;
    std::vector<std::vector<Vec2>> m_pieces;
    bool m_dirty = false;
    ClipRegion m_screen;
    std::uint64_t m_screenFrame = 0;
};

}  // namespace orchard
