#pragma once

#include <cstdint>
#include <random>

namespace orchard {

// The one shared random generator. Every draw is computed here from the raw
// Mersenne Twister output (whose sequence the C++ standard fixes), never
// through the standard distributions, whose results differ between standard
// libraries: a seeded level plays the same on every platform.
class Random {
public:
    // Seeded from the device until a level seeds it.
    Random();
    ~Random();
    Random(const Random&) = delete;
    Random& operator=(const Random&) = delete;

    static Random& Current();

    static void InitState(int seed);
    // An integer in [min, max); `min` when max <= min.
    static int Range(int min, int max);
    // A float in [min, max] (in either order).
    static float Range(float min, float max);
    // A float in [0, 1].
    static float value();
    // A float in [min, max] from a stream of its own, for what only shows
    // (a shake, a spark's bend): drawing those from the level's generator
    // would make the game depend on how often effects happen to play.
    static float EffectRange(float min, float max);
    // Improved Perlin noise over the plane, in [0, 1]; 0.5 on integer points.
    static float PerlinNoise(float x, float y);

private:
    std::uint32_t next() { return static_cast<std::uint32_t>(m_engine()); }

    std::mt19937 m_engine;
    std::mt19937 m_effects{0xF1F1u};
    Random* m_previous;
};

}  // namespace orchard
