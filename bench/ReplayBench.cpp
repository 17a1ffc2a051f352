// What a replay costs beside the game it plays: building the line printed
// after a settle, and a run of hint swaps in the simulation, each swap
// played to its settle and its line written, as `orchard replay --sim` does.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameRuntime.h"
#include "app/ReplaySession.h"
#include "board/LevelData.h"
#include "platform/engine/Log.h"

namespace orchard {
namespace {

// An open 9x9 board, six fruits and a goal no run reaches, so only its
// move budget ends it.
std::string openLevel() {
    constexpr int kSize = 9;
    constexpr int kCells = kSize * kSize;
    nlohmann::json layers = nlohmann::json::array();
    layers.push_back({{"data", std::vector<int>(kCells, 1)}});
    for (int i = 1; i < 7; ++i) {
        layers.push_back({{"data", std::vector<int>(kCells, 0)}});
    }
    nlohmann::json level = {{"height", kSize},
                            {"width", kSize},
                            {"layers", layers},
                            {"properties",
                             {{"Moves", LevelData::MAX_MOVES},
                              {"ScoreStar1", 1000},
                              {"ScoreStar2", 2000},
                              {"ScoreStar3", 3000},
                              {"Randseed", 7},
                              {"Weight", "[[1,0,1],[2,0,1],[3,0,1],[4,0,1],[5,0,1],[6,0,1]]"},
                              {"Targets", "[[1,0,100000000]]"}}}};
    return level.dump();
}

class Replay {
public:
    Replay() : m_runtime(GameRuntime::Options{}), m_session(m_runtime, true, 1.0 / 60.0) {
        Log::SetConsoleEnabled(false);
        m_runtime.headless().setSimulation(true);
        ReplayScript script;
        script.levelText = openLevel();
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
