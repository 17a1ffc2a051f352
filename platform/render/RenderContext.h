#pragma once

#include <cstdint>

#include "platform/engine/Affine2.h"

namespace orchard {

class Graphics;
class RenderBatch;
class Transform;

// What a renderer needs while it draws one frame: the backend, the batch it
// adds triangles to, and the maps from world units and from screen pixels
// (origin bottom-left, as Input and Camera use) to the backend's output
// pixels (origin top-left).
struct RenderContext {
    Graphics& graphics;
    RenderBatch& batch;
    Affine2 worldToOutput;
    Affine2 screenToOutput;
    // Output pixels per world unit.
    float pixelsPerUnit = 1.0f;
    // Counts rendered frames, so per-frame caches know when they are stale.
    std::uint64_t frame = 0;

    // The map from `transform`'s local space to output pixels.
    Affine2 objectToOutput(const Transform& transform) const;
};

// `transform`'s local-to-world map.
Affine2 LocalToWorld(const Transform& transform);

}  // namespace orchard
