/*
 * Turns raw 32-bit draws into integers and floats with its own arithmetic, and computes gradient
 * noise from a table built at compile time. Seeding and drawing go through the current instance,
 * so one must be alive; PerlinNoise needs none. InitState, both Range overloads and value() share
 * m_engine, so one extra draw shifts every later result. EffectRange draws from m_effects, which
 * InitState leaves alone.
 */
#include "platform/engine/Random.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

namespace orchard {

namespace {

Random* s_current = nullptr;

// A fixed shuffle of 0..255, repeated once so lookups need no wrap-around.
constexpr std::array<std::uint8_t, 512> makePermutation() {
    std::array<std::uint8_t, 256> shuffled{};
    for (int i = 0; i < 256; ++i) {
        shuffled[i] = static_cast<std::uint8_t>(i);
    }
    std::uint32_t state = 0x2545F491u;  // xorshift32
    // Fisher-Yates from the top: slot i swaps with some j in 0..i, so the table always stays a
    // permutation. Another start state or other shifts would change all the noise.
    for (int i = 255; i > 0; --i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const auto j = static_cast<int>(state % static_cast<std::uint32_t>(i + 1));
        std::swap(shuffled[i], shuffled[j]);
    }
    std::array<std::uint8_t, 512> doubled{};
    for (int i = 0; i < 512; ++i) {
        doubled[i] = shuffled[i & 255];
    }
    return doubled;
}

constexpr std::array<std::uint8_t, 512> kPermutation = makePermutation();

// The curve is flat at both ends (first and second derivatives are 0 at t = 0 and t = 1), so
// neighbouring cells join without a visible crease. fade(0.5) is 0.5.
double fade(double t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

double lerp(double a, double b, double t) {
    return a + t * (b - a);
}

// One of eight gradients: the four diagonals and the four axes.
double grad(int hash, double x, double y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

}  // namespace

Random::Random() : m_engine(std::random_device{}()), m_previous(s_current) {
    s_current = this;
}

Random::~Random() {
    s_current = m_previous;
}

Random& Random::Current() {
    assert(s_current && "no engine is running");
    return *s_current;
}

void Random::InitState(int seed) {
    Current().m_engine.seed(static_cast<std::uint32_t>(seed));
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // Subtracting in 64 bits avoids signed overflow: the full int range gives a span of
    // 4294967295, which still fits 32 unsigned bits.
    const auto span =
        static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - static_cast<std::int64_t>(min));
    // Reject the low draws that would make a plain modulo favour small results.
    const std::uint32_t threshold = (0u - span) % span;
    Random& random = Current();
    std::uint32_t draw = random.next();
    // With span 10 the threshold is 4294967286 % 10 = 6: draws 0 to 5 are thrown away and
    // 4294967290 remain, a multiple of 10. One call may therefore use up several draws.
    while (draw < threshold) {
        draw = random.next();
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + draw % span);
}

float Random::Range(float min, float max) {
    const float t = value();
    const float result = min + (max - min) * t;
    // Rounding can carry the sum just past an end. Sorting the bounds keeps clamp valid when min
    // is larger than max.
    return std::clamp(result, std::min(min, max), std::max(min, max));
}

float Random::EffectRange(float min, float max) {
    constexpr float kLargest = 16777215.0f;
    const float t = static_cast<float>(Current().m_effects() >> 8) / kLargest;
    return std::clamp(min + (max - min) * t, std::min(min, max), std::max(min, max));
}

float Random::value() {
    // 24 bits fill a float's mantissa exactly; dividing by the largest draw
    // makes both ends reachable.
    constexpr float kLargest = 16777215.0f;
    return static_cast<float>(Current().next() >> 8) / kLargest;
}

float Random::PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return 0.5f;
    }
    const double fx = std::floor(static_cast<double>(x));
    const double fy = std::floor(static_cast<double>(y));
    // The lattice repeats every 256 cells; fmod keeps far-out coordinates in
    // range for the integer conversion.
    const int xi = static_cast<int>(std::fmod(fx, 256.0)) & 255;
    // fmod keeps the sign, so cell -1 stays -1 and the mask turns it into 255; the pattern runs on
    // unbroken across zero.
    const int yi = static_cast<int>(std::fmod(fy, 256.0)) & 255;
    const double dx = x - fx;
    const double dy = y - fy;
    const double u = fade(dx);
    const double v = fade(dy);
    const auto& p = kPermutation;
    // The highest index used below is 255 + 255 + 1 = 511, the last entry of the doubled table.
    const int a = p[xi] + yi;
    const int b = p[xi + 1] + yi;
    const double bottom = lerp(grad(p[a], dx, dy), grad(p[b], dx - 1, dy), u);
    const double top = lerp(grad(p[a + 1], dx, dy - 1), grad(p[b + 1], dx - 1, dy - 1), u);
    const double noise = lerp(bottom, top, v);
    return std::clamp(static_cast<float>((noise + 1.0) * 0.5), 0.0f, 1.0f);
}

}  // namespace orchard
