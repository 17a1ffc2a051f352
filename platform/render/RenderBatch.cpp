/*
 * Gathers triangles in two pending arrays and sends them when the texture changes or flush is
 * called. begin must come first in a frame, and a final flush is needed to send the last run.
 * Submission order is kept, so alternating textures cost a draw call each time.
 */
#include "platform/render/RenderBatch.h"

#include "platform/render/ClipRegion.h"

namespace orchard {

void RenderBatch::begin(Graphics& graphics) {
    m_graphics = &graphics;
    m_texture = 0;
    m_vertices.clear();
    m_indices.clear();
    // Anything still pending is dropped, not drawn.
    m_stats = {};
}

void RenderBatch::flush() {
    if (m_graphics && !m_indices.empty()) {
        m_graphics->drawTriangles(m_texture, m_vertices.data(), static_cast<int>(m_vertices.size()),
                                  m_indices.data(), static_cast<int>(m_indices.size()));
        ++m_stats.drawCalls;
        // Counted on sending, so the totals reflect geometry after clipping.
        m_stats.triangles += static_cast<int>(m_indices.size() / 3);
        m_stats.vertices += static_cast<int>(m_vertices.size());
    }
    m_vertices.clear();
    m_indices.clear();
}

void RenderBatch::use(TextureId texture) {
    if (texture != m_texture) {
        // Pending triangles must go out under the old texture before it is replaced.
        flush();
        m_texture = texture;
    }
}

void RenderBatch::add(TextureId texture, const Vertex* vertices, int vertexCount,
                      const int* indices, int indexCount, const ClipRegion* clip) {
    if (vertexCount <= 0 || indexCount < 3) {
        return;
    }
    use(texture);
    if (!clip) {
        const int base = static_cast<int>(m_vertices.size());
        m_vertices.insert(m_vertices.end(), vertices, vertices + vertexCount);
        // Leftover indices that form no whole triangle are ignored: 8 become 6.
        const int whole = indexCount - indexCount % 3;
        for (int i = 0; i < whole; ++i) {
            m_indices.push_back(base + indices[i]);
        }
        return;
    }
    // Clipping takes one convex polygon at a time, so each triangle is cut separately.
    for (int i = 0; i + 2 < indexCount; i += 3) {
        const Vertex triangle[3] = {vertices[indices[i]], vertices[indices[i + 1]],
                                    vertices[indices[i + 2]]};
        clip->clip(triangle, 3, m_vertices, m_indices);
    }
}

void RenderBatch::addQuad(TextureId texture, const Vertex (&corners)[4], const ClipRegion* clip) {
    use(texture);
    if (clip) {
        clip->clip(corners, 4, m_vertices, m_indices);
        return;
    }
    const int base = static_cast<int>(m_vertices.size());
    m_vertices.insert(m_vertices.end(), corners, corners + 4);
    m_indices.insert(m_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace orchard
