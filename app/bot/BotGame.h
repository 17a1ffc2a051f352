#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "app/ReplaySession.h"
#include "app/bot/BotStrategy.h"

namespace orchard {

// One game the bot plays on a shipped level: its seed, the swaps it made
// and how it ended.
class BotGame {
public:
    // The most swaps one game may make before it is given up as bounded.
    static constexpr int kMaxSwaps = 1000;
    // The game time one swap may take to settle, in seconds: as a replay
    // allows, since the end bonus of a level won early runs long.
    static constexpr double kSettleLimitSeconds = ReplaySession::kSettleLimitSeconds;

    enum class Outcome { Won, Lost, Unplayable, Bounded };

    struct Result {
        int level = 0;
        int game = 0;
        int seed = 1;
        Outcome outcome = Outcome::Lost;
        int score = 0;
        int stars = 0;
        int movesLeft = 0;
        int goalsLeft = 0;
        int reshuffles = 0;
        int swaps = 0;
        // Why the level could not start, or which bound was reached.
        std::string problem;
        // The replay actions of the game, one swap each.
        nlohmann::json actions = nlohmann::json::array();
    };

    // The level's own seed for game `game` of a run seeded `runSeed`: the
    // same whatever else is played, never 0.
    static int Seed(std::uint64_t runSeed, int level, int game);

    // Plays game `game` of `level` headless in simulation, each swap chosen
    // by `strategy`, until it is won or lost or a bound is reached.
    static Result Play(int level, int game, std::uint64_t runSeed, const BotStrategy& strategy,
                       int maxSwaps = kMaxSwaps, double settleLimit = kSettleLimitSeconds);

    // The replay script that plays `result` again.
    static nlohmann::json Script(const Result& result);

    static const char* OutcomeName(Outcome outcome);
    static std::optional<Outcome> OutcomeNamed(const std::string& name);
};

}  // namespace orchard
