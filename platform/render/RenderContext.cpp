/*
 * Builds a transform's affine map from the images of the origin and the two unit axes, and joins
 * it to the frame's output map.
 */
#include "platform/render/RenderContext.h"

#include "platform/engine/Transform.h"

namespace orchard {

Affine2 LocalToWorld(const Transform& transform) {
    const Vec2 origin = transform.TransformPoint({0, 0});
    const Vec2 xAxis = transform.TransformVector({1, 0});
    const Vec2 yAxis = transform.TransformVector({0, 1});
    return {xAxis.x, xAxis.y, yAxis.x, yAxis.y, origin.x, origin.y};
}

Affine2 RenderContext::objectToOutput(const Transform& transform) const {
    // The right-hand map applies first: local to world, then to output.
    return worldToOutput * LocalToWorld(transform);
}

}  // namespace orchard
