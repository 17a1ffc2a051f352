/*
 * Builds a complete WAV image in memory and then saves it. encode() checks the size, lays down the
 * 44-byte header field by field and appends the samples, with the put helpers fixing the byte
 * order whatever the host uses. write() encodes before it opens the file, so a clip refused for
 * its length leaves an existing file untouched.
 */
#include "tools/sfxgen/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string_view>

namespace orchard {
namespace {

constexpr std::uint16_t kPcmFormat = 1;
constexpr std::uint16_t kChannels = 1;
constexpr std::uint16_t kBitsPerSample = 16;
constexpr std::uint16_t kBytesPerFrame = kChannels * kBitsPerSample / 8;

void putTag(std::vector<std::uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

// Low byte first: 0x1234 is stored as 34 12.
void putU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void putU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    putU16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    putU16(out, static_cast<std::uint16_t>(value >> 16));
}

// NaN is tested first because clamp would pass it through and lround has no defined result for it.
// Scaling by 32767 keeps both signs symmetric: -1 becomes -32767, and 0.5 rounds to 16384.
std::int16_t toPcm(float sample) {
    if (std::isnan(sample)) {
        return 0;
    }
    const float clamped = std::clamp(sample, -1.0f, 1.0f);
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
}

}  // namespace

std::vector<std::uint8_t> WavWriter::encode(const Signal& signal) {
    // RIFF sizes are 32-bit; refuse anything that would wrap instead of
    // writing a corrupt header.
    constexpr std::size_t kMaxData = std::numeric_limits<std::uint32_t>::max() - kHeaderBytes;
    // Dividing the limit, rather than multiplying the frame count, keeps the check itself from
    // overflowing.
    if (signal.size() > kMaxData / kBytesPerFrame) {
        throw std::length_error("clip too long for a WAV file");
    }
    const auto dataBytes = static_cast<std::uint32_t>(signal.size() * kBytesPerFrame);
    const auto rate = static_cast<std::uint32_t>(signal.sampleRate());

    std::vector<std::uint8_t> out;
    out.reserve(kHeaderBytes + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, so 100 samples give 36 + 200 = 236.
    putU32(out, static_cast<std::uint32_t>(kHeaderBytes - 8) + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    // Length of the format fields that follow, up to the "data" tag.
    putU32(out, 16);
    putU16(out, kPcmFormat);
    putU16(out, kChannels);
    putU32(out, rate);
    // Bytes per second: 44100 frames of 2 bytes make 88200.
    putU32(out, rate * kBytesPerFrame);
    putU16(out, kBytesPerFrame);
    putU16(out, kBitsPerSample);
    putTag(out, "data");
    putU32(out, dataBytes);
    for (const float sample : signal.samples()) {
        putU16(out, static_cast<std::uint16_t>(toPcm(sample)));
    }
    return out;
}

void WavWriter::write(const std::filesystem::path& path, const Signal& signal) {
    const std::vector<std::uint8_t> bytes = encode(signal);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a late failure such as a full disk shows up in the check
    // below, as does a failed open.
    file.close();
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace orchard
