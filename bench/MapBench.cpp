// The map's frame costs with a button for every shipped level and with 100:
// a frame while the player drags the path up and down (input, layout,
// every component and tween), and one drawn offscreen while it glides.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "app/GameRuntime.h"
#include "meta/map/MapScene.h"
#include "meta/map/MapSceneManager.h"
#include "meta/popups/UIPopupManager.h"
#include "meta/scenes/CanvasAutoScaler.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/render/Canvas.h"
#include "platform/render/RectTransform.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/UIScrollView.h"
#include "state/GameManager.h"
#include "state/ResourcePrefab.h"

namespace orchard {
namespace {

constexpr double kFrame = 1.0 / 60;
// The levels the game ships today.
constexpr int kShippedLevels = 18;
// A point on the path, between the side buttons and the banner.
constexpr Vec2 kOnMap{360, 500};

class Map {
public:
    Map(int levels, bool offscreen) : m_runtime(GameRuntime::Options{.offscreen = offscreen}) {
        Log::SetConsoleEnabled(false);
        // Half the levels played: every kind of button is on the path.
        GameManager::Instance()->setOpenLevel(levels / 2);
        // Past level 10 the map asks for a rating, and nothing scrolls under
        // a dialog: this player has answered it already.
        Prefs::SetInt(ResourcePrefab::PrefsRateAutoDisable, 1);
        GameObject::Create("Main Camera")->AddComponent<Camera>();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasAutoScaler>();
        UIPopupManager::Instance();
        m_map = BuildMap(&canvas->transform(), levels);
        m_runtime.headless().stepFixed(kFrame);
    }
    ~Map() { Log::SetConsoleEnabled(true); }

    GameRuntime& runtime() { return m_runtime; }
    UIScrollView& view() { return *m_map->Content; }

private:
    GameRuntime m_runtime;
    MapSceneManager* m_map = nullptr;
};

void BM_MapFrameWhileDragging(benchmark::State& state) {
    Map map(static_cast<int>(state.range(0)), false);
    Input& input = Input::Current();
    input.feedTouch(1, kOnMap, TouchPhase::Began);
    map.runtime().headless().stepFixed(kFrame);
    float lowest = map.view().content->transform().localPosition.y;
    float highest = lowest;
    int frame = 0;
    for (auto _ : state) {
        const int phase = frame++ % 60;
        const float offset = static_cast<float>(phase < 30 ? phase : 60 - phase);
        input.feedTouch(1, {kOnMap.x, kOnMap.y + offset * 12}, TouchPhase::Moved);
        map.runtime().headless().stepFixed(kFrame);
        const float y = map.view().content->transform().localPosition.y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    // How far the map went: zero would mean the drag never took.
    state.counters["travel"] = highest - lowest;
}
BENCHMARK(BM_MapFrameWhileDragging)->Arg(kShippedLevels)->Arg(100)->Unit(benchmark::kMicrosecond);

// A whole frame, updated and drawn, while the map scrolls through its middle.
void BM_MapFrameDrawnOffscreen(benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0));
    Map map(levels, true);
    RectTransform& content = *map.view().content;
    const float span = std::max(0.0f, content.size.y - 1280);
    int frame = 0;
    for (auto _ : state) {
        content.transform().localPosition = {0, -span * static_cast<float>(frame++ % 120) / 120};
        map.runtime().headless().stepFixed(kFrame);
        RenderSystem::Current().render();
    }
    state.counters["drawCalls"] = RenderSystem::Current().stats().drawCalls;
}
BENCHMARK(BM_MapFrameDrawnOffscreen)->Arg(kShippedLevels)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orchard
