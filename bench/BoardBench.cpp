// The board's hot paths: match detection and the move search on a full
// board, and whole moves (swap, cascades, settle, move search) in time-warp,
// with the presentation and in the simulation. The simulation runs
// ORCHARD_BENCH_MOVES moves when that is set (1000000 for the full run),
// and reports the resident memory at its start and end.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "app/GameRuntime.h"
#include "bench/OpenLevel.h"
#include "board/Board.h"
#include "board/Hint.h"
#include "board/LevelData.h"
#include "board/LevelLoader.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "state/GameManager.h"

namespace orchard {
namespace {

bool settled() {
    const Board* board = Board::Instance;
    return board && !board->isLock() && !board->hasRunningRoutines();
}

// Resident memory now, in MiB (from /proc; 0 where there is none).
double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(getpagesize()) / (1024.0 * 1024.0);
}

class Session {
public:
    Session(int size, bool simulation) : m_runtime(GameRuntime::Options{}) {
        Log::SetConsoleEnabled(false);
        m_runtime.headless().setSimulation(simulation);
        GameManager::Instance()->setPlayingLevel(1);
        SceneManager::LoadScene("Gameplay");
        m_runtime.headless().stepFixed(0);
        LevelLoader::Instance->levelTextOverride = bench::OpenLevel(size);
        settle();
    }

    void settle() { m_runtime.headless().runUntil(settled, 600, HeadlessBackend::Mode::Warp()); }

    // One random legal move, played to its end; false when there is none.
    bool playRandomMove() {
        Board& board = *Board::Instance;
        board.moves = LevelData::MAX_MOVES;
        const auto legal = board.hintController->legalMoves();
        if (legal.empty()) {
            return false;
        }
        const auto [from, to] =
            legal[static_cast<std::size_t>(Random::Range(0, static_cast<int>(legal.size())))];
        const Camera& camera = *board.mainCamera;
        const int finger = Board::MOUSE_FINGER_ID;
        board.handleTouch(finger,
                          camera.WorldToScreenPoint(board.transformBoardWorld(from.r, from.c)),
                          TouchPhase::Began);
        board.handleTouch(finger, camera.WorldToScreenPoint(board.transformBoardWorld(to.r, to.c)),
                          TouchPhase::Moved);
        settle();
        return true;
    }

private:
    GameRuntime m_runtime;
};

void BM_FindMatchesFullBoard(benchmark::State& state) {
    Session session(10, false);
    Board& board = *Board::Instance;
    for (auto _ : state) {
        benchmark::DoNotOptimize(board.findMatches());
    }
}

void BM_FindMovesFullBoard(benchmark::State& state) {
    Session session(10, false);
    Hint& hint = *Board::Instance->hintController;
    for (auto _ : state) {
        benchmark::DoNotOptimize(hint.findMoves());
    }
}

void playMoves(benchmark::State& state, bool simulation) {
    Session session(9, simulation);
    const double before = residentMiB();
    for (auto _ : state) {
        if (!session.playRandomMove()) {
            state.SkipWithError("no legal move left");
            break;
        }
    }
    state.counters["moves/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["MiB at start"] = before;
    state.counters["MiB at end"] = residentMiB();
}

void BM_WholeMoveInWarp(benchmark::State& state) {
    playMoves(state, false);
}

void BM_WholeMoveInSimulation(benchmark::State& state) {
    playMoves(state, true);
}

// The moves of the simulation benchmark when ORCHARD_BENCH_MOVES asks for a
// fixed number.
void simulationMoves(benchmark::internal::Benchmark* bench) {
    if (const char* moves = std::getenv("ORCHARD_BENCH_MOVES")) {
        bench->Iterations(std::atoll(moves));
    }
}

BENCHMARK(BM_FindMatchesFullBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindMovesFullBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeMoveInWarp)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeMoveInSimulation)->Unit(benchmark::kMicrosecond)->Apply(simulationMoves);

}  // namespace
}  // namespace orchard
