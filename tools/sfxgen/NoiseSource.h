#pragma once

#include <cstdint>

namespace orchard {

// White noise from a tiny xorshift generator: the same seed gives the same
// clip on every machine, so the shipped sounds are reproducible.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed);

    // Next sample, uniform in [-1, 1).
    float next();
    // Next value, uniform in [0, 1): for scattering grains in time.
    double unit();

private:
    std::uint32_t nextBits();

    std::uint32_t m_state;
};

}  // namespace orchard
