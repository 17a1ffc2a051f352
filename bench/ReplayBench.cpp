// What a replay costs beside the game it plays: building the line printed
// after a settle, and a run of hint swaps in the simulation, each swap
// played to its settle and its line written, as `orchard replay --sim` does.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/GameRuntime.h"
#include "app/ReplaySession.h"
#include "bench/OpenLevel.h"
#include "board/LevelData.h"
#include "platform/engine/Log.h"

namespace orchard {
namespace {

class Replay {
public:
    Replay() : m_runtime(GameRuntime::Options{}), m_session(m_runtime, true, 1.0 / 60.0) {
        Log::SetConsoleEnabled(false);
        m_runtime.headless().setSimulation(true);
        ReplayScript script;
        script.levelText = bench::OpenLevel(9);
        script.levelNumber = 0;
        script.seed = 3;
        std::string error;
        m_started = m_session.start(script, error);
    }

    bool started() const { return m_started; }
    ReplaySession& session() { return m_session; }

private:
    GameRuntime m_runtime;
    ReplaySession m_session;
    bool m_started = false;
};

void BM_ReplayLine(benchmark::State& state) {
    Replay replay;
    if (!replay.started()) {
        state.SkipWithError("the level did not start");
        return;
    }
    const nlohmann::json action = {{"swap", "hint"}};
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string line = replay.session().lineText(1, action, true);
        bytes += line.size();
        benchmark::DoNotOptimize(line.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_ReplayLine);

// A whole level's budget of hint swaps with their lines, per run.
void BM_ReplayHintSwaps(benchmark::State& state) {
    const nlohmann::json action = {{"swap", "hint"}};
    int64_t moves = 0;
    for (auto _ : state) {
        Replay replay;
        if (!replay.started()) {
            state.SkipWithError("the level did not start");
            return;
        }
        for (int step = 1; step <= LevelData::MAX_MOVES && !replay.session().ended(); ++step) {
            const std::optional<bool> swapped = replay.session().perform(action, true);
            benchmark::DoNotOptimize(replay.session().lineText(step, action, swapped).data());
            ++moves;
        }
    }
    state.counters["moves/s"] =
        benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplayHintSwaps)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orchard
