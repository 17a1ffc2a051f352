#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/GameAnalyser.h"
#include "app/GameRuntime.h"
#include "meta/scenes/CanvasAutoScaler.h"
#include "meta/scenes/LoadingSceneManager.h"
#include "meta/scenes/Transition.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Canvas.h"
#include "platform/services/Analytics.h"
#include "state/BuildSettings.h"
#include "state/GameManager.h"
#include "tests/app/ScriptFixture.h"

namespace orchard {
namespace {

using Json = nlohmann::json;

using scripttest::ScriptFixture;

TEST_F(ScriptFixture, ANewPlayerGoesFromTheSplashStraightIntoTheFirstLevelWithFiveLives) {
    LocalAnalytics analytics;
    Analytics::Install(&analytics);
    const Run run = play({{"start", "Splash"},
                          {"clock", "2026-12-24T10:00:00"},
                          {"player", {{"Life", 2}}},
                          {"actions", {{{"wait", 1.0}}, {{"tap", "Play Button"}}}}});
    Analytics::Install(nullptr);
    // The start of level 1 counts as any level's start.
    const Analytics::Event played{"level_play", {{GameAnalyser::INDEX, std::string("1")}}};
    const Analytics::Event playedOne{"level_play_1", {{GameAnalyser::INDEX, std::string("0")}}};
    ASSERT_NE(analytics.last("level_play"), nullptr);
    EXPECT_EQ(*analytics.last("level_play"), played);
    ASSERT_NE(analytics.last("level_play_1"), nullptr);
    EXPECT_EQ(*analytics.last("level_play_1"), playedOne);
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 3u);
    EXPECT_EQ(run.lines[0]["scene"], "Main Scene") << "the splash passes on its own";
    EXPECT_EQ(run.lines[1]["scene"], "Main Scene");
    const Json& level = run.lines[2];
    EXPECT_EQ(level["scene"], "Gameplay") << "no map for a new player";
    // Five lives, one of them spent as the level starts, stamped and saved.
    EXPECT_EQ(level["player"]["Life"], 4);
    EXPECT_EQ(level["player"]["LifeTimer"], 1800.0);
    EXPECT_EQ(level["player"]["LifeExitDateTime"].get<std::string>().substr(0, 13),
              "2026-12-24T10");
    EXPECT_TRUE(level.contains("moves") && level.contains("items"));
    EXPECT_FALSE(level.contains("header")) << "the play scene has no header bar";
}

TEST_F(ScriptFixture, AReturningPlayerReachesTheMapALevelAndTheMapAgainAfterARestart) {
    // OpenLevel 2 lets Level 3 open while Level 5 stays locked, so both kinds of tap are tried on
    // one map. A tap names its button either by its bare name or by a slash-separated path.
    const Run run = play({{"start", "Main Scene"},
                          {"clock", "2026-12-24T10:00:00"},
                          {"player",
                           {{"Coin", 500},
                            {"Life", 3},
                            {"LifeTimer", 600},
                            {"OpenLevel", 2},
                            {"LifeExitDateTime", "2026-12-24T10:00:00"}}},
                          {"actions",
                           {{{"tap", "Play Button"}},
                            {{"tap", "Level 5"}},
                            {{"tap", "Canvas/Map/Content/Levels/Level 3"}},
                            {{"tap", "Play Button"}},
                            {{"restart", 1800}},
                            {{"tap", "Play Button"}},
                            {{"back", true}}}}});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 8u);
    const Json& map = run.lines[1];
    EXPECT_EQ(map["scene"], "Map Scene");
    // The ten minutes to the next life, less the seconds the scenes took.
    EXPECT_EQ(map["header"]["life"], "3");
    EXPECT_EQ(map["header"]["coin"], "500");
    // Only the tens of seconds are fixed: 600 seconds starts at 10:00, and anything from 09:50 to
    // 09:59 passes, which leaves the scenes up to ten seconds.
    EXPECT_EQ(map["header"]["timer"].get<std::string>().substr(0, 4), "09:5") << map["header"];
    EXPECT_EQ(run.lines[2]["scene"], "Map Scene") << "a locked level does not open";
    EXPECT_EQ(run.lines[2]["popups"], Json::array());
    // An open level's button shows its target dialog, whose Play starts it.
    EXPECT_EQ(run.lines[3]["scene"], "Map Scene");
    EXPECT_EQ(run.lines[3]["popups"], Json::array({"Level Target Popup"}));
    EXPECT_EQ(run.lines[4]["scene"], "Gameplay");
    // The player came with 3 lives, and Play in the target dialog took one. The tap on the level's
    // button before it only opened the dialog.
    EXPECT_EQ(run.lines[4]["player"]["Life"], 2);
    // Closed and opened again half an hour later: the title, then the map
    // with the life the half hour gave back.
    EXPECT_EQ(run.lines[5]["scene"], "Main Scene");
    EXPECT_EQ(run.lines[6]["scene"], "Map Scene");
    // 2 lives were left when the app closed, and the 1800 seconds away add one.
    EXPECT_EQ(run.lines[6]["header"]["life"], "3");
    // The back key on a menu scene closes the app.
    EXPECT_EQ(run.lines[7]["scene"], "");
    EXPECT_EQ(run.lines[7]["closed"], true);
}

// From the title: the login button, a new profile "Ada" on the sign-in
// sheet, and the success dialog closed.
Json signInAsNewProfileAda() {
    return Json::array({{{"tap", "Login Button"}},
                        {{"tap", "New Profile"}},
                        {{"type", "Ada"}},
                        {{"tap", "Create"}},
                        {{"tap", "Continue"}},
                        {{"wait", 3.0}},
                        {{"tap", "OK Button"}}});
}

// The title's login button opens the sign-in sheet; a new profile logged
// in, the sequence ends with its success dialog, and the button is gone.
TEST_F(ScriptFixture, TheTitlesLoginButtonSignsInANewProfileAndGoesAway) {
    Json actions = signInAsNewProfileAda();
    actions.push_back({{"tap", "Login Button"}});
    const Run run = play({{"start", "Main Scene"}, {"actions", actions}});
    ASSERT_EQ(run.code, 1) << "the last tap finds no login button";
    ASSERT_EQ(run.lines.size(), 9u) << run.out;
    EXPECT_EQ(run.lines[1]["sheet"]["title"], "Sign in");
    EXPECT_EQ(run.lines[1]["sheet"]["rows"], Json::array());
    EXPECT_EQ(run.lines[4]["sheet"]["title"], "Friends");
    EXPECT_FALSE(run.lines[5].contains("sheet"));
    EXPECT_EQ(run.lines[6]["popups"], Json::array({"Popup/Connect Success Popup"}));
    EXPECT_EQ(run.lines[7]["popups"], Json::array());
    EXPECT_EQ(run.lines[8]["error"], "no button \"Login Button\" is shown in Main Scene");
}

// The app closed and opened again keeps the social network of its run (in
// memory here): the login is remembered and its sequence runs again.
TEST_F(ScriptFixture, ARestartKeepsTheLoginOfTheRun) {
    Json actions = signInAsNewProfileAda();
    actions.push_back({{"restart", 60}});
    actions.push_back({{"wait", 3.0}});
    const Run run = play({{"start", "Main Scene"}, {"actions", actions}});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 10u);
    const Json& again = run.lines.back();
    EXPECT_EQ(again["scene"], "Main Scene");
    EXPECT_EQ(again["popups"], Json::array({"Popup/Connect Success Popup"}));
}

// The coin "+" on the map's header opens the shop; a bundle bought there
// goes through the store's notes and shows on the header.
TEST_F(ScriptFixture, ABundleBoughtInTheShopFromTheMapsHeaderShowsOnTheHeader) {
    // The last action only waits. The purchase is judged on the line after those four seconds,
    // when its notes have had time to close, and not on the line of the tap itself.
    const Run run = play({{"start", "Map Scene"},
                          {"player", {{"OpenLevel", 3}, {"Coin", 40}}},
                          {"actions",
                           {{{"tap", "Buy Coin Button"}},
                            {{"tap", "Shop Popup/Panel/Products/Content/Coins 2/Buy Button"}},
                            {{"wait", 4.0}}}}});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 4u);
    EXPECT_EQ(run.lines[1]["popups"], Json::array({"Popup/Shop Popup"}));
    EXPECT_EQ(run.lines[1]["header"]["coin"], "40");
    const Json& bought = run.lines[3];
    EXPECT_EQ(bought["scene"], "Map Scene");
    EXPECT_EQ(bought["popups"], Json::array()) << "every note of the purchase has closed";
    EXPECT_EQ(bought["player"]["Coin"], 40 + 275);
    // The same sum as the player data, 40 + 275, read from the header's text: this catches a
    // purchase that is saved but not redrawn.
    EXPECT_EQ(bought["header"]["coin"], "315");
}

TEST_F(ScriptFixture, ThePauseMenuHoldsTheBoardAndLeadsBackToTheMap) {
    // The pause dialog is opened twice because it has two ways out: Close Button returns to the
    // board, Home Button leaves for the map.
    const Run run = play({{"start", "Map Scene"},
                          {"player", {{"OpenLevel", 1}}},
                          {"actions",
                           {{{"tap", "Level 2"}},
                            {{"tap", "Play Button"}},
                            {{"tap", "Pause Button"}},
                            {{"wait", 5.0}},
                            {{"tap", "Close Button"}},
                            {{"tap", "Pause Button"}},
                            {{"tap", "Setting Popup/Panel/Home Button"}}}}});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 8u);
    const Json& playing = run.lines[2];
    ASSERT_EQ(playing["scene"], "Gameplay");
    const Json& paused = run.lines[3];
    EXPECT_EQ(paused["popups"], Json::array({"Setting Popup"}));
    // States are compared with each other and not with a fixed name, so the test holds whatever
    // the board calls them. The playing line is the reference for both the pause and the return
    // from it.
    EXPECT_NE(paused["state"], playing["state"]) << "the board is paused under the dialog";
    EXPECT_EQ(run.lines[4]["state"], paused["state"]) << "and stays paused while it is up";
    EXPECT_EQ(run.lines[5]["popups"], Json::array());
    EXPECT_EQ(run.lines[5]["state"], playing["state"]) << "closing it lets the board go on";
    EXPECT_EQ(run.lines[7]["scene"], "Map Scene");
    EXPECT_EQ(run.lines[7]["popups"], Json::array());
}

TEST_F(ScriptFixture, AButtonThatIsNotShownIsAnErrorLineAndTheScriptStops) {
    // One bare name and one path, since a tap accepts both forms. The Play Button tap that follows
    // would work on this scene, so a script that went on after the error would show itself by a
    // third line.
    for (const std::string name : {"No Such Button", "Login Button/Missing"}) {
        const Run run = play(
            {{"start", "Main Scene"}, {"actions", {{{"tap", name}}, {{"tap", "Play Button"}}}}});
        EXPECT_EQ(run.code, 1);
        ASSERT_EQ(run.lines.size(), 2u) << "the line of the start and the error, nothing after";
        EXPECT_EQ(run.lines[1]["error"], "no button \"" + name + "\" is shown in Main Scene");
        // The error is told twice: the JSON line on stdout names the button and the scene, while
        // stderr names the script key at fault.
        EXPECT_NE(run.err.find("actions[0].tap"), std::string::npos) << run.err;
    }
}

TEST_F(ScriptFixture, BrokenWholeGameKeysAreRefusedWithTheirKey) {
    // Each script breaks one key, and error is only a piece of the message expected on stderr. The
    // script with neither start nor level is told that level is missing: without a start, a script
    // is taken to play a single level.
    const struct {
        Json script;
        const char* error;
    } cases[] = {
        {{{"start", "Lobby"}}, "start: the first scene"},
        {{{"start", "Splash"}, {"clock", "yesterday"}}, "clock: a local time"},
        {{{"start", "Splash"}, {"player", {{"Gold", 5}}}}, "player.Gold: not a member"},
        {{{"start", "Splash"}, {"player", {{"Coin", "many"}}}}, "player.Coin: a whole number"},
        {{{"start", "Splash"}, {"actions", {{{"tap", ""}}}}}, "actions[0].tap:"},
        {{{"start", "Splash"}, {"actions", {{{"away", -5}}}}}, "actions[0].away: seconds"},
        {{{"start", "Splash"}, {"actions", {{{"back", false}}}}}, "actions[0].back: true"},
        {{{"actions", Json::array()}}, "level: missing"},
        {{{"start", "Map Scene"}, {"level", "Levels/2"}}, "level: a level is played at once only"},
    };
    for (const auto& c : cases) {
        const Run run = play(c.script);
        EXPECT_EQ(run.code, 1) << c.script.dump();
        EXPECT_NE(run.err.find(c.error), std::string::npos)
            << c.script.dump() << " gave " << run.err;
        // Refusal comes before the game starts, so not even the start line is printed. A button
        // that is not shown is found out later, after that line.
        EXPECT_TRUE(run.lines.empty());
    }
}

// A scene that notes when it was built.
double s_builtAt = -1;

TEST(LoadingSceneTest, TheNextSceneWaitsUntilReadyAndTheLoadingScreenGoesAMomentLater) {
    GameRuntime runtime(GameRuntime::Options{});
    SceneManager::RegisterScene("Loading Test Target", [] { s_builtAt = Time::time(); });
    s_builtAt = -1;
    Transition::LoadScene("Loading Test Target");
    EXPECT_EQ(GameManager::Instance()->TargetSceneName(), "Loading Test Target");
    const double start = Time::time();
    runtime.headless().runUntil([] { return s_builtAt >= 0; }, 5,
                                HeadlessBackend::Mode::Fixed(1.0 / 60));
    // A tenth of a second before the load starts, and at least one more
    // before its activation is let through.
    EXPECT_GE(s_builtAt - start, 2 * LoadingSceneManager::kStepSeconds - 1e-6);
    EXPECT_EQ(SceneManager::GetActiveScene(), "Loading Test Target");
    EXPECT_TRUE(GameManager::Instance()->TargetSceneName().empty());
    // The loading screen stays over the new scene, then goes.
    ASSERT_NE(GameObject::FindObjectOfType<LoadingSceneManager>(), nullptr);
    runtime.headless().runFor(0.3, HeadlessBackend::Mode::Fixed(1.0 / 60));
    EXPECT_EQ(GameObject::FindObjectOfType<LoadingSceneManager>(), nullptr);
}

TEST(LoadingSceneTest, AnEmptyTargetLeavesThePlayerOnTheLoadingScreen) {
    GameRuntime runtime(GameRuntime::Options{});
    Transition::LoadScene("");
    // Ten times the 0.2 s a load takes at the least, so a load that was merely slow to begin would
    // have left the loading scene by now.
    runtime.headless().runFor(2, HeadlessBackend::Mode::Fixed(1.0 / 60));
    EXPECT_EQ(SceneManager::GetActiveScene(), "Loading Scene");
    EXPECT_NE(GameObject::FindObjectOfType<LoadingSceneManager>(), nullptr);
}

TEST(MenuScenesTest, EveryCanvasOfEveryMenuSceneCarriesTheScaler) {
    for (const char* scene :
         {"Splash", "Load Scene", "Main Scene", "Map Scene", "Loading Scene", "Gameplay"}) {
        // Built inside the loop, so each scene gets a fresh runtime and the previous one is
        // destroyed first.
        GameRuntime runtime(GameRuntime::Options{});
        SceneManager::LoadScene(scene);
        // A step of no length: the scene is inspected before time passes, because Splash would
        // otherwise move on to the title by itself.
        runtime.headless().stepFixed(0);
        int canvases = 0;
        for (const auto& root : runtime.engine().world().roots()) {
            for (const Canvas* canvas : root->GetComponentsInChildren<Canvas>()) {
                ++canvases;
                EXPECT_NE(canvas->GetComponent<CanvasAutoScaler>(), nullptr)
                    << scene << ": " << canvas->gameObject().name();
            }
        }
        // Without this count a scene that has no canvas would pass, as the inner loop would check
        // nothing.
        EXPECT_GT(canvases, 0) << scene;
    }
}

TEST(MenuScenesTest, TheSplashAndTheLoadSceneLogAndMoveOnToTheTitle) {
    for (const char* first : {"Splash", "Load Scene"}) {
        GameRuntime runtime(GameRuntime::Options{});
        LogCapture log;
        SceneManager::LoadScene(first);
        runtime.headless().runFor(1, HeadlessBackend::Mode::Fixed(1.0 / 60));
        EXPECT_EQ(SceneManager::GetActiveScene(), "Main Scene") << first;
        EXPECT_EQ(GameManager::Instance()->ActiveSceneName(), "Main Scene") << first;
        EXPECT_EQ(
            log.contains(Log::Level::Info, "[SPLASH SCENE] Load scene then navigate to Main scene"),
            std::string(first) == "Splash");
    }
}

// The first steps of a new player: level 1 won with the hint's swaps,
// Next, the avatar walks on to level 2 whose dialog opens; level 2 left
// from the pause dialog costs its life, whose countdown runs on the map's
// header; closed and reopened, everything is still there.
TEST_F(ScriptFixture, ANewPlayerWinsLevelOneWalksOnAndFindsItAllAfterARestart) {
    const Run run = playFile("first-win.json");
    ASSERT_EQ(run.code, 0) << run.err;
    const auto at = [&](const std::string& action) -> const Json& {
        for (const Json& line : run.lines) {
            if (line["action"].dump() == action) {
                return line;
            }
        }
        static const Json none;
        ADD_FAILURE() << "no line for " << action;
        return none;
    };
    const Json& won = run.lines.at(6);
    ASSERT_TRUE(won.contains("player")) << won;
    EXPECT_EQ(won["result"], "won");
    EXPECT_EQ(won["popups"], Json::array({"Popup/Win Popup"}));
    EXPECT_EQ(won["player"]["OpenLevel"], 1);
    EXPECT_EQ(won["player"]["Life"], 5) << "a win gives its life back";
    const Json stats = won["player"].value("ListLevelStats", Json::array());
    ASSERT_FALSE(stats.empty()) << won["player"];
    EXPECT_EQ(stats[0]["mStar"], 3);
    // A won level takes no time past its win dialog.
    EXPECT_EQ(won["player"]["LifeExitDateTime"].get<std::string>().substr(0, 16),
              "2026-12-24T10:00");

    const Json& map = at(R"({"tap":"Next Button"})");
    EXPECT_EQ(map["scene"], "Map Scene");
    EXPECT_EQ(map["avatar"], 2);
    EXPECT_EQ(map["popups"], Json::array({"Level Target Popup"}));

    const Json& level2 = run.lines.at(10);
    EXPECT_EQ(level2["scene"], "Gameplay");
    EXPECT_EQ(level2["result"], "playing") << "level 1's win is not level 2's";
    EXPECT_EQ(level2["player"]["Life"], 4);

    // The pause dialog waits for the player; home costs the level's life.
    const Json& home = at(R"({"tap":"Home Button"})");
    EXPECT_EQ(home["scene"], "Map Scene");
    EXPECT_EQ(home["header"]["life"], "4");
    EXPECT_TRUE(home["header"]["timer"].get<std::string>().starts_with("29:")) << home["header"];

    const Json& reopened = run.lines.back();
    EXPECT_EQ(reopened["scene"], "Map Scene");
    EXPECT_EQ(reopened["avatar"], 2);
    EXPECT_EQ(reopened["player"]["OpenLevel"], 1);
    EXPECT_EQ(reopened["player"]["ListLevelStats"], won["player"]["ListLevelStats"]);
    // Eleven minutes later (ten on the clock, one closed) the countdown is
    // eleven minutes on.
    EXPECT_TRUE(reopened["header"]["timer"].get<std::string>().starts_with("18:"))
        << reopened["header"];
}

// A player far along picks all three begin boosters, which stand on the
// board as the level starts, and uses each in-play booster without
// spending a move.
TEST_F(ScriptFixture, BeginBoostersStandOnTheBoardAndEachBoosterIsUsedWithoutAMove) {
    const Run run = playFile("boosters.json");
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 16u);
    // A player this far along is asked for a rating on the map first.
    EXPECT_EQ(run.lines[0]["popups"], Json::array({"Popup/Rate Auto Popup"}));
    EXPECT_EQ(run.lines[2]["popups"], Json::array());
    const Json& start = run.lines[7];
    ASSERT_EQ(start["scene"], "Gameplay");
    std::vector<std::string> specials;
    for (const Json& item : start["items"]) {
        if (item.is_array() && item[1] != "NORMAL") {
            specials.push_back(item[1]);
        }
    }
    std::sort(specials.begin(), specials.end());
    EXPECT_EQ(specials.size(), 3u);
    EXPECT_EQ(specials[0], "BOMB");
    EXPECT_TRUE(specials[1].starts_with("STRIPED_")) << specials[1];
    EXPECT_EQ(specials[2], "WRAPPED");
    for (const char* count : {"BeginBoosterBomb", "BeginBoosterStripped", "BeginBoosterWrapped"}) {
        EXPECT_EQ(start["player"][count], 2) << count;
    }
    const int moves = start["moves"];
    const struct {
        std::size_t line;
        const char* count;
    } uses[] = {{10, "SingleBooster"}, {12, "HorizonBooster"}, {14, "VerticalBooster"}};
    int score = start["score"];
    for (const auto& use : uses) {
        const Json& line = run.lines[use.line];
        SCOPED_TRACE(line["action"].dump());
        EXPECT_EQ(line["player"][use.count], 2);
        EXPECT_EQ(line["moves"], moves);
        EXPECT_GT(line["score"], score);
        score = line["score"];
    }
    EXPECT_EQ(run.lines.back()["moves"], moves - 1);
}

// Settings and rating: a rating of three at the map's own prompt opens no
// store page and ends the prompts (none after a restart); sound off in the
// pause menu stays off after a restart; a rating of four from the pause
// menu opens the store page once its dialog has gone.
TEST_F(ScriptFixture, RatingsAndTheSoundSwitchLastAndOnlyAHappyRatingOpensTheStore) {
    const Run run = playFile("settings.json");
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 20u);
    const auto popups = [&](std::size_t line) { return run.lines[line]["popups"]; };
    const auto opened = [&](std::size_t line) {
        return run.lines[line].value("opened", Json::array());
    };
    EXPECT_EQ(popups(0), Json::array({"Popup/Rate Auto Popup"})) << "past level ten";
    EXPECT_EQ(popups(1), Json::array());
    EXPECT_EQ(opened(1), Json::array()) << "three stars are not sent to the store";
    EXPECT_EQ(run.lines[3]["scene"], "Map Scene");
    EXPECT_EQ(popups(3), Json::array()) << "rated once: not asked again";
    EXPECT_EQ(run.lines[5]["scene"], "Gameplay");
    EXPECT_EQ(popups(7), Json::array({"Setting Popup"}));
    EXPECT_EQ(popups(9), Json::array({"Setting Popup", "Popup/Rate Auto Popup"}))
        << "the pause menu asks regardless";
    EXPECT_EQ(popups(10), Json::array({"Setting Popup"}));
    EXPECT_EQ(opened(10), Json::array({BuildSettings::Current().GoogleStoreURL}));
    EXPECT_EQ(run.lines[11]["scene"], "Map Scene");
    EXPECT_EQ(run.lines[11]["player"]["Life"], 4) << "leaving the level keeps its life spent";
    EXPECT_EQ(popups(13), Json::array());
    // The line of the tap on the off face is only there because that face
    // is the one shown.
    EXPECT_EQ(run.lines[18]["action"]["tap"], "Setting Popup/Panel/Sound Off Button");
    EXPECT_EQ(popups(19), Json::array());
    for (std::size_t line = 0; line < run.lines.size(); ++line) {
        if (line != 10) {
            EXPECT_EQ(opened(line), Json::array()) << line;
        }
    }
    // What is asked and shown does not depend on the frame length.
    for (const double dt : {1.0 / 60, 0.1}) {
        const Run fixed = playFile("settings.json", false, dt);
        ASSERT_EQ(fixed.lines.size(), run.lines.size()) << dt;
        for (std::size_t line = 0; line < run.lines.size(); ++line) {
            for (const char* key : {"scene", "popups", "requested"}) {
                EXPECT_EQ(fixed.lines[line][key], run.lines[line][key]) << dt << " " << line;
            }
            EXPECT_EQ(fixed.lines[line].value("opened", Json::array()), opened(line));
        }
    }
}

// Out of moves: five more for 25 coins, played; out again, declined: the
// level is lost, the life stays spent and its countdown runs on the map,
// and all of it is there after a restart.
TEST_F(ScriptFixture, FiveMoreMovesForCoinsThenALossAndItsLifeOnTheMap) {
    const Run run = playFile("out-of-moves.json");
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 14u);
    EXPECT_EQ(run.lines[0]["player"]["Life"], 4);
    // The result already reads lost while the offer of more moves is open; buying them turns it
    // back to playing.
    EXPECT_EQ(run.lines[2]["result"], "lost");
    EXPECT_EQ(run.lines[2]["popups"], Json::array({"Popup/Out Of Move Popup"}));
    EXPECT_EQ(run.lines[3]["result"], "playing");
    EXPECT_EQ(run.lines[3]["moves"], 5);
    EXPECT_EQ(run.lines[3]["player"]["Coin"], 75);
    EXPECT_EQ(run.lines[8]["popups"], Json::array({"Popup/Out Of Move Popup"}));
    // Declining the second offer replaces it with the lose dialog, and only the action after that
    // leads to the map.
    EXPECT_EQ(run.lines[9]["popups"], Json::array({"Popup/Lose Popup"}));
    const Json& map = run.lines[10];
    EXPECT_EQ(map["scene"], "Map Scene");
    EXPECT_EQ(map["header"]["life"], "4");
    EXPECT_EQ(map["header"]["coin"], "75");
    const Json& reopened = run.lines.back();
    EXPECT_EQ(reopened["player"]["Coin"], 75);
    EXPECT_EQ(reopened["player"]["Life"], 4);
    EXPECT_EQ(reopened["header"]["life"], "4");
}

}  // namespace
}  // namespace orchard
