#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/bot/BotReport.h"
#include "app/bot/BotStrategy.h"

namespace orchard {

// What `orchard bot` plays: the levels, games per level, the run's seed, the
// strategy, the worker processes and the shard of the games.
struct BotRun {
    std::vector<int> levels;
    int games = 100;
    std::uint64_t seed = 1;
    BotStrategy strategy{BotStrategy::Kind::Random};
    int workers = 1;
    // Shard `shard` of `shards` (1-based): games whose number counts to it.
    int shard = 1;
    int shards = 1;
    bool progress = false;
};

// The games of the run, played on `run.workers` processes side by side
// (the game keeps its board and managers one per process), gathered.
BotReport PlayBotRun(const BotRun& run, std::ostream& progressOut);

// `orchard bot ...` with its words parsed; the exit code.
int RunBot(const BotRun& run, const std::string& jsonFile, std::ostream& out, std::ostream& err);
// `orchard bot --merge FILE...`: the shards' JSON joined into one report.
int RunBotMerge(const std::vector<std::string>& files, const std::string& jsonFile,
                std::ostream& out, std::ostream& err);
// `orchard bot --replay-game LEVEL:K`: that game's replay script on `out`.
int RunBotReplayGame(const BotRun& run, const std::string& game, std::ostream& out,
                     std::ostream& err);

}  // namespace orchard
