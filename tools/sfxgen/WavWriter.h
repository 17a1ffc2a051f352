#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "tools/sfxgen/Signal.h"

namespace orchard {

// Writes clips as canonical 16-bit PCM mono RIFF/WAVE files, which every
// audio loader reads.
class WavWriter {
public:
    static constexpr std::size_t kHeaderBytes = 44;

    // The whole file, little-endian. Samples beyond ±1 are clamped; a NaN
    // becomes silence.
    [[nodiscard]] static std::vector<std::uint8_t> encode(const Signal& signal);
    // Throws std::runtime_error naming the path when the file cannot be
    // written completely.
    static void write(const std::filesystem::path& path, const Signal& signal);
};

}  // namespace orchard
