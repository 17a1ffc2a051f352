#pragma once

#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "board/Vector2Board.h"

namespace orchard {

class Hint;

// How the bot picks its next swap among the board's legal moves.
class BotStrategy {
public:
    enum class Kind { Random, Greedy };
    using Move = std::pair<Vector2Board, Vector2Board>;

    explicit BotStrategy(Kind kind) : m_kind(kind) {}

    // The strategy named `name` ("random", "greedy"), or nothing.
    static std::optional<BotStrategy> Named(const std::string& name);
    static const char* Names() { return "random, greedy"; }
    const char* name() const;

    // One of `moves` (not empty): `random` draws one uniformly with `draws`;
    // `greedy` takes the one the board's move search weighs most, the first
    // in scan order among equals.
    Move choose(const std::vector<Move>& moves, Hint& search, std::mt19937& draws) const;

private:
    Kind m_kind;
};

}  // namespace orchard
