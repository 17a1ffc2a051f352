/*
 * Plays whole scripts through the game, reads back the events the engine's analytics left in the
 * save folder, and compares them with an expected list. Each row runs twice, warped and then at
 * fixed 0.1 s frames, and both runs must give the same events in the same order. The file belongs
 * to the latest run, so events() has to be called after one play and before the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/ScriptFixture.h"

namespace orchard {
namespace {

using Json = nlohmann::json;

// What each call site of the game sends, played as a player plays it: the
// events the engine's analytics wrote to the save folder's
// analytics/engine.jsonl, with their parameters, in order.
class AnalyticsScriptTest : public scripttest::ScriptFixture {
protected:
    // Name and parameters of every line of the engine's file.
    std::vector<Json> events() const {
        // A file that cannot be opened yields no lines and so an empty list, which then fails the
        // comparison; a line that is not valid JSON throws.
        std::vector<Json> found;
        std::ifstream in(m_dir / "save" / "analytics" / "engine.jsonl");
        for (std::string line; std::getline(in, line);) {
            const Json event = Json::parse(line);
            EXPECT_EQ(event["sink"], "engine");
            // Builds a two-element array, such as ["rate_us_rate", {"index": 3}], the same shape
            // as the entries of the expected lists.
            found.push_back({event["name"], event["parameters"]});
        }
        return found;
    }

    // A missing script leaves nothing to parse, so the parse throws while the table of cases is
    // being built, before any row has run.
    static Json script(const std::string& name) {
        std::ifstream in(std::filesystem::path(ORCHARD_SOURCE_DIR) / "tests/app/scripts" / name);
        return Json::parse(in);
    }
};

// The parameters of a level's end. Success is the text "True" or "False", not a JSON boolean, and
// a level without boosters has an empty text. JSON objects compare by key, so the order of the
// parameters is not checked here.
Json gameover(const char* success, int score, int moveLeft, const char* usedBooster, int boughtMove,
              int lifeCount) {
    return {{"isSuccess", success},       {"score", score},           {"moveLeft", moveLeft},
            {"usedBooster", usedBooster}, {"boughtMove", boughtMove}, {"lifeCount", lifeCount}};
}

// Keeps the JSON type it is given: index(3) is a number and does not equal index("3"), so each
// expected list also fixes whether a call site sends text or a number.
Json index(Json value) {
    return {{"index", std::move(value)}};
}

// LifeExitDateTime is the same moment as the clock of the script that uses this player, so no time
// has passed since then when the run starts.
const Json kMapPlayer = {
    {"OpenLevel", 7}, {"Coin", 100}, {"Life", 5}, {"LifeExitDateTime", "2026-12-24T10:00:00"}};

TEST_F(AnalyticsScriptTest, EachCallSiteSendsItsEventsWithTheirParameters) {
    struct Case {
        const char* what;
        Json script;
        // Events without parameters are written with Json::object(), because an empty pair of
        // braces would make a JSON null, which does not equal an empty object.
        std::vector<Json> expected;
    };
    // The player's state decides which events a tap leads to. With Life 0 the Play Button brings
    // up the life popup, so no level_play is expected. With SingleBooster 0 the hammer opens its
    // pack popup instead of sending booster_use. Popups also log how they closed: "buy" after a
    // purchase, "normal" from the Close Button. For videos, one closed early logs request, show
    // and "show_failed"; one that did not load logs request and "not_ready" without a show; a
    // watched one logs the booster with its level before the success.
    const Case cases[] = {
        {"rating, level start from the target popup, leaving from the pause dialog",
         script("settings.json"),
         {{"rate_us_show", Json::object()},
          {"rate_us_rate", index(3)},
          {"level_play", index("12")},
          {"level_play_12", index("0")},
          {"rate_us_show", Json::object()},
          {"rate_us_rate", index(4)},
          {"level_gameover_12", gameover("False", 0, 25, "", 0, 4)},
          {"level_play", index("12")},
          {"level_play_12", index("0")}}},
        {"a won level from the title's play button, then one left",
         script("first-win.json"),
         {{"level_play", index("1")},
          {"level_play_1", index("0")},
          {"level_gameover_1", gameover("True", 19780, 16, "", 0, 4)},
          {"level_play", index("2")},
          {"level_play_2", index("0")},
          {"level_gameover_2", gameover("False", 0, 22, "", 0, 4)}}},
        {"moves bought, then lost",
         script("out-of-moves.json"),
         {{"level_gameover_0", gameover("False", 7500, 0, "", 1, 4)}}},
        {"the rating closed and the three in-play boosters",
         script("boosters.json"),
         {{"rate_us_show", Json::object()},
          {"rate_us_close", Json::object()},
          {"level_play", index("15")},
          {"level_play_15", index("0")},
          {"booster_use", {{"HAMMER", 15}}},
          {"booster_use", {{"HORIZONTAL", 15}}},
          {"booster_use", {{"VERTICAL", 15}}}}},
        {"a coin pack bought in the shop, a replay from the pause dialog",
         {{"start", "Map Scene"},
          {"clock", "2026-12-24T10:00:00"},
          {"player", kMapPlayer},
          {"actions",
           {{{"wait", 1.0}},
            {{"tap", "Buy Coin Button"}},
            {{"tap", "Shop Popup/Panel/Products/Content/Coins 2/Buy Button"}},
            {{"wait", 3}},
            {{"tap", "Level 7"}},
            {{"tap", "Play Button"}},
            {{"wait", 4}},
            {{"tap", "Pause Button"}},
            {{"tap", "Setting Popup/Panel/Replay Button"}},
            {{"wait", 4}}}}},
         {{"popup_shop_open", Json::object()},
          {"buy_iap_product", index("com.orchard.fruitpuzzle2")},
          {"popup_shop_close", index("buy_item")},
          {"buy_iap_success_BASIC_COIN_2", index("7")},
          {"level_play", index("7")},
          {"level_play_7", index("0")},
          {"level_gameover_7", gameover("False", 0, 28, "", 0, 4)}}},
        {"the begin-booster shop bought from, the hammer's pack popup closed",
         {{"start", "Map Scene"},
          {"clock", "2026-12-24T10:00:00"},
          {"player",
           {{"OpenLevel", 30},
            {"Coin", 500},
            {"Life", 5},
            {"BeginBoosterBomb", 0},
            {"SingleBooster", 0},
            {"LifeExitDateTime", "2026-12-24T10:00:00"}}},
          {"actions",
           {{{"wait", 1.0}},
            {{"tap", "Rate Popup/Panel/Close Button"}},
            {{"tap", "Level 15"}},
            {{"tap", "Bomb Button"}},
            {{"wait", 1}},
            {{"tap", "Buy Button"}},
            {{"wait", 1}},
            {{"tap", "Play Button"}},
            {{"wait", 4}},
            {{"tap", "Hammer Booster"}},
            {{"wait", 1}},
            {{"tap", "Close Button"}},
            {{"wait", 1}}}}},
         {{"rate_us_show", Json::object()},
          {"rate_us_close", Json::object()},
          {"begin_booster_popup_show", index("BOMB")},
          {"begin_booster_popup_buy", {{"BOMB", 15}}},
          {"begin_booster_popup_close", index("buy")},
          {"level_play", index("15")},
          {"level_play_15", index("0")},
          {"booster_popup_show", index("HAMMER")},
          {"booster_popup_close", index("normal")}}},
        {"the level target's video booster: closed early, watched, not loaded, watched",
         script("ads/videos.json"),
         {{"rate_us_show", Json::object()},
          {"rate_us_rate", index(3)},
          {"view_ads_rewarded_video_request", Json::object()},
          {"view_ads_rewarded_video_show", Json::object()},
          {"view_ads_rewarded_video_failed", index("show_failed")},
          {"view_ads_rewarded_video_request", Json::object()},
          {"view_ads_rewarded_video_show", Json::object()},
          {"view_ads_to_begin_booster", index("12")},
          {"view_ads_rewarded_video_success", Json::object()},
          {"view_ads_rewarded_video_request", Json::object()},
          {"view_ads_rewarded_video_failed", index("not_ready")},
          {"view_ads_rewarded_video_request", Json::object()},
          {"view_ads_rewarded_video_show", Json::object()},
          {"view_ads_to_begin_booster", index("12")},
          {"view_ads_rewarded_video_success", Json::object()}}},
        {"the ask-for-life popup from the level target popup",
         {{"start", "Map Scene"},
          {"clock", "2026-12-24T10:00:00"},
          {"player", {{"OpenLevel", 7}, {"Life", 0}, {"LifeExitDateTime", "2026-12-24T10:00:00"}}},
          {"actions",
           {{{"wait", 1.0}},
            {{"tap", "Level 7"}},
            {{"tap", "Play Button"}},
            {{"wait", 1}},
            {{"tap", "Close Button"}}}}},
         {{"popup_life_show", index("level_target")}, {"popup_life_close", index("level_target")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Run warped = play(c.script, true);
        // Stops the whole test when a script does not run through, since its events would then be
        // incomplete and the later rows are skipped too.
        ASSERT_EQ(warped.code, 0) << warped.err;
        // Both lists are turned into JSON arrays, so the order and number of events count.
        EXPECT_EQ(Json(events()), Json(c.expected));
        // Frame length changes when, never what.
        const Run fixed = play(c.script, false, 0.1);
        ASSERT_EQ(fixed.code, 0) << fixed.err;
        // The full list must match again, so nothing from the warped run may remain in the file.
        EXPECT_EQ(Json(events()), Json(c.expected)) << "at 0.1 s a frame";
    }
}

}  // namespace
}  // namespace orchard
