// One frame of the engine with a busy scene: 500 objects with a component
// each, 300 running tweens and 100 routines waiting on timers and frames.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Tweens.h"

namespace orchard {
namespace {

// Builds a crowded scene and times engine.step on it, one 60 Hz frame per iteration. The tweens
// and routines are made never to finish, so the last iteration carries the same load as the first.
// The counters report how many are running at the end, which shows whether that held.
class Spinner : public Component {
public:
    void Update() override { transform().localRotation += 90.0f * Time::deltaTime(); }
};

class Ticker : public Component {
public:
    int ticks = 0;
    Routine tick(float period) {
        for (;;) {
            co_await wait::seconds(period);
            ++ticks;
            co_await wait::frame();
        }
    }
};

void BM_SchedulerFrame(benchmark::State& state) {
    Engine engine;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 500; ++i) {
        GameObject* object = GameObject::Create("object");
        object->AddComponent<Spinner>();
        objects.push_back(object);
    }
    for (int i = 0; i < 300; ++i) {
        Transform& t = objects[static_cast<std::size_t>(i)]->transform();
        // Minus one loops without end; a plain two-second tween would be over after 120 frames.
        tween::LocalMove(t, {static_cast<float>(i % 10), 1.0f}, 2.0f)
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::InOutCubic);
    }
    for (int i = 0; i < 100; ++i) {
        auto* ticker = objects[static_cast<std::size_t>(i)]->AddComponent<Ticker>();
        // Periods run from 0.05 to 0.149 seconds, about 3 to 9 frames, so the timers do not all
        // expire together.
        ticker->StartRoutine(ticker->tick(0.05f + 0.001f * static_cast<float>(i)));
    }
    engine.step(1.0 / 60.0);
    for (auto _ : state) {
        engine.step(1.0 / 60.0);
    }
    state.counters["tweens"] = static_cast<double>(engine.tweens().runningCount());
    state.counters["routines"] = static_cast<double>(engine.scheduler().runningCount());
}

BENCHMARK(BM_SchedulerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orchard
