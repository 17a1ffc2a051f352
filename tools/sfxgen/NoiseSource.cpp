#include "tools/sfxgen/NoiseSource.h"

namespace orchard {

// xorshift has one fixed point, zero; any other seed is fine.
NoiseSource::NoiseSource(std::uint32_t seed) : m_state(seed == 0 ? 0x9E3779B9u : seed) {}

std::uint32_t NoiseSource::nextBits() {
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return m_state;
}

double NoiseSource::unit() {
    return static_cast<double>(nextBits() >> 8) / static_cast<double>(1u << 24);
}

float NoiseSource::next() {
    return static_cast<float>(unit() * 2.0 - 1.0);
}

}  // namespace orchard
