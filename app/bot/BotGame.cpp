/*
 * Plays one level from start to end without a player and records what happened. Play derives a
 * seed, starts a session with a script that has no actions, then repeats one step: ask the board's
 * Hint for legal moves, let the strategy pick one, perform it and wait for the board to settle.
 * Each swap is stored as a replay action, so Script can turn the result into a replay with the
 * same seed.
 */
#include "app/bot/BotGame.h"

#include <algorithm>
#include <random>

#include "app/BoardSnapshot.h"
#include "app/GameRuntime.h"
#include "app/ReplaySession.h"
#include "board/Board.h"
#include "board/Hint.h"
#include "state/ResourcePrefab.h"

namespace orchard {

namespace {

// The SplitMix64 step: adjacent inputs such as levels 1 and 2 give unrelated outputs, and unsigned
// arithmetic makes the overflow well defined.
std::uint64_t mix(std::uint64_t value) {
    value += 0x9e3779b97f4a7c15ULL;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

int goalsLeft() {
    int left = 0;
    for (const auto& target : SnapshotTargets()) {
        left += std::max(0, target.value("count", 0));
    }
    return left;
}

}  // namespace

int BotGame::Seed(std::uint64_t runSeed, int level, int game) {
    // Mixing between the inputs makes their order count, so level 2 game 3 does not simply share
    // the seed of level 3 game 2. Changing this formula changes the games of every run seed.
    const std::uint64_t drawn = mix(mix(mix(runSeed) ^ static_cast<std::uint32_t>(level)) ^
                                    static_cast<std::uint32_t>(game));
    // A positive 31-bit number: a replay script's seed is a non-zero int.
    const int seed = static_cast<int>(drawn & 0x7fffffffULL);
    return seed == 0 ? 1 : seed;
}

BotGame::Result BotGame::Play(int level, int game, std::uint64_t runSeed,
                              const BotStrategy& strategy, int maxSwaps, double settleLimit) {
    Result result;
    result.level = level;
    result.game = game;
    result.seed = Seed(runSeed, level, game);
    GameRuntime runtime(GameRuntime::Options{.deviceClockStart = ReplayScript::StartClock()});
    runtime.headless().setSimulation(true);
    ReplaySession session(runtime, true, 1.0 / 60.0, settleLimit);
    ReplayScript script;
    script.levelNumber = level;
    script.seed = result.seed;
    std::string error;
    if (!session.start(script, error)) {
        result.outcome = Outcome::Unplayable;
        // Level, game and seed are already filled in, so a level that did not start still has its
        // place in a report.
        result.problem = error;
        return result;
    }
    // The bot's own draws, apart from the level's, so a replay of its swaps
    // meets the same boards.
    std::mt19937 draws(static_cast<std::uint32_t>(result.seed));
    // The moves left once the winning swap is made: the end bonus spends
    // the rest on striped pieces before the level ends.
    int movesAfterSwap = Board::Instance->moves;
    while (!session.ended()) {
        Board& board = *Board::Instance;
        // Checked before a swap: with a limit of 1000 the 1000th is still made, and a game it ends
        // leaves through the loop condition, not as bounded.
        if (static_cast<int>(result.actions.size()) >= maxSwaps) {
            result.outcome = Outcome::Bounded;
            result.problem = "still playing after " + std::to_string(maxSwaps) + " swaps";
            break;
        }
        Hint& search = *board.hintController;
        const std::vector<BotStrategy::Move> moves = search.legalMoves();
        if (moves.empty()) {
            result.outcome = Outcome::Bounded;
            result.problem = "no legal move on a settled board";
            break;
        }
        const BotStrategy::Move move = strategy.choose(moves, search, draws);
        // The inner braces start with numbers, so they become arrays: {"swap": [[3, 4], [3, 5]]}.
        const nlohmann::json action = {
            {"swap", {{move.first.r, move.first.c}, {move.second.r, move.second.c}}}};
        result.actions.push_back(action);
        // Read before the swap is performed: with 12 moves on the board, a winning swap reports
        // 11, whatever the bonus uses up afterwards.
        movesAfterSwap = std::max(0, board.moves - 1);
        session.perform(action, true);
        if (!session.settled()) {
            result.outcome = Outcome::Bounded;
            result.problem = "a swap did not settle within " +
                             std::to_string(static_cast<int>(settleLimit)) +
                             " seconds of game time";
            break;
        }
    }
    result.swaps = static_cast<int>(result.actions.size());
    // Without a board the score, stars, moves and goals keep their zero defaults.
    if (Board::Instance) {
        const Board& board = *Board::Instance;
        result.score = board.score;
        result.stars = StarsReached(board);
        result.movesLeft = movesAfterSwap;
        result.goalsLeft = goalsLeft();
    }
    const auto& popups = session.levelPopups();
    result.reshuffles = static_cast<int>(
        std::count(popups.begin(), popups.end(), ResourcePrefab::ResourceNoMatchesPopup));
    // A bound reached in the loop stands; otherwise the session decides, and a result other than
    // "won" or "unplayable" counts as lost.
    if (result.outcome != Outcome::Bounded) {
        const std::string ended = session.result();
        result.outcome = ended == "won"          ? Outcome::Won
                         : ended == "unplayable" ? Outcome::Unplayable
                                                 : Outcome::Lost;
    }
    return result;
}

nlohmann::json BotGame::Script(const Result& result) {
    return {{"level", "Levels/" + std::to_string(result.level)},
            {"seed", result.seed},
            {"actions", result.actions}};
}

const char* BotGame::OutcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Won:
            return "won";
        case Outcome::Lost:
            return "lost";
        case Outcome::Unplayable:
            return "unplayable";
        case Outcome::Bounded:
            return "bounded";
    }
    return "lost";
}

// Compares with OutcomeName, so the words are spelled in one place; a new outcome must also join
// this list to be read back.
std::optional<BotGame::Outcome> BotGame::OutcomeNamed(const std::string& name) {
    for (const Outcome outcome :
         {Outcome::Won, Outcome::Lost, Outcome::Unplayable, Outcome::Bounded}) {
        if (name == OutcomeName(outcome)) {
            return outcome;
        }
    }
    return std::nullopt;
}

}  // namespace orchard
