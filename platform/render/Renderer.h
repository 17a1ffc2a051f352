#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace orchard {

class ClipRegion;
class SpriteMask;
struct RenderContext;

// Something drawn in the world. The render system draws every active,
// enabled renderer each frame, back to front by sorting layer, then by
// sortingOrder, then by creation.
class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    std::uint64_t creationIndex() const { return m_creationIndex; }
    // The mask this renderer is shown through (SpriteMask::addMasked).
    SpriteMask* mask() const;

    // Adds this frame's triangles to the context's batch.
    virtual void render(RenderContext& context) = 0;

protected:
    // False when nothing may be drawn this frame: the renderer is masked and
    // its mask is inactive, gone or empty. Otherwise `clip` is the mask's
    // shape, or nullptr when unmasked.
    bool clipRegion(RenderContext& context, const ClipRegion*& clip) const;

private:
    friend class SpriteMask;
    friend class RenderSystem;

    std::uint64_t m_creationIndex;
    bool m_masked = false;
    Ref<SpriteMask> m_mask;
    std::size_t m_registryIndex = 0;
};

}  // namespace orchard
