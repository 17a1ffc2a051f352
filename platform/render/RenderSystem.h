#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/RenderBatch.h"

namespace orchard {

class Canvas;
class Renderer;

// Draws the current world through the current Graphics: the camera's
// background, every active enabled renderer back to front, then the UI
// canvases. Call render() once per frame after Engine::step. With no
// Graphics installed it returns at once.
class RenderSystem {
public:
    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
        int vertices = 0;
        int renderers = 0;
    };

    static RenderSystem& Current();

    void render();
    // The last rendered frame.
    const Stats& stats() const { return m_stats; }

    // Renderers and canvases register themselves while they exist.
    void add(Renderer& renderer);
    void remove(Renderer& renderer);
    void add(Canvas& canvas);
    void remove(Canvas& canvas);
    const std::vector<Canvas*>& canvases() const { return m_canvases; }

private:
    struct Sorted {
        int layer;
        int order;
        std::uint64_t creation;
        Renderer* renderer;
    };

    template <class T>
    static void addTo(std::vector<T*>& list, T& item);
    template <class T>
    static void removeFrom(std::vector<T*>& list, T& item);

    std::vector<Renderer*> m_renderers;
    std::vector<Canvas*> m_canvases;
    std::vector<Sorted> m_sorted;
    RenderBatch m_batch;
    Stats m_stats;
    std::uint64_t m_frame = 0;
};

}  // namespace orchard
