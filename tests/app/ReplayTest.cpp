#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/GameRuntime.h"
#include "app/ReplayCommand.h"
#include "app/ReplaySession.h"
#include "board/Board.h"
#include "board/Hint.h"

namespace orchard {
namespace {

// A file of this process alone, so builds running the tests side by side
// never share one.
std::string scratchFile(const std::string& stem, const std::string& extension) {
    return (std::filesystem::temp_directory_path() /
            (stem + "-" + std::to_string(::getpid()) + extension))
        .string();
}

using Json = nlohmann::json;

// Plays up to `moves` moves of a level headless with `seed`, each time the
// swap the board's own move search remembered, and returns them as replay
// actions: the script then replays the very game that was recorded.
Json recordHintedSwaps(int level, int seed, int moves) {
    GameRuntime runtime(GameRuntime::Options{});
    ReplaySession session(runtime, true, 1.0 / 60.0);
    ReplayScript script;
    script.levelNumber = level;
    script.seed = seed;
    std::string error;
    EXPECT_TRUE(session.start(script, error)) << error;
    Json actions = Json::array();
    while (static_cast<int>(actions.size()) < moves && !session.ended()) {
        const Hint& hint = *Board::Instance->hintController;
        const Json action = {
            {"swap", {{hint.hint1.r, hint.hint1.c}, {hint.hint2.r, hint.hint2.c}}}};
        session.perform(action, true);
        session.line(static_cast<int>(actions.size()), action);
        actions.push_back(action);
    }
    return actions;
}

std::string replay(const std::string& file, bool warp, double dt) {
    testing::internal::CaptureStdout();
    const int code = RunReplay(file, warp, dt);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    return out;
}

// Level 6 has a closed belt, bees and striped pieces in its spawn table; a
// handful of hinted moves, until the level is won, bring cascades and
// specials.
TEST(ReplayTest, WarpAndFixedFramesPrintTheSameGame) {
    const Json actions = recordHintedSwaps(6, 6006, 12);
    ASSERT_GE(actions.size(), 6u);
    const std::string file = scratchFile("orchard-replay-test", ".json");
    std::ofstream(file) << Json{{"level", "Levels/6"}, {"seed", 6006}, {"actions", actions}}.dump();

    const std::string warp = replay(file, true, 1.0 / 60.0);
    const std::string fixed = replay(file, false, 1.0 / 60.0);
    const std::string coarse = replay(file, false, 0.1);
    EXPECT_EQ(warp, fixed);
    EXPECT_EQ(warp, coarse);

    std::istringstream lines(warp);
    std::string line;
    int steps = 0;
    bool special = false;
    bool belt = false;
    int previousScore = 0;
    int biggestGain = 0;
    while (std::getline(lines, line)) {
        const Json state = Json::parse(line);
        EXPECT_EQ(state["step"], steps++);
        for (const Json& item : state["items"]) {
            special = special || (item.is_array() && item[1] != "NORMAL");
        }
        for (const Json& tile : state["tiles"]) {
            belt = belt || tile["port"].get<int>() > 0;
        }
        biggestGain = std::max(biggestGain, state["score"].get<int>() - previousScore);
        previousScore = state["score"].get<int>();
    }
    EXPECT_EQ(steps, static_cast<int>(actions.size()) + 1);
    EXPECT_TRUE(special) << "some move made a special piece";
    EXPECT_TRUE(belt);
    EXPECT_GT(biggestGain, 600) << "some move cascaded";
    std::filesystem::remove(file);
}

TEST(ReplayTest, BrokenScriptsAreRefusedWithTheirKey) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"{", "not a JSON object"},
        {R"({"actions": []})", "level: missing"},
        {R"({"level": "Levels/x"})", "level: not a level path"},
        {R"({"level": "Levels/1", "seed": 0})", "seed: a non-zero integer"},
        {R"({"level": "Levels/1", "actions": [{"jump": 1}]})", "actions[0]"},
        {R"({"level": "Levels/1", "actions": [{"swap": [[0, 0]]}]})", "actions[0].swap"},
    };
    const std::string file = scratchFile("orchard-replay-broken", ".json");
    for (const Case& c : cases) {
        std::ofstream(file) << c.script;
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const int code = RunReplay(file, true, 1.0 / 60.0);
        testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(code, 0) << c.script;
        EXPECT_NE(err.find(c.error), std::string::npos) << c.script << " gave " << err;
    }
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace orchard
