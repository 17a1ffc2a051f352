#pragma once

#include <vector>

#include "platform/render/Graphics.h"

namespace orchard {

class ClipRegion;

// Collects the frame's triangles and hands runs that share a texture to the
// backend in one drawTriangles call each.
class RenderBatch {
public:
    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
        int vertices = 0;
    };

    void begin(Graphics& graphics);
    // Sends what is pending; call before anything else draws.
    void flush();

    // Triangles whose indices refer to `vertices`. With `clip`, only the
    // parts inside it are kept.
    void add(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
             int indexCount, const ClipRegion* clip = nullptr);
    // A convex quad, corners in order around it.
    void addQuad(TextureId texture, const Vertex (&corners)[4], const ClipRegion* clip = nullptr);

    const Stats& stats() const { return m_stats; }

private:
    void use(TextureId texture);

    Graphics* m_graphics = nullptr;
    TextureId m_texture = 0;
    std::vector<Vertex> m_vertices;
    std::vector<int> m_indices;
    Stats m_stats;
};

}  // namespace orchard
