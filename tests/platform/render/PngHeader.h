#pragma once

#include <cstdint>
#include <string>

namespace orchard::test {

// The first bytes of a PNG file: its signature and header chunk, which say
// the picture's size (the pixel data does not follow).
inline std::string PngHeader(std::uint32_t width, std::uint32_t height) {
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (const std::uint32_t value : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes += static_cast<char>((value >> shift) & 0xff);
        }
    }
    bytes += std::string("\x08\x06\0\0\0\0\0\0\0", 9);  // depth, colour type, ..., CRC
    return bytes;
}

}  // namespace orchard::test
