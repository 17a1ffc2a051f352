#pragma once

#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vec2.h"
#include "platform/render/Graphics.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace orchard {

// A line through points, drawn as a strip of triangles with mitred joins.
// Width and colour run from their start to their end values along the
// line's length. With a sprite, the sprite is stretched along the line.
class LineRenderer : public Renderer {
public:
    // Points in world space, or in this object's local space.
    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    Sprite sprite;

    int positionCount() const { return static_cast<int>(m_points.size()); }
    // Extra points start at (0, 0); dropped points are lost.
    void setPositionCount(int count);
    void setPosition(int index, Vec2 point);
    Vec2 getPosition(int index) const;
    void setPositions(std::vector<Vec2> points) { m_points = std::move(points); }
    const std::vector<Vec2>& positions() const { return m_points; }
    void setWidth(float width) { startWidth = endWidth = width; }

    void render(RenderContext& context) override;

private:
    std::vector<Vec2> m_points;
    std::vector<Vec2> m_world;
    std::vector<float> m_along;
    std::vector<Vertex> m_vertices;
    std::vector<int> m_indices;
};

}  // namespace orchard
