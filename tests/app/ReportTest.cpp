/*
 * Tests the analytics report from single log lines up to the whole command. Small builders make
 * JSON events, writeLines puts them into files under a scratch folder, and AnalyticsLog::Read
 * hands them to a LevelFunnel whose rows are compared as Counts. Other cases call RunReport and
 * look at its exit code, its two output streams, the CSV and the charts. The last fixture takes
 * its logs from scripted game sessions instead of built events. The order of lines in a log
 * matters, since ads are credited to the play under way.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/ReportCommand.h"
#include "app/TemporaryFolder.h"
#include "app/report/AnalyticsLog.h"
#include "app/report/LevelFunnel.h"
#include "tests/app/ScriptFixture.h"

namespace orchard {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// One analytics line as the local sinks write it.
Json event(const std::string& name, Json parameters = Json::object(),
           const std::string& session = "s1") {
    // Every event carries the same time, so only its place in the file orders it. The sink field
    // says "engine" even in files the tests name after another sink.
    return {{"name", name},
            {"parameters", std::move(parameters)},
            {"time", "2027-01-03T10:00:00"},
            {"session", session},
            {"sink", "engine"}};
}

// The level goes in as text here, while some events below give "index" as a number; the funnel
// takes both.
Json play(int level, const std::string& session = "s1") {
    return event("level_play", {{"index", std::to_string(level)}}, session);
}

// The level is part of the event's name, not a parameter. When the level is not won, moveLeft
// decides the outcome: 0 is a loss, more is a quit. Names in used are joined with "|", and a
// repeated name is a further use.
Json gameover(int level, bool won, int moveLeft, const std::string& used = "", int bought = 0,
              const std::string& session = "s1") {
    return event("level_gameover_" + std::to_string(level),
                 {{"isSuccess", won ? "True" : "False"},
                  {"score", 1000},
                  {"moveLeft", moveLeft},
                  {"usedBooster", used},
                  {"boughtMove", bought},
                  {"lifeCount", 4}},
                 session);
}

void writeLines(const fs::path& file, const std::vector<Json>& events) {
    // An ofstream creates a missing file but not its missing folders.
    fs::create_directories(file.parent_path());
    // Opening truncates, so a test that calls funnelOf in a loop replaces the last case's log and
    // does not append to it.
    std::ofstream out(file);
    for (const Json& line : events) {
        // dump() without an indent stays on one line and escapes line breaks inside strings, which
        // keeps one event to a line.
        out << line.dump() << '\n';
    }
}

class ReportTest : public testing::Test {
protected:
    fs::path dir() const { return m_scratch.path(); }

    // The funnel of players, one list of events each.
    LevelFunnel funnelOf(const std::vector<std::vector<Json>>& players) {
        LevelFunnel funnel;
        for (std::size_t i = 0; i < players.size(); ++i) {
            // Each player gets a folder of their own, so neither the file nor the name passed to
            // Add below is the same for two players.
            const fs::path file = dir() / ("player" + std::to_string(i)) / "engine.jsonl";
            writeLines(file, players[i]);
            std::vector<std::string> problems;
            std::string error;
            const auto log = AnalyticsLog::Read(file, problems, error);
            // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
            // returning a funnel cannot do. Hence the check of log before it is used.
            EXPECT_TRUE(log) << error;
            // The message after << is evaluated only when the check fails, so front() is not
            // called on an empty vector.
            EXPECT_TRUE(problems.empty()) << problems.front();
            if (log) {
                funnel.Add(*log, file.parent_path().string(), problems);
            }
            // Add reports into the same vector, so this second check covers the events' meaning as
            // well as their form.
            EXPECT_TRUE(problems.empty()) << problems.front();
        }
        return funnel;
    }

    struct Report {
        int code;
        std::string out;
        std::string err;
    };
    // Runs the command with string streams in place of the console, so a test can compare the
    // whole text of either one.
    Report report(const std::vector<std::string>& paths, const std::string& outDir = {}) {
        std::ostringstream out;
        std::ostringstream err;
        const int code = RunReport(paths, outDir, out, err);
        return {code, out.str(), err.str()};
    }

    // GoogleTest builds a new fixture for each test, so tests do not share this member; the cases
    // looped over inside one test do.
    TemporaryFolder m_scratch{"orchard-report-test"};
};

// The counts of one row, in a fixed order, so a case reads as one line.
struct Counts {
    // The brace lists below follow this order, and as the fields share one type a swapped pair
    // would still compile. {1, 1, 0, 1, 0, ...} reads: one player, one start, no win, one loss, no
    // quit.
    std::int64_t players, started, won, lost, quit, unfinished, boosters, beginBoosters, continues,
        videoContinues, videosAsked, videosWatched, interstitials;
    bool operator==(const Counts&) const = default;
};

// Must list the values in the order Counts declares them. The cast is needed because braces refuse
// to narrow an unsigned size to a signed field.
Counts countsOf(const LevelFunnel::Row& row) {
    return {static_cast<std::int64_t>(row.players.size()),
            row.started,
            row.won,
            row.lost,
            row.quit,
            row.unfinished,
            row.boosters,
            row.beginBoosters,
            row.continues,
            row.videoContinues,
            row.videosAsked,
            row.videosWatched,
            row.interstitials};
}

// GoogleTest finds this by the type's namespace and prints both sides of a failed comparison with
// their names, where it would otherwise show raw bytes.
std::ostream& operator<<(std::ostream& out, const Counts& c) {
    return out << "players " << c.players << " started " << c.started << " won " << c.won
               << " lost " << c.lost << " quit " << c.quit << " unfinished " << c.unfinished
               << " boosters " << c.boosters << " begin " << c.beginBoosters << " continues "
               << c.continues << " by video " << c.videoContinues << " asked " << c.videosAsked
               << " watched " << c.videosWatched << " interstitials " << c.interstitials;
}

// The pointer leads into the caller's vector, so the rows must be kept in a variable for as long
// as it is used. Null means the level has no row.
const LevelFunnel::Row* findRow(const std::vector<LevelFunnel::Row>& rows, int level) {
    for (const auto& row : rows) {
        if (row.level == level) {
            return &row;
        }
    }
    return nullptr;
}

TEST_F(ReportTest, CountsEachPlayOfALevel) {
    // These three carry no level number, so the funnel can place them only by the play that is
    // open in their session.
    const Json ask = event("view_ads_rewarded_video_request");
    const Json watched = event("view_ads_rewarded_video_success");
    const Json interstitial = event("view_ads_interstitial_show");
    struct Case {
        const char* what;
        // The outer list holds players, the inner one a player's events in log order.
        std::vector<std::vector<Json>> players;
        // Only this level's row is compared; other levels in the events serve to end or follow the
        // play.
        int level;
        Counts expected;
    };
    // Some expected numbers need working out. HAMMER and VERTICAL logged singly and named again at
    // the end give 2, not 4, while "HAMMER|HORIZONTAL|HAMMER" alone gives 3. In {"STRIPED", 6} the
    // 6 is the level, so one purchase and one video make 2 begin boosters. Two bought moves with
    // one video are 2 continues, the video being one of them. Of the three requests around level
    // 7, only the one between its start and its game-over counts.
    const std::vector<Case> cases = {
        {"a win", {{play(3), gameover(3, true, 4)}}, 3, {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"a loss: no moves left",
         {{play(3), gameover(3, false, 0)}},
         3,
         {1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"a quit: moves left",
         {{play(3), gameover(3, false, 6)}},
         3,
         {1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"a play that never ended",
         {{play(3), play(4), gameover(4, true, 1)}},
         3,
         {1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
        {"a game-over whose start was not logged",
         {{gameover(3, false, 0)}},
         3,
         {1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"a level of no number (a test's own file) is level 0",
         {{play(0), gameover(0, true, 2)}},
         0,
         {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"continues: bought moves, one for a video",
         {{play(5), event("view_ads_to_continue", {{"index", 5}}), gameover(5, true, 2, "", 2)}},
         5,
         {1, 1, 1, 0, 0, 0, 0, 0, 2, 1, 0, 0, 0}},
        {"boosters logged one by one and named at the end count once",
         {{play(2), event("booster_use", {{"HAMMER", 2}}), event("booster_use", {{"VERTICAL", 2}}),
           gameover(2, true, 1, "HAMMER|VERTICAL")}},
         2,
         {1, 1, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0}},
        {"boosters named only at the end still count",
         {{play(2), gameover(2, false, 0, "HAMMER|HORIZONTAL|HAMMER")}},
         2,
         {1, 1, 0, 1, 0, 0, 3, 0, 0, 0, 0, 0, 0}},
        {"begin boosters bought or given for a video",
         {{event("begin_booster_popup_buy", {{"STRIPED", 6}}),
           event("view_ads_to_begin_booster", {{"index", "6"}}), play(6), gameover(6, true, 3)}},
         6,
         {1, 1, 1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0}},
        {"ads inside a play count for its level, those between plays do not",
         {{ask, play(7), ask, watched, interstitial, gameover(7, false, 0), ask, watched, play(8),
           gameover(8, true, 1)}},
         7,
         {1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1}},
        {"ads of another session do not count for the play under way",
         {{play(7), event("view_ads_rewarded_video_request", Json::object(), "s2"),
           gameover(7, true, 1)}},
         7,
         {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"two players add up, each counted once",
         {{play(1), gameover(1, true, 3), play(1), gameover(1, false, 0)},
          {play(1), gameover(1, true, 5)}},
         1,
         {2, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<LevelFunnel::Row> rows = funnelOf(c.players).Rows();
        const LevelFunnel::Row* row = findRow(rows, c.level);
        // Fatal, since the next line dereferences the row; the remaining cases are then not run.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(countsOf(*row), c.expected);
    }
}

TEST_F(ReportTest, AdsBetweenPlaysAndWinRatesAndMovesLeft) {
    // Four plays of level 4, three won with 2, 9 and 4 moves left and one lost, with one ad before
    // the first start and one after the last end.
    const auto rows =
        funnelOf({{event("view_ads_rewarded_video_request"), play(4), gameover(4, true, 2), play(4),
                   gameover(4, true, 9), play(4), gameover(4, true, 4), play(4),
                   gameover(4, false, 0), event("view_ads_interstitial_show")}})
            .Rows();
    const LevelFunnel::Row* level = findRow(rows, 4);
    ASSERT_NE(level, nullptr);
    // Three wins out of four ended plays.
    EXPECT_DOUBLE_EQ(level->winRate().value(), 0.75);
    // Only wins enter: (2 + 9 + 4) / 3 is 5, and the middle of 2, 4, 9 is 4. The lost play's 0
    // would pull the mean down to 3.75 and the median to 3.
    EXPECT_DOUBLE_EQ(level->meanMovesLeft().value(), 5.0);
    EXPECT_DOUBLE_EQ(level->medianMovesLeft().value(), 4.0);
    // The outside row comes last and holds what no play did.
    const LevelFunnel::Row* outside = findRow(rows, LevelFunnel::OUTSIDE);
    ASSERT_NE(outside, nullptr);
    // Compares addresses, which shows that the row found is the last element itself and not just
    // one equal to it.
    EXPECT_EQ(&rows.back(), outside);
    EXPECT_EQ(outside->videosAsked, 1);
    EXPECT_EQ(outside->interstitials, 1);
    EXPECT_EQ(outside->started, 0);

    // A play with no end gives nothing to divide by, so the rate and the median are empty and not
    // zero.
    const auto none = funnelOf({{play(9)}}).Rows();
    EXPECT_FALSE(findRow(none, 9)->winRate());
    EXPECT_FALSE(findRow(none, 9)->medianMovesLeft());
}

TEST_F(ReportTest, ReadsOneSinkOfASaveFolderOldestFileFirst) {
    // A play that starts in the rotated copy and ends in the current file,
    // and a firebase sink with the same events, which must not count again.
    const fs::path save = dir() / "save";
    // The higher the number, the older the file: engine.2, then engine.1, then engine without a
    // number.
    writeLines(save / "analytics/engine.2.jsonl", {play(1), gameover(1, true, 3)});
    writeLines(save / "analytics/engine.1.jsonl", {play(2)});
    writeLines(save / "analytics/engine.jsonl", {gameover(2, true, 1)});
    writeLines(save / "analytics/firebase.jsonl", {play(2), gameover(2, true, 1)});
    std::vector<std::string> problems;
    std::string error;
    const auto log = AnalyticsLog::Read(save, problems, error);
    ASSERT_TRUE(log) << error;
    // One sink is counted and the others are only named, so the same play logged by two sinks is
    // not doubled.
    EXPECT_EQ(log->sink(), "engine");
    EXPECT_EQ(log->otherSinks(), std::vector<std::string>{"firebase"});
    ASSERT_EQ(log->files().size(), 3u);
    EXPECT_EQ(log->files().front().filename(), "engine.2.jsonl");
    EXPECT_EQ(log->files().back().filename(), "engine.jsonl");
    LevelFunnel funnel;
    funnel.Add(*log, "save", problems);
    EXPECT_TRUE(problems.empty());
    const auto rows = funnel.Rows();
    // Levels 1 and 2 only: the outside row is absent when nothing happened between plays.
    ASSERT_EQ(rows.size(), 2u);
    // One start and one win show that the play was joined across two files. Read newest first, the
    // win would have no start and the start no end; with firebase counted too, there would be two
    // of each.
    EXPECT_EQ(countsOf(rows[1]), (Counts{1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    // Without the engine's, the first sink by name is read.
    fs::remove(save / "analytics/engine.jsonl");
    fs::remove(save / "analytics/engine.1.jsonl");
    fs::remove(save / "analytics/engine.2.jsonl");
    // Written after firebase.jsonl but earlier by name, so the order of creation cannot be what
    // picks it.
    writeLines(save / "analytics/facebook.jsonl", {play(3)});
    // The analytics folder itself is given this time; Read takes it as well as the save folder
    // above it.
    const auto other = AnalyticsLog::Read(save / "analytics", problems, error);
    ASSERT_TRUE(other) << error;
    // The name comes from the file, as the line inside says "engine".
    EXPECT_EQ(other->sink(), "facebook");
}

TEST_F(ReportTest, NamesEachBadLineAndCountsTheRest) {
    const fs::path file = dir() / "engine.jsonl";
    {
        // Written by hand because writeLines can only produce valid JSON. The inner block closes
        // the stream, so the whole text is on disk before Read opens the file.
        std::ofstream out(file);
        out << play(1).dump() << '\n'                                       // 1
            << "{\"name\": \"level_play\", \"parameters\": {\"index\": \n"  // 2 cut short
            << "[1, 2]\n"                                                   // 3
            << "{\"parameters\": {}}\n"                                     // 4
            << "{\"name\": \"level_play\", \"parameters\": [1]}\n"          // 5
            << "\n"                                                         // 6 blank: fine
            << event("level_play", {{"index", "one"}}).dump() << '\n'       // 7
            << event("level_gameover_1", {{"isSuccess", "yes"}, {"moveLeft", 2}}).dump()
            << '\n'                                                                // 8
            << event("level_gameover_1", {{"isSuccess", "False"}}).dump() << '\n'  // 9
            << event("booster_use", Json::object()).dump() << '\n'                 // 10
            << event("level_gameover_x", {{"isSuccess", "True"}, {"moveLeft", 1}}).dump()
            << '\n'                                  // 11
            << gameover(1, true, 2).dump() << '\n';  // 12
    }
    std::vector<std::string> problems;
    std::string error;
    const auto log = AnalyticsLog::Read(file, problems, error);
    ASSERT_TRUE(log) << error;
    LevelFunnel funnel;
    funnel.Add(*log, "one", problems);
    const std::vector<std::pair<int, std::string>> expected = {
        {2, "not JSON"},
        {3, "a JSON object is expected"},
        {4, "no event name"},
        {5, "\"parameters\" must be an object"},
        {7, "\"index\" must be a level number"},
        {8, "\"isSuccess\" must be \"True\" or \"False\""},
        {9, "\"moveLeft\" must be a whole number"},
        {10, "one parameter, the level number, is expected"},
        {11, "must end in the level number"},
    };
    // Fatal, because the loop below indexes problems by the length of expected.
    ASSERT_EQ(problems.size(), expected.size());
    // The reading problems come first, then the funnel's, each in line order.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::string prefix = file.string() + ":" + std::to_string(expected[i].first) + ": ";
        EXPECT_TRUE(problems[i].starts_with(prefix)) << problems[i];
        EXPECT_NE(problems[i].find(expected[i].second), std::string::npos) << problems[i];
    }
    const auto rows = funnel.Rows();
    // A bad line opens no row of its own, not even for an unreadable level.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(countsOf(rows[0]), (Counts{1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(ReportTest, PrintsTheTableAndWritesTheCsvAndCharts) {
    // Alice wins level 1, then loses, quits and wins level 2, the win with one booster and one
    // bought move. Bob wins level 1 and leaves level 2 open after an interstitial.
    writeLines(dir() / "alice/analytics/engine.jsonl",
               {play(1), gameover(1, true, 3), play(2), gameover(2, false, 0), play(2),
                gameover(2, false, 5), play(2), gameover(2, true, 1, "HAMMER", 1)});
    writeLines(dir() / "bob/analytics/engine.jsonl",
               {play(1), gameover(1, true, 7), play(2), event("view_ads_interstitial_show")});
    // Not created here: the command has to make the output folder itself.
    const fs::path out = dir() / "charts";
    const Report run = report({(dir() / "alice").string(), (dir() / "bob").string()}, out.string());
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("player 1: " + (dir() / "alice").string() + ": sink \"engine\""),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("player 2: "), std::string::npos);
    // Alice's list has eight events, and both ends of the range are equal because event() stamps
    // one fixed time.
    EXPECT_NE(run.out.find("8 events, 2027-01-03T10:00:00 to 2027-01-03T10:00:00"),
              std::string::npos)
        << run.out;
    // The legend states how a quit is told from a loss.
    EXPECT_NE(run.out.find("not won, moves left"), std::string::npos);
    EXPECT_NE(run.out.find("not won, no moves left"), std::string::npos);

    // The table's lines line up: every row as long as the header.
    std::istringstream lines(run.out);
    std::vector<std::string> table;
    for (std::string line; std::getline(lines, line);) {
        // Picks the table out of the full output by each line's first word. The space after the
        // digit keeps out levels such as 10.
        if (line.starts_with("level ") || line.starts_with("1 ") || line.starts_with("2 ")) {
            table.push_back(line);
        }
    }
    // The header and two levels; another output line starting the same way would show up here.
    ASSERT_EQ(table.size(), 3u) << run.out;
    EXPECT_EQ(table[1].size(), table[0].size());
    EXPECT_EQ(table[2].size(), table[0].size());

    std::ifstream csv(out / "funnel.csv");
    std::vector<std::string> csvLines;
    for (std::string line; std::getline(csv, line);) {
        csvLines.push_back(line);
    }
    // The header and two levels, with no outside row because Bob's ad falls inside his open play.
    ASSERT_EQ(csvLines.size(), 3u);
    EXPECT_TRUE(csvLines[0].starts_with("level,players,started,won,lost,quit,no_end,win_%,"));
    // Level 1: two players, two wins with 3 and 7 moves left.
    EXPECT_TRUE(csvLines[1].starts_with("1,2,2,2,0,0,0,100,5.0,5.0,")) << csvLines[1];
    // Level 2: one of three ends won; bob's play never ended, with its ad.
    EXPECT_TRUE(csvLines[2].starts_with("2,2,4,1,1,1,1,33,1.0,1.0,1,0,1,0,0,0,1")) << csvLines[2];

    for (const char* chart :
         {"players.png", "results.png", "win-rate.png", "help.png", "ads.png"}) {
        SCOPED_TRACE(chart);
        const fs::path file = out / chart;
        EXPECT_NE(run.out.find("wrote " + file.string()), std::string::npos);
        ASSERT_TRUE(fs::exists(file));
        // Only a lower bound; loading the file below shows that it is a real image.
        EXPECT_GT(fs::file_size(file), 8000u);
        SDL_Surface* image = IMG_Load(file.c_str());
        ASSERT_NE(image, nullptr) << IMG_GetError();
        // These checks are not fatal, so the surface is still freed when a size is wrong.
        EXPECT_EQ(image->w, 1280);
        EXPECT_EQ(image->h, 720);
        SDL_FreeSurface(image);
    }
}

TEST_F(ReportTest, CommandErrors) {
    // This log is valid but holds no level event, which sets it apart from a folder with no
    // analytics at all.
    writeLines(dir() / "quiet/analytics/engine.jsonl",
               {event("popup_shop_open"), event("rate_us_show")});
    writeLines(dir() / "player/analytics/engine.jsonl", {play(1), gameover(1, true, 2)});
    fs::create_directories(dir() / "empty");
    // The temporary stream closes at the end of the statement. The file serves twice, as a wrong
    // input and as a wrong output folder.
    std::ofstream(dir() / "a-file") << "x";
    const std::string quiet = (dir() / "quiet").string();
    struct Case {
        const char* what;
        std::vector<std::string> paths;
        std::string outDir;
        // 2 is for a path or option that cannot be used, 1 for input that leaves nothing to
        // report, and 0 for a finished report, even one with a note on the error stream.
        int code;
        std::string err;
    };
    const std::string missing = (dir() / "nobody").string();
    // The quiet log alone would give code 1, so its two cases with code 2 show that paths and the
    // output folder are checked before anything is counted. An empty folder or a wrong file is
    // only noted, and the lack of levels then follows as a second message. "player" and "player/"
    // are one player, and the note quotes the second spelling.
    const std::vector<Case> cases = {
        {"a missing path", {quiet, missing}, "", 2, missing + ": no such file or folder\n"},
        {"no level events",
         {quiet},
         "",
         1,
         "no level was played in the analytics given (level_play, level_gameover_N ...): "
         "nothing to report\n"},
        {"a folder with no analytics",
         {(dir() / "empty").string()},
         "",
         1,
         (dir() / "empty").string() +
             ": no analytics files here (SINK.jsonl, in an analytics folder)\n"
             "no level was played in the analytics given (level_play, level_gameover_N ...): "
             "nothing to report\n"},
        {"a file that is not an analytics file",
         {(dir() / "a-file").string()},
         "",
         1,
         (dir() / "a-file").string() +
             ": not an analytics file (the game writes SINK.jsonl)\n"
             "no level was played in the analytics given (level_play, level_gameover_N ...): "
             "nothing to report\n"},
        {"one player given twice is read once",
         {(dir() / "player").string(), (dir() / "player/").string()},
         "",
         0,
         (dir() / "player/").string() + ": given twice, read once\n"},
        {"an output folder that is a file",
         {quiet},
         (dir() / "a-file").string(),
         2,
         "--out: " + (dir() / "a-file").string() + ": not a folder\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Report run = report(c.paths, c.outDir);
        EXPECT_EQ(run.code, c.code);
        // The whole text is compared, so an extra message fails the case as much as a missing one.
        EXPECT_EQ(run.err, c.err);
    }
}

// The report of sessions played through whole-game scripts, one save folder
// a player: the first win and a quit from the pause dialog, and a level
// played with three in-play boosters and left unfinished.
class ReportScriptTest : public scripttest::ScriptFixture {};

TEST_F(ReportScriptTest, ReportsSessionsPlayedByScripts) {
    const fs::path alice = m_dir / "alice";
    const fs::path bob = m_dir / "bob";
    for (const auto& [script, player] :
         {std::pair{"first-win.json", alice}, {"boosters.json", bob}}) {
        SCOPED_TRACE(script);
        ASSERT_EQ(playFile(script).code, 0);
        ASSERT_TRUE(fs::exists(m_dir / "save/analytics/engine.jsonl"));
        // Moves the session out of the way, so the next script does not start on this player's
        // save or add to this log.
        fs::rename(m_dir / "save", player);
    }
    std::ostringstream out;
    std::ostringstream err;
    // One player is given by save folder and the other by analytics folder, so both forms run
    // through the command.
    const int code = RunReport({alice.string(), (bob / "analytics").string()},
                               (m_dir / "report").string(), out, err);
    ASSERT_EQ(code, 0) << err.str();
    EXPECT_EQ(err.str(), "");
    EXPECT_NE(out.str().find(": sink \"engine\""), std::string::npos) << out.str();

    std::ifstream csv(m_dir / "report/funnel.csv");
    std::map<std::string, std::vector<std::string>> rows;
    // The first line fills this, and each later line becomes the row under its first cell, the
    // level.
    std::vector<std::string> header;
    for (std::string line; std::getline(csv, line);) {
        std::vector<std::string> cells;
        std::istringstream fields(line);
        for (std::string cell; std::getline(fields, cell, ',');) {
            cells.push_back(cell);
        }
        // An empty last field is no cell for getline.
        if (line.ends_with(',')) {
            // A line "a,b," splits into two cells; the added third keeps the row as long as the
            // header, so a lookup of the last column stays in range.
            cells.emplace_back();
        }
        (header.empty() ? header : rows[cells.at(0)]) = cells;
    }
    // Looks a column up by its header name, so the test does not depend on column order. An
    // unknown level or column makes at() throw, which fails the test.
    const auto cell = [&](const std::string& level, const std::string& column) {
        const auto at = std::find(header.begin(), header.end(), column);
        EXPECT_NE(at, header.end()) << column;
        return rows[level].at(static_cast<std::size_t>(at - header.begin()));
    };
    struct Expected {
        const char* level;
        const char* column;
        const char* value;
    };
    // Values are compared as the text in the file. Level 15 has a start but no end, so its win
    // rate is an empty cell and not "0".
    for (const Expected& e : std::vector<Expected>{{"1", "started", "1"},
                                                   {"1", "won", "1"},
                                                   {"1", "win_%", "100"},
                                                   {"2", "started", "1"},
                                                   {"2", "quit", "1"},
                                                   {"2", "won", "0"},
                                                   {"15", "started", "1"},
                                                   {"15", "no_end", "1"},
                                                   {"15", "boosters", "3"},
                                                   {"15", "win_%", ""}}) {
        EXPECT_EQ(cell(e.level, e.column), e.value) << "level " << e.level << " " << e.column;
    }
    // Wins leave moves: the mean of one win is that win's moves.
    EXPECT_GT(std::stod(cell("1", "moves_mean")), 0);
    for (const char* chart :
         {"players.png", "results.png", "win-rate.png", "help.png", "ads.png"}) {
        // file_size throws when the file does not exist, so a missing chart fails without a check
        // of its own.
        EXPECT_GT(fs::file_size(m_dir / "report" / chart), 8000u) << chart;
    }
}

}  // namespace
}  // namespace orchard
