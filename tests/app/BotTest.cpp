/*
 * Plays bot games in the test process and checks that they can be reproduced, replayed, split up
 * and summed correctly. The run tests start from one small run description, change a field or two,
 * and compare the JSON reports, so anything that varies between equal runs must stay out of that
 * JSON. One test takes the script of a finished game through a file into a fresh runtime and
 * expects the same ending and score. The last tests feed a report by hand or call its statistics
 * directly with known numbers.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/BotCommand.h"
#include "app/GameRuntime.h"
#include "app/ReplaySession.h"
#include "app/bot/BotGame.h"
#include "app/bot/BotReport.h"
#include "board/Board.h"

namespace orchard {
namespace {

using Json = nlohmann::json;

// The process id keeps test processes running side by side apart. Within one process the same stem
// gives the same path, so files that exist together need different stems, and the caller removes
// the file.
std::string scratchFile(const std::string& stem) {
    return (std::filesystem::temp_directory_path() /
            (stem + "-" + std::to_string(::getpid()) + ".json"))
        .string();
}

// Three levels of four games make twelve games. The JSON test below expects these levels and this
// game count, so a change here has to be made there too.
BotRun smallRun(BotStrategy::Kind kind, int workers) {
    BotRun run;
    run.levels = {1, 2, 6};
    run.games = 4;
    run.seed = 77;
    run.strategy = BotStrategy(kind);
    run.workers = workers;
    return run;
}

TEST(BotTest, TheSameSeedPlaysTheSameGamesOnAnyNumberOfWorkers) {
    for (const auto kind : {BotStrategy::Kind::Random, BotStrategy::Kind::Greedy}) {
        // The progress text is collected only because the call needs a stream; it is not compared,
        // so its order may depend on the workers.
        std::ostringstream progress;
        const Json alone = PlayBotRun(smallRun(kind, 1), progress).toJson();
        const Json side = PlayBotRun(smallRun(kind, 3), progress).toJson();
        EXPECT_EQ(alone, side);
        // With another seed the report must differ. Without this check, a run that ignored its
        // seed would pass the comparison above.
        BotRun other = smallRun(kind, 3);
        other.seed = 78;
        EXPECT_NE(PlayBotRun(other, progress).toJson(), alone);
    }
}

TEST(BotTest, GameSeedsDependOnTheRunTheLevelAndTheGameOnly) {
    EXPECT_EQ(BotGame::Seed(5, 3, 7), BotGame::Seed(5, 3, 7));
    // The first seed is the base and each of the others changes one argument by one, so an
    // argument left out of the mix would give two equal seeds.
    const std::vector<int> seeds = {BotGame::Seed(5, 3, 7), BotGame::Seed(6, 3, 7),
                                    BotGame::Seed(5, 4, 7), BotGame::Seed(5, 3, 8)};
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        EXPECT_GT(seeds[i], 0);
        for (std::size_t j = i + 1; j < seeds.size(); ++j) {
            EXPECT_NE(seeds[i], seeds[j]) << i << " " << j;
        }
    }
}

// Every swap a strategy makes is played by the board (it spends a move), and
// the game's script, replayed, ends as the bot's game did.
TEST(BotTest, StrategiesMakeLegalSwapsAndTheirScriptsReplayTheGame) {
    for (const char* name : {"random", "greedy"}) {
        for (const int level : {1, 6}) {
            const BotGame::Result game = BotGame::Play(level, 2, 11, *BotStrategy::Named(name));
            // Only a game played to its end has a result and a score that the replay can be held
            // to.
            ASSERT_TRUE(game.outcome == BotGame::Outcome::Won ||
                        game.outcome == BotGame::Outcome::Lost)
                << name << " " << level << ": " << game.problem;
            ASSERT_FALSE(game.actions.empty());
            const std::string file = scratchFile("orchard-bot-game");
            // The unnamed stream is destroyed at the end of this statement, which flushes and
            // closes the file before it is read back.
            std::ofstream(file) << BotGame::Script(game).dump();
            std::string error;
            const auto script = ReplayScript::Read(file, error);
            std::filesystem::remove(file);
            ASSERT_TRUE(script) << error;
            // The device clock starts at the script's own time, so the script has to be read
            // before the runtime is made.
            GameRuntime runtime(GameRuntime::Options{.deviceClockStart = script->clock});
            runtime.headless().setSimulation(true);
            ReplaySession replay(runtime, true, 1.0 / 60.0);
            ASSERT_TRUE(replay.start(*script, error)) << error;
            for (const Json& action : script->actions) {
                // Checked before each action: a script with actions left after the game has ended
                // fails here.
                ASSERT_FALSE(replay.ended()) << name << " " << level;
                // Only a result that holds true passes; an empty optional fails just as a false
                // one does.
                EXPECT_EQ(replay.perform(action, true), std::optional<bool>(true))
                    << name << " " << level << " " << action.dump();
            }
            EXPECT_EQ(replay.result(), BotGame::OutcomeName(game.outcome)) << name << " " << level;
            // The board is read while the runtime that played the game is still in scope.
            EXPECT_EQ(Board::Instance->score, game.score) << name << " " << level;
        }
    }
}

TEST(BotTest, ShardsMergedEqualTheWholeRun) {
    std::ostringstream progress;
    BotRun whole = smallRun(BotStrategy::Kind::Random, 2);
    const Json expected = PlayBotRun(whole, progress).toJson();
    std::vector<std::string> files;
    for (int k = 1; k <= 3; ++k) {
        // Each shard copies the whole run, seed and workers included, and differs only in its own
        // number, counted from 1 to 3.
        BotRun shard = whole;
        shard.shard = k;
        shard.shards = 3;
        files.push_back(scratchFile("orchard-bot-shard-" + std::to_string(k)));
        std::ofstream(files.back()) << PlayBotRun(shard, progress).toJson().dump();
    }
    const std::string merged = scratchFile("orchard-bot-merged");
    std::ostringstream table;
    std::ostringstream err;
    EXPECT_EQ(RunBotMerge(files, merged, table, err), 0) << err.str();
    std::ifstream in(merged);
    // The comparison covers the order of the records as well as their totals, so the merge may not
    // depend on how the games were split.
    EXPECT_EQ(Json::parse(in), expected);
    for (const std::string& file : files) {
        std::filesystem::remove(file);
    }
    std::filesystem::remove(merged);
}

TEST(BotTest, JsonRecordsHoldEachLevelsGamesWinsAndStars) {
    std::ostringstream progress;
    const Json report = PlayBotRun(smallRun(BotStrategy::Kind::Greedy, 2), progress).toJson();
    ASSERT_EQ(report.size(), 3u);
    std::vector<int> levels;
    for (const Json& record : report) {
        levels.push_back(record["level"].get<int>());
        EXPECT_EQ(record["games"], 4);
        ASSERT_EQ(record["played"].size(), 4u);
        int wins = 0;
        int winsByStars = 0;
        for (const Json& game : record["played"]) {
            // The comparison adds 0 or 1, so the wins are counted again from the single games
            // instead of being taken from the record.
            wins += game["outcome"] == "won";
        }
        for (const Json& count : record["stars"]) {
            winsByStars += count.get<int>();
        }
        EXPECT_EQ(record["wins"], wins);
        // The star counts must add up to the wins, so a lost game counted among them would make
        // the sum too large.
        EXPECT_EQ(winsByStars, wins);
        EXPECT_DOUBLE_EQ(record["win_rate"].get<double>(), wins / 4.0);
        // The bounds may touch the rate: with no wins at all, both the rate and the low bound are
        // 0.
        EXPECT_LE(record["win_rate_low"].get<double>(), record["win_rate"].get<double>());
        EXPECT_GE(record["win_rate_high"].get<double>(), record["win_rate"].get<double>());
    }
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 6}));
}

TEST(BotTest, ALevelThatCannotStartIsReportedAsSuch) {
    BotRun run = smallRun(BotStrategy::Kind::Random, 2);
    run.levels = {999};
    run.games = 2;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunBot(run, "", out, err), 1);
    EXPECT_NE(out.str().find("unplayable"), std::string::npos) << out.str();
    std::ostringstream progress;
    const Json report = PlayBotRun(run, progress).toJson();
    // Both games asked for are counted as unplayable; neither is dropped or taken for a played
    // game.
    EXPECT_EQ(report[0]["unplayable"], 2);
    EXPECT_EQ(report[0]["wins"], 0);
}

TEST(BotTest, AGamePastItsBoundIsStoppedAndReported) {
    // The last argument bounds the game at two swaps. Both stay in the recorded actions, and the
    // report counts the stopped game as a fault.
    const BotGame::Result game = BotGame::Play(6, 0, 3, BotStrategy(BotStrategy::Kind::Random), 2);
    EXPECT_EQ(game.outcome, BotGame::Outcome::Bounded);
    EXPECT_EQ(game.actions.size(), 2u);
    EXPECT_NE(game.problem.find("2 swaps"), std::string::npos) << game.problem;
    BotReport report;
    report.add(game);
    EXPECT_TRUE(report.anyFault());
    EXPECT_EQ(report.toJson()[0]["bounded"], 1);
}

TEST(BotTest, WilsonIntervalsMatchTheirKnownValues) {
    struct Case {
        int wins;
        int games;
        double low;
        double high;
    };
    // For 5 wins in 10 at 1.96 standard deviations, the centre is 0.5 and the half-width about
    // 0.2634, which gives 0.2366 to 0.7634. The cases of no wins and all wins mirror each other: 1
    // - 0.2775 = 0.7225.
    for (const Case& c : {Case{0, 10, 0.0, 0.2775}, Case{5, 10, 0.2366, 0.7634},
                          Case{10, 10, 0.7225, 1.0}, Case{95, 100, 0.8882, 0.9785}}) {
        const auto [low, high] = BotReport::Wilson(c.wins, c.games);
        EXPECT_NEAR(low, c.low, 1e-3) << c.wins << "/" << c.games;
        EXPECT_NEAR(high, c.high, 1e-3) << c.wins << "/" << c.games;
    }
}

TEST(BotTest, QuartilesInterpolateBetweenScores) {
    const std::vector<int> scores = {10, 20, 30, 40, 50};
    // Five scores have four gaps, so 0.25 falls at position 0.25 x 4 = 1, exactly on 20. With two
    // scores 0.5 falls halfway between them, at 15, and an empty list gives 0.
    EXPECT_DOUBLE_EQ(BotReport::Quantile(scores, 0.25), 20);
    EXPECT_DOUBLE_EQ(BotReport::Quantile(scores, 0.5), 30);
    EXPECT_DOUBLE_EQ(BotReport::Quantile({10, 20}, 0.5), 15);
    EXPECT_DOUBLE_EQ(BotReport::Quantile({}, 0.5), 0);
}

}  // namespace
}  // namespace orchard
