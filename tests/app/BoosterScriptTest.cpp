#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/ScriptFixture.h"
#include "tests/board/BoardFixture.h"

namespace orchard {
namespace {

using Json = nlohmann::json;

// The boosters played by a whole-game script, as a player plays them: the
// button is tapped, then a cell is touched.
using BoosterScriptTest = scripttest::ScriptFixture;

// One hammer left: it is used, the empty button offers a pack, the pack is
// bought and armed, and the next touch uses it; a row rocket touched off
// the board is an error line and the rest plays on.
TEST_F(BoosterScriptTest, AScriptArmsBoostersBuysAPackAndTouchesCells) {
    const Json script = {{"start", "Gameplay"},
                         {"level", Json::parse(boardtest::quietLevel().json())},
                         {"seed", 7},
                         {"clock", "2026-12-24T10:00:00"},
                         {"player", {{"OpenLevel", 40}, {"Coin", 50}, {"SingleBooster", 1}}},
                         {"actions",
                          {{{"wait", 4.0}},
                           {{"touch", {3, 3}}},
                           {{"tap", "Hammer Booster"}},
                           {{"touch", {3, 3}}},
                           {{"tap", "Hammer Booster"}},
                           {{"tap", "Buy Button"}},
                           {{"touch", {2, 4}}},
                           {{"tap", "Horizontal Booster"}},
                           {{"touch", {12, 0}}},
                           {{"touch", {1, 1}}}}}};
    const Run run = play(script, true, 1.0 / 60);
    ASSERT_EQ(run.code, 1) << "the touch off the board: " << run.err;
    ASSERT_EQ(run.lines.size(), 11u) << run.out;
    const auto line = [&run](std::size_t step) { return run.lines[step]; };
    const int moves = line(0)["moves"];

    EXPECT_EQ(line(2)["score"], line(1)["score"]) << "a touch with nothing armed does nothing";
    EXPECT_EQ(line(4)["player"]["SingleBooster"], 0);
    EXPECT_GT(line(4)["score"], line(3)["score"]);
    EXPECT_EQ(line(5)["popups"], Json::array({"Popup/Single Booster Popup"}));
    EXPECT_EQ(line(6)["player"]["Coin"], 5);
    EXPECT_EQ(line(6)["player"]["SingleBooster"], 3);
    EXPECT_EQ(line(6)["popups"], Json::array());
    EXPECT_EQ(line(7)["player"]["SingleBooster"], 2) << "bought and armed: the touch used it";
    EXPECT_EQ(line(9)["error"], "cell [12, 0] is off the board (8 rows x 8 columns)");
    EXPECT_NE(run.err.find("actions[8].touch"), std::string::npos) << run.err;
    EXPECT_EQ(line(10)["player"]["HorizonBooster"], 2);
    for (const Json& l : run.lines) {
        if (l.contains("moves")) {
            EXPECT_EQ(l["moves"], moves) << l["step"];
        }
    }

    // The same game at any frame length (the session ids are fresh each run).
    const auto game = [](std::vector<Json> lines) {
        for (Json& l : lines) {
            if (l.contains("player")) {
                l["player"].erase("SessionId");
            }
        }
        return lines;
    };
    for (const double dt : {1.0 / 60, 0.1}) {
        SCOPED_TRACE(dt);
        EXPECT_TRUE(game(play(script, false, dt).lines) == game(run.lines));
    }
}

TEST_F(BoosterScriptTest, ATouchMustNameACell) {
    for (const Json& cell : {Json(3), Json::array({1}), Json::array({1, "a"})}) {
        const Json script = {{"level", "Levels/1"}, {"actions", {{{"touch", cell}}}}};
        const Run run = play(script, true, 1.0 / 60);
        EXPECT_EQ(run.code, 1);
        EXPECT_NE(run.err.find("actions[0].touch: a cell [row, column], got " + cell.dump()),
                  std::string::npos)
            << run.err;
    }
}

}  // namespace
}  // namespace orchard
