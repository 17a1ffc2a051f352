#pragma once

namespace orchard {

// A board cell: row r (0 is the bottom row) and column c (0 is the left).
struct Vector2Board {
    int r = 0;
    int c = 0;

    static const Vector2Board outSide;

    constexpr bool Equals(const Vector2Board& rhs) const { return r == rhs.r && c == rhs.c; }
    constexpr bool operator==(const Vector2Board&) const = default;
};

inline constexpr Vector2Board Vector2Board::outSide{-1, -1};

}  // namespace orchard
