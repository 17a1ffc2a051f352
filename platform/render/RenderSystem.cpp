/*
 * Keeps the registry of renderers and canvases and draws one frame from it. render() builds the
 * mapping from world units through screen pixels to output pixels, collects the current world's
 * active renderers into a scratch list, sorts that list and lets each entry add its triangles to a
 * shared batch. UI graphics follow in a second pass through the same batch, so they land on top of
 * the world whatever its sorting layers say. The batch must be begun before the first draw and
 * flushed before the frame ends and its counts are read.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/render/Canvas.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/UIGraphic.h"
#include "platform/render/UILayout.h"

namespace orchard {

namespace {

// Screen pixels (origin bottom-left) to output pixels (origin top-left),
// stretched when the backend's output differs from the screen size.
Affine2 screenToOutput(const Graphics& graphics) {
    // The floor of 1 keeps the divisions below from dividing by zero while the screen has no size.
    const float width = static_cast<float>(std::max(1, Screen::width()));
    const float height = static_cast<float>(std::max(1, Screen::height()));
    const float sx = graphics.outputWidth() / width;
    const float sy = graphics.outputHeight() / height;
    // The negative y scale with the output height as offset turns the picture over: screen y 0
    // lands on the bottom output row and the full screen height lands on 0. With a 400x800 screen
    // and an 800x1600 output, (100, 100) becomes (200, 1400).
    return {sx, 0, 0, -sy, 0, static_cast<float>(graphics.outputHeight())};
}

// Puts the camera's position at the centre of the screen; the camera's rotation plays no part.
// With 100 pixels per unit, an 800x600 screen and the camera at (2, 0), the world point (3, 1)
// lands on (500, 400).
Affine2 worldToScreen(const Camera& camera) {
    const float ppu = camera.pixelsPerUnit();
    const Vec2 eye = camera.transform().position();
    const Vec2 centre{Screen::width() * 0.5f, Screen::height() * 0.5f};
    return {ppu, 0, 0, ppu, centre.x - eye.x * ppu, centre.y - eye.y * ppu};
}

}  // namespace

// The item remembers its own slot, which lets removeFrom find it without a search.
template <class T>
void RenderSystem::addTo(std::vector<T*>& list, T& item) {
    item.m_registryIndex = list.size();
    list.push_back(&item);
}

template <class T>
void RenderSystem::removeFrom(std::vector<T*>& list, T& item) {
    const std::size_t index = item.m_registryIndex;
    // The slot number alone proves nothing, since an unregistered item may hold a valid-looking 0,
    // so the pointer is compared too. Removing an item that is not in the list does nothing.
    if (index >= list.size() || list[index] != &item) {
        return;
    }
    // The last item fills the gap and learns its new slot before the pop: removing B from [A, B,
    // C] leaves [A, C] with C at 1. This changes the list's order, so drawing must not depend on
    // it.
    list[index] = list.back();
    list[index]->m_registryIndex = index;
    list.pop_back();
}

RenderSystem& RenderSystem::Current() {
    // Never destroyed: renderers in objects that outlive main's statics
    // still unregister safely.
    static RenderSystem* system = new RenderSystem;
    return *system;
}

void RenderSystem::add(Renderer& renderer) {
    addTo(m_renderers, renderer);
}
void RenderSystem::remove(Renderer& renderer) {
    removeFrom(m_renderers, renderer);
}
void RenderSystem::add(Canvas& canvas) {
    addTo(m_canvases, canvas);
}
void RenderSystem::remove(Canvas& canvas) {
    removeFrom(m_canvases, canvas);
}

void RenderSystem::render() {
    Graphics* graphics = Graphics::Current();
    // Returning here leaves the frame number and the last frame's stats as they were.
    if (!graphics) {
        return;
    }
    // Counting up before use makes the first frame number 1. SpriteMask relies on that, because it
    // stores 0 for "no region built yet".
    ++m_frame;
    const World& world = World::Current();
    Camera* camera = Camera::main();
    const Affine2 toOutput = screenToOutput(*graphics);
    RenderContext context{*graphics, m_batch, toOutput, toOutput, 1.0f, m_frame};

    graphics->beginFrame(camera ? camera->backgroundColor : Color::Black());
    m_batch.begin(*graphics);
    m_stats = {};

    if (camera) {
        // The right-hand mapping applies first: world to screen, then screen to output.
        context.worldToOutput = toOutput * worldToScreen(*camera);
        // The y scale is negative because of the flip, hence the absolute value. A camera at 100
        // pixels per unit with an output twice the screen's height gives 200.
        context.pixelsPerUnit = camera->pixelsPerUnit() * std::fabs(toOutput.d);
        m_sorted.clear();
        for (Renderer* renderer : m_renderers) {
            // Renderers register on construction whichever world they belong to, so those of other
            // worlds are filtered out here.
            if (&renderer->gameObject().world() == &world && renderer->isActiveAndEnabled()) {
                m_sorted.push_back({SortingLayers::IndexOf(renderer->sortingLayerName),
                                    renderer->sortingOrder, renderer->creationIndex(), renderer});
            }
        }
        // Creation indices are unique, so no two entries tie and the unstable std::sort still
        // gives the same order every frame.
        std::sort(m_sorted.begin(), m_sorted.end(), [](const Sorted& a, const Sorted& b) {
            if (a.layer != b.layer) {
                return a.layer < b.layer;
            }
            return a.order != b.order ? a.order < b.order : a.creation < b.creation;
        });
        for (const Sorted& entry : m_sorted) {
            entry.renderer->render(context);
        }
        m_stats.renderers = static_cast<int>(m_sorted.size());
    }

    // This pass runs even without a camera, so UI can be drawn over the plain black background.
    UIEntries collected;
    UILayout::Collect(world, collected, true, toOutput);
    for (const UIEntry& entry : collected.entries) {
        for (const auto& component : entry.object->components()) {
            auto* graphic = dynamic_cast<UIGraphic*>(component.get());
            if (graphic && graphic->enabled) {
                graphic->renderUI(context, entry.frame);
                ++m_stats.renderers;
            }
        }
    }

    // Triangles still waiting in the batch must go out before the frame ends, and before the
    // counts below are taken.
    m_batch.flush();
    graphics->endFrame();
    const RenderBatch::Stats& batch = m_batch.stats();
    m_stats.drawCalls = batch.drawCalls;
    m_stats.triangles = batch.triangles;
    m_stats.vertices = batch.vertices;
}

}  // namespace orchard
