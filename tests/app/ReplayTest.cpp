#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameRuntime.h"
#include "app/ReplayCommand.h"
#include "app/ReplaySession.h"
#include "board/Board.h"
#include "board/Hint.h"
#include "platform/engine/Log.h"
#include "platform/engine/SaveStore.h"
#include "state/GameDataFilePaths.h"
#include "state/GameManager.h"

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
    // The recording game lives only inside this function. It is torn down on return, before the
    // caller starts a replay with a runtime of its own.
    GameRuntime runtime(GameRuntime::Options{});
    ReplaySession session(runtime, true, 1.0 / 60.0);
    ReplayScript script;
    script.levelNumber = level;
    script.seed = seed;
    std::string error;
    // ASSERT_TRUE cannot be used here, because it needs a function that returns void.
    EXPECT_TRUE(session.start(script, error)) << error;
    Json actions = Json::array();
    // The game may end before `moves` swaps are made, so the list can be shorter than asked.
    // Callers check its size before they rely on it.
    while (static_cast<int>(actions.size()) < moves && !session.ended()) {
        // The hint is read again on each pass, since the last swap changed the board. Its cells
        // are copied into the action before perform() runs, so the record keeps the swap that was
        // asked for and not the next hint.
        const Hint& hint = *Board::Instance->hintController;
        const Json action = {
            {"swap", {{hint.hint1.r, hint.hint1.c}, {hint.hint2.r, hint.hint2.c}}}};
        session.perform(action, true);
        // The returned text is dropped, but the call is needed: it notes the popups that end the
        // game, which session.ended() relies on. The size before push_back is the zero-based step
        // number.
        session.line(static_cast<int>(actions.size()), action);
        actions.push_back(action);
    }
    return actions;
}

// Returns all that one run prints to stdout, as a single string, so that two runs can be compared
// byte for byte. The capture is ended before the exit code is checked, which keeps a failure
// message out of the captured text. It also frees stdout for the next call, as only one capture
// can be open at a time.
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
    // Up to 12 swaps were asked for, but a win may cut the game short; fewer than 6 would be too
    // little play to compare.
    ASSERT_GE(actions.size(), 6u);
    const std::string file = scratchFile("orchard-replay-test", ".json");
    // A fixed device clock, so the life stamps agree from run to run.
    std::ofstream(file) << Json{
        {"level", "Levels/6"},
        {"seed", 6006},
        {"clock", "2026-12-24T10:00:00"},
        {"actions", actions}}.dump();

    // The same script runs in time-warp, at 60 frames a second and at 10. A frame of 0.1 s is six
    // times as long as one of 1/60 s, so anything that depends on the frame length would show up
    // as a difference in the text.
    const std::string warp = replay(file, true, 1.0 / 60.0);
    const std::string fixed = replay(file, false, 1.0 / 60.0);
    const std::string coarse = replay(file, false, 0.1);
    EXPECT_EQ(warp, fixed);
    EXPECT_EQ(warp, coarse);

    // Equal output proves little if the game was dull, so the rest reads the lines of one run and
    // makes sure that specials, belts and a large score gain really occurred.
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
            // Entries that are not arrays hold no piece type to look at; the is_array() test comes
            // first so that item[1] is not applied to them.
            special = special || (item.is_array() && item[1] != "NORMAL");
        }
        for (const Json& tile : state["tiles"]) {
            belt = belt || tile["port"].get<int>() > 0;
        }
        // Scores in the lines are running totals, so the gain of a step is the difference from the
        // line before. Totals of 0, 180 and 900 give gains of 180 and 720, and 720 is kept.
        biggestGain = std::max(biggestGain, state["score"].get<int>() - previousScore);
        previousScore = state["score"].get<int>();
    }
    // The extra line is the opening state, printed as step 0: 12 actions would give 13 lines.
    EXPECT_EQ(steps, static_cast<int>(actions.size()) + 1);
    EXPECT_TRUE(special) << "some move made a special piece";
    EXPECT_TRUE(belt);
    EXPECT_GT(biggestGain, 600) << "some move cascaded";
    std::filesystem::remove(file);
}

// What RunReplay printed and returned for a script.
struct ScriptRun {
    int code;
    std::string out;
    std::string err;
    std::string file;  // where the script was written
};

ScriptRun runScript(const std::string& script, bool warp = true, double dt = 1.0 / 60.0,
                    bool sim = false) {
    const std::string file = scratchFile("orchard-replay-script", ".json");
    std::ofstream(file, std::ios::binary) << script;
    // The game's log stays off the terminal, as without --verbose.
    Log::SetConsoleEnabled(false);
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    ScriptRun run;
    run.file = file;
    run.code = RunReplay(file, warp, dt, sim);
    run.out = testing::internal::GetCapturedStdout();
    run.err = testing::internal::GetCapturedStderr();
    std::filesystem::remove(file);
    return run;
}

// Parses each printed line on its own. A line that is not JSON makes parse() throw, which fails
// the test, and empty output gives an empty list.
std::vector<Json> linesOf(const std::string& out) {
    std::vector<Json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(Json::parse(line));
    }
    return lines;
}

TEST(ReplayTest, BrokenScriptsAreRefusedWithTheirKey) {
    struct Case {
        std::string script;
        std::string error;
    };
    const std::string level = R"({"level": "Levels/1", )";
    const std::vector<Case> cases = {
        {"{", "(file): not valid JSON: parse error at line 1, column 2"},
        {"", "(file): the file is empty"},
        {"[1]", "(file): expected an object"},
        {R"({"actions": []})", "level: missing"},
        {R"({"level": "Levels/x"})", "level: a level object or a path such as \"Levels/3\""},
        {R"({"level": "Levels/3abc"})", "got \"Levels/3abc\""},
        {R"({"level": "Levels/ 3"})", "got \"Levels/ 3\""},
        {R"({"level": "Levels/+3"})", "got \"Levels/+3\""},
        {R"({"level": "Levels/1e1"})", "got \"Levels/1e1\""},
        {R"({"level": "Levels/3.json"})", "got \"Levels/3.json\""},
        {R"({"level": "Levels/03"})", "got \"Levels/03\""},
        {R"({"level": "Levels/0"})", "got \"Levels/0\""},
        {R"({"level": "Levels/99999999999"})", "got \"Levels/99999999999\""},
        {R"({"level": "Levels/3", "sead": 4})", "sead: not a key of a replay script"},
        {level + R"("seed": 0})", "seed: a non-zero integer"},
        {level + R"("seed": 4294967296})",
         "seed: a non-zero integer from -2147483648 to "
         "2147483647, got 4294967296"},
        {level + R"("seed": 1.5})", "seed: a non-zero integer"},
        {level + R"("actions": [{"jump": 1}]})", "actions[0].jump: not a kind of action"},
        {level + R"("actions": [3]})", "actions[0]: an action is an object"},
        {level + R"("actions": [{}]})", "actions[0]: an action is {\"swap\": ...} or"},
        {level + R"("actions": [{"swap": [[0, 0]]}]})", "actions[0].swap: two cells"},
        {level + R"("actions": [{"swap": "hints"}]})",
         "actions[0].swap: two cells [row, column], or \"hint\" for the swap the hint shows"},
        {level + R"("actions": [{"swap": [[0, 0], [0, 4294967296]]}]})",
         "actions[0].swap: two cells"},
        {level + R"("actions": [{"wait": 1}, {"swap": [[0, 0], [0, 1]], "wait": 1}]})",
         "actions[1]: an action is a swap or a wait, not both"},
        {level + R"("actions": [{"wait": -1}]})", "actions[0].wait: seconds from 0 to 3600"},
        {level + R"("actions": [{"wait": 1, "wait": 2}]})", "actions[0].wait: written twice"},
        {level + R"("seed": 3, "seed": 4})", "seed: written twice"},
        {level + R"("actions": [{"wait": 3.5e38}]})", "actions[0].wait: seconds from 0 to 3600"},
        {level + R"("actions": [{"wait": 1e30}]})", "actions[0].wait: seconds from 0 to 3600"},
        {level + R"("actions": [{"wait": 1e999}]})",
         "actions[0].wait: the number 1e999 is out of range"},
        {level + R"("actions": [{"wait": "1"}]})", "actions[0].wait: seconds from 0 to 3600"},
        {level + R"("actions": [{"wait": 1}])" + std::string(1, '\0') + "]}",
         "actions: holds a NUL byte at line 1, column 47"},
        {R"({"level": )" + std::string(5000, '[') + std::string(5000, ']') + "}",
         "level[0]: nested deeper than 32 levels"},
        {level + R"("services": 3})", "services: the folder of the local social network"},
        {level + R"("services": ""})", "services: the folder of the local social network"},
        {level + R"("actions": [{"type": ""}]})", "actions[0].type: the text to type"},
        {level + R"("actions": [{"type": )" + Json(std::string(300, 'a')).dump() + "}]}",
         "actions[0].type: the text to type into the field that has the focus (1 to 256 bytes)"},
    };
    for (const Case& c : cases) {
        const ScriptRun run = runScript(c.script);
        EXPECT_EQ(run.code, 1) << c.script.substr(0, 80);
        EXPECT_TRUE(run.out.empty()) << c.script.substr(0, 80);
        EXPECT_NE(run.err.find(c.error), std::string::npos)
            << c.script.substr(0, 80) << " gave " << run.err;
    }
}

// A "hint" swap plays the swap the board's move search remembered: the
// game is the one recorded with those cells written out.
TEST(ReplayTest, AHintSwapPlaysTheSwapTheHintShows) {
    // Plays one game twice, once with the recorded cells and once with "hint" in place of every
    // swap. Seed, level and clock are shared, so the action text is the only difference allowed
    // between the outputs.
    const Json actions = recordHintedSwaps(6, 6006, 8);
    ASSERT_GE(actions.size(), 4u);
    const auto script = [&](const Json& played) {
        return Json{{"level", "Levels/6"},
                    {"seed", 6006},
                    {"clock", "2026-12-24T10:00:00"},
                    {"actions", played}}
            .dump();
    };
    const ScriptRun written = runScript(script(actions));
    // Round brackets matter here: Json(n, value) builds an array of n copies, while braces would
    // build an array of the two arguments.
    const ScriptRun hinted = runScript(script(Json(actions.size(), Json{{"swap", "hint"}})));
    ASSERT_EQ(written.code, 0) << written.err;
    ASSERT_EQ(hinted.code, 0) << hinted.err;
    const std::vector<Json> expected = linesOf(written.out);
    std::vector<Json> got = linesOf(hinted.out);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 1; i < got.size(); ++i) {
        EXPECT_EQ(got[i]["action"], (Json{{"swap", "hint"}}));
        got[i]["action"] = expected[i]["action"];
        EXPECT_EQ(got[i], expected[i]) << "step " << i;
    }
}

// A swap into a hole of the board is refused like one off the board.
TEST(ReplayTest, ASwapIntoAHoleIsAnErrorLine) {
    const ScriptRun run =
        runScript(R"({"level": "Levels/2", "seed": 5, "actions": [{"swap": [[0, 0], [0, 1]]}]})");
    EXPECT_EQ(run.code, 1);
    const std::vector<Json> lines = linesOf(run.out);
    ASSERT_EQ(lines.size(), 2u) << run.out << run.err;
    EXPECT_EQ(lines[1]["error"], "cell [0, 0] is a hole in the board: the level has no cell there");
}

// A swap the board cannot make is an error line naming the step and the
// cells; the rest of the script plays on and the run exits 1. A swap that
// swaps back says so.
TEST(ReplayTest, SwapsTheBoardCannotMakeAreErrorLines) {
    // Six swaps: four that are refused, one that finds no match and one that plays. All six
    // produce a line, which with the opening state makes seven. Rows and columns run from 0 to 8
    // on this board, so [9, 8] is one row too far.
    const ScriptRun run = runScript(R"({"level": "Levels/3", "seed": 42, "actions": [
        {"swap": [[0, 0], [5, 5]]},
        {"swap": [[0, 0], [0, -1]]},
        {"swap": [[8, 8], [9, 8]]},
        {"swap": [[2, 2], [2, 2]]},
        {"swap": [[2, 2], [3, 2]]},
        {"swap": [[2, 3], [3, 3]]}]})");
    EXPECT_EQ(run.code, 1);
    const std::vector<Json> lines = linesOf(run.out);
    ASSERT_EQ(lines.size(), 7u) << run.out;
    const std::vector<std::string> errors = {
        "cells [0, 0] and [5, 5] are not neighbours",
        "cell [0, -1] is off the board (9 rows x 9 columns)",
        "cell [9, 8] is off the board",
        "cells [2, 2] and [2, 2] are not neighbours",
    };
    for (size_t i = 0; i < errors.size(); ++i) {
        const Json& line = lines[i + 1];
        EXPECT_EQ(line["step"], i + 1);
        ASSERT_TRUE(line.contains("error")) << line.dump();
        EXPECT_NE(line["error"].get<std::string>().find(errors[i]), std::string::npos)
            << line["error"];
        EXPECT_NE(run.err.find("actions[" + std::to_string(i) + "].swap: " + errors[i]),
                  std::string::npos)
            << run.err;
    }
    // A swap that swaps back is not an error and costs no move, while the matching swap after it
    // costs exactly one.
    EXPECT_EQ(lines[5]["swapped"], false);
    EXPECT_EQ(lines[5]["moves"], lines[0]["moves"]);
    EXPECT_EQ(lines[6]["swapped"], true);
    EXPECT_EQ(lines[6]["moves"], lines[0]["moves"].get<int>() - 1);
}

// The README's examples are what a newcomer runs first: each plays as
// written, every action of it, and every swap in it makes a match.
TEST(ReplayTest, TheReadmesExamplesPlayAsWritten) {
    std::ifstream in(std::filesystem::path(ORCHARD_SOURCE_DIR) / "README.md");
    std::ostringstream text;
    text << in.rdbuf();
    const std::string readme = text.str();
    int examples = 0;
    for (size_t start = readme.find("\n    {"); start != std::string::npos;
         start = readme.find("\n    {", start + 1)) {
        const size_t end = readme.find("\n\n", start);
        const std::string example = readme.substr(start, end - start);
        SCOPED_TRACE(example);
        ++examples;
        const ScriptRun run = runScript(example);
        EXPECT_EQ(run.code, 0) << run.err;
        const std::vector<Json> lines = linesOf(run.out);
        EXPECT_EQ(lines.size(), Json::parse(example)["actions"].size() + 1);
        for (const Json& line : lines) {
            EXPECT_FALSE(line.contains("error")) << line["error"];
            if (line.contains("swapped")) {
                EXPECT_EQ(line["swapped"], true) << "step " << line["step"];
            }
        }
    }
    EXPECT_GE(examples, 3);
}

// A replay is a bug report. Without a "clock" it starts at one fixed
// moment, and its session ids come from its seed, so the same script prints
// the same lines on every run, at every frame length and across a restart.
TEST(ReplayTest, AScriptPrintsTheSameLinesOnEveryRunAndFrameLength) {
    const std::string script = R"({"start": "Gameplay", "level": "Levels/7", "seed": 9,
        "player": {"OpenLevel": 40},
        "actions": [{"tap": "Hammer Booster"}, {"touch": [3, 4]}, {"restart": 60},
                    {"wait": 2}]})";
    const ScriptRun first = runScript(script);
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(runScript(script).out, first.out);
    EXPECT_EQ(runScript(script, false, 0.1).out, first.out);
    EXPECT_EQ(runScript(script, true, 1.0 / 60.0, true).out, first.out);
    const std::vector<Json> lines = linesOf(first.out);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["player"]["LifeExitDateTime"], "2026-01-01T12:00:00")
        << "starting the level takes a life at the moment the script starts";
    // The hammer is saved with a new session id.
    const std::string id = lines[2]["player"]["SessionId"];
    EXPECT_EQ(id.size(), 34u) << id;
    EXPECT_TRUE(id.ends_with("_1")) << id;
    EXPECT_EQ(lines[4]["player"]["SessionId"], id) << "kept across the restart";
    const ScriptRun other = runScript(R"({"start": "Gameplay", "level": "Levels/7", "seed": 10,
        "player": {"OpenLevel": 40}, "actions": [{"tap": "Hammer Booster"}, {"touch": [3, 4]}]})");
    EXPECT_NE(linesOf(other.out)[2]["player"]["SessionId"], id) << "another seed, another id";
}

// A script that is not there is one line naming it.
// Text typed with no field to take it is the script's mistake, told in
// its line; typed into the sign-in sheet's name field, it is the name.
TEST(ReplayTest, TypingNeedsAFieldWithTheFocus) {
    const ScriptRun lost = runScript(R"({"start": "Map Scene", "actions": [{"type": "Ada"}]})");
    EXPECT_EQ(lost.code, 1);
    const std::vector<Json> lines = linesOf(lost.out);
    ASSERT_EQ(lines.size(), 2u) << lost.out;
    EXPECT_EQ(lines[1]["error"], "no text field has the focus in Map Scene");
    const ScriptRun typed = runScript(
        R"({"start": "Map Scene", "player": {"Life": 2}, "actions": [
            {"tap": "Ask For Life Button"}, {"tap": "Ask Button"}, {"wait": 0.5},
            {"tap": "New Profile"}, {"type": "Ada"}]})");
    ASSERT_EQ(typed.code, 0) << typed.err;
    const std::vector<Json> sheet = linesOf(typed.out);
    ASSERT_EQ(sheet.size(), 6u);
    EXPECT_EQ(sheet[4]["sheet"]["typed"], "");
    EXPECT_EQ(sheet[5]["sheet"]["title"], "New profile");
    EXPECT_EQ(sheet[5]["sheet"]["typed"], "Ada");
}

TEST(ReplayTest, AMissingScriptIsOneLine) {
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunReplay("no-such-folder/missing.json", true, 1.0 / 60.0), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "no-such-folder/missing.json: no such file\n");
}

// A level that does not start says why: the loader's fault, or the board's.
TEST(ReplayTest, ALevelThatDoesNotStartSaysWhy) {
    const auto levelObject = [](int rows, int cols, const std::string& weight,
                                std::vector<int> items) {
        Json level = {{"height", rows},
                      {"width", cols},
                      {"properties",
                       {{"Moves", 5},
                        {"ScoreStar1", 1},
                        {"ScoreStar2", 2},
                        {"ScoreStar3", 3},
                        {"Randseed", 7},
                        {"Weight", weight},
                        {"Targets", "[[1,0,5]]"}}},
                      {"layers", Json::array()}};
        for (int layer = 0; layer < 7; ++layer) {
            std::vector<int> data(rows * cols, layer == 0 ? 1 : 0);
            if (layer == 5) {
                data = items;
            }
            level["layers"].push_back({{"data", data}});
        }
        return Json{{"level", level}}.dump();
    };
    struct Case {
        std::string name;
        std::string script;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"one cell", levelObject(1, 1, "[[1,0,1],[2,0,1]]", {0}),
         ": level: layers: the board can never offer a move"},
        {"a missing level", R"({"level": "Levels/9999"})",
         "Levels/9999: the level file is missing"},
        // The loader reads this one; the opening fill can never finish it.
        {"a pair the only spawn completes", levelObject(1, 3, "[[1,0,1]]", {53, 53, 0}), ""},
    };
    for (const Case& c : cases) {
        const ScriptRun run = runScript(c.script);
        EXPECT_EQ(run.code, 1) << c.name;
        const size_t tail = run.err.find("the level did not start");
        ASSERT_NE(tail, std::string::npos) << c.name << ": " << run.err;
        const size_t reason = run.err.find(": ") + 2;
        EXPECT_LT(reason + 1, tail) << c.name << " gives no reason: " << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.name << ": " << run.err;
        // However many lines the reason takes, each names the script.
        std::istringstream lines(run.err);
        for (std::string line; std::getline(lines, line);) {
            EXPECT_EQ(line.rfind(run.file + ": ", 0), 0u) << c.name << ": " << line;
        }
    }
}

// A level that can be read but not won as written still opens and plays:
// a designer's draft is never refused for a design fault.
TEST(ReplayTest, LevelsWithDesignFaultsStillStartAndPlay) {
    std::ifstream in(std::filesystem::path(ORCHARD_SOURCE_DIR) / "resources/Levels/1.json");
    const Json shipped = Json::parse(in);
    struct Case {
        std::string name;
        std::string key;
        Json value;
    };
    const std::vector<Case> cases = {
        {"no goal", "Targets", "[]"},
        {"an order for a colour never spawned", "Targets", "[[1,5,3]]"},
        {"a goal with an extra number", "Targets", "[[1,0,3,7]]"},
    };
    for (const Case& c : cases) {
        Json level = shipped;
        level["properties"][c.key] = c.value;
        level["properties"]["Weight"] = "[[1,0,10],[2,0,10],[3,0,10]]";
        const ScriptRun run =
            runScript(Json{{"level", level}, {"seed", 3}, {"actions", {{{"wait", 1.0}}}}}.dump());
        EXPECT_EQ(run.code, 0) << c.name << ": " << run.err;
        const std::vector<Json> lines = linesOf(run.out);
        ASSERT_EQ(lines.size(), 2u) << c.name;
        EXPECT_EQ(lines[0]["moves"], shipped["properties"]["Moves"]) << c.name;
    }
}

// A move budget the board cannot play (none) or that would overflow the
// counter and keep the end bonus going for hours is refused, by its key.
TEST(ReplayTest, AMoveBudgetOutOfRangeIsRefusedByItsKey) {
    std::ifstream in(std::filesystem::path(ORCHARD_SOURCE_DIR) / "resources/Levels/1.json");
    const Json shipped = Json::parse(in);
    for (const int moves : {0, -3, INT_MIN, 1000, 100000, INT_MAX}) {
        SCOPED_TRACE(moves);
        Json level = shipped;
        level["properties"]["Moves"] = moves;
        const ScriptRun run =
            runScript(Json{{"level", level}, {"actions", {{{"swap", {{0, 0}, {0, 1}}}}}}}.dump());
        EXPECT_EQ(run.code, 1);
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_NE(run.err.find("properties.Moves: must be 1 to 999, got " + std::to_string(moves)),
                  std::string::npos)
            << run.err;
    }
}

// The largest budget wins and ends in a minute of game time: a few passes
// of stripes, then what is left scores at once (500 a move).
TEST(ReplayTest, TheEndBonusOfTheLargestMoveBudgetEndsQuickly) {
    std::ifstream in(std::filesystem::path(ORCHARD_SOURCE_DIR) / "resources/Levels/1.json");
    Json level = Json::parse(in);
    level["properties"]["Moves"] = 999;
    level["properties"]["Targets"] = "[[1,0,3]]";
    ReplayScript script;
    script.levelText = level.dump();
    script.levelNumber = 0;
    script.seed = 5;
    GameRuntime runtime(GameRuntime::Options{});
    constexpr double kMinuteOfGameTime = 60.0;
    ReplaySession session(runtime, true, 1.0 / 60.0, kMinuteOfGameTime);
    std::string error;
    ASSERT_TRUE(session.start(script, error)) << error;
    Json last = Json::object();
    // Up to the swap that meets the goal: the bonus must be over with it.
    const auto winning = [&last] { return (last.value("state", 0) & Board::WINNING) != 0; };
    for (int i = 0; i < 6 && !winning(); ++i) {
        const Json swap = {{"swap", "hint"}};
        last = session.line(i + 1, swap, session.perform(swap, true));
    }
    ASSERT_TRUE(winning()) << last.dump().substr(0, 300);
    ASSERT_EQ(last.value("result", ""), "won") << last.dump().substr(0, 300);
    EXPECT_EQ(last["moves"], 0);
    EXPECT_GT(last["score"].get<int>(), 500 * 990) << "every move left scored";
    const Json& popups = last["popups"];
    EXPECT_NE(std::find(popups.begin(), popups.end(), "Popup/Win Popup"), popups.end())
        << "the win dialog is up within the minute: " << popups;
}

// A line shows the player's record as saved at that moment: one read once
// and kept stands only until the save changes. The text a replay prints is
// the line itself.
TEST(ReplayTest, ALineShowsThePlayerRecordAsSavedAtThatMoment) {
    GameRuntime runtime(GameRuntime::Options{});
    ReplaySession session(runtime, true, 1.0 / 60.0);
    ReplayScript script;
    script.levelNumber = 1;
    script.seed = 3;
    std::string error;
    ASSERT_TRUE(session.start(script, error)) << error;
    const Json first = session.line(0, nullptr);
    EXPECT_EQ(Json(session.line(1, nullptr))["player"], first["player"]);

    Json record = first["player"];
    record["Coin"] = record["Coin"].get<int>() + 123;
    ASSERT_TRUE(SaveStore::Current().Save(GameDataFilePaths::USER_DATA, record.dump(),
                                          GameManager::Es2SaveSetting()));
    const Json changed = session.line(2, nullptr);
    EXPECT_EQ(changed["player"]["Coin"], record["Coin"]);
    EXPECT_EQ(changed["player"], record);

    ASSERT_TRUE(SaveStore::Current().Delete(GameDataFilePaths::USER_DATA));
    EXPECT_EQ(Json(session.line(3, nullptr))["player"],
              Json::parse(GameManager::Instance()->UserData().ToJson()))
        << "nothing saved: the record in memory";
    EXPECT_EQ(session.lineText(4, nullptr), session.line(4, nullptr).dump());
}

}  // namespace
}  // namespace orchard
