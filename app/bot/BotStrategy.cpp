/*
 * Maps strategy names to kinds and picks one move from a list, either by chance or by the weight
 * Hint gives each move.
 */
#include "app/bot/BotStrategy.h"

#include "board/Hint.h"

namespace orchard {

std::optional<BotStrategy> BotStrategy::Named(const std::string& name) {
    if (name == "random") {
        return BotStrategy(Kind::Random);
    }
    if (name == "greedy") {
        return BotStrategy(Kind::Greedy);
    }
    return std::nullopt;
}

const char* BotStrategy::name() const {
    return m_kind == Kind::Random ? "random" : "greedy";
}

BotStrategy::Move BotStrategy::choose(const std::vector<Move>& moves, Hint& search,
                                      std::mt19937& draws) const {
    if (m_kind == Kind::Random) {
        // Both bounds are inclusive, hence the - 1; with no moves it would wrap round to a huge
        // index, so callers check first.
        std::uniform_int_distribution<std::size_t> pick(0, moves.size() - 1);
        return moves[pick(draws)];
    }
    Move best = moves.front();
    int bestWeight = search.calcWeightOfMove(best.first, best.second);
    for (const Move& move : moves) {
        const int weight = search.calcWeightOfMove(move.first, move.second);
        // Strictly greater, so a tie keeps the earlier move.
        if (weight > bestWeight) {
            best = move;
            bestWeight = weight;
        }
    }
    return best;
}

}  // namespace orchard
