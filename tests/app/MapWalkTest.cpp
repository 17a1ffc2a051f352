#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/GameRuntime.h"
#include "app/ReplaySession.h"
#include "board/Board.h"
#include "board/Hint.h"
#include "platform/engine/Log.h"

namespace orchard {
namespace {

using Json = nlohmann::json;

// The swap the hint rates best, or nothing when the board offers none.
std::optional<Json> bestSwap() {
    Board& board = *Board::Instance;
    std::optional<Json> best;
    int bestWeight = Hint::NO_MATCH;
    for (int r = 0; r < board.rows; ++r) {
        for (int c = 0; c < board.cols; ++c) {
            if (!board.canMoveItem(r, c)) {
                continue;
            }
            for (const Vector2Board other : {Vector2Board{r, c + 1}, Vector2Board{r + 1, c}}) {
                if (!board.canMoveItem(other.r, other.c)) {
                    continue;
                }
                const int weight = board.hintController->calcWeightOfMove({r, c}, other);
                if (weight > bestWeight) {
                    bestWeight = weight;
                    best = Json{{"swap", {{r, c}, {other.r, other.c}}}};
                }
            }
        }
    }
    return best;
}

bool shows(const Json& line, const std::string& popup) {
    if (!line.contains("popups")) {
        return false;
    }
    for (const Json& open : line["popups"]) {
        if (open == popup) {
            return true;
        }
    }
    return false;
}

// A whole game from a fresh save, played as a player plays it: the map,
// level 1's dialog and Play, the best swap each move until the win dialog,
// Next, and back on the map the avatar walks on to level 2, whose dialog
// then opens by itself.
TEST(MapWalkTest, AFirstWinWalksTheAvatarToTheNextLevelAndOpensIt) {
    Log::SetConsoleEnabled(false);
    GameRuntime runtime(GameRuntime::Options{});
    ReplaySession session(runtime, true, 1.0 / 60.0);
    ReplayScript script;
    script.start = "Map Scene";
    script.levelGiven = false;
    std::string error;
    ASSERT_TRUE(session.start(script, error)) << error;
    int step = 0;
    const auto act = [&](const Json& action) {
        if (const auto problem = session.actionProblem(action)) {
            ADD_FAILURE() << *problem;
            return Json::object();
        }
        session.perform(action, true);
        return Json(session.gameLine(step++, action));
    };
    const Json first = session.gameLine(step++, Json::object());
    EXPECT_EQ(first["scene"], "Map Scene");
    EXPECT_EQ(first["avatar"], 1) << "a new player stands on level 1";
    ASSERT_TRUE(shows(act({{"tap", "Level 1"}}), "Level Target Popup"));
    ASSERT_EQ(act({{"tap", "Play Button"}})["scene"], "Gameplay");
    Json line = Json::object();
    for (int moves = 0; moves < 60 && !shows(line, "Popup/Win Popup"); ++moves) {
        const std::optional<Json> swap = Board::Instance ? bestSwap() : std::nullopt;
        line = act(swap && session.result() == "playing" ? *swap : Json{{"wait", 1.0}});
    }
    ASSERT_TRUE(shows(line, "Popup/Win Popup")) << line.dump();
    EXPECT_EQ(line["player"]["OpenLevel"], 1);
    const Json map = act({{"tap", "Next Button"}});
    EXPECT_EQ(map["scene"], "Map Scene");
    EXPECT_EQ(map["avatar"], 2) << "the line comes once the walk is over";
    EXPECT_TRUE(shows(map, "Level Target Popup")) << map["popups"];
    Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace orchard
