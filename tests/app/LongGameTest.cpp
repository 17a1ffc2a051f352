#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameRuntime.h"
#include "app/ReplayCommand.h"
#include "app/ReplaySession.h"
#include "board/Board.h"
#include "board/Hint.h"

namespace orchard {
namespace {

using Json = nlohmann::json;

Json shippedLevel(int level) {
    std::ifstream in(std::string(ORCHARD_SOURCE_DIR) + "/resources/Levels/" +
                     std::to_string(level) + ".json");
    return Json::parse(in);
}

// A shipped level stretched into a long game: hundreds of moves, goals many
// times larger so they stay on stage, and every special in the spawn table.
Json longVariant(int level, int moves) {
    Json json = shippedLevel(level);
    Json& properties = json["properties"];
    properties["Moves"] = moves;
    Json weight = Json::parse(properties["Weight"].get<std::string>());
    for (Json& entry : weight) {
        entry[2] = entry[2].get<int>() * 8;
    }
    for (const Json& special : Json::parse("[[1,1,1],[2,2,1],[3,3,1],[4,4,1],[5,5,1],[1,6,1]]")) {
        weight.push_back(special);
    }
    properties["Weight"] = weight.dump();
    Json targets = Json::parse(properties["Targets"].get<std::string>());
    for (Json& target : targets) {
        // The count is the last element of a fruit goal and the second of
        // every other kind (a boss's health).
        const std::size_t count = target[0] == 1 ? 2 : 1;
        target[count] = target[count].get<int>() * 50;
    }
    properties["Targets"] = targets.dump();
    return json;
}

// Every swap the player could make that the board accepts.
std::vector<std::pair<Vector2Board, Vector2Board>> legalSwaps() {
    Board& board = *Board::Instance;
    std::vector<std::pair<Vector2Board, Vector2Board>> swaps;
    for (int r = 0; r < board.rows; ++r) {
        for (int c = 0; c < board.cols; ++c) {
            if (!board.canMoveItem(r, c)) {
                continue;
            }
            for (const Vector2Board other : {Vector2Board{r, c + 1}, Vector2Board{r + 1, c}}) {
                if (board.canMoveItem(other.r, other.c) &&
                    board.hintController->calcWeightOfMove({r, c}, other) > Hint::NO_MATCH) {
                    swaps.push_back({{r, c}, other});
                }
            }
        }
    }
    return swaps;
}

// Plays random legal swaps in time-warp until the level ends or `swaps`
// were made, and returns the script that plays the same game.
Json recordRandomGame(const Json& level, int seed, int swaps) {
    GameRuntime runtime(GameRuntime::Options{});
    ReplaySession session(runtime, true, 1.0 / 60.0);
    ReplayScript script;
    script.levelText = level.dump();
    script.levelNumber = 0;
    script.seed = seed;
    std::string error;
    EXPECT_TRUE(session.start(script, error)) << error;
    std::mt19937 choose(static_cast<unsigned>(seed));
    Json actions = Json::array();
    while (static_cast<int>(actions.size()) < swaps && !session.ended()) {
        const auto candidates = legalSwaps();
        if (candidates.empty()) {
            break;
        }
        const auto& [a, b] = candidates[choose() % candidates.size()];
        const Json action = {{"swap", {{a.r, a.c}, {b.r, b.c}}}};
        session.perform(action, true);
        session.line(static_cast<int>(actions.size()), action);  // notes the popups that end it
        actions.push_back(action);
    }
    // A fixed device clock: the life stamps in the lines are the same in
    // every run.
    return Json{
        {"level", level}, {"seed", seed}, {"clock", "2026-12-24T10:00:00"}, {"actions", actions}};
}

std::vector<std::string> replayLines(const std::string& file, bool warp, double dt,
                                     bool sim = false) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunReplay(file, warp, dt, sim), 0);
    std::istringstream out(testing::internal::GetCapturedStdout());
    std::vector<std::string> lines;
    for (std::string line; std::getline(out, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The first field in which two printed boards differ, for a readable failure.
std::string firstDifference(const std::string& a, const std::string& b) {
    const Json x = Json::parse(a);
    const Json y = Json::parse(b);
    for (const auto& [key, value] : x.items()) {
        if (!y.contains(key) || y[key] != value) {
            return "step " + x["step"].dump() + " differs in \"" + key + "\"";
        }
    }
    return "lines differ";
}

// Long random games on every kind of level — belts, blockers, hidden
// objects, fruit orders, honey, milk, biscuits, chocolate and bosses, with
// every special in the spawn table — play the same at every frame length,
// and the same again in the simulation, with nothing shown.
class LongGameTest : public testing::TestWithParam<int> {};

#ifdef ORCHARD_SLOW_BUILD
constexpr int kSwaps = 30;
#else
constexpr int kSwaps = 200;
#endif

TEST_P(LongGameTest, EveryFrameLengthPlaysTheSameGame) {
    const int level = GetParam();
    const std::string file =
        (std::filesystem::temp_directory_path() / ("orchard-long-game-" + std::to_string(level) +
                                                   "-" + std::to_string(::getpid()) + ".json"))
            .string();
    const Json script = recordRandomGame(longVariant(level, 250), 900 + level, kSwaps);
    ASSERT_GE(script["actions"].size(), static_cast<std::size_t>(kSwaps / 5));
    std::ofstream(file) << script.dump();
    const std::vector<std::string> warp = replayLines(file, true, 1.0 / 60.0);
    ASSERT_EQ(warp.size(), script["actions"].size() + 1);
    struct Run {
        bool warp;
        double dt;
        bool sim;
    };
    for (const Run run :
         {Run{false, 1.0 / 60.0, false}, Run{false, 0.1, false}, Run{true, 1.0 / 60.0, true}}) {
        SCOPED_TRACE(std::string(run.warp ? "warp" : "dt " + std::to_string(run.dt)) +
                     (run.sim ? ", simulation" : ""));
        const std::vector<std::string> other = replayLines(file, run.warp, run.dt, run.sim);
        ASSERT_EQ(other.size(), warp.size());
        for (std::size_t i = 0; i < warp.size(); ++i) {
            ASSERT_TRUE(other[i] == warp[i]) << firstDifference(warp[i], other[i]);
        }
    }
    std::filesystem::remove(file);
}

// Every shipped level as it ships, played to its end (or 200 swaps), prints
// the same lines in the simulation as with everything shown, in time-warp
// and at 60 fps.
class ShippedLevelSimulationTest : public testing::TestWithParam<int> {};

TEST_P(ShippedLevelSimulationTest, TheSimulationPlaysTheSameGame) {
    const int level = GetParam();
    const std::string file =
        (std::filesystem::temp_directory_path() / ("orchard-shipped-sim-" + std::to_string(level) +
                                                   "-" + std::to_string(::getpid()) + ".json"))
            .string();
    const Json script = recordRandomGame(shippedLevel(level), 500 + level, 200);
    ASSERT_GE(script["actions"].size(), 5u);
    std::ofstream(file) << script.dump();
    const std::vector<std::string> shown = replayLines(file, true, 1.0 / 60.0);
    for (const bool warp : {true, false}) {
        SCOPED_TRACE(warp ? "warp" : "60 fps");
        const std::vector<std::string> simulated = replayLines(file, warp, 1.0 / 60.0, true);
        ASSERT_EQ(simulated.size(), shown.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            ASSERT_TRUE(simulated[i] == shown[i]) << firstDifference(shown[i], simulated[i]);
        }
    }
    std::filesystem::remove(file);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelSimulationTest, testing::Range(1, 19));

// Belts and ice (5); belts, frosting and fixed pieces (8); honey (9);
// biscuits and honey (11); a boss (13); milk, biscuits and fixed pieces
// (15); chocolate (16); a boss of three colours under locks (17); hidden
// objects and a fruit order (18).
INSTANTIATE_TEST_SUITE_P(Levels, LongGameTest, testing::Values(5, 8, 9, 11, 13, 15, 16, 17, 18));

}  // namespace
}  // namespace orchard
