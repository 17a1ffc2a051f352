/*
 * Registers each renderer with the render system from construction to destruction, numbers it for
 * the final sorting tie-break, and turns its mask into the clip shape used while drawing.
 */
#include "platform/render/Renderer.h"

#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteMask.h"

namespace orchard {

namespace {
std::uint64_t s_created = 0;
}

Renderer::Renderer() : m_creationIndex(++s_created) {
    RenderSystem::Current().add(*this);
}

Renderer::~Renderer() {
    RenderSystem::Current().remove(*this);
}

SpriteMask* Renderer::mask() const {
    return m_mask.get();
}

bool Renderer::clipRegion(RenderContext& context, const ClipRegion*& clip) const {
    clip = nullptr;
    if (!m_masked) {
        return true;
    }
    // m_masked is kept apart from the reference so that a renderer whose mask was destroyed stays
    // hidden instead of suddenly showing unclipped.
    SpriteMask* shape = m_mask.get();
    if (!shape || !shape->isActiveAndEnabled()) {
        return false;
    }
    const ClipRegion& region = shape->screenRegion(context);
    clip = &region;
    return !region.empty();
}

}  // namespace orchard
