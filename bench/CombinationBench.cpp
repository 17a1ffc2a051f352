// Frame time while the busiest combination plays: two colour bombs swapped
// on a full 9 x 9 board, then three seconds of 60 fps frames (simulation,
// and simulation with drawing into the software renderer offscreen).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/GameRuntime.h"
#include "board/Board.h"
#include "board/LevelLoader.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/RenderSystem.h"
#include "state/GameManager.h"

namespace orchard {
namespace {

// Two colour bombs side by side in the middle of an open board.
std::string twoBombLevel() {
    // A 9 x 9 board gives 81 cells in each layer. The first layer is all ones and the six after it
    // start as all zeros, so layer 5 can be written to below.
    constexpr int kSize = 9;
    nlohmann::json layers = nlohmann::json::array();
    layers.push_back({{"data", std::vector<int>(kSize * kSize, 1)}});
    for (int i = 1; i < 7; ++i) {
        layers.push_back({{"data", std::vector<int>(kSize * kSize, 0)}});
    }
    constexpr int kBomb = 95;
    // A cell's index is its column plus the width times its row: 4 + 9 * 4 = 40 and 5 + 9 * 4 =
    // 41. These are row 4, columns 4 and 5, the same two cells that playCombination swaps, so the
    // two places must change together.
    layers[5]["data"][4 + kSize * 4] = kBomb;
    layers[5]["data"][5 + kSize * 4] = kBomb;
    return nlohmann::json{{"height", kSize},
                          {"width", kSize},
                          {"layers", layers},
                          {"properties",
                           {{"Moves", 30},
                            {"ScoreStar1", 1000},
                            {"ScoreStar2", 2000},
                            {"ScoreStar3", 3000},
                            {"Randseed", 11},
                            {"Weight", "[[1,0,1],[2,0,1],[3,0,1],[4,0,1],[5,0,1],[6,0,1]]"},
                            {"Targets", "[[1,0,30],[1,1,30],[1,2,30]]"}}}}
        .dump();
}

// Every iteration builds a new runtime and level, because the swap uses up the two bombs. The
// frame counters come from a clock of their own and add up over all iterations.
void playCombination(benchmark::State& state, bool draw) {
    Log::SetConsoleEnabled(false);
    double slowest = 0;
    double total = 0;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameRuntime runtime(GameRuntime::Options{.offscreen = draw});
        GameManager::Instance()->setPlayingLevel(1);
        SceneManager::LoadScene("Gameplay");
        runtime.headless().stepFixed(0);
        LevelLoader::Instance->levelTextOverride = twoBombLevel();
        // The swap has to wait until the board exists and has lifted its lock; Board::loadLevel
        // lifts the touch lock only 3.5 seconds after a successful load.
        runtime.headless().runUntil([] { return Board::Instance && !Board::Instance->isLock(); },
                                    10, HeadlessBackend::Mode::Fixed(1.0 / 60.0));
        Board& board = *Board::Instance;
        const Camera& camera = *board.mainCamera;
        // One finger goes down on (4, 4) and moves to (4, 5) with no frame stepped in between, so
        // the frames measured start right after the swap.
        board.handleTouch(Board::MOUSE_FINGER_ID,
                          camera.WorldToScreenPoint(board.transformBoardWorld(4, 4)),
                          TouchPhase::Began);
        board.handleTouch(Board::MOUSE_FINGER_ID,
                          camera.WorldToScreenPoint(board.transformBoardWorld(4, 5)),
                          TouchPhase::Moved);
        state.ResumeTiming();
        // 180 steps of 1/60 second make three seconds of game time, however long they take to
        // compute.
        for (int frame = 0; frame < 180; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            runtime.headless().stepFixed(1.0 / 60.0);
            if (draw) {
                RenderSystem::Current().render();
            }
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            slowest = std::max(slowest, seconds);
            total += seconds;
            ++frames;
        }
    }
    // Seconds become microseconds. Five iterations give 5 * 180 = 900 frames, so a total of 4.5
    // seconds would read as 5000.
    state.counters["mean frame us"] = total / static_cast<double>(frames) * 1e6;
    state.counters["slowest frame us"] = slowest * 1e6;
}

void BM_TwoColourBombsSimulation(benchmark::State& state) {
    playCombination(state, false);
}
void BM_TwoColourBombsDrawnOffscreen(benchmark::State& state) {
    playCombination(state, true);
}

BENCHMARK(BM_TwoColourBombsSimulation)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TwoColourBombsDrawnOffscreen)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace orchard
