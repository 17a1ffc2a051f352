// Scripts that set the player's record at the edges of its numbers, wait
// no time at all, or start on a damaged save: the game holds every value to
// its range, tells the player what happened to their save, and plays on.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "state/GameConfig.h"
#include "state/UserDataModel.h"
#include "tests/app/ScriptFixture.h"

namespace orchard::scripttest {
namespace {

using EdgeValuesScriptTest = ScriptFixture;

// Each case is a separate run that sets a single member, so no value can be masked by another. The
// number is checked on the last line, after two seconds of play, and so has to hold beyond the
// moment it was set.
TEST_F(EdgeValuesScriptTest, PlayerNumbersAtTheEdgesAreHeldToTheirRanges) {
    struct Case {
        const char* member;
        long long written;
        int read;
    };
    // Below the range every member reads 0. Above it each stops at its own cap, so INT_MAX reads
    // as MaxCount for Coin's boosters but as PiggyBankMaxCoin for PiggyBankCoin.
    const Case cases[] = {
        {"Life", INT_MIN, 0},
        {"Life", INT_MAX, GameConfig::MaxLife},
        {"OpenLevel", INT_MAX, UserDataModel::MaxOpenLevel},
        {"OpenLevel", INT_MIN, 0},
        {"Coin", -1, 0},
        {"Coin", INT_MAX, UserDataModel::MaxCount},
        {"SingleBooster", INT_MIN, 0},
        {"BeginBoosterWrapped", INT_MAX, UserDataModel::MaxCount},
        {"PiggyBankCoin", INT_MAX, GameConfig::PiggyBankMaxCoin},
    };
    for (const Case& c : cases) {
        // The cases share the same assertions, so a failure needs the member and the number to be
        // told apart. A failed ASSERT also leaves the test, and the cases after it are not run.
        SCOPED_TRACE(std::string(c.member) + " " + std::to_string(c.written));
        const Run run = play({{"start", "Map Scene"},
                              {"clock", "2026-12-24T10:00:00"},
                              {"player", {{c.member, c.written}}},
                              {"actions", {{{"wait", 2.0}}}}});
        ASSERT_EQ(run.code, 0) << run.err;
        ASSERT_FALSE(run.lines.empty());
        const Json& last = run.lines.back();
        // The line is const, and reading a missing key of a const Json is undefined, so the key is
        // checked before it is indexed.
        ASSERT_TRUE(last.contains("player")) << last;
        EXPECT_EQ(last["player"][c.member], c.read);
        EXPECT_EQ(last["scene"], "Map Scene");
    }
}

// A booster count at the top of its range, then a pack bought: the count
// stays at the top instead of wrapping round.
TEST_F(EdgeValuesScriptTest, ABoosterPackBoughtAtTheTopOfTheCountKeepsIt) {
    // Only the level is borrowed from this script; the player's record and the actions are the
    // test's own.
    std::ifstream in(std::filesystem::path(ORCHARD_SOURCE_DIR) /
                     "tests/app/scripts/out-of-moves.json");
    const Json outOfMoves = Json::parse(in);
    // Coin starts at 0, so coins at the end can only have been gained during the run.
    const Run run = play({{"start", "Gameplay"},
                          {"clock", "2026-12-24T10:00:00"},
                          {"level", outOfMoves["level"]},
                          {"player", {{"Coin", 0}, {"VerticalBooster", INT_MAX}}},
                          {"actions",
                           {{{"wait", 4}},
                            {{"swap", "hint"}},
                            {{"tap", "Buy Button"}},
                            {{"tap", "Buy Button"}},
                            {{"wait", 5}}}}});
    ASSERT_EQ(run.code, 0) << run.err;
    // With two lines or more, front and back are different steps: the record before the purchase
    // and after it.
    ASSERT_GE(run.lines.size(), 2u);
    ASSERT_TRUE(run.lines.front().contains("player"));
    EXPECT_EQ(run.lines.front()["player"]["VerticalBooster"], UserDataModel::MaxCount);
    const Json& last = run.lines.back();
    ASSERT_TRUE(last.contains("player")) << last;
    // Without this check the booster count would also pass when no pack was bought at all.
    EXPECT_GT(last["player"]["Coin"].get<int>(), 0) << "a pack was bought: " << last["player"];
    EXPECT_EQ(last["player"]["VerticalBooster"], UserDataModel::MaxCount);
}

TEST_F(EdgeValuesScriptTest, NoTimeAtAllIsAWaitAndAnAbsenceLikeAnyOther) {
    // Zero is written both as an integer and as 0.0, since JSON keeps the two as different number
    // types.
    const Run run = play({{"start", "Map Scene"},
                          {"clock", "2026-12-24T10:00:00"},
                          {"actions", {{{"wait", 0}}, {{"away", 0}}, {{"wait", 0.0}}}}});
    ASSERT_EQ(run.code, 0) << run.err;
    // One line for the start and one for each of the three actions: a zero wait still prints its
    // line.
    ASSERT_EQ(run.lines.size(), 4u) << run.out;
    for (const Json& line : run.lines) {
        EXPECT_EQ(line["scene"], "Map Scene");
    }
}

// The damaged save is told on the title screen, closed with OK, and not
// told again at the next start.
TEST_F(EdgeValuesScriptTest, ADamagedSaveIsToldOnceOnTheFirstMenuScreen) {
    const std::filesystem::path save = m_dir / "damaged";
    std::filesystem::create_directories(save);
    // The temporary stream closes at the end of the statement, so the whole file is on disk before
    // the replay opens the folder.
    std::ofstream(save / "save.db", std::ios::binary) << std::string(5000, 'x');
    const std::filesystem::path file = m_dir / "script.json";
    std::ofstream(file) << Json{{"start", "Main Scene"},
                                {"clock", "2026-12-24T10:00:00"},
                                {"actions",
                                 {{{"wait", 1.0}}, {{"tap", "OK Button"}}, {{"restart", 5}}}}}
                               .dump();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = RunReplay(file.string(), true, 1.0 / 60, false, save.string());
    // Both captures end before the first assertion, so a failure message reaches the terminal
    // instead of the captured text.
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(code, 0) << err;
    std::vector<Json> lines;
    std::istringstream text(out);
    for (std::string line; std::getline(text, line);) {
        lines.push_back(Json::parse(line));
    }
    ASSERT_EQ(lines.size(), 4u) << out;
    EXPECT_EQ(lines[1]["popups"], Json::array({"Popup/Save Notice Popup"}));
    // Comparing with an empty array also rules out another popup having opened in its place.
    EXPECT_EQ(lines[2]["popups"], Json::array()) << "OK closes it";
    EXPECT_EQ(lines[3]["scene"], "Main Scene");
    EXPECT_EQ(lines[3]["popups"], Json::array()) << "told once";
    // Nothing is read out of the damaged file: the player has the coins of a new record.
    EXPECT_EQ(lines[3]["player"]["Coin"], GameConfig::DefaultCoin);
}

}  // namespace
}  // namespace orchard::scripttest
