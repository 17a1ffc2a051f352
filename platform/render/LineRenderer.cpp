/*
 * Turns a list of points into one textured triangle strip. Each render rebuilds the world points,
 * the distances along them and then two vertices per point, one on either side of the line, before
 * handing everything to the batch. The working arrays are members so that their storage is reused
 * between frames.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/render/RenderBatch.h"
#include "platform/render/RenderContext.h"

namespace orchard {

namespace {

constexpr float kMaxMiter = 2.0f;  // longest join, in half-widths

Vec2 perpendicular(Vec2 v) {
    return {-v.y, v.x};
}
float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

}  // namespace

void LineRenderer::setPositionCount(int count) {
    m_points.resize(static_cast<std::size_t>(std::max(0, count)));
}

void LineRenderer::setPosition(int index, Vec2 point) {
    if (index >= 0 && index < positionCount()) {
        m_points[static_cast<std::size_t>(index)] = point;
    }
}

Vec2 LineRenderer::getPosition(int index) const {
    return index >= 0 && index < positionCount() ? m_points[static_cast<std::size_t>(index)]
                                                 : Vec2{};
}

void LineRenderer::render(RenderContext& context) {
    if (m_points.size() < 2 || (startColor.a <= 0 && endColor.a <= 0)) {
        return;
    }
    TextureId texture = 0;
    Vec2 uv0{0, 0};
    Vec2 uv1{1, 1};
    if (!sprite.name.empty() || sprite.source) {
        // A sprite that was asked for but has no texture hides the line; texture 0 would draw it
        // in solid colour.
        texture = sprite.empty() ? 0 : sprite.texture();
        if (texture == 0) {
            return;
        }
        uv0 = sprite.uvMin();
        uv1 = sprite.uvMax();
    }
    const ClipRegion* clip = nullptr;
    if (!clipRegion(context, clip)) {
        return;
    }
    // Built in world units, where widths are measured; repeated points are
    // dropped so every segment has a direction.
    const Affine2 toWorld = useWorldSpace ? Affine2{} : LocalToWorld(transform());
    m_world.clear();
    for (Vec2 p : m_points) {
        const Vec2 w = toWorld.apply(p);
        if (m_world.empty() || !(w == m_world.back())) {
            m_world.push_back(w);
        }
    }
    const std::size_t n = m_world.size();
    if (n < 2) {
        return;
    }
    // Distance from the start to each point, so that width, colour and texture follow length
    // rather than point index.
    m_along.assign(n, 0.0f);
    for (std::size_t i = 1; i < n; ++i) {
        m_along[i] = m_along[i - 1] + Vec2::Distance(m_world[i - 1], m_world[i]);
    }
    const float length = m_along.back();
    m_vertices.clear();
    m_indices.clear();
    for (std::size_t i = 0; i < n; ++i) {
        // An end point has one segment, which serves as both directions, so the strip is cut
        // square there.
        const Vec2 in = (m_world[i > 0 ? i : 1] - m_world[i > 0 ? i - 1 : 0]).normalized();
        const Vec2 out =
            (m_world[i + 1 < n ? i + 1 : n - 1] - m_world[i + 1 < n ? i : n - 2]).normalized();
        // The normal is perpendicular to the average of the two directions, so both segments share
        // the same pair of vertices at the bend.
        Vec2 normal = perpendicular((in + out).normalized());
        if (normal == Vec2{}) {
            normal = perpendicular(in);  // the line turns straight back
        }
        // The miter keeps the strip's width across a bend, up to a limit.
        const float cosine = std::max(dot(normal, perpendicular(in)), 1.0f / kMaxMiter);
        const float t = length > 0 ? m_along[i] / length : 0.0f;
        // Dividing by the cosine lengthens the offset at a bend: at a right angle it is about
        // 0.707, so a half-width of 0.05 becomes about 0.071. The floor of 0.5 on the cosine stops
        // sharp bends at twice the half-width.
        const float half = (startWidth + (endWidth - startWidth) * t) * 0.5f / cosine;
        const Color color = Color::Lerp(startColor, endColor, t);
        const float u = uv0.x + (uv1.x - uv0.x) * t;
        m_vertices.push_back(
            {context.worldToOutput.apply(m_world[i] + normal * half), color, {u, uv0.y}});
        m_vertices.push_back(
            {context.worldToOutput.apply(m_world[i] - normal * half), color, {u, uv1.y}});
        if (i + 1 < n) {
            // Point i owns vertices 2i and 2i + 1. For i = 1 the segment's triangles are 2, 3, 4
            // and 3, 5, 4.
            const int a = static_cast<int>(2 * i);
            m_indices.insert(m_indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
        }
    }
    context.batch.add(texture, m_vertices.data(), static_cast<int>(m_vertices.size()),
                      m_indices.data(), static_cast<int>(m_indices.size()), clip);
}

}  // namespace orchard
