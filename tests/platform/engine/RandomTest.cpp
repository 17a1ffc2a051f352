/*
 * Checks the repeatability, bounds and evenness of Random's draws and the shape of its Perlin
 * noise. The drawing tests create a Random and seed it first, so their statistical checks give the
 * same result on every run. The noise test needs neither, since noise depends on its coordinates
 * alone. Bounds are asserted on each draw, while coverage and averages are judged over the whole
 * run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "platform/engine/Random.h"

namespace orchard {
namespace {

// Mixes the three kinds of draw, so a seed has to reproduce their interleaved order too. The
// integers stay below 1000 and convert to float exactly.
std::vector<float> draws() {
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(static_cast<float>(Random::Range(0, 1000)));
        out.push_back(Random::Range(-5.0f, 5.0f));
        out.push_back(Random::value());
    }
    return out;
}

TEST(RandomTest, ASeedRepeatsItsSequence) {
    Random random;
    Random::InitState(1234);
    const auto first = draws();
    // Reseeding the same object has to discard all state left by the draws before it.
    Random::InitState(1234);
    EXPECT_EQ(draws(), first);
    Random::InitState(1235);
    EXPECT_NE(draws(), first);
}

TEST(RandomTest, IntegerRangesAreHalfOpenAndEmptyRangesGiveMin) {
    Random random;
    Random::InitState(99);
    struct Case {
        int min, max;
    };
    // Besides plain ranges there are an empty one (5, 5), a reversed one (7, 2), and ranges at the
    // ends of int, where max - min can overflow.
    const Case cases[] = {{0, 6},
                          {-3, 3},
                          {0, 1},
                          {5, 5},
                          {7, 2},
                          {-10, -9},
                          {INT_MIN, INT_MAX},
                          {INT_MAX - 2, INT_MAX}};
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = Random::Range(c.min, c.max);
            if (c.max <= c.min) {
                ASSERT_EQ(v, c.min) << c.min << ".." << c.max;
            } else {
                ASSERT_GE(v, c.min) << c.min << ".." << c.max;
                ASSERT_LT(v, c.max) << c.min << ".." << c.max;
            }
            seen.insert(v);
        }
        // Widened first: INT_MAX - INT_MIN is 4294967295, which does not fit an int.
        const long long span = static_cast<long long>(c.max) - c.min;
        // Only small ranges can be expected to show each value; with 6 values, 2000 draws
        // practically never miss one.
        if (span > 0 && span <= 12) {
            EXPECT_EQ(seen.size(), static_cast<std::size_t>(span)) << "every value drawn";
        }
    }
}

TEST(RandomTest, LargeRangesAreNotBiasedTowardsSmallValues) {
    // A span of 3 * 2^30: a plain modulo of 32-bit draws would put half of
    // the results in the first third.
    Random random;
    Random::InitState(7);
    const int min = INT_MIN;
    // Gives max = 2^30 and a first third ending at -2^30. The sum is done in long long because 3 *
    // 2^30 alone overflows an int. Under a modulo, the first and last quarters of the 32-bit draws
    // would both land in that third.
    const int max = static_cast<int>(static_cast<long long>(INT_MIN) + 3LL * (1LL << 30));
    const long long firstThirdEnd = static_cast<long long>(INT_MIN) + (1LL << 30);
    constexpr int kDraws = 30000;
    int inFirstThird = 0;
    for (int i = 0; i < kDraws; ++i) {
        inFirstThird += Random::Range(min, max) < firstThirdEnd;
    }
    // The spread expected by chance is about 0.003, so 0.02 leaves ample room yet still rejects
    // the biased result of 0.5.
    EXPECT_NEAR(static_cast<double>(inFirstThird) / kDraws, 1.0 / 3.0, 0.02);
}

TEST(RandomTest, FloatRangesAreClosedInEitherOrder) {
    Random random;
    Random::InitState(5);
    struct Case {
        float a, b;
    };
    // Includes equal bounds, reversed bounds and a range so narrow that rounding could step over
    // its end.
    const Case cases[] = {{0.0f, 1.0f}, {-2.5f, 2.5f}, {3.0f, 3.0f}, {5.0f, 1.0f}, {1e-7f, 2e-7f}};
    for (const Case& c : cases) {
        const float lo = std::min(c.a, c.b);
        const float hi = std::max(c.a, c.b);
        // Each starts at the opposite end, so only real draws can move it. With equal bounds both
        // stay at 3 and the checks below still hold.
        float smallest = hi;
        float largest = lo;
        for (int i = 0; i < 5000; ++i) {
            const float v = Random::Range(c.a, c.b);
            ASSERT_GE(v, lo) << c.a << ".." << c.b;
            ASSERT_LE(v, hi) << c.a << ".." << c.b;
            smallest = std::min(smallest, v);
            largest = std::max(largest, v);
        }
        // Draws have to come within 1% of both ends: for -2.5 to 2.5 that is -2.45 or lower and
        // 2.45 or higher.
        EXPECT_LE(smallest, lo + (hi - lo) * 0.01f);
        EXPECT_GE(largest, hi - (hi - lo) * 0.01f);
    }
    double sum = 0;
    for (int i = 0; i < 10000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
    }
    EXPECT_NEAR(sum / 10000, 0.5, 0.02);
}

TEST(RandomTest, PerlinNoiseIsHalfOnTheLatticeContinuousAndWithinZeroToOne) {
    // Whole coordinates are lattice points, where gradient noise is zero, which maps to the middle
    // value 0.5. Negative and large coordinates are covered as well.
    for (int x = -300; x <= 300; x += 37) {
        for (int y = -5; y <= 5; ++y) {
            EXPECT_FLOAT_EQ(Random::PerlinNoise(static_cast<float>(x), static_cast<float>(y)),
                            0.5f);
        }
    }
    constexpr float kStep = 1e-3f;
    float lowest = 1.0f;
    float highest = 0.0f;
    float steepest = 0.0f;
    // The uneven steps make the samples fall at many different offsets inside the lattice cells.
    for (float x = -20.0f; x < 20.0f; x += 0.173f) {
        for (float y = -3.0f; y < 3.0f; y += 0.291f) {
            const float n = Random::PerlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            lowest = std::min(lowest, n);
            highest = std::max(highest, n);
            const float dx = std::abs(Random::PerlinNoise(x + kStep, y) - n);
            const float dy = std::abs(Random::PerlinNoise(x, y + kStep) - n);
            steepest = std::max({steepest, dx, dy});
        }
    }
    // A step of 0.001 may change the result by less than 0.005 along either axis; a seam between
    // cells would show as a far larger jump.
    EXPECT_LT(steepest, 5.0f * kStep) << "no jumps";
    // A constant 0.5 would pass the range and jump checks, so the noise also has to reach low and
    // high values.
    EXPECT_LT(lowest, 0.3f) << "it varies";
    EXPECT_GT(highest, 0.7f) << "it varies";
    // Floats this large are all whole numbers, so there is no fraction left, and they are far
    // beyond what an int cell index can hold.
    EXPECT_EQ(Random::PerlinNoise(1e30f, -1e30f), 0.5f) << "far out is still a lattice point";
    EXPECT_EQ(Random::PerlinNoise(NAN, 0.0f), 0.5f);
}

}  // namespace
}  // namespace orchard
