// The interface's per-frame costs on the widget gallery (a settings dialog
// with switches, a slider and a scrolling shop list): laying out every
// canvas object, finding what a touch lands on, a frame while the list is
// dragged, and a whole frame drawn offscreen.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "app/GameRuntime.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/render/RectTransform.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/UILayout.h"
#include "platform/render/UIRaycaster.h"
#include "platform/render/UIScrollView.h"

namespace orchard {
namespace {

constexpr double kFrame = 1.0 / 60;
// A point on the first row of the shop list.
constexpr Vec2 kOnList{300, 580};

class Gallery {
public:
    explicit Gallery(bool offscreen) : m_runtime(GameRuntime::Options{.offscreen = offscreen}) {
        Log::SetConsoleEnabled(false);
        SceneManager::LoadScene("Widgets");
        for (int i = 0; i < SceneManager::kLoadFrames + 1; ++i) {
            m_runtime.headless().stepFixed(kFrame);
        }
    }
    ~Gallery() { Log::SetConsoleEnabled(true); }

    GameRuntime& runtime() { return m_runtime; }

private:
    GameRuntime m_runtime;
};

void BM_UILayoutCollect(benchmark::State& state) {
    Gallery gallery(false);
    UIEntries entries;
    for (auto _ : state) {
        entries = {};
        UILayout::Collect(World::Current(), entries);
        benchmark::DoNotOptimize(entries.entries.data());
    }
    state.counters["objects"] = static_cast<double>(entries.entries.size());
}
BENCHMARK(BM_UILayoutCollect);

void BM_UITouchTarget(benchmark::State& state) {
    Gallery gallery(false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(UIRaycaster::TargetAt(kOnList));
    }
}
BENCHMARK(BM_UITouchTarget);

// The list follows a finger up and down, one move a frame.
void BM_UIFrameWhileDragging(benchmark::State& state) {
    Gallery gallery(false);
    Input& input = Input::Current();
    input.feedTouch(1, kOnList, TouchPhase::Began);
    gallery.runtime().headless().stepFixed(kFrame);
    const UIScrollView* list = World::Current().FindObjectOfType<UIScrollView>();
    float lowest = 0;
    float highest = 0;
    int frame = 0;
    for (auto _ : state) {
        const float offset = static_cast<float>(frame++ % 40 < 20 ? frame % 20 : 20 - frame % 20);
        input.feedTouch(1, {kOnList.x, kOnList.y + offset * 6}, TouchPhase::Moved);
        gallery.runtime().headless().stepFixed(kFrame);
        const float y = list->content->transform().localPosition.y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    // How far the list went: zero would mean the drag never took.
    state.counters["travel"] = highest - lowest;
}
BENCHMARK(BM_UIFrameWhileDragging);

void BM_UIFrameDrawnOffscreen(benchmark::State& state) {
    Gallery gallery(true);
    for (auto _ : state) {
        RenderSystem::Current().render();
    }
    state.counters["drawCalls"] = RenderSystem::Current().stats().drawCalls;
    state.counters["triangles"] = RenderSystem::Current().stats().triangles;
}
BENCHMARK(BM_UIFrameDrawnOffscreen);

}  // namespace
}  // namespace orchard
